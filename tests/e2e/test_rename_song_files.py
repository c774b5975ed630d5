"""Rename Song Files after a scan: the list takes the new names at once, so the launch that follows
hands the player songs that exist."""

import os

from harness import TrackloomCase, run_tests, song, wait_until


class RenameSongFilesTest(TrackloomCase):
    def test_a_launch_after_a_rename_names_the_renamed_songs(self):
        self.write("Music/Rock/Song.mp3", song(7))
        self.write("Music/Rock/b.mp3", song(2))
        self.write("Music/Jazz/Song.mp3", song(5))  # the same name in a folder the rename leaves alone
        music = os.path.join(self.tmp, "Music")
        rock = os.path.join(music, "Rock") + "/"
        jazz = os.path.join(music, "Jazz") + "/"
        # The folder is picked through a link: the list's albums name it by its own path.
        picked = os.path.join(self.tmp, "Rock link")
        os.symlink(rock, picked)
        player = os.path.join(self.tmp, "Player") + "/"
        self.stand_in_player(player)

        self.start()
        self.set_player_folder(player)
        self.add_music(music)  # Music_Jazz, Music_Rock
        self.focus("^Trackloom$")
        self.keys("space", "Down", "space")  # both rows selected

        self.menu("alt+o", "Right", "Return")  # Tools, Rename Song Files with Track # Prefix
        self.choose_folder("^Add Track Number Prefix$", picked)
        wait_until(lambda: sorted(os.listdir(rock)) == ["02_b.mp3", "07_Song.mp3"], what="the renamed songs")

        self.menu("alt+f", "p")  # Launch Music Player: the list as it stands, selection and all
        self.assertEqual(self.wait_exit(), 0)
        entries = [line for line in self.read(player + "MyList.m3u").decode().split("\r\n") if line]
        self.assertEqual(entries, [jazz + "Song.mp3", rock + "02_b.mp3", rock + "07_Song.mp3"])
        for entry in entries:
            self.assertTrue(os.path.isfile(entry), entry)


if __name__ == "__main__":
    run_tests()
