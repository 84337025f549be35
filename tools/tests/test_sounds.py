"""The committed sounds: the action effects are short and quieter than the music beside them."""
import array
import glob
import math
import os
import unittest
import wave

SOUNDS = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds")
EFFECTS = ("stroke", "stamp", "fill", "clear", "list_move", "slide", "no", "oops")
# The sounds of each action: a loop per brush while it moves, a stamp per sticker set, the animal
# stickers' calls, the clear's sweep and the camera's flash.
BRUSH_LOOPS = tuple(f"brush_{b}" for b in ("pencil", "marker", "spray", "magic", "pattern", "eraser", "mirror"))
STAMPS = tuple(f"stamp_set{k}" for k in range(8))
CALLS = tuple(f"call_{a}" for a in ("cat", "dog", "bear", "rabbit", "pig", "frog", "mouse", "lion", "panda", "chick",
                                    "fish", "crab", "whale"))
ACTIONS = BRUSH_LOOPS + STAMPS + CALLS + ("clear_sweep", "camera_flash")


def samples(name):
    with wave.open(os.path.join(SOUNDS, name + ".wav")) as sound:
        assert (sound.getnchannels(), sound.getsampwidth(), sound.getframerate()) == (1, 2, 22050), name
        return array.array("h", sound.readframes(sound.getnframes()))


def read(name):
    clip = samples(name)
    return len(clip) / 22050, max(abs(s) for s in clip)


def loudness(name):
    """Peak and RMS of a clip."""
    clip = samples(name)
    return max(abs(s) for s in clip), math.sqrt(sum(s * s for s in clip) / len(clip))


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
        clips = {name: open(os.path.join(SOUNDS, name + ".wav"), "rb").read()
                 for name in EFFECTS + ACTIONS + ("click", "camera")}
        self.assertEqual(len(set(clips.values())), len(clips))

    def test_no_sound_is_louder_than_the_click(self):
        click_peak, click_rms = loudness("click")
        others = sorted({os.path.basename(p)[:-4] for p in glob.glob(os.path.join(SOUNDS, "*.wav"))} - {"click", "music"})
        self.assertTrue(set(ACTIONS) <= set(others))
        for name in others:
            peak, rms = loudness(name)
            with self.subTest(name):
                self.assertLessEqual(peak, click_peak)
                self.assertLessEqual(rms, click_rms)
                self.assertGreater(peak, click_peak / 32, "still heard")

    def test_each_brush_loop_is_soft_and_joins_itself(self):
        click_peak, _ = loudness("click")
        for name in BRUSH_LOOPS:
            clip = samples(name)
            with self.subTest(name):
                self.assertGreaterEqual(len(clip), 22050 // 2, "long enough not to buzz")
                self.assertLessEqual(max(map(abs, clip)), click_peak / 4, "a quarter of the click at most")
                self.assertLessEqual(max(abs(clip[0]), abs(clip[-1])), 64, "its ends meet without a click")


if __name__ == "__main__":
    unittest.main()
