/*
 * Builds the parents' corner from its configuration and registers the function that does so.
 * CornerFromConfig makes a new manager, reads the gate and export parts itself and leaves the
 * remaining objects to ReadCornerObjects. Two lists are checked for length on the way, since the
 * manager counts on one picture per digit and one bar part per volume step.
 */
#include "parents_corner/ParentsCornerControllers.h"

#include "engine/ConfigReader.h"
#include "engine/ControllerRegistry.h"
#include "engine/UiImage.h"
#include "parents_corner/ParentsCornerManager.h"
#include "sound/MusicController.h"

namespace crayvelle {

namespace {

// The manager keeps plain pointers to these objects and does not own them.
void ReadCornerObjects(ConfigReader& config, ParentsCornerManager& corner) {
    corner.picturePanel = config.Object("picturePanel");
    corner.noPictures = config.Object("noPictures");
    corner.chosenPicture = config.ComponentOf<UiImage>("chosenPicture");
    corner.startAfreshButton = config.Object("startAfreshButton");
    corner.deleteButton = config.Object("deleteButton");
    corner.undoButton = config.Object("undoButton");
    corner.videoButton = config.Object("videoButton");
    corner.confirmPanel = config.Object("confirmPanel");
    corner.confirmPicture = config.ComponentOf<UiImage>("confirmPicture");
    corner.confirmAfresh = config.Object("confirmAfresh");
    corner.confirmDelete = config.Object("confirmDelete");
    corner.font = config.Texture("font");
    corner.folderText = config.ComponentOf<UiImage>("folderText");
    corner.openFolderButton = config.Object("openFolderButton");
    corner.messageText = config.ComponentOf<UiImage>("messageText");
    corner.volumeBar = config.Objects("volumeBar");
    // ShowSettings shows the parts whose index is below the volume step: at step 3, parts 0 to 2.
    // A shorter bar would look full too early.
    if (corner.volumeBar.size() != MusicController::kVolumeSteps) config.Fail("volumeBar", "needs one part per volume step (5)");
    corner.stickerSetsOpenMark = config.Object("stickerSetsOpenMark");
}

std::unique_ptr<Controller> CornerFromConfig(ConfigReader& config) {
    auto corner = std::make_unique<ParentsCornerManager>();
    corner->gatePanel = config.Object("gatePanel");
    corner->cornerPanel = config.Object("cornerPanel");
    corner->firstNumber = config.ComponentOf<UiImage>("firstNumber");
    corner->secondNumber = config.ComponentOf<UiImage>("secondNumber");
    corner->digits = config.Textures("digits");
    // OnStart uses a number as the index into this list, so the pictures must also stand in order,
    // 0 first.
    if (corner->digits.size() != 10) config.Fail("digits", "needs the 10 pictures of 0 to 9");
    corner->sources = ReadPictureSources(config);
    corner->exportDone = config.Object("exportDone");
    corner->exportFailed = config.Object("exportFailed");
    ReadCornerObjects(config, *corner);
    return corner;
}

}  // namespace

// Hands over the function, not a corner; each call makes a manager with its own sum, choice and
// undo list.
void RegisterParentsCornerControllers(ControllerRegistry& registry) {
    registry.Add("ParentsCornerManager", CornerFromConfig);
}

}  // namespace crayvelle
