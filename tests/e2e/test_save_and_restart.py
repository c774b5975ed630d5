import os

from harness import TrackloomCase, run_tests, song


class SaveAndRestartTest(TrackloomCase):
    def test_saved_selection_is_loaded_again_at_the_next_start(self):
        for name in ("A/1.mp3", "B/1.mp3", "C/1.mp3"):
            self.write("Music/" + name, song(1))
        self.start()
        self.add_music(os.path.join(self.tmp, "Music"))
        self.focus("^Trackloom$")
        self.keys("Down", "space")  # the list has the focus, caret on row 0: select the second row
        saved = os.path.join(self.tmp, "sets", "mine")  # typed without extension
        os.makedirs(os.path.dirname(saved))
        first = self.save_selections(saved, written=saved + ".cfg")
        self.assertIn(b"NAME=Music_B\r\nFLAGS=1\r\n", first)
        self.assertIn(b"NAME=Music_A\r\nFLAGS=0\r\n", first)
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)
        self.assertIn("Last%20Config=" + saved + ".cfg", self.settings())

        # The next start loads it; saving again writes the same bytes.
        self.start()
        self.assertEqual(self.save_selections(os.path.join(self.tmp, "sets", "again.cfg")), first)
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)


if __name__ == "__main__":
    run_tests()
