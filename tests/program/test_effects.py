"""Every press gets its effect, however soon after the one before."""

import unittest

from kidcare_program import Game, WindowTest, locate


class EveryPressGetsItsEffect(WindowTest):
    CASES = [
        # (scene, what is pressed twice at once, the effects each press must play)
        ("MainScene", ["PlayButton", "PlayButton"], ["PlayParticles"]),
        ("girlSelection", ["Canvas/0", "Canvas/1"], ["FingerEffect", "ClickEffect"]),
        ("level1", ["Canvas/0", "Canvas/1"], ["FingerEffect", "ClickEffect"]),
    ]

    def test_two_quick_presses_play_the_effects_twice(self):
        for scene, targets, effects in self.CASES:
            with self.subTest(scene):
                places = locate(scene, sorted(set(targets)), at=1.5)
                game = Game("--scene", scene, display=self.display)
                try:
                    game.wait_for(r"^trace: shown " + scene + " ")
                    game.wait_seconds(1)  # the play button has glided in
                    start = game.mark()
                    game.tap(*[places[t] for t in targets])
                    for target in targets:
                        game.wait_for(r"^trace: click Canvas/" + target.split("/")[-1] + "$")
                    game.wait_seconds(0)  # the frame after the last click has run
                    for effect in effects:
                        played = game.lines_matching(r"^trace: effect " + effect + "$", start)
                        self.assertEqual(len(played), 2, f"{effect}:\n{game.output()}")
                    game.quit()
                finally:
                    game.close()


if __name__ == "__main__":
    unittest.main()
