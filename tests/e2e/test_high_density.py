"""High-density screens: at 150 % and 200 % (Qt's scale factor, or an X server that says 192 DPI,
as desktops say it through the Xft.dpi resource) every window grows as a whole."""

import subprocess

from harness import TrackloomCase, run_tests


def device(size, factor):
    return tuple(int(n * factor + 0.5) for n in size)


class HighDensityTest(TrackloomCase):
    def xft_dpi(self, dpi):
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, env=self.env(), check=True)

    def check_windows(self, factor):
        main = self.start()
        self.assertEqual(self.geometry(main), device((570, 400), factor))
        self.menu("alt+h", "a")
        about = self.find("^About Trackloom$")
        self.assertEqual(self.geometry(about), device((326, 89), factor))
        self.focus("^About Trackloom$")
        self.keys("Escape")
        self.gone("^About Trackloom$")
        self.menu("alt+o", "Down", "Return")
        self.assertEqual(self.geometry(self.find("^Path Selector$")), device((489, 258), factor))

    def test_a_scale_factor_of_one_and_a_half(self):
        self.extra_env["QT_SCALE_FACTOR"] = "1.5"
        self.check_windows(1.5)

    def test_a_scale_factor_of_two(self):
        self.extra_env["QT_SCALE_FACTOR"] = "2"
        self.check_windows(2)

    def test_a_192_dpi_screen(self):
        self.xft_dpi(192)
        self.check_windows(2)


if __name__ == "__main__":
    run_tests()
