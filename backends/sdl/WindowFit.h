#pragma once

namespace crayvelle {

struct ScreenArea {
    int x, y, width, height;
};

// What the window manager draws around a window: title bar and edges, in pixels.
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The drawing area of the largest window of the shape width : height (turned upright on an
// upright display) that fits the display's usable area with its borders, centred in it. Never
// larger than that area, never reaching past it.
ScreenArea FitWindow(ScreenArea usable, WindowBorders borders, int width, int height);

}  // namespace crayvelle
