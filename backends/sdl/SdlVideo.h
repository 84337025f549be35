#pragma once

namespace crayvelle {

// Before SDL starts a subsystem: signals stay with the app's own handling (SIGINT, SIGTERM and
// SIGHUP noted and delivered as a close), which SDL is not to replace.
void KeepSignalsToTheApp();

// SDL's video for as long as the object lives, on a real display only. SDL would otherwise fall
// back to drawing off screen, where a window runs on unseen for ever and a message box shows
// nowhere; its stand-in drivers are taken only when SDL_VIDEODRIVER asks for them.
class SdlVideo {
public:
    // Throws std::runtime_error with one clear line when there is no display to use.
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace crayvelle
