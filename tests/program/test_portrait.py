"""Turned to portrait, the window shows only the picture asking to turn the
device: the game holds still and takes no taps, and it carries on from the
same moment once the window is landscape again."""

import os
import subprocess
import tempfile
import unittest

from kidcare_program import CONTENT, PROGRAM, Game, WindowTest, read_png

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


class UprightWithoutAWindow(unittest.TestCase):
    """Runs that wait for game time, on an upright screen, where game time
    holds until the screen is turned and nobody is there to turn it: they end
    at once and say why, instead of waiting for ever."""

    def test_seconds_and_locate_end_and_say_the_screen_is_upright(self):
        cases = [
            (["--headless", "--seconds", "2"], "--seconds: the screen is upright"),
            (["--scene", "MainScene", "--at", "1", "--locate", "PlayButton"],
             "--at: the screen is upright"),
        ]
        for size in ("720x1280", "768x1024", "1080x1920"):
            for args, said in cases:
                with self.subTest(size=size, args=args), \
                        tempfile.TemporaryDirectory(prefix="kidcare-upright-") as data:
                    out = subprocess.run(
                        [PROGRAM, "--content", CONTENT, "--data-dir", data, "--size", size, *args],
                        capture_output=True, text=True, timeout=30,
                        env=dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen"))
                    self.assertEqual(out.returncode, 0, out.stderr)
                    self.assertIn(said, out.stderr)


if __name__ == "__main__":
    unittest.main()
