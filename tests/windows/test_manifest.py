"""Checks the application manifest that trackloom.exe carries as its resource 1 of type RT_MANIFEST.

Reads the resource straight from the program's file (its PE resource tree), so the test sees what
Windows' loader sees, then checks what the manifest asks of the system: version 6 of the common
controls, per-monitor DPI awareness, long paths and no elevation.

    python3 test_manifest.py PROGRAM.exe
"""

import struct
import sys
import unittest
import xml.etree.ElementTree as ET

RT_MANIFEST = 24
CREATEPROCESS_MANIFEST_RESOURCE_ID = 1
PROGRAM = None


class PeResources:
    """The resource tree of a 64-bit PE file."""

    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        if struct.unpack_from("<H", data, optional)[0] != 0x20B:
            raise ValueError("not a 64-bit PE file")
        self.root_rva, _ = struct.unpack_from("<II", data, optional + 112 + 2 * 8)  # directory 2: resources
        self.sections = []
        for i in range(sections):
            size, rva, raw_size, raw = struct.unpack_from("<IIII", data, optional + optional_size + 40 * i + 8)
            self.sections.append((rva, max(size, raw_size), raw))

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"address {rva:#x} is in no section")

    def entries(self, directory):
        """(id, offset, is_directory) of a resource directory's numbered entries."""
        named, numbered = struct.unpack_from("<HH", self.data, directory + 12)
        for i in range(named, named + numbered):
            ident, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
            yield ident, self.root + (target & 0x7FFFFFFF), bool(target & 0x80000000)

    def find(self, *path):
        """The data of the first language of the resource at (type, name)."""
        self.root = self.offset(self.root_rva)
        directory = self.root
        for ident in path:
            matches = [(o, d) for i, o, d in self.entries(directory) if i == ident]
            if not matches or not matches[0][1]:
                return None
            directory = matches[0][0]
        languages = list(self.entries(directory))
        if not languages or languages[0][2]:
            return None
        rva, size = struct.unpack_from("<II", self.data, languages[0][1])
        start = self.offset(rva)
        return self.data[start:start + size]


NS = {
    "asm1": "urn:schemas-microsoft-com:asm.v1",
    "asm3": "urn:schemas-microsoft-com:asm.v3",
    "ws2005": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
    "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
}


class ManifestTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(PROGRAM, "rb") as f:
            data = PeResources(f.read()).find(RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID)
        if data is None:
            raise AssertionError(f"{PROGRAM} carries no manifest resource")
        cls.manifest = ET.fromstring(data)

    def settings(self, namespace, name):
        found = self.manifest.findall(f"asm3:application/asm3:windowsSettings/{namespace}:{name}", NS)
        self.assertEqual(len(found), 1, name)
        return found[0].text.strip()

    def test_common_controls_6(self):
        identities = self.manifest.findall("asm1:dependency/asm1:dependentAssembly/asm1:assemblyIdentity", NS)
        controls = [i for i in identities if i.get("name") == "Microsoft.Windows.Common-Controls"]
        self.assertEqual(len(controls), 1)
        self.assertEqual(controls[0].get("version"), "6.0.0.0")
        self.assertEqual(controls[0].get("publicKeyToken"), "6595b64144ccf1df")

    def test_per_monitor_dpi_awareness(self):
        self.assertEqual(self.settings("ws2016", "dpiAwareness").split(",")[0].strip(), "PerMonitorV2")
        self.assertEqual(self.settings("ws2005", "dpiAware"), "true/pm")  # for systems before Windows 10

    def test_long_paths(self):
        self.assertEqual(self.settings("ws2016", "longPathAware"), "true")

    def test_runs_as_its_user(self):
        level = self.manifest.findall(".//asm3:requestedExecutionLevel", NS)
        self.assertEqual([e.get("level") for e in level], ["asInvoker"])


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
