/*
 * Builds the table of controller types by handing one new registry to each feature's register
 * function in turn, then returns it by value, so each caller holds its own.
 */
#include "app/lib/ControllerSetup.h"

#include "chooser/ChooserControllers.h"
#include "gallery/GalleryControllers.h"
#include "paint_screen/PaintScreenControllers.h"
#include "parents_corner/ParentsCornerControllers.h"
#include "sound/SoundControllers.h"

namespace crayvelle {

ControllerRegistry AppControllers() {
    ControllerRegistry registry;
    RegisterPaintScreenControllers(registry);
    RegisterSoundControllers(registry);
    RegisterChooserControllers(registry);
    RegisterGalleryControllers(registry);
    RegisterParentsCornerControllers(registry);
    return registry;
}

}  // namespace crayvelle
