"""Turned to portrait, the window shows only the picture asking to turn the
device: the game holds still and takes no taps, and it carries on from the
same moment once the window is landscape again."""

import os
import unittest

from kidcare_program import Game, WindowTest, read_png

BACKGROUND = (246, 238, 255)  # the soft lilac behind the picture


def near(a, b, slack=3):
    return all(abs(x - y) <= slack for x, y in zip(a, b))


class TurnTheDevice(WindowTest):
    def test_a_portrait_window_holds_the_game_until_turned_back(self):
        game = Game("--size", "1280x720", display=self.display)
        try:
            game.wait_for(r"^trace: shown MainScene 1280x720$")
            game.wait_seconds(1)
            game.resize(720, 1280)
            held_at = game.wait_for(r"^trace: portrait (\S+)$").group(1)
            away = game.mark()
            # Where the Play button was: the tap reaches nothing.
            game.tap((360, 640))
            game.wait_for(r"^trace: press \(turn the device\)$")
            game.resize(1280, 720)
            resumed_at = game.wait_for(r"^trace: landscape (\S+)$").group(1)
            self.assertEqual(held_at, resumed_at, "game time moved while in portrait")
            between = game.lines_matching(r"^trace: (second|click|shown) ", since=away)
            self.assertEqual(between, [], "the game went on while in portrait")
            game.wait_seconds(1)
            self.assertEqual(game.lines_matching(r"^trace: shown girlSelection"), [])
            self.assertEqual(game.quit(), 0, game.output())
        finally:
            game.close()

    def test_the_picture_stands_alone_in_the_middle_of_a_portrait_screen(self):
        game = Game("--size", "720x1280", "--screenshot", "shot.png", display=self.display)
        try:
            self.assertEqual(game.finish(), 0, game.output())
            width, height, rows = read_png(os.path.join(game.scratch, "shot.png"))
            self.assertEqual((width, height), (720, 1280))
            # Nothing of the game around it: the background all along the
            # edges and above and below the picture.
            edges = rows[0] + rows[-1] + [r[0] for r in rows] + [r[-1] for r in rows]
            edges += rows[height // 2 - 320] + rows[height // 2 + 320]
            self.assertEqual([p for p in edges if not near(p, BACKGROUND)], [])
            middle = {rows[y][x] for y in range(height // 2 - 200, height // 2 + 200, 10)
                      for x in range(width // 2 - 200, width // 2 + 200, 10)}
            self.assertGreater(len([p for p in middle if not near(p, BACKGROUND, 12)]), 50,
                               "no picture in the middle")
        finally:
            game.close()


if __name__ == "__main__":
    unittest.main()
