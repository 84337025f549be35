"""The pictures in assets/ are what the generator draws now: run tools/make_art.py after changing it."""
import filecmp
import os
import tempfile
import unittest

from crayvelle_art import png
from crayvelle_art.build import build


class CurrentTest(unittest.TestCase):
    def test_a_fresh_run_writes_the_committed_bytes(self):
        with tempfile.TemporaryDirectory() as fresh:
            build(fresh)
            made = sorted(os.path.relpath(os.path.join(folder, name), fresh)
                          for folder, _, names in os.walk(fresh) for name in names)
            self.assertTrue(made)
            _, mismatch, errors = filecmp.cmpfiles(fresh, png.root, made, shallow=False)
            self.assertEqual(mismatch + errors, [], "stale: run python3 tools/make_art.py")


if __name__ == "__main__":
    unittest.main()
