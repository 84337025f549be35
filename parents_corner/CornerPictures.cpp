// The chosen picture: the child's pictures as the gallery lists them, one shown at a time.
#include "engine/ControllerHost.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "parents_corner/ParentsCornerManager.h"
#include "platform/IndexOf.h"

namespace crayvelle {

// Fills pictures and textures side by side: index i in one belongs to index i in the other, so a
// picture without a texture goes into neither.
void ParentsCornerManager::ListPictures() {
    const Services& services = host->GetServices();
    pictures.clear();
    textures.clear();
    for (const GalleryPicture& picture : FindPictures(services, sources))
        if (TexturePtr texture = PictureTexture(services, sources, picture, "the parents' corner leaves it out")) {
            pictures.push_back(picture);
            textures.push_back(std::move(texture));
        }
    // The replay answers are kept by index, so a new list forgets them all and OffersVideo looks
    // again.
    replayable.assign(pictures.size(), std::nullopt);
    // Keeps the choice inside a list that got shorter: with chosen 2 and two pictures left it
    // becomes 1. An empty list gives 0, which is no valid index, hence the checks for empty
    // elsewhere.
    chosen = std::min(chosen, std::max(0, static_cast<int>(pictures.size()) - 1));
    ShowChosen();
}

void ParentsCornerManager::ShowChosen() {
    const bool any = !pictures.empty();
    picturePanel->SetShown(any);
    noPictures->SetShown(!any);
    undoButton->SetShown(!removed.empty());
    // The any comes first because OffersVideo indexes replayable without a check.
    videoButton->SetShown(any && OffersVideo(chosen));
    if (!any) return;
    chosenPicture->sprite = textures[static_cast<std::size_t>(chosen)];
    const bool camera = pictures[static_cast<std::size_t>(chosen)].kind == GalleryPicture::Kind::Camera;
    startAfreshButton->SetShown(!camera);
    deleteButton->SetShown(camera);
}

void ParentsCornerManager::OnPreviousPictureButtonClicked() {
    if (pictures.empty()) return;
    // Adding the size keeps the remainder from going negative: from 0 of 3 pictures, (0 + 3 - 1) %
    // 3 gives 2, the last.
    chosen = (chosen + static_cast<int>(pictures.size()) - 1) % static_cast<int>(pictures.size());
    ShowChosen();
}

void ParentsCornerManager::OnNextPictureButtonClicked() {
    if (pictures.empty()) return;
    chosen = (chosen + 1) % static_cast<int>(pictures.size());
    ShowChosen();
}

TexturePtr ParentsCornerManager::ChosenPicture() const {
    return IsIndexOf(textures, chosen) ? textures[static_cast<std::size_t>(chosen)] : nullptr;
}

}  // namespace crayvelle
