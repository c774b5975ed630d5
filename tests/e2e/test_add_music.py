import os

from harness import TrackloomCase, run_tests, song, wait_until


class AddMusicTest(TrackloomCase):
    def test_adds_a_folder_through_the_picker_and_remembers_it(self):
        for name in ("Rock/1.mp3", "Rock/2.mp3", "Jazz/Live/x.mp3"):
            self.write("Music/" + name, song(1))
        music = os.path.join(self.tmp, "Music")
        self.start()
        self.add_music(music)
        # The folder is remembered at once; the albums are on the list (saved to a file to look at them).
        wait_until(lambda: os.path.exists(self.settings_path) and "AddFilesPath=" + music in self.settings(),
                   what="AddFilesPath")
        data = self.save_selections(os.path.join(self.tmp, "albums.cfg"))
        self.assertIn(b"NAME=Jazz_Live\r\n", data)
        self.assertIn(b"NAME=Music_Rock\r\n", data)
        self.assertIn(b"SONG_TRACK=00002,2.mp3\r\n", data)
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)


if __name__ == "__main__":
    run_tests()
