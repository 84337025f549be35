/*
 * Drives a replay video encoder step by step to its end on the calling thread, then writes the
 * finished bytes to a file.
 */
#include "app/desktop/ReplayExport.h"

#include <stdexcept>

#include "platform/ReplayVideos.h"
#include "support/FileBytes.h"

namespace crayvelle {

void ExportReplay(ReplayVideos* videos, const std::string& key, const std::string& file) {
    if (!videos) throw std::runtime_error("this build has no video encoder, so there is no replay to export");
    std::unique_ptr<ReplayVideo> video = videos->Start(key);
    if (!video) throw std::runtime_error("picture " + key + " has no paint log that replays to it, so there is no replay to export");
    while (!video->Done()) video->Step();
    // The file is written only after encoding has finished.
    WriteFileBytes(file, video->Finish());
}

}  // namespace crayvelle
