"""Leaving the window stops the game where it stands, clock and music
together, and coming back carries on from the same moment."""

import unittest

from kidcare_program import Game, WindowTest, sound_levels


def silent_runs(levels):
    """(start, length) of each stretch of digital silence, in windows."""
    runs, start = [], None
    for i, level in enumerate(levels + [0.0]):
        if level == float("-inf"):
            start = i if start is None else start
        elif start is not None:
            runs.append((start, i - start))
            start = None
    return runs


class BackgroundAndBack(WindowTest):
    def test_time_and_music_stop_while_the_window_is_away(self):
        game = Game(display=self.display, sound=True)
        try:
            game.wait_for(r"^trace: shown MainScene ")
            game.wait_seconds(2)
            game.hide()
            paused_at = game.wait_for(r"^trace: paused (\S+)$").group(1)
            away = game.mark()
            # Long enough away to hear the gap in the captured sound.
            game.wait_for_sound(1.5)
            game.show()
            resumed_at = game.wait_for(r"^trace: resumed (\S+)$").group(1)
            ticks = game.lines_matching(r"^trace: second ", since=away)
            self.assertEqual(ticks, [], "the clock ran while the window was away")
            self.assertEqual(paused_at, resumed_at, "game time moved while the window was away")
            game.wait_seconds(2)
            self.assertEqual(game.quit(), 0, game.output())

            levels = sound_levels(game.sound_file, 0.1)
            loud = [i for i, level in enumerate(levels) if level > -40]
            self.assertTrue(loud, f"no music at all: {levels}")
            # Gaps between the first and last music: the device filling up
            # at the start does not count.
            gaps = [(s, n) for s, n in silent_runs(levels) if loud[0] < s and s + n <= loud[-1]]
            self.assertTrue(any(n >= 10 for _, n in gaps),
                            f"no second of silence between music while away: {levels}")
            self.assertEqual(len(gaps), 1, f"silent in more places than the pause: {levels}")
        finally:
            game.close()


if __name__ == "__main__":
    unittest.main()
