#pragma once
#include <string>

namespace crayvelle {

class AnimationEncoder;
class Engine;

// Plays the replay of the picture under key, headless, into file as an animation at the
// canvas's size: the page as the painting screen shows it, a frame every few replay frames, and
// last the stored picture, held a moment. Throws std::runtime_error whose message names the
// picture or the file when it cannot.
void ExportReplay(Engine& engine, AnimationEncoder& encoder, const std::string& key, const std::string& file);

}  // namespace crayvelle
