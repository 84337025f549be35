/*
 * Copies a button from a model object and recognises the play button by its name and place.
 * AddReplayButton appends the copy as the last child and OffersReplay looks only there, so a child
 * added after it would hide it from that test.
 */
#include "chooser/ReplayButton.h"

#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"

namespace crayvelle {

namespace {

constexpr const char* kReplayButton = "Replay";

template <class T>
void CopyComponent(const SceneObject& model, SceneObject& copy) {
    // The copied component still points at the model's object, so its owner is set to the new one.
    if (const T* component = model.Find<T>()) copy.AddComponent<T>(*component).owner = &copy;
}

}  // namespace

std::unique_ptr<SceneObject> CopyOfButton(const SceneObject& model, std::string name, int index) {
    auto copy = std::make_unique<SceneObject>(std::move(name));
    // The model's scale and children are not taken over.
    copy->layer = model.layer;
    copy->localPosition = model.localPosition;
    if (model.Find<UiRect>()) CopyComponent<UiRect>(model, *copy);
    else copy->AddComponent<UiRect>();
    CopyComponent<UiImage>(model, *copy);
    CopyComponent<Button>(model, *copy);
    // A binding with the integer 0 in the model passes 7 in the copy for index 7; arguments of
    // other types stay as they are.
    if (Button* button = copy->Find<Button>())
        for (ButtonBinding& binding : button->onClick)
            if (std::holds_alternative<int>(binding.argument)) binding.argument = index;
    return copy;
}

void AddReplayButton(SceneObject& item, const SceneObject& model, int index) {
    item.AddChild(CopyOfButton(model, kReplayButton, index));
}

bool IsReplayButton(const SceneObject& object) { return object.name == kReplayButton; }

bool OffersReplay(const SceneObject& item) {
    // The count is tested first, since an item without children would ask for child -1.
    return item.ChildCount() > 0 && IsReplayButton(*item.GetChild(item.ChildCount() - 1));
}

}  // namespace crayvelle
