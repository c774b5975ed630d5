import os

from harness import TrackloomCase, run_tests, wait_until


class EditBytesTest(TrackloomCase):
    def test_a_player_folder_that_is_no_utf8_goes_through_ok_into_the_profile_whole(self):
        # The folder as the program stores a name that is no UTF-8: its bytes. (Spaced as a hand
        # would write it: the program's own write leaves none.)
        os.makedirs(os.path.dirname(self.settings_path))
        with open(self.settings_path, "wb") as f:
            f.write(b"[%General]\nMM_Path = @ByteArray(/music/Bj\\xf6rk/)\nPlayer_id = 1\n")
        self.start()
        self.menu("alt+o", "Down", "Return")
        self.focus("^Path Selector$")
        self.keys("Return")  # OK, the path untouched
        self.gone("^Path Selector$")
        wait_until(lambda: b" = " not in self.read(self.settings_path), what="the profile written")
        settings = self.read(self.settings_path)
        self.assertIn(b"MM_Path=@ByteArray(/music/Bj\\xf6rk/)\n", settings)
        self.assertIn(b"Player_id=1\n", settings)


if __name__ == "__main__":
    run_tests()
