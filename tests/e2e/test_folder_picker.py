import os

from harness import TrackloomCase, run_tests, song, wait_until


class FolderPickerTest(TrackloomCase):
    def test_a_path_typed_at_a_typists_pace_is_the_folder_added(self):
        # The picker opens in the current folder; the path typed passes through it on its way
        # to one of its subfolders, whose names share their first letter.
        for name in ("M2/Other/1.mp3", "M5/Other/1.mp3", "Music/Rock/1.mp3", "noplayer/x/1.mp3"):
            self.write("cwd/" + name, song(1))
        music = os.path.join(self.cwd, "Music")
        self.start()
        self.menu("alt+f", "a")
        self.focus("^Add Music$")
        self.keys("ctrl+a")
        self.xdotool("type", "--delay", "150", music)
        self.keys("Return")
        self.gone("^Add Music$")
        wait_until(lambda: os.path.exists(self.settings_path) and "AddFilesPath=" in self.settings(),
                   what="AddFilesPath")
        self.assertIn("AddFilesPath=" + music + "\n", self.settings())
        data = self.save_selections(os.path.join(self.tmp, "albums.cfg"))
        self.assertIn(b"NAME=Music_Rock\r\n", data)
        self.assertNotIn(b"Other", data)

    def test_the_path_selectors_browse_picker_says_open(self):
        self.start()
        self.menu("alt+o", "Down", "Return")
        self.focus("^Path Selector$")
        self.keys("Tab", "Tab", "Tab", "Return")  # from OK: Cancel, the path, Browse ...
        picker = self.find("^Open$", timeout=5)
        self.assertEqual(self.window_name(picker), "Open")


if __name__ == "__main__":
    run_tests()
