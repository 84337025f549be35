#pragma once
#include <memory>
#include <string>

#include "platform/Display.h"
#include "platform/Log.h"

namespace crayvelle {

// An SDL2 window that shows the engine's frames and turns its mouse and touch events into
// the primary pointer. SDL stays behind this class: its header names no SDL type.
class SdlDisplay : public Display {
public:
    // Throws std::runtime_error with SDL's reason when there is no display or no window. The log
    // hears of a window lost to the display's errors, which end the run as a close.
    SdlDisplay(const WindowOptions& options, Log& log);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    WindowEvents PollEvents() override;
    int Width() const override;
    int Height() const override;
    void Present(const Texture& frame) override;
    void Raise() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace crayvelle
