"""The whole game, played once in the window: the demo's input, recorded
headless, replayed in the real program frame by frame, reaches the same end."""

import os
import subprocess
import unittest

from kidcare_program import CONTENT, Game, PATIENCE, PROGRAM, WindowTest


def headless(*args, cwd):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    out = subprocess.run([PROGRAM, "--content", CONTENT, "--data-dir", os.path.join(cwd, "data"),
                          *args], env=env, cwd=cwd, capture_output=True, text=True,
                         timeout=PATIENCE * 5)
    if out.returncode != 0:
        raise AssertionError(f"kidcare {' '.join(args)} failed:\n{out.stdout}\n{out.stderr}")
    return out.stdout


class WholeGameInTheWindow(WindowTest):
    def test_the_demo_replayed_in_the_window_reaches_the_same_end(self):
        game = Game("--replay", "demo.json", display=self.display,
                    # Recorded frames carry their own durations: no need to wait for vsync.
                    env={"SDL_RENDER_VSYNC": "0"}, start=False)
        try:
            headless("--autoplay", "--record", "demo.json", cwd=game.scratch)
            expected = headless("--replay", "demo.json", "--headless", cwd=game.scratch).strip()
            self.assertRegex(expected, r'^replay: \d+ frames, scene "\w+", [\d.]+ s$')
            game.start()
            for scene in ["MainScene", "girlSelection", "level1", "level3", "girlSelection",
                          "level1", "level2", "girlSelection"]:
                game.wait_for(r"^trace: shown " + scene + " 1280x720$", timeout=PATIENCE * 3)
            game.wait_for("^" + expected.replace("(", r"\(") + "$", timeout=PATIENCE * 3)
            self.assertEqual(game.finish(), 0, game.output())
        finally:
            game.close()


if __name__ == "__main__":
    unittest.main()
