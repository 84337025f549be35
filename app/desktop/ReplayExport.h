#pragma once
#include <string>

namespace crayvelle {

class ReplayVideos;

// Makes the replay of the picture under key into a video, all at once, and writes it to file.
// Throws std::runtime_error whose message names the picture or the file when it cannot.
void ExportReplay(ReplayVideos* videos, const std::string& key, const std::string& file);

}  // namespace crayvelle
