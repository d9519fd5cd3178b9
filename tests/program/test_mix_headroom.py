"""The busiest moment of the mix never reaches full scale: two spoken
phrases at once (two celebrations close together may pick the same one),
the fanfare, a click, a sparkle and the music, all starting together."""

import array
import json
import os
import shutil
import tempfile
import unittest

from kidcare_program import CONTENT, Game, WindowTest


def busiest_scene():
    players = [("phrase_wow.ogg", 1.0), ("phrase_wow.ogg", 1.0), ("phrase_yay.ogg", 1.0),
               ("completion.ogg", 1.0), ("click.ogg", 1.0), ("sparkle.ogg", 1.0)]
    objects = [{"name": "Main Camera", "position": [0, 0, -10],
                "components": [{"type": "Camera", "viewHeight": 10.8}]},
               {"name": "Music", "components": [{"type": "SoundPlayer", "clip": "music_loop.ogg",
                                                 "music": True, "loop": True, "volume": 0.7,
                                                 "playOnEnable": True}]}]
    for i, (clip, volume) in enumerate(players):
        objects.append({"name": f"Voice{i}", "components": [
            {"type": "SoundPlayer", "clip": clip, "volume": volume, "playOnEnable": True}]})
    return {"objects": objects}


class TheMixNeverClips(WindowTest):
    def test_everything_at_once_stays_under_full_scale(self):
        content = tempfile.mkdtemp(prefix="kidcare-busy-")
        try:
            # A copy, not links: the game reads nothing that leads out of its content.
            shutil.copytree(CONTENT, content, dirs_exist_ok=True)
            with open(os.path.join(content, "scenes", "Busiest.json"), "w") as f:
                json.dump(busiest_scene(), f)
            game = Game("--content", content, "--scene", "Busiest", "--seconds", "2.5",
                        display=self.display, sound=True)
            try:
                game.wait_for(r"^trace: shown Busiest ")
                self.assertEqual(game.finish(), 0, game.output())
                with open(game.sound_file, "rb") as f:
                    samples = array.array("h", f.read())
                self.assertGreater(len(samples), 44100 * 2, "under a second of sound captured")
                loudest = max(abs(s) for s in samples)
                # Heard at all (not silenced to pass), and never at the top.
                self.assertGreater(loudest, 32768 // 4)
                self.assertLess(loudest, 32767 * 0.97, f"the mix reaches {loudest} of 32767")
            finally:
                game.close()
        finally:
            shutil.rmtree(content, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
