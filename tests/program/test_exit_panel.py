"""The exit panel, brought up with Escape in the window, is all a child can
press until it is put away."""

import os
import unittest

from kidcare_program import Game, WindowTest, locate, write_recording


class ExitPanelIsModal(WindowTest):
    def test_nothing_beneath_the_open_panel_answers(self):
        scene = "girlSelection"
        game = Game("--scene", scene, display=self.display, start=False)
        try:
            # Where the panel's buttons are once Escape has brought it up.
            back = os.path.join(game.scratch, "back.json")
            write_recording(back, scene, (1280, 720), [(1 / 60, [("back",)])] + [(1 / 60, [])] * 30)
            panel = locate(scene, ["No"], at=0, extra=["--replay", back])
            places = locate(scene, ["Canvas/SoundBtn", "Canvas/0"], at=1.5)
            switch, card = places["Canvas/SoundBtn"], places["Canvas/0"]

            game.start()
            game.wait_for(r"^trace: shown " + scene + " ")
            game.wait_seconds(1)
            game.key("Escape")
            game.wait_for(r"^trace: panel in view$")
            start = game.mark()
            # The switch at the edge and a card, then the panel's own No.
            game.tap(switch, card, panel["No"])
            game.wait_for(r"^trace: click ExitPanel/Panel/No$")
            game.wait_for(r"^trace: panel away$")
            beneath = game.lines_matching(r"^trace: (click|press) (Canvas/|\(nothing\))", start)
            self.assertEqual(beneath, [], "a press reached beneath the panel:\n" + game.output())
            self.assertEqual(game.lines_matching(r"^trace: effect ClickEffect$", start), [])

            # Put away, the panel lets presses through again.
            game.tap(switch)
            game.wait_for(r"^trace: click Canvas/SoundBtn$")
            self.assertEqual(game.quit(), 0, game.output())
            self.assertEqual(game.stored_settings().get("bgsound"), 1,
                             "the switch, pressed once after the panel went, turns the music off")
        finally:
            game.close()


if __name__ == "__main__":
    unittest.main()
