#pragma once
#include <vector>

#include "platform/Texture.h"

namespace crayvelle {

class SceneObject;
class Camera;

// Draws a frame into main memory: the camera's background, the mesh renderers in sorting
// order, then the UI images in hierarchy order. Windowed and headless runs share it, so a
// read-back of a headless frame shows what a window shows.
void RenderFrame(Texture& target, const std::vector<SceneObject*>& roots, const Camera* camera, float uiScale);

}  // namespace crayvelle
