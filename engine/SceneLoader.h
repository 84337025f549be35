#pragma once
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ConfigReader.h"
#include "engine/ControllerRegistry.h"
#include "engine/SceneAssets.h"
#include "engine/SceneError.h"

namespace crayvelle {

class Button;
class Controller;

struct BindingSite {
    Button* button;
    std::string where;
};

// A screen built from its file, not yet started.
struct LoadedScene {
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<Controller*> controllers;  // depth-first order
    std::vector<BindingSite> bindings;
};

// Builds a screen's objects and components from its JSON file; throws SceneError naming
// the file, the object path and the field for anything it cannot use.
LoadedScene LoadSceneFile(const std::string& file, SceneAssets& assets, const ControllerRegistry& controllers,
                          AudioService* audio);
// The same from a screen file's text already read; file names it in messages.
LoadedScene LoadSceneText(const std::string& file, std::istream& text, SceneAssets& assets,
                          const ControllerRegistry& controllers, AudioService* audio);
// The same from a screen file's document already parsed.
LoadedScene LoadSceneDocument(const std::string& file, const nlohmann::json& document, SceneAssets& assets,
                              const ControllerRegistry& controllers, AudioService* audio);

}  // namespace crayvelle
