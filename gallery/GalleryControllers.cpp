/*
 * Builds a GalleryManager from a screen file's fields and hands the function that does so to the
 * registry, which ties it to the type's name. Settings the gallery does not accept are reported
 * through the config while it is being built.
 */
#include "gallery/GalleryControllers.h"

#include "chooser/ScrollListManager.h"
#include "engine/ConfigReader.h"
#include "engine/ControllerRegistry.h"
#include "engine/UiImage.h"
#include "gallery/GalleryManager.h"

namespace crayvelle {

namespace {

ScrollListManager* ListOf(ConfigReader& config, const std::string& field) {
    ScrollListManager* list = config.ComponentOf<ScrollListManager>(field);
    // The gallery puts its own textures on the list's items, in FillList and AddItem.
    if (list->storedThumbnails) config.Fail(field, "the list must not show stored thumbnails (storedThumbnails false)");
    return list;
}

std::unique_ptr<Controller> GalleryFromConfig(ConfigReader& config) {
    auto gallery = std::make_unique<GalleryManager>();
    gallery->list = ListOf(config, "list");
    gallery->picturesMenu = config.Object("picturesMenu");
    gallery->emptyState = config.Object("emptyState");
    gallery->fullView = config.Object("fullView");
    gallery->fullPicture = config.ComponentOf<UiImage>("fullPicture");
    gallery->paintButton = config.Object("paintButton");
    // The fallback is the member's own 4 seconds; 0 is refused as well as negative values.
    gallery->slideSeconds = config.Float("slideSeconds", gallery->slideSeconds);
    if (gallery->slideSeconds <= 0) config.Fail("slideSeconds", "must be above 0");
    gallery->sources = ReadPictureSources(config);
    return gallery;
}

}  // namespace

void RegisterGalleryControllers(ControllerRegistry& registry) { registry.Add("GalleryManager", GalleryFromConfig); }

}  // namespace crayvelle
