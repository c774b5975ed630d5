import os
import shutil
import subprocess

import harness
from harness import TrackloomCase, run_tests, song, wait_until


class PlayerBridgeTest(TrackloomCase):
    def bridge_folder(self, *names):
        folder = os.path.join(self.tmp, "bridge folder") + "/"
        os.makedirs(folder)
        for name in names:
            shutil.copy(harness.ARGS.bridge, folder + name)
        return folder

    def recorder(self):
        """The stand-in player in a folder of its own, where it writes its record."""
        return self.stand_in_player(os.path.join(self.tmp, "recorder"), name="player")

    def test_a_launch_through_the_bridge_reaches_the_player_named_by_the_environment(self):
        self.write("Music/Rock/1.mp3", song(1))
        folder = self.bridge_folder("mmjb.exe")
        recorder = self.recorder()
        self.extra_env = {"TRACKLOOM_PLAYER": recorder}
        self.start()
        self.set_player_folder(folder)
        self.add_music(os.path.join(self.tmp, "Music"))
        self.focus("^Trackloom$")
        self.keys("space")
        self.menu("alt+f", "p")
        self.assertEqual(self.wait_exit(), 0)

        record = os.path.dirname(recorder) + "/"
        argv = wait_until(lambda: os.path.exists(record + "argv.txt") and self.read(record + "argv.txt"),
                          what="the player's argument vector")
        playlist = folder + "MyList.m3u"
        self.assertEqual(argv.decode(), f"{recorder}\n{playlist}\n")
        song_path = os.path.join(self.tmp, "Music", "Rock", "1.mp3")
        self.assertEqual(self.read(record + "playlist-seen.m3u"), f"{song_path}\r\n\r\n".encode())

    def run_bridge(self, name, args, env):
        folder = self.bridge_folder(name)
        return subprocess.run([folder + name, *args], env=env, capture_output=True, text=True, timeout=30)

    def test_both_player_command_lines_hand_over_the_last_argument(self):
        recorder = self.recorder()
        env = dict(os.environ, TRACKLOOM_PLAYER=recorder)
        for name, args in [("mmjb.exe", ["/x/mmjb.exe", "/p/My List.m3u"]),
                           ("wmplayer.exe", ["/play", "/p/My List.m3u"])]:
            with self.subTest(name):
                shutil.rmtree(os.path.join(self.tmp, "bridge folder"), ignore_errors=True)
                result = self.run_bridge(name, args, env)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(self.read(os.path.dirname(recorder) + "/argv.txt").decode(),
                                 f"{recorder}\n/p/My List.m3u\n")

    def test_without_a_chosen_player_the_desktop_opens_the_playlist(self):
        opener = self.stand_in_player(os.path.join(self.tmp, "desktop"), name="xdg-open")
        env = {k: v for k, v in os.environ.items() if k != "TRACKLOOM_PLAYER"}
        env["PATH"] = os.path.dirname(opener) + os.pathsep + env.get("PATH", "/usr/bin:/bin")
        result = self.run_bridge("mmjb.exe", ["/x/mmjb.exe", "/p/MyList.m3u"], env)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.read(os.path.dirname(opener) + "/argv.txt").decode(), "xdg-open\n/p/MyList.m3u\n")

    def test_a_missing_player_is_reported_in_one_line(self):
        empty = os.path.join(self.tmp, "empty-path")
        os.makedirs(empty)
        cases = [("TRACKLOOM_PLAYER names nothing", {"TRACKLOOM_PLAYER": "no-such-player", "PATH": "/usr/bin:/bin"}),
                 ("TRACKLOOM_PLAYER is a folder", {"TRACKLOOM_PLAYER": empty}),
                 ("no xdg-open", {"PATH": empty})]
        for what, extra in cases:
            with self.subTest(what):
                shutil.rmtree(os.path.join(self.tmp, "bridge folder"), ignore_errors=True)
                env = {k: v for k, v in os.environ.items() if k != "TRACKLOOM_PLAYER"}
                env.update(extra)
                folder = self.bridge_folder("mmjb.exe")
                result = subprocess.run(["/bin/sh", folder + "mmjb.exe", "/x/mmjb.exe", "/p/MyList.m3u"],
                                        env=env, capture_output=True, text=True, timeout=30)
                self.assertEqual(result.returncode, 127)
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                self.assertIn("player", result.stderr)


if __name__ == "__main__":
    run_tests()
