#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "engine/ControllerRegistry.h"

namespace crayvelle {

// Runs the app once with the arguments after the program name and gives the exit code
// (see ExitCode.h). Usage goes to out; errors and the log to err. Tests run it in-process
// with controller types of their own; the program passes AppControllers().
int RunApp(const std::vector<std::string>& arguments, const ControllerRegistry& controllers, std::ostream& out,
           std::ostream& err);

}  // namespace crayvelle
