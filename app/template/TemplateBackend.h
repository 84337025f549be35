#pragma once
#include "app/lib/BackendServices.h"

namespace crayvelle {

// The template's table: every service of backends/template, each logging that it is not
// available. A port replaces them one by one with its own.
BackendTable TemplateBackend();

}  // namespace crayvelle
