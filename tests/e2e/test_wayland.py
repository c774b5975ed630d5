"""The main window on Wayland, under a headless weston: Qt draws the decorations there, and
they are the window's frame."""

import os
import re
import subprocess
import time

import harness
from harness import TrackloomCase, run_tests, wait_until


class WaylandTest(TrackloomCase):
    def setUp(self):
        super().setUp()
        os.chmod(self.tmp, 0o700)
        self.socket = "trackloom-wayland"
        self.compositor = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={self.socket}", "--width=1024", "--height=768",
             "--idle-time=0"],
            env=self.wayland_env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: os.path.exists(os.path.join(self.tmp, self.socket)), 30, "weston's socket")

    def tearDown(self):
        self.compositor.terminate()
        self.compositor.wait(timeout=10)
        super().tearDown()

    def wayland_env(self):
        env = self.env()
        env.pop("DISPLAY", None)
        env.update(WAYLAND_DISPLAY=self.socket, XDG_RUNTIME_DIR=self.tmp)
        return env

    def test_the_main_window_is_570_by_400_outside(self):
        log = os.path.join(self.tmp, "wayland.log")
        env = self.wayland_env()
        env["WAYLAND_DEBUG"] = "1"  # the requests the program sends, its window geometry among them
        with open(log, "wb") as out:
            self.proc = subprocess.Popen([harness.ARGS.binary], cwd=self.cwd, env=env, stdout=out, stderr=subprocess.STDOUT)
        pattern = re.compile(r"xdg_surface@\d+\.set_window_geometry\((-?\d+), (-?\d+), (\d+), (\d+)\)")

        def geometries():
            with open(log, errors="replace") as f:
                return pattern.findall(f.read())
        wait_until(geometries, 30, "the window's geometry")
        # A wait that makes sure nothing happens: a later geometry (after the compositor's first
        # configure) would replace the one found, and no event says none will come.
        time.sleep(1)
        self.assertEqual(self.proc.poll(), None)
        x, y, width, height = geometries()[-1]
        self.assertEqual((int(width), int(height)), (570, 400))


if __name__ == "__main__":
    run_tests()
