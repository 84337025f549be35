#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ControllerRegistry.h"

namespace crayvelle {

// Shows a start-up problem to a parent who looks at the screen, not at standard error.
using ProblemBox = std::function<void(const std::string& title, const std::string& text)>;

// Runs the app once with the arguments after the program name and gives the exit code
// (see ExitCode.h). Usage goes to out; errors and the log to err. A windowed run also shows
// what stops its start, and a damaged store set aside, in showProblem; a headless run never
// does. Tests run it in-process with controller types of their own; the program passes
// AppControllers() and the SDL error box.
int RunApp(const std::vector<std::string>& arguments, const ControllerRegistry& controllers, std::ostream& out,
           std::ostream& err, const ProblemBox& showProblem = {});

}  // namespace crayvelle
