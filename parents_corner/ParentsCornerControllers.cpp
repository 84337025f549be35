#include "parents_corner/ParentsCornerControllers.h"

#include "engine/ConfigReader.h"
#include "engine/ControllerRegistry.h"
#include "engine/UiImage.h"
#include "parents_corner/ParentsCornerManager.h"

namespace crayvelle {

namespace {

std::vector<PictureList> ListsFromConfig(ConfigReader& config) {
    PictureList pages{config.String("coloringKey", "ColoringList"), config.Textures("coloringOutlines")};
    PictureList canvases{config.String("canvasKey", "PaintingList"), {}, config.Int("canvasCount", 0)};
    Vector2 size = config.Vec2("canvasSize", {1024, 576});
    canvases.blankWidth = static_cast<int>(size.x);
    canvases.blankHeight = static_cast<int>(size.y);
    if (canvases.blankCount < 0) config.Fail("canvasCount", "must not be negative");
    if (canvases.blankWidth < 1 || canvases.blankHeight < 1) config.Fail("canvasSize", "must be at least 1 by 1");
    return {pages, canvases};
}

std::unique_ptr<Controller> CornerFromConfig(ConfigReader& config) {
    auto corner = std::make_unique<ParentsCornerManager>();
    corner->gatePanel = config.Object("gatePanel");
    corner->cornerPanel = config.Object("cornerPanel");
    corner->firstNumber = config.ComponentOf<UiImage>("firstNumber");
    corner->secondNumber = config.ComponentOf<UiImage>("secondNumber");
    corner->digits = config.Textures("digits");
    if (corner->digits.size() != 10) config.Fail("digits", "needs the 10 pictures of 0 to 9");
    corner->lists = ListsFromConfig(config);
    corner->exportDone = config.Object("exportDone");
    corner->exportFailed = config.Object("exportFailed");
    return corner;
}

}  // namespace

void RegisterParentsCornerControllers(ControllerRegistry& registry) {
    registry.Add("ParentsCornerManager", CornerFromConfig);
}

}  // namespace crayvelle
