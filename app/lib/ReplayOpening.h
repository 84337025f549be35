#pragma once
#include <string>

namespace crayvelle {

class ColoringBookManager;
class Engine;

// Opens the painting screen on the replay of the picture under key, as a play button does (a tap
// goes back to the main screen), with the tools' sounds or without; the screen's controller, or
// none when the picture has no usable log, whose log line says why.
const ColoringBookManager* OpenReplay(Engine& engine, const std::string& key, bool sounds);

// The painting screen's controller when the screen shown is one.
const ColoringBookManager* PaintingScreen(const Engine& engine);

}  // namespace crayvelle
