"""Displays the program finds but the toolkit could not use: each is the one line and exit code 2,
within the check's own few seconds, never a hang or an abort."""

import os
import secrets
import socket
import struct
import subprocess

import harness
from harness import Display, TrackloomCase, run_tests


def xauthority_entry(cookie):
    """An Xauthority entry for any host and display (FamilyWild) with an MIT-MAGIC-COOKIE-1."""
    def counted(data):
        return struct.pack(">H", len(data)) + data
    return struct.pack(">H", 0xFFFF) + counted(b"") + counted(b"") + counted(b"MIT-MAGIC-COOKIE-1") + counted(cookie)


class DisplayCheckTest(TrackloomCase):
    def environment(self, env):
        environment = self.env()
        environment.update(env)
        for name in [name for name, value in env.items() if value is None]:
            environment.pop(name)
        return environment

    def run_binary(self, **env):
        # The limit is only a guard for the test itself: the check gives up on its own far sooner.
        return subprocess.run([harness.ARGS.binary], cwd=self.cwd, env=self.environment(env),
                              capture_output=True, text=True, timeout=60)

    def run_binaries(self, cases):
        """Runs the program once for each of `cases` (a name and its environment), all at once;
        returns each one's result by name."""
        started = {what: subprocess.Popen([harness.ARGS.binary], cwd=self.cwd, env=self.environment(env),
                                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                   for what, env in cases}
        results = {}
        try:
            for what, proc in started.items():
                stdout, stderr = proc.communicate(timeout=60)  # a guard, as in run_binary
                results[what] = subprocess.CompletedProcess(proc.args, proc.returncode, stdout, stderr)
        finally:
            for proc in started.values():
                if proc.poll() is None:
                    proc.kill()
                    proc.wait()
        return results

    def assert_no_display(self, result):
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertEqual(result.stdout, "")
        self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
        self.assertIn("no display", result.stderr)

    def test_a_refused_authorization_is_no_display(self):
        cookie = secrets.token_bytes(16)
        server_auth = self.write("server.auth", xauthority_entry(cookie))
        self.display.close()
        self.display = Display(["-auth", server_auth])
        # As after su: the server wants a cookie this user lacks.
        self.assert_no_display(self.run_binary(XAUTHORITY=self.write("none.auth")))
        self.assert_no_display(self.run_binary(XAUTHORITY=self.write("other.auth", xauthority_entry(bytes(16)))))
        # With the cookie the same server takes the program.
        self.extra_env["XAUTHORITY"] = self.write("client.auth", xauthority_entry(cookie))
        self.start()
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)

    def test_a_screen_the_server_lacks_is_no_display(self):
        for screen in (".5", ".1"):
            with self.subTest(screen=screen):
                self.assert_no_display(self.run_binary(DISPLAY=self.display.name + screen))

    def test_a_platform_the_toolkit_lacks_is_no_display(self):
        for platform in ("nonsense", "nonsense;alsonone"):
            with self.subTest(platform=platform):
                self.assert_no_display(self.run_binary(QT_QPA_PLATFORM=platform))

    def test_a_socket_that_never_answers_is_no_display(self):
        number = 50000 + os.getpid() % 9000
        x = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        x.bind(f"\0/tmp/.X11-unix/X{number}")
        x.listen(8)
        wayland_path = os.path.join(self.tmp, "wayland-silent")
        wayland = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        wayland.bind(wayland_path)
        wayland.listen(8)
        # Each case takes a path of its own through the check, and each waits out its limit, so they
        # run at once. All but one have the short limit of the tests' knob; "both" waits out the
        # program's own.
        short = dict(TRACKLOOM_TEST_HANDSHAKE_MS="500")
        try:
            cases = [("X11", dict(short, DISPLAY=f":{number}")),
                     ("Wayland", dict(short, DISPLAY=None, WAYLAND_DISPLAY=wayland_path)),
                     ("Wayland named", dict(short, DISPLAY=None, WAYLAND_DISPLAY=wayland_path,
                                            QT_QPA_PLATFORM="wayland")),
                     ("both", dict(DISPLAY=f":{number}", WAYLAND_DISPLAY=wayland_path,
                                   TRACKLOOM_TEST_HANDSHAKE_MS=None))]
            for what, result in self.run_binaries(cases).items():
                with self.subTest(what):
                    self.assert_no_display(result)
        finally:
            x.close()
            wayland.close()


if __name__ == "__main__":
    run_tests()
