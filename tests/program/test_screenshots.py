"""The demo's screenshots: a folder given for them is made, as the data folder
is, and a run that could not save them does not end as a success."""

import os
import shutil
import subprocess
import tempfile
import unittest

from kidcare_program import PATIENCE, PROGRAM


def autoplay(shots, data):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    return subprocess.run([PROGRAM, "--autoplay", "--screenshots", shots, "--data-dir", data],
                          env=env, capture_output=True, text=True, timeout=PATIENCE)


class Screenshots(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="kidcare-shots-")
        self.data = os.path.join(self.scratch, "data")

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def test_a_new_folder_is_made_and_holds_every_milestone(self):
        shots = os.path.join(self.scratch, "not", "there", "yet")
        r = autoplay(shots, self.data)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("all 16 milestones reached", r.stdout)
        pngs = [f for f in os.listdir(shots) if f.endswith(".png")]
        self.assertEqual(len(pngs), 16, sorted(pngs))

    def test_a_folder_that_cannot_be_made_stops_the_run_with_its_name(self):
        blocker = os.path.join(self.scratch, "a-file")
        with open(blocker, "w") as f:
            f.write("not a folder\n")
        shots = os.path.join(blocker, "shots")
        r = autoplay(shots, self.data)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn(f"--screenshots {shots}: cannot make the folder", r.stderr)
        self.assertNotIn("milestones reached", r.stdout)


if __name__ == "__main__":
    unittest.main()
