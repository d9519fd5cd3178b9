"""The house interstitial, met on the way into the dress-up level, in the
window at three screen shapes: it fills the screen, and only its close
button answers a tap."""

import os
import unittest

from kidcare_program import Game, WindowTest, locate, read_png, write_recording

FRAME = 1 / 60


def next_button(size, frames, scratch):
    """Where Next is once the dress-up card has been picked."""
    picked = os.path.join(scratch, "picked.json")
    write_recording(picked, "level1", size, frames)
    return locate("level1", ["Canvas/Next"], at=0, size=size, extra=["--replay", picked])


def tap(x, y, height):
    # Recordings hold screen pixels from the bottom left.
    return [(FRAME, [("down", x, height - y)]), (FRAME, [("up", x, height - y)])]


def flat(line):
    return len(set(line)) == 1


class Interstitial(WindowTest):
    SHAPES = [("4:3", (1024, 768)), ("16:9", (1280, 720)), ("20:9", (1600, 720))]

    def test_it_fills_every_screen_shape_and_opens_nothing(self):
        for shape, (w, h) in self.SHAPES:
            with self.subTest(shape):
                game = Game("--replay", "play.json", "--screenshot", "shot.png", "--at", "3",
                            display=self.display, start=False)
                try:
                    card = locate("level1", ["Canvas/1"], at=1, size=(w, h))["Canvas/1"]
                    frames = [(FRAME, [])] * 60 + tap(*card, h) + [(FRAME, [])] * 30
                    nxt = next_button((w, h), frames, game.scratch)["Canvas/Next"]
                    frames += tap(*nxt, h) + [(FRAME, [])] * 60
                    # Where the old creative drew its play button: the middle.
                    frames += tap(w // 2, h // 2, h) + [(FRAME, [])] * 60
                    write_recording(os.path.join(game.scratch, "play.json"), "level1", (w, h),
                                    frames)
                    game.start()
                    game.wait_for(r"^trace: shown level2 ")
                    game.wait_for(r"^trace: press \(advertisement\)$")
                    self.assertEqual(game.finish(), 0, game.output())
                    after = game.output().split("trace: press (advertisement)")[1]
                    self.assertNotIn("trace: click", after)
                    self.assertNotIn("trace: link", after)
                    self.assertEqual(game.links(), [])

                    width, height, rows = read_png(os.path.join(game.scratch, "shot.png"))
                    self.assertEqual((width, height), (w, h))
                    edges = {"top": rows[0], "bottom": rows[-1],
                             "left": [r[0] for r in rows], "right": [r[-1] for r in rows]}
                    banded = [name for name, line in edges.items() if flat(line)]
                    self.assertEqual(banded, [], "plain bands at the edges of the advertisement")
                finally:
                    game.close()


if __name__ == "__main__":
    unittest.main()
