"""A user's whole journey through the real program, by keys and the real dialogs only."""

import os

from harness import TrackloomCase, run_tests, song, wait_until


class JourneyTest(TrackloomCase):
    def test_first_start_to_shuffled_launch(self):
        albums = {"Alpha": ["01 a.mp3", "02 b.mp3", "03 c.mp3"], "Beta": ["01 x.mp3", "02 y.mp3"],
                  "Gamma": ["01 only.mp3"]}
        for album, songs in albums.items():
            for i, name in enumerate(songs, 1):
                self.write(f"Library/{album}/{name}", song(i))
        library = os.path.join(self.tmp, "Library")
        player = os.path.join(self.tmp, "Player") + "/"
        self.stand_in_player(player)
        saved = os.path.join(self.tmp, "journey.cfg")

        # First start: caption "Trackloom", nothing loaded.
        window = self.start()
        self.assertEqual(self.window_name(window), "Trackloom")
        self.set_player_folder(player)

        # General Options: OK, Cancel, the check box, then the prefix.
        self.menu("alt+o", "Return")
        self.focus("^General Options$")
        self.keys("Tab", "Tab", "Tab")
        self.type("My ")
        self.keys("Return")
        self.gone("^General Options$")

        self.add_music(library)  # My Library_Alpha, My Library_Beta, My Library_Gamma

        # Song List of the first album: the second song off.
        self.focus("^Trackloom$")
        self.double_click_row(window, 0)
        self.focus("^Song List$")
        self.keys("Tab", "Tab", "Down", "space", "Return")
        self.gone("^Song List$")

        # Select the other two albums as well, then save.
        self.focus("^Trackloom$")
        self.keys("Down", "space", "Down", "space")
        data = self.save_selections(saved)
        self.assertTrue(data.startswith(b"Trackloom Config\r\n"))
        for name in albums:
            self.assertIn(f"NAME=My Library_{name}\r\nFLAGS=1\r\n".encode(), data)
        self.assertIn(b"SONG_TRACK=00002,02 b.mp3\r\nSONG_FLAGS=0x00000000\r\n", data)
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)

        settings = self.settings()
        self.assertIn("MM_Path=" + player, settings)
        self.assertIn("Player_id=1", settings)
        self.assertIn("AddFilesPath=" + library, settings)
        self.assertIn("Last%20Config=" + saved, settings)

        # Start again: the saved list comes back with its selection. Delete Gamma.
        window = self.start()
        self.assertEqual(self.save_selections(os.path.join(self.tmp, "reloaded.cfg")), data)
        self.focus("^Trackloom$")
        self.keys("Tab", "Tab", "space")  # Unselect All
        self.keys("shift+Tab", "shift+Tab", "Down", "Down", "space")  # the list: select row 2, Gamma
        self.keys("Tab", "Tab", "Tab", "Tab", "space")  # Delete
        self.keys("shift+Tab", "shift+Tab", "shift+Tab", "space")  # Select All
        self.keys("Tab", "Tab", "Tab", "Tab", "space")  # Launch Music Player (Randomize Songs)
        self.assertEqual(self.wait_exit(), 0)

        playlist = self.read(player + "MyList.m3u").decode()
        entries = [line for line in playlist.split("\r\n") if line]
        alpha = os.path.join(library, "Alpha") + "/"
        beta = os.path.join(library, "Beta") + "/"
        expected = [alpha + "01 a.mp3", alpha + "03 c.mp3", beta + "01 x.mp3", beta + "02 y.mp3"]
        self.assertEqual(sorted(entries), sorted(expected))
        self.assertEqual(playlist.count("\r\n\r\n"), len(expected))
        argv = wait_until(lambda: os.path.exists(player + "argv.txt") and self.read(player + "argv.txt"),
                          what="the player's argument vector")
        self.assertEqual(argv.decode(), f"{player}mmjb.exe\n{player}MyList.m3u\n")
        self.assertEqual(self.read(player + "playlist-seen.m3u").decode(), playlist)


if __name__ == "__main__":
    run_tests()
