from harness import TrackloomCase, run_tests


class MainWindowTest(TrackloomCase):
    def test_opens_570_by_400_titled_trackloom_and_exits_from_the_menu(self):
        window = self.start()
        self.assertEqual(self.geometry(window), (570, 400))
        self.assertEqual(self.window_name(window), "Trackloom")
        self.keys("alt+f", "x")
        self.assertEqual(self.wait_exit(), 0)


if __name__ == "__main__":
    run_tests()
