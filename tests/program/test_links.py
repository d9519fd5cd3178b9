"""Links leave the game through the system's opener: here a stand-in on the
PATH that writes down what it was given."""

import unittest

from kidcare_program import Display, Game, locate

display = None


def setUpModule():
    global display
    display = Display()


def tearDownModule():
    display.close()


class RateAndMoreGames(unittest.TestCase):
    def test_rate_opens_the_store_page_and_more_games_opens_nothing(self):
        places = locate("MainScene", ["RateBtn", "MoreBtn"], at=1)
        game = Game("--scene", "MainScene", display=display)
        try:
            game.wait_for(r"^trace: shown MainScene ")
            # More games first: when the rate link arrives, it has been handled too.
            game.tap(places["MoreBtn"], places["RateBtn"])
            url = "https://play.google.com/store/apps/details?id=com.kidcare.game"
            game.wait_for(r"^trace: link " + url.replace("?", r"\?") + "$")
            self.assertEqual(game.wait_for_link(), [url])
            self.assertEqual(game.quit(), 0, game.output())
            self.assertIn("open link: no address given", "\n".join(game.errors))
            self.assertEqual(game.links(), [url], "more games must open nothing")
        finally:
            game.close()


if __name__ == "__main__":
    unittest.main()
