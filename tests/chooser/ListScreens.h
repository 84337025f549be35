#pragma once
// Small screens with one picture list, written for a test.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Vectors.h"

namespace crayvelle::test {

struct ListDescription {
    int items = 5;
    bool horizontal = true;
    Vector2 gridCell{512, 288};
    Vector2 gridSpacing{0, 0};
    std::string prefix = "TestList";
    bool useButtons = true;
    // Items hold a child object showing this picture, as colouring pages do; none when empty.
    std::string outline;
    // Picture every item shows before its thumbnail is loaded; none when empty.
    std::string itemSprite;
    // Further fields of the list's configuration; a null removes a field.
    nlohmann::json config = nlohmann::json::object();
    // Parts a test may break.
    std::string content = "UI/Viewport/List";
    bool grid = true;
    bool itemImages = true;
};

// The viewport's scroll flags start opposite to the list's axis, so the set-up must set them.
inline std::string ListScreen(const ListDescription& spec) {
    using nlohmann::json;
    json items = json::array();
    for (int i = 0; i < spec.items; ++i) {
        json item{{"name", "Item" + std::to_string(i)},
                  {"button", {{"onClick", {{{"handler", spec.prefix + ".LoadGame"}, {"arg", i}}}}}}};
        if (spec.itemImages) item["image"] = json::object();
        if (!spec.itemSprite.empty()) item["image"]["sprite"] = spec.itemSprite;
        if (!spec.outline.empty())
            item["children"] = {{{"name", "Outline"},
                                 {"rect", json::object()},
                                 {"image", {{"sprite", spec.outline}, {"raycastTarget", false}}}}};
        items.push_back(item);
    }
    json controller{{"type", "ScrollListManager"},       {"saveIndexString", spec.prefix},
                    {"horizontalList", spec.horizontal}, {"useButtons", spec.useButtons},
                    {"backwardButton", "UI/Backward"},   {"forwardButton", "UI/Forward"}};
    controller.update(spec.config);
    for (auto it = spec.config.begin(); it != spec.config.end(); ++it)
        if (it.value().is_null()) controller.erase(it.key());
    auto arrow = [&](const std::string& name, float x) {
        return json{{"name", name},
                    {"rect", {{"size", {96, 96}}}},
                    {"position", {x, -280}},
                    {"image", json::object()},
                    {"button", {{"onClick", {{{"handler", spec.prefix + "." + name + "ButtonPressed"}}}}}}};
    };
    json list{{"name", "List"}, {"rect", {{"size", {10, 10}}}}, {"controllers", {controller}}, {"children", items}};
    if (spec.grid)
        list["grid"] = {{"cellSize", {spec.gridCell.x, spec.gridCell.y}},
                        {"spacing", {spec.gridSpacing.x, spec.gridSpacing.y}}};
    json viewport{
        {"name", "Viewport"},
        {"rect", {{"size", {100, 100}}}},
        {"scrollView", {{"content", spec.content}, {"horizontal", !spec.horizontal}, {"vertical", spec.horizontal}}},
        {"children", {list}}};
    json ui{{"name", "UI"},
            {"rect", json::object()},
            {"children", {viewport, arrow("Backward", -560), arrow("Forward", 560)}}};
    return json{{"objects", {ui}}}.dump();
}

}  // namespace crayvelle::test
