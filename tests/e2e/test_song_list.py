import os

from harness import TrackloomCase, run_tests, song


class SongListTest(TrackloomCase):
    def test_a_song_disabled_in_the_song_list_stays_out_of_the_playlist(self):
        for name in ("1 one.mp3", "2 two.mp3", "3 three.mp3"):
            self.write("Music/Album/" + name, song(1))
        player = os.path.join(self.tmp, "player") + "/"
        self.stand_in_player(player)
        window = self.start()
        self.set_player_folder(player)
        self.add_music(os.path.join(self.tmp, "Music"))

        self.focus("^Trackloom$")
        self.double_click_row(window, 0)
        self.focus("^Song List$")
        self.keys("Tab", "Tab", "Down", "space", "Return")  # OK, Cancel, the list: second song off, OK
        self.gone("^Song List$")
        self.focus("^Trackloom$")
        self.menu("alt+f", "p")  # the row is selected after OK: launch it
        self.assertEqual(self.wait_exit(), 0)

        album = os.path.join(self.tmp, "Music", "Album") + "/"
        self.assertEqual(self.read(player + "MyList.m3u"),
                         f"{album}1 one.mp3\r\n\r\n{album}3 three.mp3\r\n\r\n".encode())


if __name__ == "__main__":
    run_tests()
