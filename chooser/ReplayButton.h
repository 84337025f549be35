#pragma once
#include <memory>
#include <string>

namespace crayvelle {

class SceneObject;

// A copy of model's rect, image and button under name, each integer argument of its bindings
// index, so one item of a screen file stands for every item a list makes.
std::unique_ptr<SceneObject> CopyOfButton(const SceneObject& model, std::string name, int index);

// The play button on an item whose picture can replay how it was made: a copy of the screen
// file's model as the item's last child, so it is drawn and tapped above the thumbnail.
void AddReplayButton(SceneObject& item, const SceneObject& model, int index);
bool OffersReplay(const SceneObject& item);
bool IsReplayButton(const SceneObject& object);

}  // namespace crayvelle
