#pragma once
#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "platform/Color.h"
#include "engine/UiImage.h"

namespace crayvelle {

// Tints that mark the tool bar's controls.
inline constexpr Color kTintWhite{1, 1, 1, 1};
inline constexpr Color kTintBlack{0, 0, 0, 1};
inline constexpr Color kTintGray{0.5f, 0.5f, 0.5f, 1};
// A control that cannot act is drawn faded in place, so nothing jumps and a child sees it rest.
inline constexpr Color kTintFaded{1, 1, 1, 0.3f};
inline constexpr Color kTintGrayFaded{0.5f, 0.5f, 0.5f, 0.3f};

// The picture a button shows is the image on the button's own object.
inline UiImage& ImageOf(const Button& button) { return *button.owner->Find<UiImage>(); }

}  // namespace crayvelle
