import os

from harness import TrackloomCase, run_tests, song


class KeyboardTest(TrackloomCase):
    def test_the_form_works_by_keys_alone(self):
        for name in ("1 one.mp3", "2 two.mp3"):
            self.write("Music/Artist/Album/" + name, song(1))
        self.write("Music/Artist/Other/3 three.mp3", song(1))
        player = os.path.join(self.tmp, "player") + "/"
        self.stand_in_player(player)
        self.start()
        self.set_player_folder(player)
        self.add_music(os.path.join(self.tmp, "Music"))

        self.focus("^Trackloom$")
        self.keys("Tab", "Return")  # from the album list to Select All, and click it
        self.keys("shift+Tab", "Return")  # back on the list: the Song List of the caret's row (row 0)
        self.focus("^Song List$")
        self.keys("Tab", "Tab", "space", "Return")  # OK, Cancel, the list: first song off, OK
        self.gone("^Song List$")

        self.focus("^Trackloom$")
        self.keys("F1")
        self.focus("^Help$")
        self.keys("Tab", "Return")  # the text box keeps Return: Help stays open
        self.find("^Help$")
        self.keys("Escape")
        self.gone("^Help$")

        self.menu("alt+f", "p")
        self.assertEqual(self.wait_exit(), 0)
        music = os.path.join(self.tmp, "Music", "Artist")
        self.assertEqual(self.read(player + "MyList.m3u"),
                         f"{music}/Album/2 two.mp3\r\n\r\n{music}/Other/3 three.mp3\r\n\r\n".encode())


if __name__ == "__main__":
    run_tests()
