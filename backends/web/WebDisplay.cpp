/*
 * Shows finished frames on the page's canvas and feeds its pointer events to the tracker. The
 * listeners that CanvasBind installs call the exported WebDisplayPointer, which passes each event
 * to the display held in `active`; OnPointer brings it into the drawing's range and PollEvents
 * hands over what gathered, once a frame. Present brings `shown` up to date with the frame and
 * sends the changed part to the canvas. CanvasBind has to succeed first, because CanvasFit and
 * CanvasPut read the Module.crayvelleCanvas it stores.
 */
#include "backends/web/WebDisplay.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "support/ScreenPoint.h"

namespace crayvelle {

namespace {

// Null until the constructor has bound the canvas and again after the destructor; events that come
// then are dropped.
WebDisplay* active = nullptr;

// clang-format off
EM_JS(int, CanvasBind, (), {
    const canvas = document.getElementById("canvas");
    if (!canvas) return 0;
    const context = canvas.getContext("2d", {alpha: false});
    Module.crayvelleCanvas = {canvas, context};
    const send = (phase, e) => {
        const box = canvas.getBoundingClientRect();
        const sx = box.width > 0 ? canvas.width / box.width : 1;
        const sy = box.height > 0 ? canvas.height / box.height : 1;
        Module._WebDisplayPointer(phase, e.pointerType === "mouse" ? 1 : 0, e.pointerId,
                                  (e.clientX - box.left) * sx, (e.clientY - box.top) * sy);
    };
    canvas.addEventListener("pointerdown", e => {
        if (e.pointerType === "mouse" && e.button !== 0) return;
        canvas.setPointerCapture(e.pointerId);
        send(0, e);
        e.preventDefault();
    });
    canvas.addEventListener("pointermove", e => send(1, e));
    const up = e => {
        if (e.pointerType === "mouse" && e.button !== 0) return;
        send(2, e);
    };
    canvas.addEventListener("pointerup", up);
    canvas.addEventListener("pointercancel", e => send(2, e));
    canvas.addEventListener("contextmenu", e => e.preventDefault());
    return 1;
});

// Sizes the drawing buffer to the element's size in device pixels; gives width << 16 | height.
EM_JS(int, CanvasFit, (), {
    const {canvas} = Module.crayvelleCanvas;
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(box.width * ratio));
    const h = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    return (w << 16) | h;
});

// A frame whose size no longer matches the canvas is not drawn. The pixels are viewed in place on
// the heap, through a view made anew each call because memory growth replaces the buffer. The
// image sits at 0, 0 and x, y, dw, dh limit what is copied.
EM_JS(void, CanvasPut, (const std::uint8_t* pixels, int w, int h, int x, int y, int dw, int dh), {
    const {canvas, context} = Module.crayvelleCanvas;
    if (canvas.width !== w || canvas.height !== h) return;
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
    context.putImageData(image, 0, 0, x, y, dw, dh);
});
// clang-format on

}  // namespace

WebDisplay::WebDisplay() {
    if (active) throw std::logic_error("a page has one display");
    if (!CanvasBind()) throw std::runtime_error("cannot open a display: the page has no element with id \"canvas\"");
    active = this;
    // Fits the canvas at once, so Width, Height and the clamping in OnPointer have a real size
    // before the first frame.
    PollEvents();
}

// The page's listeners outlive the display, so this is what stops them reaching a destroyed
// object.
WebDisplay::~WebDisplay() { active = nullptr; }

WindowEvents WebDisplay::PollEvents() {
    const int size = CanvasFit();
    // 1280 x 720 arrives as 83886800: shifted right by 16 it gives 1280, and its low 16 bits give
    // 720.
    width = size >> 16;
    height = size & 0xffff;
    WindowEvents events;
    events.pointer = pointer.NextFrame();
    return events;
}

void WebDisplay::OnPointer(PointerPhase phase, bool mouse, std::int64_t id, double x, double y) {
    // Snapped to the pixel under the pointer, as the desktop's mouse is.
    const int px = std::clamp(static_cast<int>(std::floor(x)), 0, std::max(width - 1, 0));
    // A captured pointer still reports while outside the canvas, hence the clamp; the inner max
    // keeps its upper bound from falling below 0.
    const int py = std::clamp(static_cast<int>(std::floor(y)), 0, std::max(height - 1, 0));
    const Vector2 at = FromTopLeftPixel(px, py, height);
    switch (phase) {
        case PointerPhase::Down:
            // A pen counts as a finger here, since only the type "mouse" sets the flag.
            mouse ? pointer.MouseDown(at) : pointer.FingerDown(id, at);
            break;
        case PointerPhase::Move:
            mouse ? pointer.MouseMove(at) : pointer.FingerMove(id, at);
            break;
        case PointerPhase::Up:
            mouse ? pointer.MouseUp(at) : pointer.FingerUp(id, at);
            break;
    }
}

std::vector<PixelRect> WebDisplay::ChangedSinceShown(const Texture& frame) const {
    const auto& changed = frame.LastChanged();
    // The boxes cover one revision only. With 7 shown, frame 8 can use them; frame 9, or 7 again,
    // is copied whole, as is the first frame after a size change.
    if (changed && shownRevision && *shownRevision + 1 == frame.Revision()) return *changed;
    return {PixelRect::Whole(frame.Width(), frame.Height())};
}

void WebDisplay::Present(const Texture& frame) {
    const int w = frame.Width();
    const int h = frame.Height();
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    if (w != shownWidth || h != shownHeight) {
        shown.assign(rowBytes * h, 0);
        shownWidth = w;
        shownHeight = h;
        shownRevision.reset();
    }
    // Only the boxes the frame names go over, flipped to the canvas's rows, top to bottom.
    PixelRect all;
    const std::uint8_t* source = frame.Bytes().data();
    for (const PixelRect& box : ChangedSinceShown(frame)) {
        // Clipping keeps a box that reaches past the frame from making memcpy run outside either
        // buffer.
        const PixelRect part = box.ClippedTo(w, h);
        for (int y = part.bottom; y < part.top; ++y) {
            const std::size_t from = static_cast<std::size_t>(y) * rowBytes + 4 * static_cast<std::size_t>(part.left);
            // With 720 rows, source row 0, the bottom one, lands in row 719.
            const std::size_t to = static_cast<std::size_t>(h - 1 - y) * rowBytes + 4 * static_cast<std::size_t>(part.left);
            std::memcpy(shown.data() + to, source + from, 4 * static_cast<std::size_t>(part.right - part.left));
        }
        all = all.Including(part);
    }
    shownRevision = frame.Revision();
    // `top` is exclusive and counted from below: in 720 rows, a box from 100 to 150 starts at
    // canvas row 570 and is 50 high.
    if (!all.Empty()) CanvasPut(shown.data(), w, h, all.left, h - all.top, all.right - all.left, all.top - all.bottom);
}

}  // namespace crayvelle

// Only JavaScript calls this, so KEEPALIVE stops the linker dropping it. The phase numbers sent by
// CanvasBind must match PointerPhase.
extern "C" EMSCRIPTEN_KEEPALIVE void WebDisplayPointer(int phase, int mouse, double id, double x, double y) {
    if (crayvelle::active)
        crayvelle::active->OnPointer(static_cast<crayvelle::WebDisplay::PointerPhase>(phase), mouse != 0,
                                     static_cast<std::int64_t>(id), x, y);
}
