import os
import subprocess

from harness import TrackloomCase, run_tests, song, wait_until


class DataSafetyTest(TrackloomCase):
    # A selection file as the program writes it: the first album selected, the second not.
    SELECTION = (b"Trackloom Config\r\nPATH=/m/One/\r\nNAME=m_One\r\nFLAGS=1\r\n"
                 b"SONG_TRACK=00001,a.mp3\r\nSONG_FLAGS=0x00000001\r\nSONG_TRACK=00002,b.mp3\r\n"
                 b"SONG_FLAGS=0x00000000\r\nNEXT\r\n"
                 b"PATH=/m/Two/\r\nNAME=m_Two\r\nFLAGS=0\r\nSONG_TRACK=00001,c.mp3\r\n"
                 b"SONG_FLAGS=0x00000001\r\nNEXT\r\n")

    def test_ctrl_o_reads_nothing_and_ctrl_s_saves_the_selections(self):
        path = self.write("sets/mine.cfg", self.SELECTION)
        other = self.write("other.cfg", b"Trackloom Config\r\n")
        self.start()
        self.menu("alt+f", "l")
        self.choose_path("^Load Selections$", path)
        self.menu("ctrl+o")
        self.choose_path("^Open$", other)  # the framework's open: it reads nothing of the file
        self.assertEqual(self.read(other), b"Trackloom Config\r\n")

        self.focus("^Trackloom$")
        self.keys("Down", "space")  # the list kept the focus, caret on its first row: select the second
        self.menu("ctrl+s")
        # Save Selections, over the file it loaded: replaced without a question by what the list shows.
        self.choose_path("^Save Selections$", path)
        expected = self.SELECTION.replace(b"NAME=m_Two\r\nFLAGS=0", b"NAME=m_Two\r\nFLAGS=1")
        wait_until(lambda: self.read(path) != self.SELECTION, what="the save")
        self.assertEqual(self.read(path), expected)
        self.assertEqual(sorted(os.listdir(os.path.dirname(path))), ["mine.cfg"])
        self.assertIn("Last%20Config=" + path, self.settings())
        self.assertEqual(self.count_windows("^Save As$"), 0)
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)

    def test_save_and_launch_under_a_file_size_limit_report_and_go_on(self):
        for i in range(12):
            self.write(f"Music/{'album with a long name ' * 3}{i}/1.mp3", song(1))
        sets = os.path.join(self.tmp, "sets")
        old = self.write("sets/old.cfg", b"Trackloom Config\r\n")
        player = os.path.join(self.tmp, "player") + "/"
        self.stand_in_player(player)
        main = self.start(wrapper=("prlimit", "--fsize=600"))
        self.set_player_folder(player)
        self.add_music(os.path.join(self.tmp, "Music"))

        self.menu("alt+f", "s")
        self.choose_path("^Save Selections$", old)
        self.wait_message_box(main)  # "Can't write ...": the program is still there
        self.assertEqual(self.read(old), b"Trackloom Config\r\n")
        self.assertEqual(sorted(os.listdir(sets)), ["old.cfg"])  # no temporary file stays behind
        self.assertNotIn("Last%20Config", self.settings())

        self.focus("^Trackloom$")
        self.keys("space", *["Down", "space"] * 11)  # select every album: a playlist beyond the limit
        self.menu("alt+f", "p")
        self.wait_message_box(main)  # "Can't write .../MyList.m3u", and no player starts
        self.assertIsNone(self.proc.poll())
        self.assertFalse(os.path.exists(player + "argv.txt"))
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)

    def test_a_save_through_a_link_the_kernel_will_not_follow_is_refused(self):
        # The program runs in a mount namespace of its own, with a folder where the kernel follows
        # no link (nosymfollow; the links can still be read), holding a link to a file outside.
        notes = self.write("notes.txt", b"A's notes\n")
        shared = os.path.join(self.tmp, "shared")
        os.mkdir(shared)
        namespace = ("unshare", "--mount", "--propagation", "private")
        mount = ("mount", "-t", "tmpfs", "-o", "size=1M,nosymfollow", "trackloom-e2e")
        if subprocess.run([*namespace, *mount, shared], capture_output=True).returncode != 0:
            self.skipTest("no mount namespace with a nosymfollow mount can be made here (it needs root)")
        setup = f'{" ".join(mount)} "$0" && ln -s "$1" "$0/list.cfg" && shift && exec "$@"'
        main = self.start(wrapper=(*namespace, "sh", "-c", setup, shared, notes))
        link = f"/proc/{self.proc.pid}/root{shared}/list.cfg"  # the program's own view of the folder
        self.assertEqual(os.readlink(link), notes)

        self.menu("alt+f", "s")
        self.choose_path("^Save Selections$", os.path.join(shared, "list.cfg"))
        self.wait_message_box(main)  # "Can't open .../list.cfg for write"
        self.assertEqual(self.read(notes), b"A's notes\n")
        self.assertEqual(os.readlink(link), notes)
        self.assertFalse(os.path.exists(self.settings_path) and "Last%20Config" in self.settings())
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)


if __name__ == "__main__":
    run_tests()
