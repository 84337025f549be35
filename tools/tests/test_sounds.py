"""The committed sounds: the action effects are short and quieter than the music beside them."""
import array
import os
import unittest
import wave

SOUNDS = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds")
EFFECTS = ("stroke", "stamp", "fill", "clear", "list_move", "no", "oops")


def read(name):
    with wave.open(os.path.join(SOUNDS, name + ".wav")) as sound:
        assert (sound.getnchannels(), sound.getsampwidth(), sound.getframerate()) == (1, 2, 22050), name
        samples = array.array("h", sound.readframes(sound.getnframes()))
        return sound.getnframes() / sound.getframerate(), max(abs(s) for s in samples)


class SoundsTest(unittest.TestCase):
    def test_each_effect_is_short_audible_and_quieter_than_the_music(self):
        _, music_peak = read("music")
        for name in EFFECTS:
            seconds, peak = read(name)
            with self.subTest(name):
                self.assertLess(seconds, 0.5)
                self.assertLess(peak, music_peak)
                self.assertGreater(peak, music_peak / 8, "still heard")

    def test_every_action_kind_has_its_own_clip(self):
        clips = {name: open(os.path.join(SOUNDS, name + ".wav"), "rb").read() for name in EFFECTS + ("click", "camera")}
        self.assertEqual(len(set(clips.values())), len(clips))


if __name__ == "__main__":
    unittest.main()
