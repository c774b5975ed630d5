"""Runs the real Trackloom binary under Xvfb and works it with keys, as a keyboard user would.

Each test gets its own X server, settings folder, home and current folder. No window manager runs,
so every window is given the keyboard focus explicitly before keys are sent to it.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

ARGS = None


def parse_args():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--player", required=True)
    parser.add_argument("--bridge", default=None)
    parser.add_argument("--build-dir", default=None)
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--project-version", default=None, help="the version the build names itself")
    ARGS, rest = parser.parse_known_args()
    return [sys.argv[0]] + rest


def run_tests():
    argv = parse_args()
    unittest.main(argv=argv, verbosity=2)


# The Song List's list box, left of its buttons and above OK: changes outside it are focus frames.
SONG_LIST_BOX = (0, 0, 335, 195)


def wait_until(condition, timeout=60.0, what="condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


class Display:
    """An Xvfb server of its own."""

    def __init__(self, extra_args=()):
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1600x1200x24", "-nolisten", "tcp", "-noreset",
             *extra_args],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            self.name = ":" + f.readline().strip()

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)


class TrackloomCase(unittest.TestCase):
    """A test with a fresh X server, settings, home and current folder."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="trackloom-e2e-")
        self.home = os.path.join(self.tmp, "home")
        self.cwd = os.path.join(self.tmp, "cwd")
        os.makedirs(self.home)
        os.makedirs(self.cwd)
        self.display = Display()
        self.proc = None
        self.extra_env = {}

    def tearDown(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.display.close()
        shutil.rmtree(self.tmp, ignore_errors=True)

    # The program ---------------------------------------------------------------------------------

    def env(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        env.update(DISPLAY=self.display.name, HOME=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_RUNTIME_DIR=self.tmp)
        # No desktop session: Qt's own file dialogs, which the tests drive. The data folder is
        # the test's home's, and no player of the user's is handed a playlist.
        for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "WAYLAND_DISPLAY", "XDG_DATA_HOME",
                     "TRACKLOOM_PLAYER", "TRACKLOOM_TEST_HANDSHAKE_MS"):
            env.pop(name, None)
        env.update(self.extra_env)
        return env

    def start(self, *args, wrapper=(), binary=None):
        """Starts the program (`binary`, else the build's) under `wrapper` (a command line that runs
        it, e.g. prlimit or unshare) where given, and waits for its window."""
        self.proc = subprocess.Popen([*wrapper, binary or ARGS.binary, *args], cwd=self.cwd, env=self.env(),
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return self.focus("^Trackloom$")

    def wait_exit(self, timeout=60):
        return self.proc.wait(timeout=timeout)

    @property
    def settings_path(self):
        return os.path.join(self.home, ".config", "Wrenfold", "Trackloom.conf")

    def settings(self):
        with open(self.settings_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    # X ---------------------------------------------------------------------------------------------

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env(), capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise AssertionError(f"xdotool {' '.join(args)} failed: {result.stderr}")
        return result.stdout.strip()

    def find(self, title_regex, timeout=60.0):
        def search():
            out = self.xdotool("search", "--onlyvisible", "--name", title_regex, check=False)
            return out.split()[-1] if out else None
        return wait_until(search, timeout, f"window {title_regex}")

    def count_windows(self, title_regex):
        out = self.xdotool("search", "--onlyvisible", "--name", title_regex, check=False)
        return len(out.split())

    def wait_message_box(self, main_window):
        """Waits for a message box (captioned like the main window) and closes it with Return."""
        wait_until(lambda: self.count_windows("^Trackloom$") >= 2, what="a message box")
        windows = self.xdotool("search", "--onlyvisible", "--name", "^Trackloom$").split()
        box = next(w for w in windows if w != main_window)
        self.xdotool("windowfocus", "--sync", box)
        self.keys("Return")
        wait_until(lambda: self.count_windows("^Trackloom$") == 1, what="the message box to close")

    def focus(self, title_regex):
        """Gives the window the keyboard focus. Where the focus was elsewhere, the toolkit is given
        a moment to take the window as its active one: a shortcut sent before that is dropped. The
        pause stays a pause: nothing outside the toolkit (no property, no event) shows when it has."""
        window = self.find(title_regex)
        if self.xdotool("getwindowfocus", check=False) != window:
            self.xdotool("windowfocus", "--sync", window)
            time.sleep(0.2)
        return window

    def gone(self, title_regex, timeout=60.0):
        wait_until(lambda: not self.xdotool("search", "--onlyvisible", "--name", title_regex, check=False),
                   timeout, f"window {title_regex} to close")

    def keys(self, *keys):
        """Sends keys in order. The X server queues them for the program, which takes them in
        that order (Qt hands a key to an open menu whichever window it came to), so nothing
        waits between them; a key that opens or closes a window is followed by a wait for it."""
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)

    def type(self, text):
        self.xdotool("type", "--delay", "15", text)

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.splitlines())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def window_name(self, window):
        return self.xdotool("getwindowname", window)

    def choose_path(self, title_regex, path):
        """Types a full path into a file dialog's name field and accepts it."""
        self.focus(title_regex)
        self.keys("ctrl+a")
        self.type(path)
        self.keys("Return")
        self.gone(title_regex)

    def choose_folder(self, title_regex, folder):
        """Picks a folder in the folder picker by typing its path."""
        self.choose_path(title_regex, folder)

    def menu(self, *keys):
        """Opens a menu of the main window and picks an item, e.g. menu("alt+f", "a")."""
        self.focus("^Trackloom$")
        self.keys(*keys)

    def add_music(self, folder):
        self.menu("alt+f", "a")
        self.choose_folder("^Add Music$", folder)

    def save_selections(self, typed, written=None):
        """File, Save Selections: types a path into the real Save dialog; returns the bytes written
        (to `written`, where the dialog adds an extension)."""
        written = written or typed
        self.menu("alt+f", "s")
        self.choose_path("^Save Selections$", typed)
        return wait_until(lambda: os.path.exists(written) and self.read(written), what=f"the save of {written}")

    def set_player_folder(self, folder):
        """Options, Set Path to Music Player: types the folder into the path field and presses OK."""
        self.menu("alt+o", "Down", "Return")
        self.focus("^Path Selector$")
        self.keys("Tab", "Tab", "ctrl+a")
        self.type(folder)
        self.keys("Return")
        self.gone("^Path Selector$")

    def double_click_row(self, window, row):
        """Double-clicks a row of the album list."""
        x, y = 60, 57 + row * 14
        self.xdotool("mousemove", "--window", window, str(x), str(y))
        self.xdotool("click", "--repeat", "2", "--delay", "60", "1")

    def screenshot(self, window):
        """The window's pixels as a dict of (x, y) -> (r, g, b), from ImageMagick's plain PPM."""
        data = subprocess.run(["import", "-window", window, "-compress", "none", "ppm:-"], env=self.env(),
                              capture_output=True, timeout=60, check=True).stdout.split()
        width, height, maxval = int(data[1]), int(data[2]), int(data[3])
        values = [round(int(v) * 255 / maxval) for v in data[4:]]
        return {(i % width, i // width): tuple(values[3 * i:3 * i + 3]) for i in range(width * height)}

    def steady_screenshot(self, window):
        """A screenshot once the window has stopped changing: two in a row alike."""
        previous = self.screenshot(window)
        for _ in range(20):
            time.sleep(0.3)
            current = self.screenshot(window)
            if current == previous:
                return current
            previous = current
        raise AssertionError("the window kept changing")

    def assert_song_list_selection_readable(self):
        """In the open Song List, whose songs are all enabled and whose focus is on OK: the enabled rows
        are readable against the rows Unselect All leaves; the dialog is closed afterwards."""
        songs = self.focus("^Song List$")
        enabled = self.steady_screenshot(songs)
        self.keys("Tab", "Tab", "Tab", "Tab", "space")  # Cancel, the list, Select All, Unselect All: pressed
        disabled = self.steady_screenshot(songs)
        sys.stderr.write("Song List: " + self.assert_selection_readable(disabled, enabled, within=SONG_LIST_BOX) + "\n")
        self.keys("Escape")
        self.gone("^Song List$")

    def assert_selection_readable(self, unselected, selected, *same_selection, within=None):
        """The rows selected between two screenshots stand out from the rows' plain background, their
        text from their highlight by at least 4.5 : 1; every further screenshot of the same selection
        (the focus elsewhere) shows the same highlight. Returns a line that says what was measured."""
        inside = selected_rows(unselected, selected, within)
        plain = most_common([unselected[xy] for xy in inside])
        report = []
        for shot in (selected, *same_selection):
            row = [shot[xy] for xy in inside]
            background = most_common(row)
            self.assertNotEqual(background, plain, "no highlight was painted")
            best = max(contrast(rgb, background) for rgb in row)
            self.assertGreaterEqual(best, 4.5, f"selected text on {background}")
            report.append(f"background {background}, text contrast {best:.2f} : 1")
        self.assertEqual(len(set(report)), 1, f"the highlight changed with the focus: {report}")
        return report[0]

    # Fixtures --------------------------------------------------------------------------------------

    def write(self, relative, data=b""):
        path = os.path.join(self.tmp, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def stand_in_player(self, folder, name="mmjb.exe"):
        os.makedirs(folder, exist_ok=True)
        target = os.path.join(folder, name)
        shutil.copy(ARGS.player, target)
        return target


def relative_luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(a, b):
    """The contrast ratio of two colours, as the web's accessibility guidelines measure it."""
    la, lb = relative_luminance(a), relative_luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def most_common(pixels):
    return max(set(pixels), key=pixels.count)


def selected_rows(unselected, selected, within=None):
    """The pixels inside the rows a selection changed, between two screenshots (only those inside
    `within`, an (x0, y0, x1, y1) box, where given), 3 pixels in from the changed area's edges,
    where the caret's focus frame is drawn: the rows' text and background."""
    changed = [xy for xy, rgb in selected.items() if unselected[xy] != rgb
               and (within is None or (within[0] <= xy[0] < within[2] and within[1] <= xy[1] < within[3]))]
    if not changed:
        raise AssertionError("the selection changed no pixels")
    xs, ys = [x for x, _ in changed], [y for _, y in changed]
    inside = [(x, y) for x in range(min(xs) + 3, max(xs) - 2) for y in range(min(ys) + 3, max(ys) - 2)]
    if not inside:
        raise AssertionError(f"the selection changed too little: {min(xs)},{min(ys)} to {max(xs)},{max(ys)}")
    return inside


def song(track, size=128):
    """A song file whose ID3v1.1 tag carries `track` in its last-but-one byte."""
    data = bytearray(b"x" * size)
    data[-128:-125] = b"TAG"
    data[-3] = 0  # the comment's end, which makes it a 1.1 tag with a track
    data[-2] = track
    return bytes(data)
