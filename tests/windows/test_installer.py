"""The Trackloom installer under Wine: silent installs into Program Files and into a folder that
already holds files of the user's, the Start menu entries, the Apps & features entry, the finish
page's "Run Trackloom", the "Open with" entry of selection files, and the uninstaller, which takes
exactly its own files and keys and leaves the user's files and settings and other programs' keys.

Started by `scripts/windows.sh test` with --installer naming the setup program CPack made and
WINEPREFIX naming the private Wine prefix; reuses the Wine helpers of test_wine.py.
"""

import argparse
import os
import re
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_wine import SETTINGS_KEY, WineCase, reg, windows_path  # noqa: E402
from harness import run_tests, wait_until  # noqa: E402

INSTALLER = None
PROGRAM_FILES = r"C:\Program Files\Trackloom"
SHORTCUT = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Trackloom\Trackloom.lnk"
INSTALL_KEY = r"HKLM\Software\Wrenfold"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Trackloom"
START_MENU = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Trackloom"
PLAY_SHORTCUTS = {"Play Last Selection.lnk": "--play", "Play Last Selection Shuffled.lnk": "--play --shuffle",
                  "Play Albums Shuffled.lnk": "--play --shuffle-albums"}
CLASSES = r"HKLM\Software\Classes"
PROGID_KEY = CLASSES + r"\Trackloom.Selection"
CFG_KEY = CLASSES + r"\.cfg"
OPEN_WITH_KEY = CFG_KEY + r"\OpenWithProgids"
SETUP_TITLE = "^Trackloom [0-9.]+ Setup"  # Wine gives the caption a blank at its end


class InstallerCase(WineCase):
    def host(self, windows_path):
        return self.unix_paths(windows_path)[0].strip()

    def wine(self, *command, timeout=300):
        subprocess.run(["wine", *command], env=self.env(), stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=timeout)

    def install(self, *args):
        """Installs silently (/D= takes the rest of the command line, unquoted) and returns the host
        folder of the program."""
        self.wine(INSTALLER, "/S", *args)
        folder = self.host(args[0][len("/D="):] if args else PROGRAM_FILES)
        self.assertTrue(os.path.isfile(os.path.join(folder, "trackloom.exe")), f"no trackloom.exe in {folder}")
        return folder

    def uninstall(self, folder):
        """Runs the uninstaller, which goes on from a copy of itself, and waits until it has done its
        last step, the removal of the installer's own registry key."""
        self.wine(os.path.join(folder, "uninstall.exe"), "/S")
        wait_until(lambda: not self.key_exists(INSTALL_KEY), timeout=120, what="the uninstaller to finish")

    def key_exists(self, key):
        return subprocess.run(["wine", "reg", "query", key], env=self.env(), stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60).returncode == 0

    def documents(self):
        """The host folder of the user's Documents."""
        documents = subprocess.run(["wine", "cmd", "/c", "echo", "%USERPROFILE%\\Documents"], env=self.env(),
                                   capture_output=True, text=True, timeout=60,
                                   stdin=subprocess.DEVNULL).stdout.strip()
        return os.path.realpath(self.host(documents))

    def assert_runs_in_documents(self):
        """The Trackloom window that has just opened belongs to a process started in Documents."""
        window = self.focus("^Trackloom$")
        pid = int(self.xdotool("getwindowpid", window))
        # Wine keeps a process's own folder as the process's current folder on the host.
        self.assertEqual(os.readlink(f"/proc/{pid}/cwd"), self.documents())
        self.assertNotEqual(self.documents(), os.path.realpath(self.cwd))
        self.menu("alt+f", "x")
        wait_until(lambda: not os.path.exists(f"/proc/{pid}"), what="the program to exit")


