// The sound's volume, the sticker sets without videos, and where the pictures go.
#include "engine/ControllerHost.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "parents_corner/ParentsCornerManager.h"
#include "platform/ExportService.h"
#include "sound/MusicController.h"
#include "support/StickerSetsSetting.h"
#include "support/TextPicture.h"

namespace crayvelle {

namespace {
constexpr std::size_t kFolderColumns = 60;

// The sound code keeps the volume; without it (a screen opened alone) there is none to change.
// The click lets the parent hear the new volume.
void StepVolume(int change) {
    if (MusicController* sound = MusicController::USE) {
        sound->ChangeVolume(change);
        sound->PlaySound(*sound->clickSound);
    }
}
}  // namespace

void ParentsCornerManager::OnVolumeDownButtonClicked() {
    StepVolume(-1);
    ShowSettings();
}

void ParentsCornerManager::OnVolumeUpButtonClicked() {
    StepVolume(+1);
    ShowSettings();
}

void ParentsCornerManager::OnStickerSetsButtonClicked() {
    PreferencesStore& preferences = *host->GetServices().preferences;
    SetStickerSetsOpen(preferences, !StickerSetsOpen(preferences));
    ShowSettings();
}

void ParentsCornerManager::ShowSettings() {
    const int step = MusicController::USE ? MusicController::USE->VolumeStep() : 0;
    for (std::size_t part = 0; part < volumeBar.size(); ++part) volumeBar[part]->SetShown(static_cast<int>(part) < step);
    stickerSetsOpenMark->SetShown(StickerSetsOpen(*host->GetServices().preferences));
}

void ParentsCornerManager::ShowFolder() {
    ExportService* exports = host->GetServices().exports;
    folderText->owner->SetShown(exports != nullptr);
    openFolderButton->SetShown(exports && exports->OpensPlace());
    if (!exports) return;
    if (exports->OpensPlace())
        ShowFolderLine("Pictures are saved in: " + exports->Place());
    else
        ShowFolderLine("EXPORT ALL puts the pictures into " + exports->Place() + ".");
}

void ParentsCornerManager::ShowFolderLine(const std::string& line) {
    folderLine = line;
    folderText->sprite = std::make_shared<Texture>(TextPicture(*font, line, kFolderColumns, 3));
}

}  // namespace crayvelle
