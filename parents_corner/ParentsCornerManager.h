#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Controller.h"
#include "parents_corner/PictureExport.h"
#include "parents_corner/PictureRemoval.h"
#include "platform/Printer.h"
#include "platform/ReplayVideos.h"

namespace crayvelle {

class SceneObject;
class UiImage;

// The parents' corner: first a sum in digits, answered with number buttons (a wrong answer goes
// back to the main screen without a word), then the corner itself: export all the pictures and
// open the folder they went to; choose one of the child's pictures to start afresh or delete,
// each after a yes, and undone until the corner is left, or to print, or to make its replay into a
// video; the sound's volume and whether every sticker set opens without a video.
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
    PictureSources sources;
    SceneObject* exportDone = nullptr;
    SceneObject* exportFailed = nullptr;
    // The chosen picture with its arrows and buttons; hidden while the child has none.
    SceneObject* picturePanel = nullptr;
    SceneObject* noPictures = nullptr;
    UiImage* chosenPicture = nullptr;
    // Shown for a picture in progress, for a camera picture, and while something can be undone.
    SceneObject* startAfreshButton = nullptr;
    SceneObject* deleteButton = nullptr;
    SceneObject* undoButton = nullptr;
    // The film on the chosen picture, shown while it has a replay to make into a video.
    SceneObject* videoButton = nullptr;
    // The question before a picture goes: the picture, what will happen to it, yes and no.
    SceneObject* confirmPanel = nullptr;
    UiImage* confirmPicture = nullptr;
    SceneObject* confirmAfresh = nullptr;
    SceneObject* confirmDelete = nullptr;
    // Words the corner writes itself with this font (support/TextPicture.h).
    TexturePtr font;
    UiImage* folderText = nullptr;
    // Shown only where the system can open the folder.
    SceneObject* openFolderButton = nullptr;
    // The corner's line of words: what could not be written, or the printer's answer.
    UiImage* messageText = nullptr;
    // One part of the bar per volume step, from the lowest.
    std::vector<SceneObject*> volumeBar;
    SceneObject* stickerSetsOpenMark = nullptr;

    // Asks a new sum each time the screen opens.
    void OnStart() override;
    // Makes some more of the video, if one is being made.
    void AfterFrame() override;
    void RegisterHandlers(HandlerRegistry& registry) override;
    void WriteState(nlohmann::json& state) const override;

    // One digit of the answer; the answer is judged once it has as many digits as the sum's.
    void OnGateNumberButtonClicked(int digit);
    // Writes every picture into one zip at the export place; with no pictures, writes nothing.
    enum class ExportOutcome { Written, NoPictures, Failed };
    ExportOutcome ExportAll();
    void OnExportAllButtonClicked();
    void OnOpenFolderButtonClicked();
    void OnLeaveCornerButtonClicked();

    void OnPreviousPictureButtonClicked();
    void OnNextPictureButtonClicked();
    // The chosen picture as the child sees it (what a print shows); none while there is none.
    TexturePtr ChosenPicture() const;
    // Prints the chosen picture, "Printing..." on the corner's line until the printer's answer replaces it.
    void OnPrintButtonClicked();
    // Makes the chosen picture's replay into a video, a few steps each frame within a share of
    // the frame's time, with its progress on the corner's line; then writes it where the
    // exports go and the folder's line says where it went. Leaving the corner drops it unwritten.
    void OnVideoButtonClicked();

    // Each asks first; the yes does it, the no leaves everything as it is.
    void OnStartAfreshButtonClicked();
    void OnDeleteButtonClicked();
    void OnConfirmYesButtonClicked();
    void OnConfirmNoButtonClicked();
    // Puts back the picture taken away last.
    void OnUndoButtonClicked();

    void OnVolumeDownButtonClicked();
    void OnVolumeUpButtonClicked();
    void OnStickerSetsButtonClicked();

private:
    enum class Question { None, Afresh, Delete };

    void ShowCorner(bool shown);
    void ListPictures();
    void ShowChosen();
    void Ask(Question question);
    void Remove();
    void ShowProblem(const std::string& problem);
    void ShowPrintAnswer(const std::string& answer);
    void WriteMessage(const std::string& text);
    std::optional<PrintJob> ChosenPrintJob() const;
    std::string CameraPath(const GalleryPicture& picture) const;
    void ShowSettings();
    void ShowFolder();
    void ShowFolderLine(const std::string& line);
    void WriteCornerState(nlohmann::json& state) const;
    bool OffersVideo(int picture);
    void MakeVideo();
    void MakeVideoSteps();
    double VideoWorkSeconds();
    void WriteVideo();
    // Drops the video; the problem for the corner's line, why for the log.
    void StopVideo(const std::string& problem, const std::string& why);
    void ShowVideoProgress();
    int Answer() const { return first + second; }

    int first = 0;
    int second = 0;
    int typed = 0;
    int typedDigits = 0;
    std::vector<GalleryPicture> pictures;
    std::vector<TexturePtr> textures;
    int chosen = 0;
    Question question = Question::None;
    // Taken away in this visit, the last at the back; final once the corner is left.
    std::vector<RemovedPicture> removed;
    std::string problem;
    std::string folderLine;
    std::string printed;
    bool printing = false;
    // Ends with the corner, so the printer's answer that comes later finds it gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Per picture listed, once known: whether its replay can be made into a video.
    std::vector<std::optional<bool>> replayable;
    // The video being made, of the picture under videoKey, and the percentage last shown.
    std::unique_ptr<ReplayVideo> video;
    std::string videoKey;
    int videoPercent = 0;
    double lastFrameTime = 0;
};

}  // namespace crayvelle
