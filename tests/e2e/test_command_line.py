import os
import shutil
import subprocess
import unittest

import harness
from harness import TrackloomCase, run_tests, song, wait_until


def no_display_env(home):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("QT_") and k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=home)
    return env


class WithoutDisplayTest(TrackloomCase):
    def run_binary(self, *args, env=None):
        return subprocess.run([harness.ARGS.binary, *args], cwd=self.cwd, env=env or no_display_env(self.home),
                              capture_output=True, text=True, timeout=30)

    def test_help_and_version_print_to_standard_output_without_a_display(self):
        version_line = f"trackloom {harness.ARGS.project_version}\n"
        for args, expected in [(["--help"], "Usage: trackloom [FILE]\n"),
                               (["--version"], version_line),
                               (["start.txt", "--version"], version_line)]:
            with self.subTest(args=args):
                result = self.run_binary(*args)
                self.assertEqual(result.returncode, 0)
                self.assertTrue(result.stdout.startswith(expected), result.stdout)
                self.assertEqual(result.stderr, "")
        self.assertIn("--version", self.run_binary("--help").stdout)

    def test_without_a_reachable_display_one_line_and_exit_code_2(self):
        unreachable = no_display_env(self.home)
        unreachable["DISPLAY"] = ":" + str(int(self.display.name[1:]) + 1000)
        cases = [("no display named", no_display_env(self.home)),
                 ("an X display nobody serves", unreachable),
                 ("a Wayland socket nobody serves", dict(no_display_env(self.home), WAYLAND_DISPLAY="wayland-9"))]
        for what, env in cases:
            with self.subTest(what):
                result = self.run_binary("start.txt", env=env)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                self.assertIn("no display", result.stderr)


class StartTest(TrackloomCase):
    def scanned_albums(self):
        data = self.save_selections(os.path.join(self.tmp, "scanned.cfg"))
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)
        return data

    def test_the_start_up_file_after_a_toolkit_option_is_scanned(self):
        self.write("Music/Rock/1.mp3", song(1))
        start = self.write("start.txt", (os.path.join(self.tmp, "Music") + "\n").encode())
        self.start("-session", start)
        self.assertIn(b"NAME=Music_Rock\r\n", self.scanned_albums())

    def test_open_loads_a_selection_file_as_load_selections_does(self):
        rock = os.path.join(self.tmp, "Music", "Rock") + "/"
        stored = (f"Trackloom Config\r\nPATH={rock}\r\nNAME=Music_Rock\r\nFLAGS=1\r\n"
                  "SONG_TRACK=00001,1.mp3\r\nSONG_FLAGS=0x00000001\r\nNEXT\r\n").encode()
        self.write("cwd/lists/rock.cfg", stored)
        self.start("--open", "lists/rock.cfg")  # relative to the current folder
        last = "Last%20Config=" + os.path.join(self.cwd, "lists", "rock.cfg")
        wait_until(lambda: os.path.exists(self.settings_path) and last in self.settings(), what=last)
        self.assertEqual(self.scanned_albums(), stored)

    def test_open_without_a_file_is_a_plain_start(self):
        self.start("--open")
        self.assertEqual(self.scanned_albums(), b"Trackloom Config\r\n")

    @unittest.skipUnless(shutil.which("unshare"), "needs unshare")
    def test_the_window_opens_when_the_display_socket_file_is_hidden(self):
        # A private mount namespace with an empty /tmp/.X11-unix, as in a sandbox or a
        # container: the server stays reachable through its abstract socket.
        number = self.display.name[1:]
        hide = f"mount -t tmpfs tmpfs /tmp/.X11-unix && test ! -e /tmp/.X11-unix/X{number} && exec \"$0\" \"$@\""
        probe = subprocess.run(["unshare", "-m", "sh", "-c", hide, "true"], capture_output=True)
        if probe.returncode != 0:
            self.skipTest("no mount namespace here: " + probe.stderr.decode().strip())
        self.write("Music/Jazz/1.mp3", song(1))
        start = self.write("start.txt", (os.path.join(self.tmp, "Music") + "\n").encode())
        self.start(start, wrapper=("unshare", "-m", "sh", "-c", hide))
        self.assertIn(b"NAME=Music_Jazz\r\n", self.scanned_albums())


if __name__ == "__main__":
    run_tests()
