"""Selected rows of the album list and the Song List are readable, and look the same, whether the list
has the focus or a button has it."""

import os
import sys

from harness import TrackloomCase, run_tests, song


class SelectionContrastTest(TrackloomCase):
    def test_the_album_list_keeps_its_highlight_when_a_button_takes_the_focus(self):
        for name in ("Jazz/01 Blue.mp3", "Rock/01 Stone.mp3"):
            self.write("Music/" + name, song(1))
        window = self.start(os.path.join(self.write("start.txt", (self.tmp + "/Music\n").encode())))
        # The caret's row is drawn with a focus frame of its own: it stays on the second row.
        self.keys("Down")  # the album list has the focus, its caret now on the second row
        before = self.steady_screenshot(window)
        self.keys("Up", "space", "Down")  # the first row selected
        focused = self.steady_screenshot(window)
        self.keys("Tab")  # to Select All
        elsewhere = self.steady_screenshot(window)
        sys.stderr.write("album list: " + self.assert_selection_readable(before, focused, elsewhere) + "\n")

    def test_the_song_list_shows_its_enabled_songs_with_the_focus_on_ok(self):
        for name in ("01 One.mp3", "02 Two.mp3"):
            self.write("Music/Album/" + name, song(1))
        self.start(os.path.join(self.write("start.txt", (self.tmp + "/Music\n").encode())))
        self.keys("Return")  # the Song List of the caret's album: every song enabled, the focus on OK
        self.assert_song_list_selection_readable()


if __name__ == "__main__":
    run_tests()
