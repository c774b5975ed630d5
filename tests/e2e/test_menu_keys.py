from harness import TrackloomCase, run_tests


class MenuKeysTest(TrackloomCase):
    def test_f10_opens_the_menu_bar(self):
        self.start()
        self.menu("F10", "Down", "a")  # the bar, its first menu highlighted: open it, Add Music
        picker = self.find("^Add Music$", timeout=10)
        self.assertTrue(picker)


if __name__ == "__main__":
    run_tests()
