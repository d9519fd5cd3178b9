"""The program finds its content beside itself, from any working folder: in its
build tree, and in an installed tree wherever that tree was unpacked; with no
content anywhere it says where it looked. No window is needed."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

from kidcare_program import CONTENT, PATIENCE, PROGRAM


def run(program, *args, cwd):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    return subprocess.run([program, *args], env=env, cwd=cwd, capture_output=True, text=True,
                          timeout=PATIENCE)


class StartsAnywhere(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="kidcare-anywhere-")
        self.cwd = os.path.join(self.scratch, "elsewhere")
        os.makedirs(self.cwd)
        self.data = os.path.join(self.scratch, "data")

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def program_in(self, folder):
        """A copy of the program in `folder` (a copy: a link would lead the
        program back to its build tree)."""
        os.makedirs(folder, exist_ok=True)
        copy = os.path.join(folder, "kidcare")
        shutil.copy2(PROGRAM, copy)
        return copy

    def assert_plays(self, program):
        out = run(program, "--headless", "--seconds", "0.5", "--data-dir", self.data, cwd=self.cwd)
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        self.assertRegex(out.stdout, r'headless: ran \d+ frames .* in scene "MainScene"')

    def test_the_build_tree_program_from_another_folder(self):
        self.assert_plays(PROGRAM)

    def test_an_installed_tree_unpacked_anywhere(self):
        root = os.path.join(self.scratch, "root", "usr")
        program = self.program_in(os.path.join(root, "games"))
        os.makedirs(os.path.join(root, "share", "kidcare"))
        os.symlink(CONTENT, os.path.join(root, "share", "kidcare", "content"))
        docs = os.path.join(root, "share", "doc", "kidcare")
        os.makedirs(docs)
        open(os.path.join(docs, "NOTICE.txt"), "w").close()
        self.assert_plays(program)
        out = run(program, "--licenses", cwd=self.cwd)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertIn("Comfortaa", out.stdout)
        self.assertIn(f"The full licence texts are in {docs}/.", out.stdout)
        self.assertNotIn("PRIVACY.md", out.stdout)
        open(os.path.join(docs, "PRIVACY.md"), "w").close()
        out = run(program, "--licenses", cwd=self.cwd)
        self.assertIn(f"What the game keeps and sends: {docs}/PRIVACY.md\n", out.stdout)

    def test_no_content_anywhere_names_every_place_looked_at(self):
        # A content folder in the working folder is not one of them.
        os.symlink(CONTENT, os.path.join(self.cwd, "content"))
        lonely = os.path.join(self.scratch, "lonely")
        program = self.program_in(os.path.join(lonely, "bin"))
        out = run(program, "--headless", "--seconds", "0.5", "--data-dir", self.data, cwd=self.cwd)
        self.assertEqual(out.returncode, 1, out.stdout)
        self.assertIn("no content folder found", out.stderr)
        for place in [os.path.join(lonely, "bin", "content"),
                      os.path.join(lonely, "share", "kidcare", "content")]:
            self.assertIn("\n  " + place + "\n", out.stderr)
        self.assertIn("give one with --content DIR", out.stderr)
        # --content still opens any content folder.
        out = run(program, "--content", CONTENT, "--headless", "--seconds", "0.5",
                  "--data-dir", self.data, cwd=self.cwd)
        self.assertEqual(out.returncode, 0, out.stderr)

    def test_a_given_folder_that_holds_no_content_is_refused(self):
        missing = os.path.join(self.scratch, "missing")
        out = run(PROGRAM, "--content", missing, "--headless", cwd=self.cwd)
        self.assertEqual(out.returncode, 1, out.stdout)
        self.assertIn(f"kidcare: --content {missing}: no such folder", out.stderr)

    def test_version(self):
        out = run(PROGRAM, "--version", cwd=self.cwd)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertRegex(out.stdout, r"^kidcare \d+\.\d+\.\d+\n$")


if __name__ == "__main__":
    unittest.main()
