import os
import stat

from harness import TrackloomCase, run_tests, song


class SettingsFileTest(TrackloomCase):
    def test_a_fifo_in_place_of_the_settings_file_is_never_opened(self):
        """The start does not wait for a writer that never comes: the defaults hold, and what
        the program would write there is dropped; the FIFO stays as it was."""
        os.makedirs(os.path.dirname(self.settings_path))
        os.mkfifo(self.settings_path)
        self.write("Music/A/1.mp3", song(1))
        self.start()
        self.add_music(os.path.join(self.tmp, "Music"))
        saved = os.path.join(self.tmp, "mine.cfg")
        self.assertIn(b"NAME=Music_A\r\n", self.save_selections(saved))  # would write Last Config
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)
        self.assertTrue(stat.S_ISFIFO(os.lstat(self.settings_path).st_mode))
        self.assertEqual(os.listdir(os.path.dirname(self.settings_path)), ["Trackloom.conf"])


if __name__ == "__main__":
    run_tests()
