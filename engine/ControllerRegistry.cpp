/*
 * Looks up a controller type's factory by name, null when not registered.
 */
#include "engine/ControllerRegistry.h"

namespace crayvelle {

const ControllerFactory* ControllerRegistry::Find(const std::string& type) const {
    auto it = factories.find(type);
    return it == factories.end() ? nullptr : &it->second;
}

}  // namespace crayvelle
