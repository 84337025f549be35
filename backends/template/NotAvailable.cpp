/*
 * Logs a name only when the set takes it as new.
 */
#include "backends/template/NotAvailable.h"

#include "platform/Log.h"

namespace crayvelle {

void NotAvailable::Say(const std::string& function) {
    if (said.insert(function).second) log.Write(function + ": not available");
}

}  // namespace crayvelle
