"""The music plays from the first frame whenever the setting says so, in the
window, with the sound going to a real output (SDL's disk driver)."""

import unittest

from kidcare_program import Game, WindowTest, sound_levels


class MusicFromTheFirstFrame(WindowTest):
    CASES = [
        # (what, settings file already there, music expected)
        ("fresh install", None, True),
        ("music switched on", '{"bgsound": 0}', True),
        ("music switched off", '{"bgsound": 1}', False),
        # A key of another version's beside the music setting: the setting holds.
        ("off, with a foreign key", '{"bgsound": 1, "girlSelected": 1, "profile": "Mia"}', False),
        ("on, a decimal beside it", '{"bgsound": 0, "levelSelected": 1.5}', True),
    ]

    def test_music_follows_the_setting_from_the_start(self):
        for what, stored, audible in self.CASES:
            with self.subTest(what):
                game = Game("--seconds", "3", display=self.display, settings=stored, sound=True)
                try:
                    game.wait_for(r"^trace: shown MainScene ")
                    self.assertEqual(game.finish(), 0, game.output())
                    if stored is not None:
                        self.assertEqual(open(game.settings_file).read(), stored,
                                         "the settings file must be left as it was")
                    levels = sound_levels(game.sound_file, 0.25)
                    self.assertGreaterEqual(len(levels), 8, "under two seconds of sound captured")
                    # The first quarter second may still be the device filling up.
                    later = levels[1:]
                    if audible:
                        quiet = [round(l, 1) for l in later if l < -40]
                        self.assertEqual(quiet, [], f"music missing in places: {levels}")
                    else:
                        self.assertTrue(all(l < -80 for l in later), f"sound with music off: {levels}")
                finally:
                    game.close()


if __name__ == "__main__":
    unittest.main()
