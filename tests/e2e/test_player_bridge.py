import errno
import os
import shutil
import signal
import subprocess

import harness
from harness import TrackloomCase, run_tests, song, wait_until


class PlayerBridgeTest(TrackloomCase):
    def bridge_folder(self, *names):
        folder = os.path.join(self.tmp, "bridge folder") + "/"
        os.makedirs(folder)
        for name in names:
            shutil.copy(harness.ARGS.bridge, folder + name)
        return folder

    def recorder(self):
        """The stand-in player in a folder of its own, where it writes its record."""
        return self.stand_in_player(os.path.join(self.tmp, "recorder"), name="player")

    def test_a_launch_through_the_bridge_reaches_the_player_named_by_the_environment(self):
        self.write("Music/Rock/1.mp3", song(1))
        folder = self.bridge_folder("mmjb.exe")
        recorder = self.recorder()
        self.extra_env = {"TRACKLOOM_PLAYER": recorder}
        self.start()
        self.set_player_folder(folder)
        self.add_music(os.path.join(self.tmp, "Music"))
        self.focus("^Trackloom$")
        self.keys("space")
        self.menu("alt+f", "p")
        self.assertEqual(self.wait_exit(), 0)

        record = os.path.dirname(recorder) + "/"
        argv = wait_until(lambda: os.path.exists(record + "argv.txt") and self.read(record + "argv.txt"),
                          what="the player's argument vector")
        playlist = folder + "MyList.m3u"
        self.assertEqual(argv.decode(), f"{recorder}\n{playlist}\n")
        song_path = os.path.join(self.tmp, "Music", "Rock", "1.mp3")
        self.assertEqual(self.read(record + "playlist-seen.m3u"), f"{song_path}\r\n\r\n".encode())

    def run_bridge(self, name, args, env):
        folder = self.bridge_folder(name)
        return subprocess.run([folder + name, *args], env=env, capture_output=True, text=True, timeout=30)

    def test_both_player_command_lines_hand_over_the_last_argument(self):
        recorder = self.recorder()
        env = dict(os.environ, TRACKLOOM_PLAYER=recorder)
        for name, args in [("mmjb.exe", ["/x/mmjb.exe", "/p/My List.m3u"]),
                           ("wmplayer.exe", ["/play", "/p/My List.m3u"])]:
            with self.subTest(name):
                shutil.rmtree(os.path.join(self.tmp, "bridge folder"), ignore_errors=True)
                result = self.run_bridge(name, args, env)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(self.read(os.path.dirname(recorder) + "/argv.txt").decode(),
                                 f"{recorder}\n/p/My List.m3u\n")

    def test_without_a_chosen_player_the_desktop_opens_the_playlist(self):
        opener = self.stand_in_player(os.path.join(self.tmp, "desktop"), name="xdg-open")
        env = {k: v for k, v in os.environ.items() if k != "TRACKLOOM_PLAYER"}
        env["PATH"] = os.path.dirname(opener) + os.pathsep + env.get("PATH", "/usr/bin:/bin")
        result = self.run_bridge("mmjb.exe", ["/x/mmjb.exe", "/p/MyList.m3u"], env)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.read(os.path.dirname(opener) + "/argv.txt").decode(), "xdg-open\n/p/MyList.m3u\n")

    def notifier(self):
        """A recording notify-send in a folder of its own; returns that folder."""
        return os.path.dirname(self.stand_in_player(os.path.join(self.tmp, "notifications"), name="notify-send"))

    def notification(self, folder):
        record = os.path.join(folder, "argv.txt")
        if not os.path.exists(record):
            return None
        os.remove(os.path.join(folder, "playlist-seen.m3u"))
        lines = self.read(record).decode().splitlines()
        os.remove(record)
        return lines

    def test_a_player_that_cannot_be_started_is_one_line_and_a_notification(self):
        empty = os.path.join(self.tmp, "empty-path")
        os.makedirs(empty)
        notifications = self.notifier()
        unrunnable = self.write("not a program", b"#!/bin/sh\n")
        failing_opener = self.write("failing/xdg-open", b"#!/bin/sh\nexit 4\n")
        os.chmod(failing_opener, 0o755)
        path = notifications + os.pathsep + "/usr/bin:/bin"
        cases = [("TRACKLOOM_PLAYER names nothing", {"TRACKLOOM_PLAYER": "no-such-player", "PATH": path}, 127),
                 ("TRACKLOOM_PLAYER is a folder", {"TRACKLOOM_PLAYER": empty, "PATH": path}, 127),
                 ("a quoted file that can't run", {"TRACKLOOM_PLAYER": f"'{unrunnable}' --x", "PATH": path}, 126),
                 ("a quoted name the shell can't find", {"TRACKLOOM_PLAYER": "'no such player'", "PATH": path}, 127),
                 ("no xdg-open", {"PATH": notifications + os.pathsep + empty}, 127),
                 ("xdg-open finds no player", {"PATH": notifications + os.pathsep + os.path.dirname(failing_opener)},
                  4)]
        for what, extra, code in cases:
            with self.subTest(what):
                shutil.rmtree(os.path.join(self.tmp, "bridge folder"), ignore_errors=True)
                env = {k: v for k, v in os.environ.items() if k != "TRACKLOOM_PLAYER"}
                env.update(extra)
                folder = self.bridge_folder("mmjb.exe")
                result = subprocess.run(["/bin/sh", folder + "mmjb.exe", "/x/mmjb.exe", "/p/MyList.m3u"],
                                        env=env, capture_output=True, text=True, timeout=30)
                self.assertEqual(result.returncode, code)
                line = [text for text in result.stderr.splitlines() if text.startswith("trackloom-player-bridge: ")]
                self.assertEqual(len(line), 1, result.stderr)
                self.assertIn("player", line[0])
                notification = self.notification(notifications)
                self.assertIsNotNone(notification, "no notification")
                self.assertEqual(notification[:2], ["notify-send", "--app-name=Trackloom"])
                self.assertEqual(notification[-2:], ["Trackloom could not start a player",
                                                     line[0].removeprefix("trackloom-player-bridge: ")])

    def test_without_notify_send_the_line_alone_tells(self):
        empty = os.path.join(self.tmp, "empty-path")
        os.makedirs(empty)
        env = {k: v for k, v in os.environ.items() if k != "TRACKLOOM_PLAYER"}
        env["PATH"] = empty
        result = self.run_bridge("mmjb.exe", ["/x/mmjb.exe", "/p/MyList.m3u"], env)
        self.assertEqual(result.returncode, 127)
        self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)

    # A value that names no program must never leave the playlist to run as the command: a
    # playlist that is executable holds song names, and a name can be "$(touch PWNED)".
    def test_a_value_that_names_no_program_never_runs_the_playlist(self):
        notifications = self.notifier()
        work = os.path.join(self.tmp, "work")
        os.makedirs(work)
        playlist = self.write("work/MyList.m3u", b"touch PWNED\n/m/$(touch PWNED).mp3\r\n\r\n")
        os.chmod(playlist, 0o755)
        folder = self.bridge_folder("mmjb.exe")
        for value in ("--", " ", ".", "exec", "command", "eval", "FOO=1", "FOO=1 --", "-x"):
            with self.subTest(value=value):
                env = dict(os.environ, TRACKLOOM_PLAYER=value,
                           PATH=notifications + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"))
                result = subprocess.run([folder + "mmjb.exe", folder + "mmjb.exe", "MyList.m3u"], cwd=work, env=env,
                                        capture_output=True, text=True, timeout=30)
                self.assertEqual(result.returncode, 127, result.stderr)
                self.assertIn("names no program", result.stderr)
                self.assertEqual(sorted(os.listdir(work)), ["MyList.m3u"])
                self.assertIsNotNone(self.notification(notifications))

    # The program passes the playlist in its player folder, which may be relative and begin with
    # "-": the player gets it absolute, so it never reads it as an option.
    def test_the_player_always_gets_an_absolute_playlist_path(self):
        recorder = self.recorder()
        quoted = self.stand_in_player(os.path.join(self.tmp, "my recorder"), name="player")
        work = os.path.join(self.tmp, "work")
        os.makedirs(os.path.join(work, "-p"))
        folder = self.bridge_folder("mmjb.exe")
        for value, argv in ((recorder, [recorder]), (f"{recorder} --shuffle", [recorder, "--shuffle"]),
                            (f"'{quoted}' -f", [quoted, "-f"])):
            with self.subTest(value=value):
                env = dict(os.environ, TRACKLOOM_PLAYER=value)
                result = subprocess.run([folder + "mmjb.exe", "-p/mmjb.exe", "-p/MyList.m3u"], cwd=work, env=env,
                                        capture_output=True, text=True, timeout=30)
                self.assertEqual(result.returncode, 0, result.stderr)
                record = os.path.join(os.path.dirname(argv[0]), "argv.txt")
                self.assertEqual(self.read(record).decode(), "\n".join(argv + [work + "/-p/MyList.m3u"]) + "\n")
                os.remove(record)

    # ---- a player that starts and then fails

    def script(self, relative, text):
        """An executable shell script in the test's folder."""
        path = self.write(relative, ("#!/bin/sh\n" + text).encode())
        os.chmod(path, 0o755)
        return path

    @staticmethod
    def bridge_lines(stderr):
        return [text for text in stderr.splitlines() if text.startswith("trackloom-player-bridge: ")]

    def wait_for_notification(self, folder):
        record = os.path.join(folder, "argv.txt")
        wait_until(lambda: os.path.exists(record) and os.path.getsize(record) > 0, what="a notification")
        return self.notification(folder)

    @staticmethod
    def open_writer(fifo):
        """The writing end of a FIFO once its reader has it open, else None."""
        try:
            return os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
        except OSError as error:
            if error.errno == errno.ENXIO:
                return None
            raise

    def player_waiting_for(self, name, status):
        """A player that waits until the test writes to its FIFO, then exits with `status`."""
        fifo = os.path.join(self.tmp, name + ".fifo")
        os.mkfifo(fifo)
        return self.script(f"players/{name}", f"read line < '{fifo}'\nexit {status}\n"), fifo

    def release(self, fifo):
        fd = wait_until(lambda: self.open_writer(fifo), what="the player to wait for the test")
        os.write(fd, b"go\n")
        os.close(fd)

    # Trackloom has ended by then, so the bridge tells of a player that exits with a status of
    # its own at once; one ended by a signal (the user's, the desktop's) is not reported.
    def test_a_player_that_fails_as_it_starts_is_reported_with_its_status(self):
        notifications = self.notifier()
        failing = self.script("players/failing", "echo 'unknown option' >&2\nexit 1\n")
        killed = self.script("players/killed", "kill -TERM $$\n")
        folder = self.bridge_folder("mmjb.exe")
        for player, code in ((f"{failing} --no-such-option", 1), (killed, 128 + signal.SIGTERM)):
            with self.subTest(player=player):
                env = dict(os.environ, TRACKLOOM_PLAYER=player,
                           PATH=notifications + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"))
                result = subprocess.run([folder + "mmjb.exe", "/x/mmjb.exe", "/p/MyList.m3u"], env=env,
                                        capture_output=True, text=True, timeout=30)
                self.assertEqual(result.returncode, code, result.stderr)
                lines = self.bridge_lines(result.stderr)
                notification = self.notification(notifications)  # the bridge has ended: it is there or never
                if code == 1:
                    self.assertEqual(len(lines), 1, result.stderr)
                    self.assertIn("status 1", lines[0])
                    self.assertIn(player, lines[0])
                    self.assertIsNotNone(notification, "no notification")
                    self.assertEqual(notification[-2:], ["Trackloom could not start a player",
                                                         lines[0].removeprefix("trackloom-player-bridge: ")])
                else:
                    self.assertEqual(lines, [], result.stderr)
                    self.assertIsNone(notification)

    # After its first ten seconds a player's exit is its own business. The bridge's clock is stood
    # in for by a `date` that tells the time the test sets, so the test moves it on while the player
    # runs instead of waiting the seconds out: nine seconds on is still the start, ten are not.
    def test_a_player_that_fails_after_its_first_ten_seconds_is_not_reported(self):
        notifications = self.notifier()
        clock = os.path.join(self.tmp, "clock")
        # The call is recorded once the time is read, so the test never moves the clock on
        # before the bridge has taken its start.
        self.script("clock/date", f"cat '{clock}/now'\necho called >> '{clock}/calls'\n")
        folder = self.bridge_folder("mmjb.exe")
        for seconds, reported in ((9, True), (10, False)):
            with self.subTest(seconds=seconds):
                self.set_clock(clock, 1000)
                if os.path.exists(clock + "/calls"):
                    os.remove(clock + "/calls")
                player, fifo = self.player_waiting_for(f"after{seconds}", 1)
                env = dict(os.environ, TRACKLOOM_PLAYER=player,
                           PATH=os.pathsep.join([clock, notifications, os.environ.get("PATH", "/usr/bin:/bin")]))
                bridge = subprocess.Popen([folder + "mmjb.exe", "/x/mmjb.exe", "/p/MyList.m3u"], env=env,
                                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                try:
                    wait_until(lambda: os.path.exists(clock + "/calls"), what="the bridge to read its clock")
                    self.set_clock(clock, 1000 + seconds)
                    self.release(fifo)
                    _, stderr = bridge.communicate(timeout=30)
                finally:
                    if bridge.poll() is None:
                        bridge.kill()
                        bridge.wait()
                self.assertEqual(bridge.returncode, 1)
                lines = self.bridge_lines(stderr)
                notification = self.notification(notifications)
                if reported:
                    self.assertEqual(len(lines), 1, stderr)
                    self.assertIn("status 1", lines[0])
                    self.assertIsNotNone(notification, "no notification")
                else:
                    self.assertEqual(lines, [], stderr)
                    self.assertIsNone(notification)

    @staticmethod
    def set_clock(folder, seconds):
        """The time the stand-in `date` tells, written whole."""
        with open(folder + "/now.new", "w") as f:
            f.write(f"{seconds}\n")
        os.replace(folder + "/now.new", folder + "/now")

    # The program ends as soon as the bridge runs, not when the player does; a player that then
    # fails still tells.
    def test_a_launch_ends_at_once_and_a_player_failing_after_it_still_tells(self):
        self.write("Music/Rock/1.mp3", song(1))
        folder = self.bridge_folder("mmjb.exe")
        notifications = self.notifier()
        player, fifo = self.player_waiting_for("failing", 3)
        self.extra_env = {"TRACKLOOM_PLAYER": player,
                          "PATH": notifications + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin")}
        self.start()
        self.set_player_folder(folder)
        self.add_music(os.path.join(self.tmp, "Music"))
        self.focus("^Trackloom$")
        self.keys("space")
        self.menu("alt+f", "p")
        self.assertEqual(self.wait_exit(), 0)
        self.release(fifo)  # only now does the player end
        notification = self.wait_for_notification(notifications)
        self.assertIn("status 3", notification[-1])
        self.assertIn(player, notification[-1])


if __name__ == "__main__":
    run_tests()
