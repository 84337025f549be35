// The chosen picture's replay made into a video while the corner goes on drawing, then written
// where the exports go.
#include <algorithm>
#include <stdexcept>

#include "canvas/ReplayableLog.h"
#include "engine/ControllerHost.h"
#include "engine/SceneObject.h"
#include "parents_corner/ParentsCornerManager.h"
#include "platform/ExportService.h"
#include "platform/Log.h"
#include "platform/WorkClock.h"

namespace crayvelle {

namespace {

// A quarter of each frame's time, and never more than this, so the corner stays smooth.
constexpr double kFrameShare = 0.25;
// The limit takes over for frames longer than 0.032 s, where a quarter passes 0.008 s.
constexpr double kMostWorkSeconds = 0.008;
constexpr double kUsualFrameSeconds = 1.0 / 60;
constexpr const char* kNotMade = "The video could not be made (the log says why).";

}  // namespace

// Looks for a replay once per listed picture and remembers the answer until ListPictures runs
// again, so stepping through the pictures does not repeat the search. Without the video service
// the answer is no. The index must be within the list.
bool ParentsCornerManager::OffersVideo(int picture) {
    std::optional<bool>& known = replayable[static_cast<std::size_t>(picture)];
    if (!known) {
        const Services& services = host->GetServices();
        const GalleryPicture& listed = pictures[static_cast<std::size_t>(picture)];
        known = services.replayVideos && listed.kind == GalleryPicture::Kind::InProgress &&
                ReplayableLog(*services.preferences, services.log, listed.key);
    }
    return *known;
}

void ParentsCornerManager::OnVideoButtonClicked() {
    if (video || pictures.empty() || !OffersVideo(chosen)) return;
    // A copy of the key, because the parent may step to another picture while the video is being
    // made; the file name and the log use this key, not chosen.
    videoKey = pictures[static_cast<std::size_t>(chosen)].key;
    try {
        video = host->GetServices().replayVideos->Start(videoKey);
    } catch (const std::runtime_error& e) {
        return StopVideo(kNotMade, e.what());
    }
    // Start can fail in two ways, by throwing or by returning nothing, and both end in the same
    // words on the corner's line.
    if (!video) return StopVideo(kNotMade, "the picture has no replay");
    ShowProblem("");
    lastFrameTime = host->Clock().Time();
    // No real percentage is -1, so the first ShowVideoProgress writes its line even at 0%.
    videoPercent = -1;
    ShowVideoProgress();
}

void ParentsCornerManager::AfterFrame() {
    if (video) MakeVideo();
}

void ParentsCornerManager::MakeVideo() {
    try {
        MakeVideoSteps();
        // Inside the try, so a runtime_error from finishing the file also ends in StopVideo. The
        // return matters: WriteVideo drops the video, and ShowVideoProgress would then read
        // through a null pointer.
        if (video->Done()) return WriteVideo();
    } catch (const std::runtime_error& e) {
        return StopVideo(kNotMade, e.what());
    }
    ShowVideoProgress();
}

// At least one step a frame, so it always comes to an end.
void ParentsCornerManager::MakeVideoSteps() {
    WorkClock* clock = host->GetServices().workClock;
    // With no clock to measure by, each frame makes a single step.
    if (!clock) return video->Step();
    const double until = clock->Seconds() + VideoWorkSeconds();
    // The time is looked at only between steps, so one long step can run past the limit.
    do video->Step();
    while (!video->Done() && clock->Seconds() < until);
}

// The share of this frame's time, as the engine's clock measures frames.
double ParentsCornerManager::VideoWorkSeconds() {
    const double now = host->Clock().Time();
    // A frame of 0.02 s gives 0.005 s of work, one of 0.05 s would give 0.0125 and is cut to
    // 0.008. If the clock has not moved since the last call, a usual frame is assumed, as a share
    // of zero would leave no time.
    const double frame = now > lastFrameTime ? now - lastFrameTime : kUsualFrameSeconds;
    lastFrameTime = now;
    return std::min(kMostWorkSeconds, frame * kFrameShare);
}

void ParentsCornerManager::WriteVideo() {
    const std::vector<std::uint8_t> file = video->Finish();
    const std::string name = videoKey + "." + video->FileExtension();
    ExportService* exports = host->GetServices().exports;
    if (!exports) return StopVideo("Saving videos is not available here.", "no place to export to");
    if (!exports->Export(name, file))
        return StopVideo("The video could not be saved in " + exports->Place() + ".", "the export place refused " + name);
    // Empty texts on success: the video is dropped, nothing is logged and the progress line is
    // hidden.
    StopVideo("", "");
    ShowFolderLine(exports->LastWritten());
    if (exports->OpensPlace()) exports->OpenPlace();
}

void ParentsCornerManager::StopVideo(const std::string& problem, const std::string& why) {
    video.reset();
    Log* log = host->GetServices().log;
    if (log && !why.empty()) log->Write("Video of picture " + videoKey + ": " + why);
    ShowProblem(problem);
}

void ParentsCornerManager::ShowVideoProgress() {
    const int percent = static_cast<int>(video->Progress() * 100);
    // Each message draws a new texture, so the line is rewritten only when the whole percentage
    // changes.
    if (percent == videoPercent) return;
    videoPercent = percent;
    // Written directly, not through ShowProblem, so the progress is never kept as a problem in the
    // state.
    WriteMessage("Making the video: " + std::to_string(percent) + "%");
}

}  // namespace crayvelle
