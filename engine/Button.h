#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/Component.h"

namespace crayvelle {

// The one fixed argument a button may pass to its handler.
using HandlerArgument = std::variant<std::monostate, int, bool>;

struct ButtonBinding {
    std::string handler;
    HandlerArgument argument;
};

// A tappable UI element. Taps on a button that is not interactable are ignored.
class Button : public Component {
public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;
};

}  // namespace crayvelle
