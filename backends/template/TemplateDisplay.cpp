/*
 * Answers each display call with a fixed result after a once-only log line; the const size getters
 * can log because notAvailable is mutable.
 */
#include "backends/template/TemplateDisplay.h"

namespace crayvelle {

WindowEvents TemplateDisplay::PollEvents() {
    notAvailable.Say("Display::PollEvents");
    return {};
}

int TemplateDisplay::Width() const {
    notAvailable.Say("Display::Width");
    return kWidth;
}

int TemplateDisplay::Height() const {
    notAvailable.Say("Display::Height");
    return kHeight;
}

void TemplateDisplay::Present(const Texture&) { notAvailable.Say("Display::Present"); }

}  // namespace crayvelle
