#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Display.h"
#include "support/PointerTracker.h"

namespace crayvelle {

// The page's canvas element as the app's window. It draws at the element's size times the
// device pixel ratio, so nothing is letterboxed or blurred, and follows resizes and rotations.
// Mouse, pen and touch arrive as pointer events and go through the desktop's PointerTracker,
// so the same one-finger rule holds. Only the boxes a frame names as redrawn are copied to the
// canvas.
class WebDisplay : public Display {
public:
    // Binds to the page's element with id "canvas"; one display per page.
    WebDisplay();
    ~WebDisplay() override;
    WebDisplay(const WebDisplay&) = delete;
    WebDisplay& operator=(const WebDisplay&) = delete;

    WindowEvents PollEvents() override;
    int Width() const override { return width; }
    int Height() const override { return height; }
    void Present(const Texture& frame) override;

    // Called from the page's pointer listeners; x and y in drawing pixels from the top-left.
    enum class PointerPhase { Down = 0, Move = 1, Up = 2 };
    void OnPointer(PointerPhase phase, bool mouse, std::int64_t id, double x, double y);

private:
    std::vector<PixelRect> ChangedSinceShown(const Texture& frame) const;

    PointerTracker pointer;
    int width = 0;
    int height = 0;
    // What the canvas shows, rows top to bottom, as RGBA.
    std::vector<std::uint8_t> shown;
    int shownWidth = 0;
    int shownHeight = 0;
    // The revision of the frame shown, so a frame's named boxes are used only when they are
    // all it changed since.
    std::optional<std::uint64_t> shownRevision;
};

}  // namespace crayvelle
