#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "canvas/ColoringBookCanvas.h"
#include "canvas/ReplayRequest.h"
#include "canvas/ToolPreview.h"
#include "canvas/ToolTable.h"
#include "paint_screen/PaintRecorder.h"
#include "paint_screen/PaintReplay.h"
#include "engine/Controller.h"
#include "engine/MeshView.h"
#include "engine/RayCast.h"
#include "engine/Routine.h"
#include "paint_screen/BrushVoice.h"
#include "paint_screen/RecoveryCopy.h"
#include "platform/AudioService.h"
#include "platform/Texture.h"
#include "platform/Rect.h"

namespace crayvelle {

class Button;
class Camera;
class ConfigReader;
class SceneObject;
class UiImage;

// The painting screen's controller: it owns the canvas and its tools, and holds the handlers of
// the screen's buttons.
class ColoringBookManager : public Controller {
public:
    ColoringBookCanvas canvas;

    // The screen around the canvas: the canvas object (renderer, mesh and ray target), the
    // outline material, the camera and the widgets that show the canvas's state. Configuration.
    SceneObject* board = nullptr;
    MaterialPtr maskTexMaterial;
    Camera* mainCamera = nullptr;
    UiImage* brushColorImage = nullptr;
    Button* undoButton = nullptr;
    Button* redoButton = nullptr;

    // Pointer strokes: the last ray cast's hit, and whether the touch began on the UI.
    std::optional<RayHit> hit;
    bool clickOnUI = false;
    // The stroke's sample this frame and whether it moved from the last one, for the brush's loop.
    std::optional<Vector2> lastSample;
    bool strokeMoved = false;
    BrushVoice brushVoice;

    // Sounds, configuration, each optional. The brushes' loops are named by the tool table and
    // found in toolSoundFolder; a sticker set stamps with its own sound, and some stickers
    // (the animals) call instead, keyed by set and index.
    std::array<AudioClipPtr, kDrawModeCount> moveSounds;
    AudioClipPtr eraserMoveSound;
    std::vector<AudioClipPtr> stampSounds;
    std::map<std::pair<int, std::int32_t>, AudioClipPtr> stickerCalls;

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
    // Marks of the child's choices, shown after every frame: a ring on the chosen tool (pencil,
    // marker, spray, magic, eraser, stickers, patterns, mirror, in that order) and one on the chosen
    // palette colour while the tool paints with it; the indicator's picture for the eraser; the
    // mark shown for a while when the camera's file could not be written.
    std::vector<SceneObject*> toolRings;
    std::vector<SceneObject*> colorRings;
    // The ring on the chosen brush size, or on the bucket while it fills.
    std::vector<SceneObject*> sizeRings;
    SceneObject* bucketRing = nullptr;
    TexturePtr eraserPicture;
    SceneObject* saveFailedMark = nullptr;
    // A written picture shows it: a white flash over the screen, and the picture (an image that
    // fills the screen) shrinking onto the centre of savedPictureTarget (the home button, the way
    // to the gallery), wherever the layout puts it; without one, into the bottom-right corner.
    SceneObject* cameraFlash = nullptr;
    // Shown by the clear button: a bin with a tick, and a cross.
    SceneObject* clearQuestion = nullptr;
    SceneObject* savedPicture = nullptr;
    SceneObject* savedPictureTarget = nullptr;

    // What the chosen tool shows over the picture without painting it (the mirror line, say),
    // on a child of the canvas's object that shares its quad; optional configuration. Hidden
    // while nothing shows and while the camera takes its picture.
    SceneObject* toolPreviewBoard = nullptr;
    ToolPreview toolPreview;
    bool toolPreviewHidden = false;

    // Tool state: one instance of every tool, and the child's choices.
    ToolSet tools;
    std::int32_t selectedColorNumber = 0;
    std::int32_t selectedSticker = 0;
    // The sheet selectedSticker was chosen in: 0 for stickers, 1 … 7 for stickers1 … stickers7.
    int selectedStickerSet = 0;
    std::int32_t selectedPattern = 0;

    // The open picture's paint log, and the replay that plays one instead of the child's pointer.
    PaintRecorder recorder;
    std::unique_ptr<PaintReplay> replay;
    std::string replayReturnScene;
    // The picture it plays, kept: a replay made into a video gives the class-wide ID back at once.
    std::string replayKey;
    // Every bar and panel over the picture, hidden while a replay plays.
    SceneObject* bars = nullptr;

    static std::unique_ptr<Controller> FromConfig(ConfigReader& config);

    void OnCreate() override;
    // The start-up of the controls: palette, picker pictures, colour 0, the third brush size,
    // the music switch's face and the stored theme.
    void OnStart() override;
    void AfterFrame() override;
    void OnScreenSizeChanged() override;
    // Stores the open picture exactly as the way home does.
    void OnPlatformClosing() override;
    void RegisterHandlers(HandlerRegistry& registry) override;
    void WriteState(nlohmann::json& state) const override;

    // The canvas in the screen: set-up of the quad, its material and texture; once per frame,
    // after all other per-frame work, the magic colour, the pointer's strokes, the upload and
    // the chosen tool's preview.
    void SetUpCanvas();
    void SetUpToolPreview();
    void ShowToolPreview();
    void CreateFullScreenQuad();
    Rect PageRect() const;
    void CanvasFrameStep();
    void MousePaint();
    void PlayPressSound() const;
    // The loop of the brush in use, none while the bucket fills; the sound of the chosen sticker.
    AudioClipPtr MoveSound() const;
    AudioClipPtr StickerSound() const;
    // Reads the sounds of the configuration and checks them against the sticker sets.
    void ReadSounds(ConfigReader& config);
    bool CanvasRaycast();

