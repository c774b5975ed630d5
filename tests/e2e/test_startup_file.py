import os

from harness import TrackloomCase, run_tests, song


class StartupFileTest(TrackloomCase):
    def test_the_folder_named_in_the_command_line_file_is_scanned(self):
        self.write("Music/Rock/1.mp3", song(1))
        self.write("Music/Jazz/Live/2.mp3", song(2))
        start = self.write("start.txt", (os.path.join(self.tmp, "Music") + "\r\nsecond line\r\n").encode())
        self.start("/dde", start, "ignored.txt")
        data = self.save_selections(os.path.join(self.tmp, "scanned.cfg"))
        self.assertIn(b"NAME=Jazz_Live\r\n", data)
        self.assertIn(b"NAME=Music_Rock\r\n", data)
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)

    def test_a_relative_folder_is_taken_from_where_the_program_starts(self):
        # Players resolve a relative playlist entry against the playlist's folder: the paths must be absolute.
        self.write("cwd/Music/Rock/1.mp3", song(1))
        start = self.write("start.txt", b"Music\r\n")
        self.start(start)
        data = self.save_selections(os.path.join(self.tmp, "scanned.cfg"))
        folder = os.path.join(os.path.realpath(self.cwd), "Music", "Rock") + "/"
        self.assertIn(b"PATH=" + folder.encode() + b"\r\n", data)
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)


if __name__ == "__main__":
    run_tests()
