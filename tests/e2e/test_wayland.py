"""The main window on Wayland, under a headless weston: Qt draws the decorations there, and
they are the window's frame."""

import os
import re
import subprocess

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
        settled = re.compile(r"xdg_surface@\d+\.ack_configure\(\d+\)(.*?)wl_surface@\d+\.commit\(\)", re.S)

        def geometries_when_settled():
            # The window answers the compositor's first configure with its geometry, then
            # acknowledges it and commits: once that commit is logged, the geometry holds.
            with open(log, errors="replace") as f:
                text = f.read()
            done = settled.search(text)
            return pattern.findall(text[:done.end()]) if done else None
        found = wait_until(geometries_when_settled, 30, "the window's geometry, acknowledged and committed")
        self.assertEqual(self.proc.poll(), None)
        x, y, width, height = found[-1]
        self.assertEqual((int(width), int(height)), (570, 400))


if __name__ == "__main__":
    run_tests()
