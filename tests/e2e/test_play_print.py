import os
import subprocess

import harness
from harness import TrackloomCase, run_tests, wait_until


class PlayPrintTest(TrackloomCase):
    """--play and --print without any display: a selection file's stored selection, played or printed."""

    def setUp(self):
        super().setUp()
        self.player = os.path.join(self.tmp, "player dir") + "/"
        self.albums = {name: os.path.join(self.tmp, "Music", name) + "/" for name in ("A", "B", "C", "D")}
        albums = [("A", 1, [("1.mp3", 1), ("2.mp3", 0), ("3.mp3", 1)]),
                  ("C", 1, [("9.mp3", 1), ("8.mp3", 1)]),
                  ("B", 1, [("x.mp3", 0)]),  # selected, but nothing enabled
                  ("D", 0, [("d.mp3", 1)])]
        lines = ["Trackloom Config"]
        for name, selected, songs in albums:
            lines += [f"PATH={self.albums[name]}", f"NAME=Music_{name}", f"FLAGS={selected}"]
            for track, (song, flags) in enumerate(songs, 1):
                lines += [f"SONG_TRACK={track:05d},{song}", f"SONG_FLAGS=0x{flags:08x}"]
            lines.append("NEXT")
        self.cfg = self.write("cwd/picked.cfg", ("\r\n".join(lines) + "\r\n").encode())
        # List order: names sorted, the selected albums' enabled songs in stored order.
        self.entries = [self.albums["A"] + "1.mp3", self.albums["A"] + "3.mp3",
                        self.albums["C"] + "9.mp3", self.albums["C"] + "8.mp3"]
        self.songs_of = {"A": self.entries[:2], "C": self.entries[2:]}

    def run_binary(self, *args):
        env = {k: v for k, v in self.env().items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        # A stand-in notify-send that records what it was asked to show, one call a file.
        bin_dir = os.path.join(self.tmp, "bin")
        if not os.path.exists(bin_dir):
            os.makedirs(os.path.join(self.tmp, "notices"))
            self.write("bin/notify-send", ("#!/bin/sh\nf=\"%s/$$\"\nprintf '%%s\\n' \"$@\" > \"$f.part\" && mv \"$f.part\" \"$f\"\n"
                                           % os.path.join(self.tmp, "notices")).encode())
            os.chmod(os.path.join(bin_dir, "notify-send"), 0o755)
        env["PATH"] = bin_dir + os.pathsep + env.get("PATH", "")
        return subprocess.run([harness.ARGS.binary, *args], cwd=self.cwd, env=env, capture_output=True,
                              timeout=60)

    def set_player(self, folder):
        os.makedirs(os.path.dirname(self.settings_path), exist_ok=True)
        with open(self.settings_path, "w", encoding="utf-8") as f:
            f.write(f"[%General]\nMM_Path={folder}\nPlayer_id=1\n")

    def assert_album_shuffle(self, entries):
        self.assertCountEqual(entries, self.entries)
        firsts = [e for e in entries if e in (self.songs_of["A"][0], self.songs_of["C"][0])]
        order = ["A" if e == self.songs_of["A"][0] else "C" for e in firsts]
        self.assertEqual(entries, self.songs_of[order[0]] + self.songs_of[order[1]])

    def test_print_writes_one_path_a_line_in_each_order(self):
        listed = self.run_binary("--print", "picked.cfg")
        self.assertEqual((listed.returncode, listed.stderr), (0, b""))
        self.assertEqual(listed.stdout, "".join(e + "\n" for e in self.entries).encode())
        shuffled = self.run_binary("--print", "picked.cfg", "--shuffle")
        self.assertEqual(shuffled.returncode, 0)
        self.assertCountEqual(shuffled.stdout.decode().splitlines(), self.entries)
        by_album = self.run_binary("--print", "--shuffle-albums", "picked.cfg")
        self.assertEqual(by_album.returncode, 0)
        self.assert_album_shuffle(by_album.stdout.decode().splitlines())
        self.assertFalse(os.path.exists(self.player))

    def test_play_writes_the_playlist_and_starts_the_player_in_each_order(self):
        self.stand_in_player(self.player)
        self.set_player(self.player)
        playlist = self.player + "MyList.m3u"
        for order in ([], ["--shuffle"], ["--shuffle-albums"]):
            with self.subTest(order=order):
                argv = self.player + "argv.txt"
                if os.path.exists(argv):
                    os.remove(argv)
                result = self.run_binary("--play", self.cfg, *order)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                recorded = wait_until(lambda: os.path.exists(argv) and self.read(argv), what="the player's argv")
                self.assertEqual(recorded.decode(), f"{self.player}mmjb.exe\n{playlist}\n")
                data = self.read(playlist).decode()
                self.assertTrue(data.endswith("\r\n\r\n"))
                entries = data.split("\r\n\r\n")[:-1]
                if not order:
                    self.assertEqual(entries, self.entries)
                elif order == ["--shuffle"]:
                    self.assertCountEqual(entries, self.entries)
                else:
                    self.assert_album_shuffle(entries)

    def test_each_failure_gives_its_line_and_status_1_and_starts_nothing(self):
        self.stand_in_player(self.player)
        self.set_player(self.player)
        self.write("cwd/other.txt", b"just some text\r\n")
        self.write("cwd/none.cfg", b"Trackloom Config\r\nPATH=/x/\r\nNAME=X\r\nFLAGS=0\r\nNEXT\r\n")
        missing = os.path.join(self.cwd, "missing.cfg")
        other = os.path.join(self.cwd, "other.txt")
        nothing = "Please select some music from the list first\n"
        cases = [("missing file", ["missing.cfg"], f"Can't open {missing} for read\n"),
                 ("not a selection file", ["other.txt"], f"{other} is not in the correct format\n" + nothing),
                 ("no album selected", ["none.cfg"], nothing)]
        for what, args, line in cases:
            for mode in ("--play", "--print"):
                with self.subTest(what=what, mode=mode):
                    result = self.run_binary(mode, *args)
                    self.assertEqual((result.returncode, result.stdout, result.stderr.decode()), (1, b"", line))
        self.assertFalse(os.path.exists(self.player + "argv.txt"))
        self.set_player(os.path.join(self.tmp, "no player") + "/")
        os.makedirs(os.path.join(self.tmp, "no player"))
        result = self.run_binary("--play", "picked.cfg")
        self.assertEqual((result.returncode, result.stderr), (1, b"Sorry.  Could not start Player\n"))

    def test_play_writes_what_the_windows_launch_writes_for_the_same_selection(self):
        self.stand_in_player(self.player)
        self.set_player(self.player)
        playlist, argv = self.player + "MyList.m3u", self.player + "argv.txt"
        self.start("--open", self.cfg)
        self.menu("alt+f", "p")  # Launch on the list as the load selected it
        self.assertEqual(self.wait_exit(), 0)
        from_window = wait_until(lambda: os.path.exists(argv) and self.read(argv), what="the player's argv")
        window_bytes = self.read(playlist)
        os.remove(playlist)
        os.remove(argv)
        result = self.run_binary("--play", self.cfg)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(wait_until(lambda: os.path.exists(argv) and self.read(argv), what="argv"), from_window)
        self.assertEqual(self.read(playlist), window_bytes)
        self.assertEqual(window_bytes, "".join(e + "\r\n\r\n" for e in self.entries).encode())

    def notices(self):
        folder = os.path.join(self.tmp, "notices")
        return sorted(self.read(os.path.join(folder, n)).decode() for n in os.listdir(folder)
                      if not n.endswith(".part"))

    def test_where_standard_error_is_no_terminal_the_line_is_also_a_desktop_notification(self):
        missing = os.path.join(self.cwd, "missing.cfg")
        result = self.run_binary("--play", "missing.cfg")
        self.assertEqual((result.returncode, result.stderr.decode()), (1, f"Can't open {missing} for read\n"))
        notices = wait_until(self.notices, what="the notification")
        self.assertEqual(notices, [f"--app-name=Trackloom\nTrackloom\nCan't open {missing} for read\n"])
        self.assertEqual(self.run_binary("--print", "picked.cfg").returncode, 0)
        self.assertEqual(len(self.notices()), 1)  # a run without a message shows none


if __name__ == "__main__":
    run_tests()
