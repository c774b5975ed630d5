import os

from harness import TrackloomCase, run_tests, song, wait_until


class LaunchPlayerTest(TrackloomCase):
    def test_menu_launch_starts_the_chosen_player_on_the_playlist(self):
        self.write("Music/Rock/1.mp3", song(1))
        self.write("Music/Rock/2.mp3", song(2))
        player = os.path.join(self.tmp, "player dir") + "/"
        self.stand_in_player(player)
        self.start()
        self.set_player_folder(player)
        self.add_music(os.path.join(self.tmp, "Music"))
        self.focus("^Trackloom$")
        self.keys("space")  # the album list has the focus: select its first row
        self.menu("alt+f", "p")
        self.assertEqual(self.wait_exit(), 0)

        playlist = player + "MyList.m3u"
        rock = os.path.join(self.tmp, "Music", "Rock") + "/"
        expected = f"{rock}1.mp3\r\n\r\n{rock}2.mp3\r\n\r\n".encode()
        self.assertEqual(self.read(playlist), expected)
        argv = wait_until(lambda: os.path.exists(player + "argv.txt") and self.read(player + "argv.txt"),
                          what="the player's argument vector")
        self.assertEqual(argv.decode(), f"{player}mmjb.exe\n{playlist}\n")
        self.assertIn("MM_Path=" + player, self.settings())


if __name__ == "__main__":
    run_tests()
