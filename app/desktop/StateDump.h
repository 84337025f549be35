#pragma once
#include <nlohmann/json.hpp>

namespace crayvelle {

class Engine;
class AudioRecorder;

// The inspectable state of a run: scene, the picture selection, frame, time, volume, log
// lines and the clips played, then whatever each live controller adds. A service the run
// does not have leaves its fields out.
nlohmann::json StateDump(Engine& engine, const AudioRecorder* sounds);

}  // namespace crayvelle