def shortcut_strings(path):
    """The working folder and the arguments a shell link (.lnk) holds, from its string data."""
    with open(path, "rb") as f:
        data = f.read()
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & 0x01:  # a target ID list, its size first
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if flags & 0x02:  # link info, its size counted in itself
        at += struct.unpack_from("<I", data, at)[0]
    unicode = flags & 0x80
    strings = {}
    for bit, name in ((0x04, "name"), (0x08, "relative path"), (0x10, "working folder"), (0x20, "arguments")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            size = count * 2 if unicode else count
            # Wine counts a string's closing NUL in its length; Windows does not.
            strings[name] = data[at + 2:at + 2 + size].decode("utf-16-le" if unicode else "mbcs").rstrip("\0")
            at += 2 + size
    return strings


def value(text, name):
    """The data of value NAME ("(Default)" for the key's own) in the output of reg query, without
    its type; None where the key has no such value."""
    for line in text.splitlines():
        parts = line.strip().split("    ", 2)
        if len(parts) >= 2 and parts[0] == name:
            return parts[2] if len(parts) == 3 else ""
    return None


class ProgramFilesTest(InstallerCase):
    def test_a_silent_install_and_uninstall(self):
        folder = self.install()
        self.start_exe(os.path.join(folder, "trackloom.exe"))
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)
        entry = reg("query", UNINSTALL_KEY)
        self.assertIn("InstallLocation    REG_SZ    " + PROGRAM_FILES, entry)
        self.assertIn('QuietUninstallString    REG_SZ    "' + PROGRAM_FILES + '\\uninstall.exe" /S', entry)
        # The size Apps & features shows, in KiB: that of the program's files.
        files = [os.path.join(d, f) for d, _, names in os.walk(folder) for f in names if f != "uninstall.exe"]
        kib = sum(os.path.getsize(f) for f in files) / 1024
        estimated = int(reg("query", UNINSTALL_KEY, "/v", "EstimatedSize").split()[-1], 16)
        self.assertLess(abs(estimated - kib), len(files) + 1, (estimated, kib))
        self.uninstall(folder)
        self.assertFalse(os.path.exists(folder), os.listdir(folder) if os.path.exists(folder) else "")
        self.assertFalse(os.path.exists(self.host(SHORTCUT)))
        self.assertFalse(self.key_exists(UNINSTALL_KEY))

    def test_the_start_menu_entry_starts_in_the_users_documents(self):
        """Load, Save and Add Music open in the current folder: from the Start menu that is the
        user's Documents, never the install folder a user cannot write."""
        folder = self.install()
        subprocess.run(["wine", "start", SHORTCUT], cwd=self.cwd, env=self.env(), stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        self.assert_runs_in_documents()
        self.uninstall(folder)

    def test_setup_ends_on_a_page_that_runs_trackloom_in_documents(self):
        """Return takes the setup through its pages: Install, then Finish with "Run Trackloom" ticked."""
        setup = subprocess.Popen(["wine", INSTALLER], cwd=self.cwd, env=self.env(), stdin=subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.find(SETUP_TITLE)

        def press_return_until_setup_closes():
            windows = self.xdotool("search", "--onlyvisible", "--name", SETUP_TITLE, check=False).split()
            if not windows:
                return True
            # While it installs, its buttons are disabled and the key does nothing.
            self.xdotool("windowfocus", "--sync", windows[-1], check=False)
            self.xdotool("key", "Return", check=False)
            return False
        wait_until(press_return_until_setup_closes, timeout=180, what="the setup to finish")
        self.assertEqual(setup.wait(timeout=60), 0)
        self.assert_runs_in_documents()
        self.uninstall(self.host(PROGRAM_FILES))


class OpenWithTest(InstallerCase):
    """Selection files have a ProgID of their own, listed under .cfg's "Open with"; .cfg is other
    programs' ending too, so its default stays whatever it was."""

    def setUp(self):
        super().setUp()
        self.assertFalse(self.key_exists(CFG_KEY), "the prefix already has a .cfg key")
        self.addCleanup(reg, "delete", CFG_KEY, "/f", check=False)

    def assert_progid(self):
        command = value(reg("query", PROGID_KEY + r"\shell\open\command", "/ve"), "(Default)")
        self.assertEqual(command, '"' + PROGRAM_FILES + '\\trackloom.exe" --open "%1"')
        self.assertEqual(value(reg("query", PROGID_KEY, "/ve"), "(Default)"), "Trackloom selection")
        self.assertEqual(value(reg("query", PROGID_KEY + r"\DefaultIcon", "/ve"), "(Default)"),
                         PROGRAM_FILES + "\\trackloom.exe,0")

    def test_cfg_of_another_program_keeps_its_default_and_gets_back_its_keys_as_they_were(self):
        reg("add", CFG_KEY, "/ve", "/t", "REG_SZ", "/d", "Other.Config", "/f")
        reg("add", OPEN_WITH_KEY, "/v", "Other.Config", "/t", "REG_SZ", "/d", "", "/f")
        before = reg("query", CFG_KEY, "/s")
        folder = self.install()
        self.assert_progid()
        self.assertEqual(value(reg("query", CFG_KEY, "/ve"), "(Default)"), "Other.Config")
        open_with = reg("query", OPEN_WITH_KEY)
        self.assertIsNotNone(value(open_with, "Trackloom.Selection"), open_with)
        self.assertIsNotNone(value(open_with, "Other.Config"), open_with)
        self.uninstall(folder)
        self.assertFalse(self.key_exists(PROGID_KEY))
        self.assertEqual(reg("query", CFG_KEY, "/s"), before)

    def test_a_cfg_key_the_installer_made_goes_with_the_uninstall(self):
        folder = self.install()
        self.assert_progid()
        # Never the default for .cfg: the key gets no default value.
        self.assertIn(value(reg("query", CFG_KEY), "(Default)"), (None, "(value not set)"))
        self.assertIsNotNone(value(reg("query", OPEN_WITH_KEY), "Trackloom.Selection"))
        self.uninstall(folder)
        self.assertFalse(self.key_exists(PROGID_KEY))
        self.assertFalse(self.key_exists(CFG_KEY))

    def test_an_open_with_key_made_meanwhile_by_another_program_stays(self):
        folder = self.install()
        reg("add", OPEN_WITH_KEY, "/v", "Other.Config", "/t", "REG_SZ", "/d", "", "/f")
        self.uninstall(folder)
        open_with = reg("query", OPEN_WITH_KEY)
        self.assertIsNone(value(open_with, "Trackloom.Selection"), open_with)
        self.assertIsNotNone(value(open_with, "Other.Config"), open_with)


    def test_the_progids_open_command_loads_a_selection_file(self):
        """The command "Open with" runs for a selection file, taken from the registry as Windows
        would: the window starts with the file loaded, as Load Selections loads it."""
        folder = self.install()
        stored = b"\xef\xbb\xbfTrackloom Config\r\nPATH=Z:\\m\\\r\nNAME=m_One\r\nFLAGS=1\r\nNEXT\r\n"
        selection = windows_path(self.write("sets/Rock Picks.cfg", stored))
        command = value(reg("query", PROGID_KEY + r"\shell\open\command", "/ve"), "(Default)")
        command = command.replace("%1", selection)
        words = [quoted or bare for quoted, bare in re.findall(r'"([^"]*)"|(\S+)', command)]
        self.assertEqual(words[1:], ["--open", selection])
        self.start_exe(self.host(words[0]), *words[1:])
        wait_until(lambda: selection in reg("query", SETTINGS_KEY), what="Last Config to name the opened file")
        saved = self.save_selections(windows_path(os.path.join(self.tmp, "saved.cfg")),
                                     os.path.join(self.tmp, "saved.cfg"))
        self.assertIn(b"PATH=Z:\\m\\\r\nNAME=m_One\r\nFLAGS=1\r\n", saved)
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)
        self.uninstall(folder)


class PlayShortcutsTest(InstallerCase):
    def test_the_start_menu_has_the_three_play_entries_until_the_uninstall(self):
        folder = self.install()
        for name, arguments in PLAY_SHORTCUTS.items():
            with self.subTest(name=name):
                strings = shortcut_strings(os.path.join(self.host(START_MENU), name))
                self.assertEqual(strings.get("arguments"), arguments)
                self.assertEqual(strings.get("working folder"), "%USERPROFILE%\\Documents")
        self.uninstall(folder)
        for name in PLAY_SHORTCUTS:
            self.assertFalse(os.path.exists(os.path.join(self.host(START_MENU), name)), name)
        self.assertFalse(os.path.exists(self.host(START_MENU)))


class UserFilesTest(InstallerCase):
    def test_the_uninstaller_leaves_the_users_files_in_a_shared_folder(self):
        """Installed into a folder that already holds files of the user's (one named like a DLL, one
        in a folder the installer writes into too), the uninstaller takes its own files only."""
        shared = r"C:\TrackloomShared"
        host = self.host(shared)
        subprocess.run(["rm", "-rf", host], check=True)
        os.makedirs(os.path.join(host, "platforms"))
        for mine in ("other.dll", "platforms/keep.txt"):
            with open(os.path.join(host, mine), "wb") as f:
                f.write(b"mine\r\n")
        self.install("/D=" + shared)
        self.assertTrue(os.path.isfile(os.path.join(host, "platforms", "qwindows.dll")))
        self.uninstall(host)
        left = sorted(os.path.relpath(os.path.join(d, n), host)
                      for d, dirs, files in os.walk(host) for n in dirs + files)
        self.assertEqual(left, ["other.dll", "platforms", os.path.join("platforms", "keep.txt")])
        for mine in ("other.dll", "platforms/keep.txt"):
            with open(os.path.join(host, mine), "rb") as f:
                self.assertEqual(f.read(), b"mine\r\n", mine)
        self.assertFalse(os.path.exists(self.host(SHORTCUT)))
        subprocess.run(["rm", "-rf", host], check=True)

    def test_the_users_settings_survive_an_uninstall(self):
        """The settings live in HKCU under the same vendor and name as the installer's own key."""
        reg("add", SETTINGS_KEY, "/v", "MM_Path", "/t", "REG_SZ", "/d", r"C:\Players", "/f")
        self.uninstall(self.install())
        self.assertIn(r"MM_Path    REG_SZ    C:\Players", reg("query", SETTINGS_KEY))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--installer", required=True)
    known, rest = parser.parse_known_args()
    INSTALLER = os.path.abspath(known.installer)
    sys.argv = [sys.argv[0]] + rest
    run_tests()
