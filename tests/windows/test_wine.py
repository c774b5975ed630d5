"""Runs the Windows build of Trackloom under Wine and Xvfb, worked by keys as a keyboard user would.

Started by `scripts/windows.sh test`, with WINEPREFIX naming a private Wine prefix; the installer
has tests of its own (test_installer.py).
Reuses the X helpers of the Linux end-to-end suite; the program, its paths and its
settings are those of Windows.
"""

import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402
from harness import TrackloomCase, run_tests, song, wait_until  # noqa: E402

SETTINGS_KEY = r"HKCU\Software\Wrenfold\Trackloom\General"


def windows_path(path):
    """The Windows name of a host path: Wine's drive Z: is the host's root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def reg(*args, check=True):
    result = subprocess.run(["wine", "reg", *args], capture_output=True, text=True, timeout=60,
                            stdin=subprocess.DEVNULL)
    if check and result.returncode != 0:
        raise AssertionError(f"wine reg {' '.join(args)} failed: {result.stdout}{result.stderr}")
    return result.stdout


def wine_session(env, *command):
    subprocess.run(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=120)


class WineCase(TrackloomCase):
    """A test with its own X server and a Wine session started on it.

    Wine's desktop process lives on the display of the session that started it, so each
    test starts the session afresh (a persistent server, so that no background process
    holds a pipe of ours) and ends it with the test."""

    def setUp(self):
        super().setUp()
        # A prefix made here would link the user's folders into this test's temporary HOME,
        # gone after it, and no later file dialog of that prefix would open.
        if not os.path.isdir(os.path.join(os.environ["WINEPREFIX"], "drive_c")):
            raise AssertionError("no Wine prefix: run the tests through scripts/windows.sh test")
        wine_session(self.env(), "wineserver", "-k")
        wine_session(self.env(), "wineserver", "-p")
        wine_session(self.env(), "wineboot")
        reg("delete", r"HKCU\Software\Wrenfold", "/f", check=False)  # every run starts without settings

    def tearDown(self):
        super().tearDown()
        wine_session(self.env(), "wineserver", "-k")

    def env(self):
        env = super().env()
        env["WINEPREFIX"] = os.environ["WINEPREFIX"]
        env["WINEDEBUG"] = "-all"
        # Wine keeps UTF-8 file names on the host only under a locale the host has; code page 1252.
        env["LANG"] = env["LC_ALL"] = "C.UTF-8"
        return env

    def start_exe(self, exe, *args):
        log = os.path.join(self.tmp, "wine.log")
        with open(log, "wb") as errors:
            self.proc = subprocess.Popen(["wine", os.path.abspath(exe), *args], cwd=self.cwd, env=self.env(),
                                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=errors)
        try:
            return self.focus("^Trackloom$")
        except AssertionError:
            with open(log, encoding="utf-8", errors="replace") as f:
                sys.stderr.write(f.read()[-3000:])
            raise

    def wait_exit(self, timeout=60):
        return self.proc.wait(timeout=timeout)

    def unix_paths(self, *windows_paths):
        """The host files that Windows paths name, short 8.3 names resolved by Wine."""
        result = subprocess.run(["winepath", "-u", *windows_paths], env=self.env(), capture_output=True,
                                text=True, timeout=60, stdin=subprocess.DEVNULL)
        return result.stdout.splitlines()


class WineJourneyTest(WineCase):
    def test_startup_scan_select_all_and_launch(self):
        self.write("Music/Rock/02 Two.mp3", song(2))
        self.write("Music/Rock/01 One.mp3", song(1))
        self.write("Music/Jazz/Live/Solo.mp3", song(7))
        self.write("Music/Jazz/Live/notes.txt", b"not a song")
        music = windows_path(os.path.join(self.tmp, "Music"))
        start = self.write("start.txt", (music + "\r\n").encode())
        player_dir = os.path.join(self.tmp, "player dir")
        os.makedirs(player_dir)
        self.stand_in_player(player_dir, "mmjb.exe")
        player = windows_path(player_dir) + "\\"

        self.start_exe(harness.ARGS.binary, windows_path(start))
        self.set_player_folder(player)
        self.focus("^Trackloom$")
        self.keys("Tab", "space")  # from the album list to Select All
        self.menu("alt+f", "p")  # File, Lauch Music Player
        self.assertEqual(self.wait_exit(), 0)

        playlist = os.path.join(player_dir, "MyList.m3u")
        jazz, rock = music + "\\Jazz\\Live\\", music + "\\Rock\\"
        expected = f"{jazz}Solo.mp3\r\n\r\n{rock}01 One.mp3\r\n\r\n{rock}02 Two.mp3\r\n\r\n"
        self.assertEqual(self.read(playlist), expected.encode())

        record = os.path.join(player_dir, "cmdline.txt")
        cmdline = wait_until(lambda: os.path.exists(record) and self.read(record), what="the player's command line")
        self.assertEqual(cmdline.decode(), f'{player}mmjb.exe "{player}MyList.m3u"')
        self.assertEqual(self.read(os.path.join(player_dir, "playlist-seen.m3u")), expected.encode())

        settings = reg("query", SETTINGS_KEY)
        self.assertRegex(settings, r"MM_Path\s+REG_SZ\s+" + player.replace("\\", "\\\\") + r"\r?\n")
        self.assertRegex(settings, r"Player_id\s+REG_DWORD\s+0x1\b")

    # Names outside code page 1252, best-fit-prone names beside their look-alikes, and a song whose
    # path runs past 300 characters.
    SONGS = ["日本/アルバム/曲.mp3", "Mix/Best/a.mp3", "Mix/Best/ā.mp3", "Mix/Best/Ōsaka.mp3",
             "Mix/Best/🎸 riff.mp3", "Mix/Best/café.mp3", "L" * 150 + "/" + "M" * 150 + "/a.mp3"]

    def write_tree_of_names(self):
        """Writes the songs under "Música"; returns its host path."""
        root = os.path.join(self.tmp, "Música")
        for i, name in enumerate(self.SONGS):
            self.write(os.path.join(root, name), song(i + 1))
        self.assertGreater(len(windows_path(os.path.join(root, self.SONGS[-1]))), 300)
        return root

    def launch_all_into(self, player_dir):
        """Select All and Launch in the running program; returns the entries of MyList.m3u."""
        self.set_player_folder(windows_path(player_dir) + "\\")
        self.focus("^Trackloom$")
        self.keys("Tab", "space")  # Select All
        self.menu("alt+f", "p")
        self.assertEqual(self.wait_exit(), 0)
        data = self.read(os.path.join(player_dir, "MyList.m3u"))
        # Wine gives every long name a short one, so no entry needs the UTF-8 form.
        self.assertFalse(data.startswith(b"\xef\xbb\xbf"))
        return [e.decode("cp1252") for e in data.split(b"\r\n\r\n") if e]

    def assert_every_song_named_once(self, entries, root):
        self.assertEqual(len(entries), len(self.SONGS))
        self.assertTrue(all(len(e) <= 259 for e in entries), entries)
        # Read as the players read it, each entry names one song, every song once.
        named = sorted(os.path.realpath(p) for p in self.unix_paths(*entries))
        self.assertEqual(named, sorted(os.path.realpath(os.path.join(root, s)) for s in self.SONGS))

    def test_names_outside_the_code_page_and_long_paths_reach_the_playlist(self):
        root = self.write_tree_of_names()
        music = windows_path(root)
        # A start-up file of another program, in code page 1252, under a name outside that page.
        start = self.write("日本 start.txt", (music + "\r\n").encode("cp1252"))
        player_dir = os.path.join(self.tmp, "player")
        self.stand_in_player(player_dir, "mmjb.exe")

        self.start_exe(harness.ARGS.binary, windows_path(start))
        entries = self.launch_all_into(player_dir)
        self.assert_every_song_named_once(entries, root)
        self.assertIn(f"{music}\\Mix\\Best\\café.mp3", entries)  # in the code page as it is

    def test_names_outside_the_code_page_come_back_from_a_saved_selection(self):
        root = self.write_tree_of_names()
        music = windows_path(root)
        start = self.write("start.txt", (music + "\r\n").encode("cp1252"))
        saved = os.path.join(self.tmp, "names.cfg")
        self.start_exe(harness.ARGS.binary, windows_path(start))
        data = self.save_selections(windows_path(saved), saved)
        # Selection files hold UTF-8 without a byte-order mark, every name as it is.
        self.assertFalse(data.startswith(b"\xef\xbb\xbf"))
        self.assertIn(f"PATH={music}\\日本\\アルバム\\\r\n".encode(), data)
        for name in ("曲.mp3", "ā.mp3", "Ōsaka.mp3", "🎸 riff.mp3", "café.mp3"):
            self.assertIn(f",{name}\r\n".encode(), data)
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)

        # The next start loads the last selection file: the same songs reach the playlist.
        player_dir = os.path.join(self.tmp, "player")
        self.stand_in_player(player_dir, "mmjb.exe")
        self.start_exe(harness.ARGS.binary)
        self.assert_every_song_named_once(self.launch_all_into(player_dir), root)

    def test_folder_picker_and_save_use_windows_paths(self):
        self.write("Music/Pop/Hit.mp3", song(1))
        self.start_exe(harness.ARGS.binary)
        music = windows_path(os.path.join(self.tmp, "Music"))
        self.menu("alt+f", "a")
        # Windows' own folder dialog; Wine's names itself "Select Folder".
        self.choose_folder("^(Add Music|Select Folder)$", music)
        saved = os.path.join(self.tmp, "chosen.cfg")
        data = self.save_selections(windows_path(saved), saved)
        self.assertIn(f"PATH={music}\\Pop\\\r\n".encode(), data)
        self.assertIn(b"SONG_TRACK=00001,Hit.mp3\r\n", data)
        self.assertNotIn(b"/", data.replace(b"\r\n", b""))
        settings = reg("query", SETTINGS_KEY)
        self.assertIn("Last Config    REG_SZ    " + windows_path(saved), settings)
        self.assertIn("AddFilesPath    REG_SZ    " + music, settings)
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)


class WineStartFolderTest(WineCase):
    """Load and Save open in the folder of the last selection file, never the current folder: a bare
    name typed into either dialog names a file in that folder."""

    SELECTION = b"Trackloom Config\r\nPATH=Z:\\m\\\r\nNAME=m_One\r\nFLAGS=1\r\nNEXT\r\n"

    def start_on_last_config(self, last_config):
        reg("add", SETTINGS_KEY, "/v", "Last Config", "/t", "REG_SZ", "/d", last_config, "/f")
        return self.start_exe(harness.ARGS.binary)  # loads Last Config at start-up

    def save_bare_name(self, name, folder):
        """Save Selections with a name alone: returns the bytes it wrote into `folder`."""
        self.menu("alt+f", "s")
        self.choose_path("^Save Selections$", name)
        saved = os.path.join(folder, name)
        here = os.path.join(self.cwd, name)
        wait_until(lambda: os.path.exists(saved) or os.path.exists(here), what=f"the save of {name}")
        self.assertFalse(os.path.exists(here), "saved in the current folder")
        return self.read(saved)

    def test_load_and_save_open_in_the_folder_of_the_last_selection_file(self):
        sets = os.path.join(self.tmp, "sets")
        mine = self.write("sets/mine.cfg", self.SELECTION)
        self.start_on_last_config(windows_path(mine))
        self.assertIn(b"NAME=m_One\r\n", self.save_bare_name("probe.cfg", sets))
        self.assertEqual(sorted(os.listdir(sets)), ["mine.cfg", "probe.cfg"])

        # A save elsewhere moves both dialogs there.
        elsewhere = os.path.join(self.tmp, "elsewhere")
        os.makedirs(elsewhere)
        self.save_selections(windows_path(os.path.join(elsewhere, "moved.cfg")), os.path.join(elsewhere, "moved.cfg"))
        self.write("elsewhere/other.cfg", b"Trackloom Config\r\nPATH=Z:\\o\\\r\nNAME=o_Two\r\nFLAGS=0\r\nNEXT\r\n")
        self.menu("alt+f", "l")
        self.choose_path("^Load Selections$", "other.cfg")
        other = windows_path(os.path.join(elsewhere, "other.cfg"))
        wait_until(lambda: other in reg("query", SETTINGS_KEY), what="the load of other.cfg")
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)

    def test_a_last_config_written_with_slashes(self):
        """A path in "/" (typed so into the settings, or by another program) counts as one in "\\"."""
        sets = os.path.join(self.tmp, "sets")
        mine = self.write("sets/mine.cfg", self.SELECTION)
        self.start_on_last_config(windows_path(mine).replace("\\", "/"))
        self.assertIn(b"NAME=m_One\r\n", self.save_bare_name("probe.cfg", sets))
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)

    def test_a_last_config_at_the_root_of_a_drive(self):
        """A selection file at the root of the current drive, "C:\\trackloom-missing.cfg", leaves "C:"
        as its folder, which names the current folder of drive C: the dialogs open at the root."""
        root = self.unix_paths("C:\\")[0]
        name = f"trackloom-probe-{os.getpid()}.cfg"
        self.cwd = os.path.join(root, f"trackloom-cwd-{os.getpid()}")  # the current folder on drive C
        os.makedirs(self.cwd)
        self.addCleanup(shutil.rmtree, self.cwd, True)
        self.addCleanup(lambda: os.path.exists(os.path.join(root, name)) and os.remove(os.path.join(root, name)))
        window = self.start_on_last_config("C:\\trackloom-missing.cfg")
        self.wait_message_box(window)  # "Can't open C:\\trackloom-missing.cfg for read"
        self.assertIn(b"Trackloom Config\r\n", self.save_bare_name(name, root))
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)


class WineSelectionTest(WineCase):
    def test_selected_rows_are_readable_with_the_focus_elsewhere(self):
        """Selected rows stand out from their list, and their text from their highlight by at least
        4.5 : 1, in the style the program ships with, and look the same whether the list or a button
        has the focus: in the album list after a button, in the Song List that opens with the focus
        on OK."""
        self.write("Music/Jazz/01 Blue.mp3", song(1))
        self.write("Music/Jazz/02 Green.mp3", song(2))
        self.write("Music/Rock/01 Stone.mp3", song(1))
        start = self.write("start.txt", (windows_path(os.path.join(self.tmp, "Music")) + "\r\n").encode())
        window = self.start_exe(harness.ARGS.binary, windows_path(start))
        # The caret's row is drawn with a focus frame of its own: it stays on the second row.
        self.keys("Down")
        before = self.steady_screenshot(window)
        self.keys("Up", "space", "Down")  # the first row selected
        focused = self.steady_screenshot(window)
        self.keys("Tab")  # to Select All
        elsewhere = self.steady_screenshot(window)
        sys.stderr.write("album list: " + self.assert_selection_readable(before, focused, elsewhere) + "\n")

        self.keys("shift+Tab", "Up", "Return")  # the Song List of the first album, its songs enabled
        self.assert_song_list_selection_readable()
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)


class WineDialogSizeTest(WineCase):
    def test_dialogs_keep_their_sizes_with_wines_standard_fonts(self):
        """The templates' "MS Sans Serif" is a raster face in Wine's standard fonts, whose cells
        would make every dialog a third larger; with its TrueType successor the dialog units are
        6 x 13 and the dialogs have their sizes (About 326 x 89, Song List 423 x 234)."""
        self.write("Music/Rock/01 One.mp3", song(1))
        start = self.write("start.txt", (windows_path(os.path.join(self.tmp, "Music")) + "\r\n").encode())
        self.start_exe(harness.ARGS.binary, windows_path(start))
        self.menu("alt+h", "a")
        about = self.focus("^About Trackloom$")
        self.assertEqual(self.geometry(about), (326, 89))
        self.keys("Escape")
        self.gone("^About Trackloom$")
        self.focus("^Trackloom$")
        self.keys("Return")  # the Song List of the caret's album
        songs = self.focus("^Song List$")
        self.assertEqual(self.geometry(songs), (423, 234))
        self.keys("Escape")
        self.gone("^Song List$")
        self.focus("^Trackloom$")
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)


class WineHelpTest(WineCase):
    def test_help_is_the_windows_text_and_needs_no_display(self):
        env = self.env()
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        result = subprocess.run(["wine", os.path.abspath(harness.ARGS.binary), "--help"], env=env, cwd=self.cwd,
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr[-2000:])
        text = result.stdout.decode("utf-8").replace("\r\n", "\n")
        self.assertTrue(text.startswith("Usage: trackloom [FILE]\n"), text)
        self.assertIn("HKEY_CURRENT_USER\\Software\\Wrenfold\\Trackloom", text)
        self.assertIn('"-" or "/" have no effect', text)
        self.assertNotIn("XDG_CONFIG_HOME", text)
        self.assertNotIn("display", text)
        slash = subprocess.run(["wine", os.path.abspath(harness.ARGS.binary), "/?"], env=env, cwd=self.cwd,
                               stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        self.assertEqual((slash.returncode, slash.stdout), (0, result.stdout))


class WinePlayTest(WineCase):
    def test_play_without_a_display_starts_the_player_on_the_selection(self):
        self.write("Music/Rock/1.mp3", song(1))
        rock = windows_path(os.path.join(self.tmp, "Music", "Rock")) + "\\"
        cfg = (f"Trackloom Config\r\nPATH={rock}\r\nNAME=Music_Rock\r\nFLAGS=1\r\n"
               "SONG_TRACK=00001,1.mp3\r\nSONG_FLAGS=0x00000001\r\nNEXT\r\n")
        self.write("cwd/picked.cfg", cfg.encode())
        player_dir = os.path.join(self.tmp, "player dir")
        os.makedirs(player_dir)
        self.stand_in_player(player_dir, "mmjb.exe")
        player = windows_path(player_dir) + "\\"
        reg("add", SETTINGS_KEY, "/v", "MM_Path", "/t", "REG_SZ", "/d", player, "/f")
        env = self.env()
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        result = subprocess.run(["wine", os.path.abspath(harness.ARGS.binary), "--play", "picked.cfg"], env=env,
                                cwd=self.cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr[-2000:])
        record = os.path.join(player_dir, "cmdline.txt")
        cmdline = wait_until(lambda: os.path.exists(record) and self.read(record), what="the player's command line")
        self.assertEqual(cmdline.decode(), f'{player}mmjb.exe "{player}MyList.m3u"')
        self.assertEqual(self.read(os.path.join(player_dir, "MyList.m3u")), f"{rock}1.mp3\r\n\r\n".encode())


class WineRefusedPlayerFolderTest(WineCase):
    """Players live where a user may not write (Program Files): the playlist goes to the user's
    own folder, %LOCALAPPDATA%\\Trackloom, and the player gets that path. Wine as root ignores
    the modes of folders, so the refusals are a read-only file system (a write-protect error to
    Windows) and a read-only MyList.m3u."""

    def launch_with_player_in(self, player_dir):
        """Scans a tree from a start-up file, launches every album with the stand-in in
        `player_dir`; returns the playlist path the player got and the bytes it must hold."""
        self.write("Music/Rock/01 One.mp3", song(1))
        music = windows_path(os.path.join(self.tmp, "Music"))
        start = self.write("start.txt", (music + "\r\n").encode())
        player = windows_path(player_dir) + "\\"
        self.start_exe(harness.ARGS.binary, windows_path(start))
        self.set_player_folder(player)
        self.focus("^Trackloom$")
        self.keys("Tab", "space")  # Select All
        self.menu("alt+f", "p")
        self.assertEqual(self.wait_exit(), 0)
        record = os.path.join(self.records, "cmdline.txt")
        cmdline = wait_until(lambda: os.path.exists(record) and self.read(record),
                             what="the player's command line").decode()
        match = re.fullmatch(re.escape(f"{player}mmjb.exe ") + r'"(.*)"', cmdline)
        self.assertIsNotNone(match, cmdline)
        self.assertRegex(match.group(1), r"(?i)^C:\\users\\[^\\]+\\AppData\\Local\\Trackloom\\MyList\.m3u$")
        return match.group(1), f"{music}\\Rock\\01 One.mp3\r\n\r\n".encode()

    def setUp(self):
        super().setUp()
        self.records = os.path.join(self.tmp, "records")
        os.makedirs(self.records)
        self.extra_env = {"TRACKLOOM_RECORDS": windows_path(self.records)}

    def check_played_from_own_folder(self, playlist, expected):
        [host_playlist] = self.unix_paths(playlist)
        self.assertEqual(self.read(host_playlist), expected)
        self.assertEqual(self.read(os.path.join(self.records, "playlist-seen.m3u")), expected)

    def test_a_player_on_a_read_only_file_system_plays_from_the_users_own_folder(self):
        if os.geteuid() != 0:
            self.skipTest("mounting a read-only file system needs root")
        player_dir = os.path.join(self.tmp, "Program Files", "MusicMatch")
        self.stand_in_player(player_dir, "mmjb.exe")
        # A read-only view of the folder in the machine's own mount table, which the Wine server sees.
        bound = subprocess.run(["mount", "--bind", player_dir, player_dir], capture_output=True)
        if bound.returncode != 0:
            self.skipTest("this machine lets the test mount nothing: " + bound.stderr.decode().strip())
        try:
            subprocess.run(["mount", "-o", "remount,bind,ro", player_dir], check=True, capture_output=True)
            playlist, expected = self.launch_with_player_in(player_dir)
            self.check_played_from_own_folder(playlist, expected)
            self.assertEqual(os.listdir(player_dir), ["mmjb.exe"])
        finally:
            subprocess.run(["umount", player_dir], capture_output=True)

    def test_a_read_only_playlist_in_the_player_folder_stays_and_the_player_plays_the_users_own(self):
        player_dir = os.path.join(self.tmp, "player")
        self.stand_in_player(player_dir, "mmjb.exe")
        old = self.write("player/MyList.m3u", b"old list\r\n")
        os.chmod(old, 0o444)
        playlist, expected = self.launch_with_player_in(player_dir)
        self.check_played_from_own_folder(playlist, expected)
        self.assertEqual(self.read(old), b"old list\r\n")


if __name__ == "__main__":
    run_tests()
