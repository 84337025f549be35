#pragma once
#include <array>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "platform/Controller.h"
#include "platform/Texture.h"

namespace crayvelle {

class Button;
class ConfigReader;
class SceneObject;
class UiImage;

// The painting screen's controller: it holds the canvas and the handlers of the screen's buttons.
class ColoringBookManager : public Controller, public ColoringBookCanvas {
public:
    // Configuration.
    std::vector<UiImage*> buttonColors;
    std::vector<std::int32_t> brushesSize;
    std::vector<Button*> buttonBrushesSize;
    Button* paintBucketButton = nullptr;
    std::array<std::vector<TexturePtr>, 8> stickerSets;   // stickers, stickers1 … stickers7
    std::array<std::vector<UiImage*>, 8> buttonStickerSets;  // buttonStickers, buttonStickers1 … 7
    std::vector<TexturePtr> customPatterns;
    std::vector<UiImage*> buttonPatterns;
    std::vector<SceneObject*> ad;
    std::vector<SceneObject*> pnls;
    Button* musicButtonController = nullptr;
    TexturePtr musicButtonOn;
    TexturePtr musicButtonOff;
    std::vector<Color> themes;
    SceneObject* waterMark = nullptr;

    // Tool state.
    std::int32_t selectedColorNumber = 0;
    std::int32_t selectedSticker = 0;
    std::int32_t selectedPattern = 0;

    static std::unique_ptr<Controller> FromConfig(ConfigReader& config);

    void Awake() override;
    void LateUpdate() override;
    void RegisterHandlers(HandlerRegistry& registry) override;
    void WriteState(nlohmann::json& state) const override;

private:
    void HideUnlockedStickerSets();
};

}  // namespace crayvelle
