import os
import subprocess

from harness import TrackloomCase, run_tests, song, wait_until


class DataSafetyTest(TrackloomCase):
    def test_ctrl_o_then_ctrl_s_leaves_the_file_alone(self):
        kept = b"Trackloom Config\r\nPATH=/m/\r\nNAME=kept\r\nFLAGS=1\r\nNEXT\r\n"
        path = self.write("sets/mine.cfg", kept)
        os.chmod(path, 0o444)
        self.start()
        self.menu("ctrl+o")
        self.choose_path("^Open$", path)
        self.menu("ctrl+s")
        self.focus("^Save As$")  # the document stays untitled: the save asks for a name
        self.keys("Escape")
        self.gone("^Save As$")
        self.assertEqual(self.read(path), kept)
        self.assertEqual(os.stat(path).st_mode & 0o777, 0o444)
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
