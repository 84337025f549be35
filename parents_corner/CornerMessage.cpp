// The corner's line of words under the chosen picture: the last problem or printer's answer.
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "parents_corner/ParentsCornerManager.h"
#include "support/TextPicture.h"

namespace crayvelle {

namespace {
constexpr std::size_t kMessageColumns = 32;
}  // namespace

void ParentsCornerManager::ShowProblem(const std::string& text) {
    problem = text;
    printed.clear();
    WriteMessage(text);
}

void ParentsCornerManager::ShowPrintAnswer(const std::string& answer) {
    printed = answer;
    problem.clear();
    WriteMessage(answer);
}

void ParentsCornerManager::WriteMessage(const std::string& text) {
    messageText->owner->SetShown(!text.empty());
    if (text.empty()) return;
    messageText->sprite = std::make_shared<Texture>(TextPicture(*font, text, kMessageColumns, 3, kMessageColumns));
}

}  // namespace crayvelle
