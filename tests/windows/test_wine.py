"""Runs the Windows build of Trackloom under Wine and Xvfb, worked by keys as a keyboard user would.

Started by `scripts/windows.sh test`, with WINEPREFIX naming a private Wine prefix and
TRACKLOOM_INSTALLED naming the trackloom.exe that the installer put into it.
Reuses the X helpers of the Linux end-to-end suite; the program, its paths and its
settings are those of Windows.
"""

import os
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

    def test_the_installed_program_starts_and_exits(self):
        installed = os.environ["TRACKLOOM_INSTALLED"]
        self.assertTrue(os.path.exists(installed), installed)
        self.start_exe(installed)
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)


if __name__ == "__main__":
    run_tests()
