// Start afresh and delete, each after a yes, and their undo until the corner is left.
#include "engine/SceneObject.h"
#include "engine/ControllerHost.h"
#include "engine/UiImage.h"
#include "parents_corner/ParentsCornerManager.h"

namespace crayvelle {

// Looks at the kind itself instead of relying on the button being hidden for camera pictures.
void ParentsCornerManager::OnStartAfreshButtonClicked() {
    if (!pictures.empty() && pictures[static_cast<std::size_t>(chosen)].kind == GalleryPicture::Kind::InProgress)
        Ask(Question::Afresh);
}

void ParentsCornerManager::OnDeleteButtonClicked() {
    if (!pictures.empty() && pictures[static_cast<std::size_t>(chosen)].kind == GalleryPicture::Kind::Camera)
        Ask(Question::Delete);
}

// Also closes the question: None hides the panel and both texts, and leaves confirmPicture's
// sprite as it was.
void ParentsCornerManager::Ask(Question asked) {
    question = asked;
    confirmPanel->SetShown(question != Question::None);
    confirmAfresh->SetShown(question == Question::Afresh);
    confirmDelete->SetShown(question == Question::Delete);
    if (question != Question::None) confirmPicture->sprite = ChosenPicture();
}

void ParentsCornerManager::OnConfirmYesButtonClicked() {
    if (question == Question::None) return;
    // Remove reads question to choose between the two removals, so it has to run before Ask sets
    // it to None.
    Remove();
    Ask(Question::None);
}

void ParentsCornerManager::OnConfirmNoButtonClicked() { Ask(Question::None); }

std::string ParentsCornerManager::CameraPath(const GalleryPicture& picture) const {
    return CameraPicturePath(host->GetServices(), picture);
}

// Needs a question other than None and a chosen index within pictures.
void ParentsCornerManager::Remove() {
    const GalleryPicture& picture = pictures[static_cast<std::size_t>(chosen)];
    const Services& services = host->GetServices();
    Removal removal = question == Question::Afresh
                          ? StartAfresh(services, picture)
                          : DeleteCameraPicture(services, CameraPath(picture), sources.cameraFileName, picture);
    // Without a problem the text is empty, which clears what an earlier attempt left on the line.
    ShowProblem(removal.problem);
    if (removal.removed) removed.push_back(std::move(*removal.removed));
    // Comes last: picture refers into the list that ListPictures clears.
    ListPictures();
}

void ParentsCornerManager::OnUndoButtonClicked() {
    if (removed.empty()) return;
    const RemovedPicture& last = removed.back();
    // last refers into removed, so the entry is popped only after PutBack has used it. When
    // PutBack fails the entry stays, and the button can be pressed again.
    std::optional<std::string> failed = PutBack(host->GetServices(), CameraPath(last.picture), last);
    ShowProblem(failed.value_or(""));
    if (failed) return;
    removed.pop_back();
    ListPictures();
}

}  // namespace crayvelle
