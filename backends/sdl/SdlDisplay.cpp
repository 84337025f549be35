#include "backends/sdl/SdlDisplay.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "backends/sdl/SdlVideo.h"
#include "backends/sdl/WindowFit.h"
#include "backends/sdl/X11ErrorWatch.h"
#include "support/PointerTracker.h"
#include "support/ScreenPoint.h"

namespace crayvelle {

namespace {

[[noreturn]] void FailWithSdl(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// Shown only once placed, so a window manager never sees it at a size that does not fit.
Uint32 WindowFlags(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return flags;
}

std::optional<ScreenArea> UsableArea() {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w < 1 || r.h < 1) return std::nullopt;
    return ScreenArea{r.x, r.y, r.w, r.h};
}

// Full screen covers the first display from the start. Without a window manager nobody resizes
// the window to the display, so a window opened at the asked size would stay that size while SDL
// draws for the whole display: a cropped, shifted frame. A window that fits the display takes
// the largest size of its shape there; its borders are known only once it is shown.
ScreenArea PlaceWindow(const WindowOptions& options, WindowBorders borders) {
    SDL_DisplayMode desktop;
    if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        return {SDL_WINDOWPOS_UNDEFINED_DISPLAY(0), SDL_WINDOWPOS_UNDEFINED_DISPLAY(0), desktop.w, desktop.h};
    const std::optional<ScreenArea> usable = UsableArea();
    if (options.fitDisplay && usable) return FitWindow(*usable, borders, options.width, options.height);
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
}

WindowBorders BordersOf(SDL_Window* window) {
    WindowBorders b;
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
    return b;
}

bool None(WindowBorders b) { return b.top == 0 && b.left == 0 && b.bottom == 0 && b.right == 0; }

// A window manager tells the borders a moment after the window is shown; without one there are
// none, which a quarter of a second of waiting finds.
WindowBorders AwaitBorders(SDL_Window* window) {
    WindowBorders borders = BordersOf(window);
    for (int tries = 0; tries < 25 && None(borders); ++tries) {
        SDL_Delay(10);
        SDL_PumpEvents();
        borders = BordersOf(window);
    }
    return borders;
}

}  // namespace

struct SdlDisplay::Impl {
    explicit Impl(Log& log) : log(log) {}

    Log& log;
    std::optional<SdlVideo> video;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    // The revision of the frame the texture shows, so a frame's named boxes are used only
    // when they are all it changed since.
    std::optional<std::uint64_t> shownRevision;
    PointerTracker pointer;

    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    void Handle(const SDL_Event& event, WindowEvents& events);
    void FitWithBorders(const WindowOptions& options);
    void EnsureTexture(int width, int height);
    void Update(const Texture& frame, const PixelRect& box);
    std::vector<PixelRect> ChangedSinceShown(const Texture& frame) const;
};

SdlDisplay::SdlDisplay(const WindowOptions& options, Log& log) : impl(std::make_unique<Impl>(log)) {
    // Touch and mouse each arrive once: no mouse events made up from touches and no touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    X11ErrorWatch::Install();
    impl->video.emplace();
    const ScreenArea place = PlaceWindow(options, {});
    impl->window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height,
                                    WindowFlags(options));
    if (!impl->window) FailWithSdl("cannot open a window");
    X11ErrorWatch::WatchConnectionOf(impl->window);
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) FailWithSdl("cannot draw into the window");
    // After the renderer, which may make the window anew.
    SDL_ShowWindow(impl->window);
    if (!options.fullscreen && options.fitDisplay) impl->FitWithBorders(options);
}

SdlDisplay::~SdlDisplay() = default;

// The title bar and edges count too: with them the window still fits, wholly on the display.
void SdlDisplay::Impl::FitWithBorders(const WindowOptions& options) {
    const WindowBorders borders = AwaitBorders(window);
    const ScreenArea place = PlaceWindow(options, borders);
    SDL_SetWindowSize(window, place.width, place.height);
    SDL_SetWindowPosition(window, place.x, place.y);
}