    // Replay: the choices the tools read, set back from the log; the history's acts; the start
    // that takes the requested replay, and the frame that plays it or stops it on a tap.
    PaintChoices Choices() const;
    void ApplyChoices(const PaintChoices& choices);
    void ReplayAct(PaintAct act);
    void StartReplayOrRecording();
    void StartReplay(const ReplayRequest& request);
    void ReplayFrameStep();

    // History and clear; the undo and redo buttons follow what the history can do.
    void OnClearButtonClicked();
    // The clear button asks first, with pictures; only the tick clears, and sweeps the picture
    // off the screen. Without a question configured the clear button's tap clears at once.
    void AskToClear();
    void OnClearYesButtonClicked();
    void OnClearNoButtonClicked();
    Routine SweepAway(Bytes before);
    void OnUndoButtonClicked();
    void OnRedoButtonClicked();
    void ShowHistoryButtons();
    void ShowChoices();
    bool Erasing() const;

    // Tools and colours.
    void OnChangeColorButtonClicked(std::int32_t num);
    void OnPencilButtonClicked();
    void OnMarkerButtonClicked();
    void OnSprayButtonClicked();
    void OnMagicButtonClicked();
    void OnMirrorButtonClicked();
    void OnEraserButtonClicked();
    void SetPaintBucketMode(bool value);

    // Brush sizes, and the refresh that marks exactly one control: the size or the bucket.
    void OnChangeBrushSizeButtonClicked(std::int32_t num);
    void OnChangeBrushSizeMenuButtonClicked();

    // Theme and sound.
    void OnChangeThemeButtonClicked(bool set);
    void LoadSetting();
    void OnMusicControllerButtonClicked();
    void PlaySoundButtonClicked();

    // Sticker picker: the tool button, then one chooser per sticker set.
    void OnStickerButtonClicked();
    void OnStickerButtonClicked(std::int32_t num);
    void OnStickerButtonClicked1(std::int32_t num);
    void OnStickerButtonClicked2(std::int32_t num);
    void OnStickerButtonClicked3(std::int32_t num);
    void OnStickerButtonClicked4(std::int32_t num);
    void OnStickerButtonClicked5(std::int32_t num);
    void OnStickerButtonClicked6(std::int32_t num);
    void OnStickerButtonClicked7(std::int32_t num);

    // Pattern picker.
    void OnPatternButtonClicked();
    void OnPatternButtonClicked(std::int32_t num);

    // Leaving the screen; of the handlers only the way home keeps the picture.
    void OnHomeButtonClicked();
    void GotoNextLevel();
    void GotoPreviousLevel();
    void QuitApplication();

    // Saving what the screen shows over the canvas as a picture file.
    void OnScreenshotButtonClicked();
    Routine OnSavePictureClickListener();
    // The camera's picture is of the child's painting: the preview leaves the frame it is taken from.
    Routine HideToolPreviewForCapture();
    Rect GUIRectWithObject(const SceneObject& go) const;
    Vector2 WorldToGUIPoint(Vector3 world) const;

    // Advertising: an interstitial, and the locked sticker sets 1 to 7 that a watched video unlocks.
    void showinters();
    void showRewardedVideo1();
    void showRewardedVideo2();
    void showRewardedVideo3();
    void showRewardedVideo4();
    void showRewardedVideo5();
    void showRewardedVideo6();
    void showRewardedVideo7();

    // Preference key of the background theme's index into themes.
    static constexpr const char* kThemeKey = "Theme";

private:
    void HideUnlockedStickerSets();
    void ShowBrushColor();
    void ShowSizeOrBucket();
    void ShowMusicSwitchFace();
    static void ShowCanAct(Button* button, bool canAct);
    void ChooseSticker(int set, std::int32_t num);
    void ReselectSticker();
    void RegisterControlHandlers(HandlerRegistry& registry);
    void RegisterPickerHandlers(HandlerRegistry& registry);
    void RegisterNavigationHandlers(HandlerRegistry& registry);
    void RegisterSaveHandlers(HandlerRegistry& registry);
    void RegisterRewardHandlers(HandlerRegistry& registry);
    void WriteSaveState(nlohmann::json& state) const;
    void ShowSaveOutcome(bool written);
    Routine ShowSaveFailedMark();
    void ShowSaved();
    Routine FlySavedPicture();
    void ShowFlight(float flown, float flash);
    Vector2 FlightTarget() const;
    void WriteRewardState(nlohmann::json& state) const;
    void ShowRewardedVideo(int item);
    // By its own video, or all sets by the parents' setting.
    bool StickerSetUnlocked(int item) const;
    void CompleteMethod1(bool completed, const std::string& advertiser);
    void CompleteMethod2(bool completed, const std::string& advertiser);
    void CompleteMethod3(bool completed, const std::string& advertiser);
    void CompleteMethod4(bool completed, const std::string& advertiser);
    void CompleteMethod5(bool completed, const std::string& advertiser);
    void CompleteMethod6(bool completed, const std::string& advertiser);
    void CompleteMethod7(bool completed, const std::string& advertiser);
    void CompleteRewarded(int item, bool completed, const std::string& advertiser);
    void OpenStickerSet(int item);

    // The open picture's copy that outlives a run ended unseen.
    RecoveryCopy recovery;
    void KeepPicture();
    void CanvasChanged();
    // Expires with this controller, for listeners that may outlive the screen.
    std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
    void LoadSceneAt(int index);
};

}  // namespace crayvelle
