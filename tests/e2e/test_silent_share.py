import os
import signal
import subprocess

import harness
from harness import TrackloomCase, run_tests


class SilentShareTest(TrackloomCase):
    """A Last Config on a share whose reads never answer (faultfs, a FUSE file system of the tests)."""

    def mount_silent_share(self, source):
        faultfs = os.path.join(harness.ARGS.build_dir or "", "tests", "faultfs")
        if not os.path.exists(faultfs) or not os.path.exists("/dev/fuse"):
            self.skipTest("no faultfs or no /dev/fuse here")
        mount = os.path.join(self.tmp, "share")
        os.makedirs(mount)
        daemon = subprocess.Popen([faultfs, source, mount, "hang", "0"], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL)
        if daemon.stdout.readline() != b"mounted\n":
            daemon.wait()
            daemon.stdout.close()
            self.skipTest("this machine mounts no FUSE file system")

        def unmount():
            daemon.send_signal(signal.SIGKILL)  # a read hanging in it fails at once
            daemon.wait()
            daemon.stdout.close()
            subprocess.run(["fusermount3", "-u", "-z", "-q", mount], check=False)
        self.addCleanup(unmount)
        return mount

    def test_the_start_gives_up_with_the_message_and_the_program_goes_on(self):
        self.write("source/last.cfg", b"Trackloom Config\r\nPATH=/m/\r\nNAME=never\r\nNEXT\r\n")
        share = self.mount_silent_share(os.path.join(self.tmp, "source"))
        path = os.path.join(share, "last.cfg")
        os.makedirs(os.path.dirname(self.settings_path))
        with open(self.settings_path, "wb") as f:
            f.write(f"[%General]\nLast%20Config={path}\n".encode())
        main = self.start()  # the window comes up while the read waits
        self.wait_message_box(main)  # "Can't read .../last.cfg correctly", after the ten seconds
        self.assertIsNone(self.proc.poll())
        self.assertIn("Last%20Config=" + path, self.settings())
        self.menu("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)


if __name__ == "__main__":
    run_tests()
