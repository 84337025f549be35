/*
 * Drops the program's name from the command line and hands the rest to RunApp, with the standard
 * streams and an error box.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/App.h"
#include "app/lib/ControllerSetup.h"
#include "backends/sdl/SdlMessageBox.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return crayvelle::RunApp(arguments, crayvelle::AppControllers(), std::cout, std::cerr,
                             crayvelle::ShowErrorBox);
}
