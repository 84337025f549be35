#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "platform/Rect.h"

namespace crayvelle {

class ControllerHost;
class PreferencesStore;

// Captures a rectangle of the finished frame as a numbered JPEG file; on Android also copies
// it into the gallery and offers it to the share sheet.
class ScreenshotManager {
public:
    ScreenshotManager() = delete;

    static constexpr const char* kScreenShotNumberKey = "screenShotNumber";
    static constexpr const char* kShareText =
        "I drew this painting! ^_^\nDo you like drawing too? Then install Crayvelle!";

    // The capture routine; the caller starts it, and its first step runs at once. The file takes
    // the next number whose file does not exist yet. finished, when given, hears whether the
    // file was written; a capture that writes none gives its number back.
    static Routine SaveForPaint(ControllerHost& host, Rect rect, std::string fileName, std::string albumName,
                                bool callback, std::function<void(bool written)> finished = {});

    // The last picture number; writing it does not flush the store (every end of the app does).
    static int ScreenShotNumber(const PreferencesStore& preferences);
    static void SetScreenShotNumber(PreferencesStore& preferences, int value);

    // Raised at the end of a capture started with callback true.
    static std::vector<std::function<void()>> ScreenshotFinishedSaving;
};

}  // namespace crayvelle
