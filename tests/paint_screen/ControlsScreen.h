#pragma once
// The painting screen with its controls started, for tests of the tool bar and the pickers.
#include <gtest/gtest.h>

#include <string>

#include "paint_screen/ColoringBookManager.h"
#include "paint_screen/PaintScreenControllers.h"
#include "sound/SoundControllers.h"
#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "tests/support/HeadlessScreen.h"

namespace crayvelle::test {

// The painting screen's controllers and the sound controller that every screen holds.
inline ControllerRegistry PaintScreenRegistry() {
    ControllerRegistry registry;
    RegisterPaintScreenControllers(registry);
    RegisterSoundControllers(registry);
    return registry;
}

// The tool bar's marks: a size button in black, the bucket in white when on and gray when off.
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kGray{0.5f, 0.5f, 0.5f, 1};

inline UiImage& ImageOfButton(const Button* button) { return *button->owner->Find<UiImage>(); }

// Opens a blank canvas on the screen and runs its first frame, which starts the controls.
inline void OpenBlankCanvas(HeadlessScreen& screen, const std::string& scene = "PaintScene") {
    ColoringBookCanvas::maskTexIndex = -1;
    ColoringBookCanvas::ID = "0";
    screen.Open(scene);
    screen.Idle();
}

class ControlsScreen : public ::testing::Test {
protected:
    // Opens the screen and runs its first frame, which starts the controls.
    void OpenScreen() { OpenBlankCanvas(screen, sceneName); }
    void SetUp() override { OpenScreen(); }

    ColoringBookManager& Manager() { return screen.Controller<ColoringBookManager>(); }
    void Call(const std::string& handler, const HandlerArgument& argument = {}) {
        screen.engine->CallHandler(handler, argument);
    }
    // Taps the middle of a live object, as a finger would.
    void TapObject(const std::string& name) {
        SceneObject* object = screen.engine->FindLiveObject(name);
        ASSERT_NE(object, nullptr) << name << " is not on screen";
        Rect r = *screen.engine->ScreenRectOf(*object);
        screen.Tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    bool BucketShown() { return Manager().paintBucketButton->owner->Shown(); }
    // Size buttons marked black, plus the bucket when marked white.
    int HighlightedControls() {
        int marked = 0;
        for (Button* size : Manager().buttonBrushesSize) marked += ImageOfButton(size).color == kBlack;
        marked += ImageOfButton(Manager().paintBucketButton).color == kWhite;
        return marked;
    }

    std::string sceneName = "PaintScene";
    HeadlessScreen screen{PaintScreenRegistry()};
};

}  // namespace crayvelle::test
