#pragma once
#include <vector>

#include "engine/Controller.h"
#include "parents_corner/PictureExport.h"

namespace crayvelle {

class SceneObject;
class UiImage;

// The parents' corner: first a sum in digits, answered with number buttons (a wrong answer goes
// back to the main screen without a word), then the corner itself: export all the pictures and
// open the folder they went to.
class ParentsCornerManager : public Controller {
public:
    static constexpr const char* kMainScene = "MainScene";

    // Configuration.
    SceneObject* gatePanel = nullptr;
    SceneObject* cornerPanel = nullptr;
    UiImage* firstNumber = nullptr;
    UiImage* secondNumber = nullptr;
    // The pictures of 0 to 9.
    std::vector<TexturePtr> digits;
    std::vector<PictureList> lists;
    SceneObject* exportDone = nullptr;
    SceneObject* exportFailed = nullptr;

    // Asks a new sum each time the screen opens.
    void OnStart() override;
    void RegisterHandlers(HandlerRegistry& registry) override;
    void WriteState(nlohmann::json& state) const override;

    // One digit of the answer; the answer is judged once it has as many digits as the sum's.
    void OnGateNumberButtonClicked(int digit);
    // Writes every picture into one zip at the export place; true when it was written.
    bool ExportAll();
    void OnExportAllButtonClicked();
    void OnOpenFolderButtonClicked();
    void OnLeaveCornerButtonClicked();

private:
    void ShowCorner(bool shown);
    int Answer() const { return first + second; }

    int first = 0;
    int second = 0;
    int typed = 0;
    int typedDigits = 0;
};

}  // namespace crayvelle
