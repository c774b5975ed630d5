"""A new user's first launch on Linux: the program installed with `cmake --install`, no settings at
all, a start-up file naming a music tree, Select All, Launch. The player folder is the program's
own; nothing is set up by hand."""

import os
import pwd
import shutil
import subprocess
import tempfile

import harness
from harness import TrackloomCase, run_tests, song, wait_until


class OutOfTheBoxTest(TrackloomCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="trackloom-prefix-")
        installed = subprocess.run([harness.ARGS.cmake, "--install", harness.ARGS.build_dir, "--prefix", cls.prefix],
                                   capture_output=True, text=True, timeout=120)
        if installed.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + installed.stdout + installed.stderr)
        cls.binary = os.path.join(cls.prefix, "bin", "trackloom")
        cls.bridge = os.path.join(cls.prefix, "share", "trackloom", "player-bridge")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def recorder(self, folder, name):
        """The stand-in player under `name` in a folder of its own, where it writes its record."""
        return self.stand_in_player(os.path.join(self.tmp, folder), name=name)

    def record(self, program):
        path = os.path.join(os.path.dirname(program), "argv.txt")
        return wait_until(lambda: os.path.exists(path) and self.read(path), what=f"the record of {program}").decode()

    def launch_from_a_startup_file(self, binary=None, bridge=None):
        """Starts the installed program (or `binary`, whose bridge is `bridge`) on a start-up file,
        selects every album and launches; returns the playlist's path and the bytes it must hold."""
        for path, track in (("Music/Rock/1 one.mp3", 1), ("Music/Rock/2 two.mp3", 2), ("Music/Jazz/1 blue.mp3", 1)):
            self.write(path, song(track))
        start = self.write("start.txt", (os.path.join(self.tmp, "Music") + "\n").encode())
        self.start(start, binary=binary or self.binary)
        self.focus("^Trackloom$")
        self.keys("Tab", "Return")  # from the album list to Select All, and click it
        self.menu("alt+f", "p")
        self.assertEqual(self.wait_exit(), 0)  # a message box would keep the program waiting for its OK

        music = os.path.join(self.tmp, "Music")
        expected = "".join(f"{music}/{entry}\r\n\r\n" for entry in ("Jazz/1 blue.mp3", "Rock/1 one.mp3",
                                                                       "Rock/2 two.mp3")).encode()
        data_home = self.extra_env.get("XDG_DATA_HOME", os.path.join(self.home, ".local", "share"))
        folder = os.path.join(data_home, "trackloom", "player")
        # The program's own folder, private, with the player's name linked to the installed bridge.
        self.assertEqual(os.stat(folder).st_mode & 0o777, 0o700)
        self.assertEqual(os.readlink(os.path.join(folder, "mmjb.exe")), bridge or self.bridge)
        self.assertEqual(sorted(os.listdir(folder)), ["MyList.m3u", "mmjb.exe"])
        self.assertEqual(os.listdir(self.cwd), [])  # nothing made in the current folder
        # The settings hold no player folder: only the Path Selector's OK writes one.
        if os.path.exists(self.settings_path):
            self.assertNotIn("MM_Path", self.settings())
        return os.path.join(folder, "MyList.m3u"), expected

    def test_the_player_named_by_the_environment_plays_the_enabled_songs(self):
        player = self.recorder("recorder", "player")
        self.extra_env = {"TRACKLOOM_PLAYER": player}
        playlist, expected = self.launch_from_a_startup_file()
        self.assertEqual(self.record(player), f"{player}\n{playlist}\n")
        self.assertEqual(self.read(os.path.join(os.path.dirname(player), "playlist-seen.m3u")), expected)

    def test_a_player_command_with_an_argument_gets_the_playlist_after_it(self):
        player = self.recorder("recorder", "player")
        self.extra_env = {"TRACKLOOM_PLAYER": f"{player} --shuffle",
                          "XDG_DATA_HOME": os.path.join(self.tmp, "data")}
        playlist, expected = self.launch_from_a_startup_file()
        self.assertEqual(self.record(player), f"{player}\n--shuffle\n{playlist}\n")
        self.assertEqual(self.read(os.path.join(os.path.dirname(player), "playlist-seen.m3u")), expected)

    def test_a_program_run_from_its_build_folder_uses_the_source_trees_bridge(self):
        player = self.recorder("recorder", "player")
        self.extra_env = {"TRACKLOOM_PLAYER": player}
        build_bridge = os.path.join(os.path.dirname(os.path.realpath(harness.ARGS.binary)), "player-bridge")
        playlist, expected = self.launch_from_a_startup_file(harness.ARGS.binary, build_bridge)
        self.assertEqual(os.path.realpath(build_bridge), os.path.realpath(harness.ARGS.bridge))
        self.assertEqual(self.record(player), f"{player}\n{playlist}\n")
        self.assertEqual(self.read(os.path.join(os.path.dirname(player), "playlist-seen.m3u")), expected)

    def test_without_a_chosen_player_the_desktop_opens_the_playlist(self):
        opener = self.recorder("desktop", "xdg-open")
        self.extra_env = {"PATH": os.path.dirname(opener) + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin")}
        playlist, expected = self.launch_from_a_startup_file()
        self.assertEqual(self.record(opener), f"xdg-open\n{playlist}\n")
        self.assertEqual(self.read(os.path.join(os.path.dirname(opener), "playlist-seen.m3u")), expected)

    def test_a_player_that_cannot_be_started_is_shown_as_a_notification(self):
        notifier = self.recorder("notifications", "notify-send")
        self.extra_env = {"TRACKLOOM_PLAYER": "no-such-player",
                          "PATH": os.path.dirname(notifier) + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin")}
        self.launch_from_a_startup_file()
        notification = self.record(notifier).splitlines()
        self.assertEqual(notification[0], "notify-send")
        self.assertIn("Trackloom could not start a player", notification)
        self.assertTrue(any("no-such-player" in line for line in notification), notification)
        output = self.proc.stdout.read().decode()
        self.assertIn("TRACKLOOM_PLAYER names no program that can be started: no-such-player", output)

    # A user with no home anywhere (one the user database does not know, as a container's can be,
    # with HOME and the XDG folders relative): there is no player folder, and the Windows default
    # folder is never taken from the current folder, where a "c:/Program Files/..." may be planted.
    def test_without_a_home_a_launch_says_so_and_runs_nothing_relative(self):
        uid = 4242421
        if os.geteuid() != 0:
            self.skipTest("becoming a user the user database does not know needs root")
        try:
            pwd.getpwuid(uid)
            self.skipTest(f"the user database knows user {uid}")
        except KeyError:
            pass
        planted = self.recorder("cwd/c:/Program Files/MusicMatch/MusicMatch Jukebox", "mmjb.exe")
        os.chmod(os.path.dirname(planted), 0o777)  # a planted player that ran could leave its record
        os.chmod(self.tmp, 0o755)
        self.write("Music/Rock/1 one.mp3", song(1))
        start = self.write("start.txt", (os.path.join(self.tmp, "Music") + "\n").encode())
        self.extra_env = {"HOME": "home", "XDG_CONFIG_HOME": "config", "XDG_DATA_HOME": "data"}
        self.start(start, binary=harness.ARGS.binary,
                   wrapper=["setpriv", f"--reuid={uid}", f"--regid={uid}", "--clear-groups"])
        main = self.focus("^Trackloom$")
        self.keys("Tab", "Return")  # Select All
        self.menu("alt+f", "p")
        self.wait_message_box(main)  # a player started would have ended the program instead
        self.assertIsNone(self.proc.poll())
        self.assertEqual(os.listdir(self.cwd), ["c:"])  # no playlist, no settings made there
        self.assertEqual(sorted(os.listdir(os.path.dirname(planted))), ["mmjb.exe"])


if __name__ == "__main__":
    run_tests()
