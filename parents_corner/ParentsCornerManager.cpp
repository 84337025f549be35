/*
 * Guards the parents' corner with a sum, opens it, exports all the pictures and reports the
 * screen's state as JSON. OnStart picks two numbers and shows the gate; the digit buttons build up
 * an answer, which leads either to ShowCorner(true) or back to the main scene. Opening the corner
 * is what first lists the pictures and fills in the settings and the folder line. RegisterHandlers
 * ties the buttons to methods here and to those that handle the pictures, removals, printing,
 * video and settings.
 */
#include "parents_corner/ParentsCornerManager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/ControllerHost.h"
#include "engine/HandlerRegistry.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "platform/ExportService.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/RandomSource.h"
#include "sound/MusicController.h"
#include "support/StickerSetsSetting.h"
#include "support/StoredZip.h"

namespace crayvelle {

namespace {

// Right for 0 to 99, which is enough for two one-digit numbers: 9 + 9 is 18.
int DigitCount(int number) { return number < 10 ? 1 : 2; }

// The date comes from the file service, so without it the name is fixed. With it, exports made in
// different seconds get different names; hyphens stand in the time because Windows allows no colon
// in a file name.
std::string ZipName(const Services& services) {
    if (!services.files) return "Crayvelle.zip";
    return "Crayvelle_" + services.files->FormatLocalDate("yyyy-MM-dd_HH-mm-ss") + ".zip";
}

}  // namespace

void ParentsCornerManager::OnStart() {
    RandomSource& random = *host->GetServices().random;
    first = random.Range(2, 10);
    second = random.Range(2, 10);
    // Both numbers serve as indexes into the ten digit pictures, so they have to stay within 0 to
    // 9.
    firstNumber->sprite = digits[static_cast<std::size_t>(first)];
    secondNumber->sprite = digits[static_cast<std::size_t>(second)];
    ShowCorner(false);
}

// Either way the export marks, any open question and the message line are cleared, so nothing old
// shows through.
void ParentsCornerManager::ShowCorner(bool shown) {
    gatePanel->SetShown(!shown);
    cornerPanel->SetShown(shown);
    exportDone->SetShown(false);
    exportFailed->SetShown(false);
    Ask(Question::None);
    ShowProblem("");
    // Behind the gate no pictures are loaded; that work waits for the right answer.
    if (!shown) return;
    ListPictures();
    ShowSettings();
    ShowFolder();
}

void ParentsCornerManager::OnGateNumberButtonClicked(int digit) {
    // For 13, the digits 1 and 3 give 1 and then 1 * 10 + 3 = 13.
    typed = typed * 10 + digit;
    // Waits for more digits while there are too few. With the sum 7 the first digit is judged at
    // once; with 13 a leading 0 counts as a digit, so 0 and 3 are judged as 3 and are wrong.
    if (++typedDigits < DigitCount(Answer())) return;
    if (typed == Answer())
        ShowCorner(true);
    else
        host->LoadScene(kMainScene);
}

ParentsCornerManager::ExportOutcome ParentsCornerManager::ExportAll() {
    const Services& services = host->GetServices();
    // Checked before any picture is gathered, and logged, because the parent sees only the failed
    // mark.
    if (!services.png || !services.exports) {
        if (services.log) services.log->Write("Export: not available on this system");
        return ExportOutcome::Failed;
    }
    // An empty zip, shown as done, would only puzzle a parent.
    std::vector<ZipEntry> files = PictureFiles(services, sources);
    if (files.empty()) return ExportOutcome::NoPictures;
    // The whole zip is put together before the export place is asked to take it; a refusal counts
    // as Failed.
    return services.exports->Export(ZipName(services), StoredZip(files)) ? ExportOutcome::Written : ExportOutcome::Failed;
}

void ParentsCornerManager::OnExportAllButtonClicked() {
    const ExportOutcome outcome = ExportAll();
    // Both marks are set every time, so a second export replaces the first one's result. With no
    // pictures neither shows, and the folder line explains instead.
    exportDone->SetShown(outcome == ExportOutcome::Written);
    exportFailed->SetShown(outcome == ExportOutcome::Failed);
    if (outcome == ExportOutcome::NoPictures) ShowFolderLine("No pictures yet, so nothing was exported.");
    if (outcome != ExportOutcome::Written) return;
    // Written is returned only when the export service is there, so the pointer needs no check
    // here.
    ExportService& exports = *host->GetServices().exports;
    ShowFolderLine(exports.LastWritten());
    if (exports.OpensPlace()) exports.OpenPlace();
}

void ParentsCornerManager::OnOpenFolderButtonClicked() {
    ExportService* exports = host->GetServices().exports;
    if (exports && exports->OpensPlace()) exports->OpenPlace();
}

// A video not yet made is dropped at once, unwritten.
void ParentsCornerManager::OnLeaveCornerButtonClicked() {
    video.reset();
    host->LoadScene(kMainScene);
}

void ParentsCornerManager::RegisterHandlers(HandlerRegistry& registry) {
    // The only handler here that takes an argument, the digit pressed.
    registry.Add("OnGateNumberButtonClicked", this, &ParentsCornerManager::OnGateNumberButtonClicked, digits,
                 "the digits");
    registry.Add("OnExportAllButtonClicked", this, &ParentsCornerManager::OnExportAllButtonClicked);
    registry.Add("OnOpenFolderButtonClicked", this, &ParentsCornerManager::OnOpenFolderButtonClicked);
    registry.Add("OnLeaveCornerButtonClicked", this, &ParentsCornerManager::OnLeaveCornerButtonClicked);
    using M = ParentsCornerManager;
    registry.Add("OnPreviousPictureButtonClicked", this, &M::OnPreviousPictureButtonClicked);
    registry.Add("OnNextPictureButtonClicked", this, &M::OnNextPictureButtonClicked);
    registry.Add("OnStartAfreshButtonClicked", this, &M::OnStartAfreshButtonClicked);
    registry.Add("OnDeleteButtonClicked", this, &M::OnDeleteButtonClicked);
    registry.Add("OnConfirmYesButtonClicked", this, &M::OnConfirmYesButtonClicked);
    registry.Add("OnConfirmNoButtonClicked", this, &M::OnConfirmNoButtonClicked);
    registry.Add("OnUndoButtonClicked", this, &M::OnUndoButtonClicked);
    registry.Add("OnPrintButtonClicked", this, &M::OnPrintButtonClicked);
    registry.Add("OnVideoButtonClicked", this, &M::OnVideoButtonClicked);
    registry.Add("OnVolumeDownButtonClicked", this, &M::OnVolumeDownButtonClicked);
    registry.Add("OnVolumeUpButtonClicked", this, &M::OnVolumeUpButtonClicked);
    registry.Add("OnStickerSetsButtonClicked", this, &M::OnStickerSetsButtonClicked);
}

void ParentsCornerManager::WriteState(nlohmann::json& state) const {
    ExportService* exports = host->GetServices().exports;
    // Reads what is shown from the objects themselves, so the report follows the screen. The sum
    // is the two numbers asked, not their total.
    state["parentsCorner"] = {{"gateShown", gatePanel->Shown()},
                              {"cornerShown", cornerPanel->Shown()},
                              {"sum", {first, second}},
                              {"exportDoneShown", exportDone->Shown()},
                              {"exportFailedShown", exportFailed->Shown()},
                              {"place", exports ? exports->Place() : ""}};
    // Has to follow the assignment above, which replaces the whole entry and would wipe out
    // anything written earlier.
    WriteCornerState(state["parentsCorner"]);
}

namespace {
// Every kind other than Camera is reported as inProgress.
const char* KindName(const GalleryPicture& picture) {
    return picture.kind == GalleryPicture::Kind::Camera ? "camera" : "inProgress";
}
}  // namespace

void ParentsCornerManager::WriteCornerState(nlohmann::json& corner) const {
    nlohmann::json items = nlohmann::json::array();
    for (const GalleryPicture& picture : pictures) items.push_back({{"kind", KindName(picture)}, {"key", picture.key}});
    // Indexed by the value of Question, so the order must match the enum: None, Afresh, Delete.
    // The nullptr for None becomes a JSON null below.
    static constexpr const char* kQuestions[] = {nullptr, "startAfresh", "delete"};
    const char* asked = kQuestions[static_cast<int>(question)];
    corner["pictures"] = items;
    // chosen is 0 even with an empty list, so null tells "no picture" from "the first picture".
    corner["chosen"] = pictures.empty() ? nlohmann::json() : nlohmann::json(chosen);
    corner["question"] = asked ? nlohmann::json(asked) : nlohmann::json();
    corner["undoCount"] = removed.size();
    corner["problem"] = problem;
    corner["folderLine"] = folderLine;
    corner["printMessage"] = printed;
    corner["printing"] = printing;
    // Asks the button, since OffersVideo may fill in replayable and so cannot be called from a
    // const method.
    corner["videoOffered"] = videoButton->Shown();
    // videoPercent keeps its last value after a video ends; only video itself tells whether one is
    // being made.
    corner["videoProgress"] = video ? nlohmann::json(videoPercent) : nlohmann::json();
    // Null means there is no sound object, which differs from a volume of step 0.
    corner["volume"] = MusicController::USE ? nlohmann::json(MusicController::USE->VolumeStep()) : nlohmann::json();
    corner["stickerSetsOpen"] = StickerSetsOpen(*host->GetServices().preferences);
}

}  // namespace crayvelle
