#pragma once
#include <string>

namespace crayvelle {

// Shows an error box with one OK button and waits until it is closed. Without a display it
// shows nothing and says nothing: the caller has already written the problem to standard error.
void ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace crayvelle
