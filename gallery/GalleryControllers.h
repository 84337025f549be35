#pragma once

namespace crayvelle {

class ControllerRegistry;

// Makes the gallery's controller type known to screen files: "GalleryManager".
void RegisterGalleryControllers(ControllerRegistry& registry);

}  // namespace crayvelle
