"""Makes the Debian package of a build, unpacks it into a scratch root and checks what it holds:
the file list, the stripped binary, the dependencies, and what lintian, appstreamcli,
desktop-file-validate and man say of it, and which type the desktop's own lookup (gio) gives a
selection file with the package's MIME data installed."""

import argparse
import configparser
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

ARGS = None
APP_ID = "com.wrenfold.Trackloom"
SELECTION_TYPE = "application/x-trackloom-selection"
ICON_SIZES = (16, 32, 48, 64, 128, 256)

EXPECTED_FILES = {
    "usr/bin/trackloom",
    f"usr/share/applications/{APP_ID}.desktop",
    f"usr/share/metainfo/{APP_ID}.metainfo.xml",
    f"usr/share/mime/packages/{APP_ID}.xml",
    f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    "usr/share/man/man1/trackloom.1.gz",
    "usr/share/trackloom/player-bridge",
    "usr/libexec/trackloom/trackloom-read-file",
    "usr/share/doc/trackloom/copyright",
    "usr/share/doc/trackloom/changelog.gz",
} | {f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES}


def run(*command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=300, **kwargs)


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="trackloom-package-")
        made = run(ARGS.cpack, "-G", "DEB", "--config", os.path.join(ARGS.build, "CPackConfig.cmake"), "-B", cls.tmp)
        if made.returncode != 0:
            raise AssertionError("cpack failed:\n" + made.stdout + made.stderr)
        architecture = run("dpkg", "--print-architecture").stdout.strip()
        cls.deb = os.path.join(cls.tmp, f"trackloom_{ARGS.version}_{architecture}.deb")
        cls.root = os.path.join(cls.tmp, "root")
        unpacked = run("dpkg", "-x", cls.deb, cls.root)
        if unpacked.returncode != 0:
            raise AssertionError("dpkg -x failed: " + unpacked.stderr)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def test_the_package_holds_exactly_the_program_and_its_desktop_files(self):
        found = set()
        for folder, _, files in os.walk(self.root):
            found |= {os.path.relpath(os.path.join(folder, f), self.root) for f in files}
        self.assertEqual(found, EXPECTED_FILES)
        for relative in ("usr/bin/trackloom", "usr/share/trackloom/player-bridge"):
            self.assertTrue(os.access(self.path(relative), os.X_OK), relative)

    def test_icons_have_their_sizes(self):
        for n in ICON_SIZES:
            with open(self.path(f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png"), "rb") as f:
                header = f.read(24)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", header[16:24]), (n, n))
        ET.parse(self.path(f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg"))

    def test_the_binary_is_stripped_and_answers_without_a_display(self):
        self.assertIn(", stripped", run("file", self.path("usr/bin/trackloom")).stdout)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        version = run(self.path("usr/bin/trackloom"), "--version", env=env)
        self.assertEqual((version.returncode, version.stdout), (0, f"trackloom {ARGS.version}\n"))

    def test_depends_names_the_libraries_of_the_binary_and_the_run_time_needs(self):
        depends = run("dpkg-deb", "-f", self.deb, "Depends").stdout
        names = {re.sub(r"\s*\(.*\)", "", d).strip() for d in depends.split(",")}
        self.assertLessEqual({"qt6-wayland", "fonts-liberation2", "libqt6widgets6", "libqt6gui6", "libqt6core6",
                              "libstdc++6", "libc6"}, names)

    def test_recommends_what_the_bridge_uses(self):
        recommends = run("dpkg-deb", "-f", self.deb, "Recommends").stdout
        self.assertEqual({r.strip() for r in recommends.split(",")}, {"xdg-utils", "libnotify-bin"})

    def test_the_bridge_is_where_the_program_looks_for_it_and_hands_over_the_playlist(self):
        # Beside the program: ../share/trackloom/player-bridge from the executable's folder.
        bridge = os.path.join(os.path.dirname(self.path("usr/bin/trackloom")), "..", "share", "trackloom",
                              "player-bridge")
        self.assertTrue(os.access(bridge, os.X_OK))
        with open(bridge, encoding="utf-8") as f:
            self.assertEqual(f.readline(), "#!/bin/sh\n")
        record = os.path.join(self.tmp, "record.txt")
        recorder = os.path.join(self.tmp, "recorder")
        with open(recorder, "w", encoding="utf-8") as f:
            f.write(f"#!/bin/sh\nprintf '%s\\n' \"$@\" > '{record}'\n")
        os.chmod(recorder, 0o755)
        result = run(bridge, "/play", "MyList.m3u", cwd=self.tmp, env=dict(os.environ, TRACKLOOM_PLAYER=f"{recorder} -q"))
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(record, encoding="utf-8") as f:
            self.assertEqual(f.read(), f"-q\n{self.tmp}/MyList.m3u\n")

    def test_the_read_helper_is_where_the_program_looks_for_it_and_reads_only_regular_files(self):
        # ../libexec/trackloom/trackloom-read-file from the executable's folder.
        helper = os.path.join(os.path.dirname(self.path("usr/bin/trackloom")), "..", "libexec", "trackloom",
                              "trackloom-read-file")
        self.assertTrue(os.access(helper, os.X_OK))
        file = os.path.join(self.tmp, "selection.cfg")
        with open(file, "wb") as f:
            f.write(b"line\r\n\xff")
        read = subprocess.run([helper, file], capture_output=True, timeout=60)
        self.assertEqual((read.returncode, read.stdout), (0, b"Oline\r\n\xff"))
        fifo = os.path.join(self.tmp, "fifo")
        os.mkfifo(fifo)
        for refused in (fifo, self.tmp, os.path.join(self.tmp, "missing")):
            read = subprocess.run([helper, refused], capture_output=True, timeout=60)
            self.assertEqual((read.returncode, read.stdout), (2, b""), refused)

    def test_lintian_reports_no_errors_or_warnings(self):
        result = run("lintian", self.deb)
        complaints = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(complaints, [])

    def test_store_metadata_and_desktop_entry_validate_and_agree(self):
        metainfo = self.path(f"usr/share/metainfo/{APP_ID}.metainfo.xml")
        validated = run("appstreamcli", "validate", "--no-net", metainfo)
        self.assertEqual(validated.returncode, 0, validated.stdout + validated.stderr)
        component = ET.parse(metainfo).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable"), f"{APP_ID}.desktop")
        self.assertEqual(component.find("releases/release").get("version"), ARGS.version)
        self.assertIsNotNone(component.find("content_rating"))
        self.assertIsNotNone(component.find("screenshots/screenshot/image"))

        desktop = self.path(f"usr/share/applications/{APP_ID}.desktop")
        checked = run("desktop-file-validate", desktop)
        self.assertEqual((checked.returncode, checked.stdout), (0, ""))
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(desktop)
        fields = entry["Desktop Entry"]
        self.assertEqual(fields["Icon"], APP_ID)
        self.assertEqual(fields["StartupWMClass"], "Trackloom")  # the window's class on X11
        if re.search(r"%[fFuU]", fields["Exec"]):
            self.assertIn("MimeType", fields)
        self.assertEqual(fields["Exec"], "trackloom --open %f")
        self.assertEqual(fields["MimeType"], f"{SELECTION_TYPE};")
        actions = [a for a in fields["Actions"].split(";") if a]
        self.assertEqual([(entry[f"Desktop Action {a}"]["Name"], entry[f"Desktop Action {a}"]["Exec"]) for a in actions],
                         [("Play Last Selection", "trackloom --play"),
                          ("Play Last Selection Shuffled", "trackloom --play --shuffle"),
                          ("Play Albums Shuffled", "trackloom --play --shuffle-albums")])
        self.assertEqual([m.text for m in component.findall("provides/mediatype")], [SELECTION_TYPE])

    def content_type(self, data_home, name, data):
        path = os.path.join(self.tmp, "files", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        env = dict(os.environ, XDG_DATA_HOME=data_home, XDG_DATA_DIRS="/usr/share")
        info = run("gio", "info", "-a", "standard::content-type", path, env=env)
        self.assertEqual(info.returncode, 0, info.stderr)
        found = re.search(r"standard::content-type: (\S+)", info.stdout)
        self.assertIsNotNone(found, info.stdout)
        return found.group(1)

    def test_the_desktop_knows_a_selection_file_by_its_first_line_whatever_its_ending(self):
        data_home = os.path.join(self.tmp, "data-home")
        os.makedirs(os.path.join(data_home, "mime", "packages"))
        shutil.copy(self.path(f"usr/share/mime/packages/{APP_ID}.xml"), os.path.join(data_home, "mime", "packages"))
        updated = run("update-mime-database", os.path.join(data_home, "mime"))
        self.assertEqual(updated.returncode, 0, updated.stderr)
        mime = ET.parse(self.path(f"usr/share/mime/packages/{APP_ID}.xml")).getroot()
        ns = "{http://www.freedesktop.org/standards/shared-mime-info}"
        self.assertEqual(mime.find(f"{ns}mime-type").get("type"), SELECTION_TYPE)
        self.assertEqual(mime.find(f"{ns}mime-type/{ns}comment").text, "Trackloom selection")
        self.assertEqual(mime.find(f"{ns}mime-type/{ns}icon").get("name"), APP_ID)
        self.assertIsNone(mime.find(f"{ns}mime-type/{ns}glob"))  # .cfg belongs to other programs too
        selection = b"Trackloom Config\r\nC:\\Music\\Album\r\n"
        for name, data in (("Rock.cfg", selection), ("Rock", selection), ("Rock.sel", selection),
                           ("Rock.m3u", selection), ("lf.cfg", selection.replace(b"\r\n", b"\n")),
                           ("bom.cfg", b"\xef\xbb\xbf" + selection), ("bom", b"\xef\xbb\xbf" + selection),
                           ("header-only.cfg", b"Trackloom Config")):
            with self.subTest(name=name):
                self.assertEqual(self.content_type(data_home, name, data), SELECTION_TYPE)
        for name, data in (("other.cfg", b"[General]\nname=value\n"), ("other2.cfg", b"Trackloom\nConfig\n"),
                           ("other3.cfg", b"# Trackloom Config\n"), ("late-bom.cfg", b"x\xef\xbb\xbfTrackloom Config\n")):
            with self.subTest(name=name):
                self.assertNotEqual(self.content_type(data_home, name, data), SELECTION_TYPE)

    def test_manual_page_and_copyright(self):
        man = run("man", "--warnings", "-l", self.path("usr/share/man/man1/trackloom.1.gz"),
                  env=dict(os.environ, MANWIDTH="80"))
        self.assertEqual(man.stderr, "")
        self.assertIn(f"Trackloom {ARGS.version}", man.stdout)  # the title line
        for section in ("SYNOPSIS", "OPTIONS", "FILES", "Trackloom.conf", "--version", "[%General]",
                        "Last%20Config=", "XDG_DATA_HOME", "trackloom/player/", "TRACKLOOM_PLAYER"):
            self.assertIn(section, man.stdout)
        with open(self.path("usr/share/doc/trackloom/copyright"), encoding="utf-8") as f:
            copyright_text = f.read()
        self.assertIn("Copyright: 2026 Wrenfold\nLicense: Expat\n", copyright_text)
        with open(os.path.join(ARGS.source, "LICENSE"), encoding="utf-8") as f:
            license_lines = [line for line in f.read().splitlines() if line.startswith("Permission")]
        self.assertIn(" " + license_lines[0], copyright_text)
        with gzip.open(self.path("usr/share/doc/trackloom/changelog.gz"), "rt", encoding="utf-8") as f:
            self.assertTrue(f.readline().startswith(f"trackloom ({ARGS.version})"))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", default="cpack")
    parser.add_argument("--build", help="the build to pack; without it the hardened package preset is built")
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--source", required=True)
    parser.add_argument("--version", required=True, help="the version of the project, which every file must name")
    ARGS, rest = parser.parse_known_args()
    if not ARGS.build:
        # The build users get: the hardened Release preset that scripts/package.sh packs.
        for step in ([ARGS.cmake, "--preset", "package"], [ARGS.cmake, "--build", "--preset", "package"]):
            built = subprocess.run(step, cwd=ARGS.source, capture_output=True, text=True, timeout=1500)
            if built.returncode != 0:
                sys.exit(f"{' '.join(step)} failed:\n{built.stdout}{built.stderr}")
        ARGS.build = os.path.join(ARGS.source, "build", "package")
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
