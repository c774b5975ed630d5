import signal

from harness import Display, TrackloomCase, run_tests


class LostDisplayTest(TrackloomCase):
    """The X server goes away under a running program: it ends quietly with exit code 1."""

    def test_the_end_of_the_x_server_ends_the_program_with_exit_code_1(self):
        for how in (signal.SIGTERM, signal.SIGKILL):
            with self.subTest(signal=how.name):
                self.display.close()
                self.display = Display()
                self.start()
                self.display.proc.send_signal(how)
                self.display.proc.wait(timeout=10)
                code = self.wait_exit()
                with self.proc.stdout:
                    output = self.proc.stdout.read().decode(errors="replace")
                self.assertEqual(code, 1, f"ended with {code}: {output}")
                self.assertNotIn("AddressSanitizer", output)


if __name__ == "__main__":
    run_tests()
