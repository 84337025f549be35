/*
 * Maps a controller's type name to the function that builds it from its configuration.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace crayvelle {

class ConfigReader;
class Controller;

// Builds a controller from its configuration.
using ControllerFactory = std::function<std::unique_ptr<Controller>(ConfigReader&)>;

class ControllerRegistry {
public:
    // A type added twice keeps the later factory.
    void Add(const std::string& type, ControllerFactory factory) { factories[type] = std::move(factory); }
    const ControllerFactory* Find(const std::string& type) const;

private:
    std::map<std::string, ControllerFactory> factories;
};

}  // namespace crayvelle
