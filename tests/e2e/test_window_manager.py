"""The windows under a window manager (openbox), which frames them as a desktop does."""

import subprocess

from harness import TrackloomCase, run_tests, song, wait_until

# The Motif hints' bits (functions; decorations) that a window manager reads for a frame's buttons.
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x08, 0x10, 0x20
MWM_DECOR_TITLE, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x08, 0x20, 0x40


class WindowManagerTest(TrackloomCase):
    def setUp(self):
        super().setUp()
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.root_property("_NET_SUPPORTING_WM_CHECK"),
                   what="the window manager")

    def tearDown(self):
        self.wm.terminate()
        self.wm.wait(timeout=10)
        super().tearDown()

    def root_property(self, name):
        result = subprocess.run(["xprop", "-root", name], env=self.env(), capture_output=True, text=True)
        return result.stdout

    def outer(self, window):
        """The window's outer frame on the screen: x, y, width, height."""
        def extents():
            out = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=self.env(),
                                 capture_output=True, text=True).stdout
            return out.split("=", 1)[1].strip() if "=" in out else None
        left, right, top, bottom = (int(v) for v in wait_until(extents, 10, "frame extents").split(","))
        # xwininfo's absolute position of the inside (xdotool's adds the frame's offset twice).
        out = subprocess.run(["xwininfo", "-id", window], env=self.env(), capture_output=True, text=True).stdout
        values = {k.strip(): v.strip() for k, v in (line.split(":", 1) for line in out.splitlines() if ":" in line)}
        x, y = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
        return x - left, y - top, int(values["Width"]) + left + right, int(values["Height"]) + top + bottom

    def wait_managed(self, window):
        """Waits until the window manager has taken the window: framed, placed and shown, it sets
        the window's WM_STATE to Normal."""
        wait_until(lambda: "Normal" in self.property(window, "WM_STATE"), 30, "the window manager to take the window")

    def centre(self, window):
        x, y, w, h = self.outer(window)
        return x + w / 2, y + h / 2

    def assert_centred_over(self, window, centre, what):
        """The window's frame comes to stand centred over `centre` (within a pixel), once the
        window manager has framed and placed it."""
        def centred():
            x, y = self.centre(window)
            return abs(x - centre[0]) <= 1 and abs(y - centre[1]) <= 1
        try:
            wait_until(centred, 10, f"{what} centred")
        except AssertionError:
            self.fail(f"{what} is not centred: {self.centre(window)} against {centre}")

    def property(self, window, name):
        return subprocess.run(["xprop", "-id", window, name], env=self.env(), capture_output=True, text=True).stdout

    def assert_title_and_close_only(self, window, what):
        """The window asks for a title bar and a close button and neither minimising nor maximising,
        has a fixed size, and the window manager allows it no maximising and no resizing. (Openbox keeps
        a minimise button on every window by its own rule: it reads no Motif hint for that button.)"""
        values = self.property(window, "_MOTIF_WM_HINTS").split("=", 1)[1].split(",")
        functions, decorations = int(values[1], 16), int(values[2], 16)
        self.assertEqual(functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE | MWM_FUNC_CLOSE), MWM_FUNC_CLOSE, what)
        self.assertEqual(decorations & (MWM_DECOR_TITLE | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE), MWM_DECOR_TITLE,
                         what)
        hints = self.property(window, "WM_NORMAL_HINTS")
        minimum = hints.split("minimum size:", 1)[1].splitlines()[0].strip()
        maximum = hints.split("maximum size:", 1)[1].splitlines()[0].strip()
        self.assertEqual(minimum, maximum, what)
        actions = self.property(window, "_NET_WM_ALLOWED_ACTIONS")
        self.assertIn("_NET_WM_ACTION_CLOSE", actions, what)
        for action in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"):
            self.assertNotIn(action, actions, what)

    def test_dialogs_of_a_fixed_size_have_a_title_and_a_close_button_only(self):
        self.write("Music/Album/01 One.mp3", song(1))
        main = self.start(self.write("start.txt", (self.tmp + "/Music\n").encode()))
        self.assertIn("_NET_WM_ACTION_MAXIMIZE_HORZ", self.property(main, "_NET_WM_ALLOWED_ACTIONS"))
        for keys, title in ((("alt+h", "a"), "^About Trackloom$"), (("alt+o", "Return"), "^General Options$"),
                            (("alt+o", "Down", "Return"), "^Path Selector$"), (("alt+h", "Down", "Return"), "^Help$"),
                            (("Return",), "^Song List$")):
            self.menu(*keys)
            self.assert_title_and_close_only(self.find(title), title)
            self.focus(title)
            self.keys("Escape")
            self.gone(title)
        # A message box: the one a load of a missing file shows.
        self.menu("alt+f", "l")
        self.choose_path("^Load Selections$", self.tmp + "/missing.cfg")
        wait_until(lambda: self.count_windows("^Trackloom$") >= 2, what="a message box")
        box = next(w for w in self.xdotool("search", "--onlyvisible", "--name", "^Trackloom$").split() if w != main)
        self.assert_title_and_close_only(box, "the message box")

    def test_the_main_window_is_570_by_400_outside(self):
        main = self.start()
        self.wait_managed(main)
        self.assertEqual(self.outer(main)[2:], (570, 400))

    def test_dialogs_and_message_boxes_are_centred_over_the_main_window(self):
        main = self.start()
        self.wait_managed(main)
        main_centre = self.centre(main)
        for keys, title in ((("alt+h", "a"), "^About Trackloom$"), (("alt+o", "Return"), "^General Options$"),
                            (("alt+h", "Down", "Return"), "^Help$")):
            self.menu(*keys)
            dialog = self.find(title)
            self.assert_centred_over(dialog, main_centre, title)
            self.focus(title)
            self.keys("Escape")
            self.gone(title)
        # A message box: the one a load of a missing file shows.
        self.menu("alt+f", "l")
        self.choose_path("^Load Selections$", self.tmp + "/missing.cfg")
        wait_until(lambda: self.count_windows("^Trackloom$") >= 2, what="a message box")
        box = next(w for w in self.xdotool("search", "--onlyvisible", "--name", "^Trackloom$").split() if w != main)
        self.assert_centred_over(box, main_centre, "the message box")


if __name__ == "__main__":
    run_tests()