// A second start of the app asked for this window: it comes to the front, out of the dock if need be.
void SdlDisplay::Raise() {
    if (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(impl->window);
    SDL_RaiseWindow(impl->window);
}

// The size the renderer really draws into, which is what the window shows.
int SdlDisplay::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    return w;
}

int SdlDisplay::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    return h;
}

void SdlDisplay::Impl::Handle(const SDL_Event& event, WindowEvents& events) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    switch (event.type) {
        // SDL_QUIT comes when the last window is asked to close; a system ending the app sends SDL_APP_TERMINATING.
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            events.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) events.quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                pointer.MouseDown(FromTopLeftPixel(event.button.x, event.button.y, h));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                pointer.MouseUp(FromTopLeftPixel(event.button.x, event.button.y, h));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                pointer.MouseMove(FromTopLeftPixel(event.motion.x, event.motion.y, h));
            break;
        case SDL_FINGERDOWN:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
                pointer.FingerDown(event.tfinger.fingerId, FromTouchFraction(event.tfinger.x, event.tfinger.y, w, h));
            break;
        case SDL_FINGERMOTION:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
                pointer.FingerMove(event.tfinger.fingerId, FromTouchFraction(event.tfinger.x, event.tfinger.y, w, h));
            break;
        case SDL_FINGERUP:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
                pointer.FingerUp(event.tfinger.fingerId, FromTouchFraction(event.tfinger.x, event.tfinger.y, w, h));
            break;
        default:
            break;
    }
}

WindowEvents SdlDisplay::PollEvents() {
    WindowEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) impl->Handle(event, events);
    // The window is gone or the display refused a request for it: the run ends as a close does.
    if (const std::optional<std::string> error = X11ErrorWatch::FirstError()) {
        impl->log.Write("The window was lost (" + *error + "); closing as the window's close would");
        events.quit = true;
    }
    events.pointer = impl->pointer.NextFrame();
    return events;
}

void SdlDisplay::Impl::EnsureTexture(int width, int height) {
    if (texture && width == textureWidth && height == textureHeight) return;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) FailWithSdl("cannot create the window's picture");
    textureWidth = width;
    textureHeight = height;
    shownRevision.reset();
}

std::vector<PixelRect> SdlDisplay::Impl::ChangedSinceShown(const Texture& frame) const {
    const auto& changed = frame.LastChanged();
    if (changed && shownRevision && *shownRevision + 1 == frame.Revision()) return *changed;
    return {PixelRect::Whole(frame.Width(), frame.Height())};
}

// Only the box goes to the window's texture; the frame's rows run bottom to top, SDL's top to bottom.
void SdlDisplay::Impl::Update(const Texture& frame, const PixelRect& box) {
    const PixelRect part = box.ClippedTo(frame.Width(), frame.Height());
    if (part.Empty()) return;
    const SDL_Rect rect{part.left, frame.Height() - part.top, part.right - part.left, part.top - part.bottom};
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &rect, &target, &pitch) != 0) FailWithSdl("cannot update the window");
    const std::size_t rowBytes = static_cast<std::size_t>(frame.Width()) * 4;
    const std::uint8_t* source = frame.Bytes().data() + 4 * static_cast<std::size_t>(part.left);
    auto* destination = static_cast<std::uint8_t*>(target);
    for (int row = 0; row < rect.h; ++row)
        std::memcpy(destination + static_cast<std::size_t>(row) * pitch,
                    source + static_cast<std::size_t>(part.top - 1 - row) * rowBytes, 4 * static_cast<std::size_t>(rect.w));
    SDL_UnlockTexture(texture);
}

void SdlDisplay::Present(const Texture& frame) {
    impl->EnsureTexture(frame.Width(), frame.Height());
    for (const PixelRect& box : impl->ChangedSinceShown(frame)) impl->Update(frame, box);
    impl->shownRevision = frame.Revision();
    SDL_RenderClear(impl->renderer);
    SDL_RenderCopy(impl->renderer, impl->texture, nullptr, nullptr);
    SDL_RenderPresent(impl->renderer);
}

}  // namespace crayvelle
