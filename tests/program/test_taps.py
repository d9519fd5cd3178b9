"""Taps sent through the X server as fast as it takes them: every complete
tap clicks, in order, and every press gets its sparkle."""

import unittest

from kidcare_program import Game, WindowTest, locate


class QuickTaps(WindowTest):
    def test_two_cards_tapped_in_one_burst_are_both_picked_in_order(self):
        places = locate("girlSelection", ["Canvas/0", "Canvas/1"], at=1)
        game = Game("--scene", "girlSelection", display=self.display)
        try:
            game.wait_for(r"^trace: shown girlSelection ")
            game.tap(places["Canvas/0"], places["Canvas/1"], places["Canvas/0"])
            for card in ["0", "1", "0"]:
                game.wait_for(r"^trace: click Canvas/" + card + "$")
            self.assertEqual(game.quit(), 0, game.output())
        finally:
            game.close()


if __name__ == "__main__":
    unittest.main()
