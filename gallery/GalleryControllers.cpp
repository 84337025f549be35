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
    if (list->storedThumbnails) config.Fail(field, "the list must not show stored thumbnails (storedThumbnails false)");
    return list;
}

void ReadPictures(ConfigReader& config, GalleryManager& gallery) {
    gallery.coloringPages = config.Textures("coloringPages");
    gallery.coloringPrefix = config.String("coloringPrefix", gallery.coloringPrefix);
    gallery.canvasPrefix = config.String("canvasPrefix", gallery.canvasPrefix);
    gallery.canvasCount = config.Int("canvasCount", gallery.canvasCount);
    gallery.canvasWidth = config.Int("canvasWidth", gallery.canvasWidth);
    gallery.canvasHeight = config.Int("canvasHeight", gallery.canvasHeight);
    gallery.cameraFileName = config.String("cameraFileName", gallery.cameraFileName);
    if (gallery.canvasCount < 0) config.Fail("canvasCount", "must not be negative");
    if (gallery.canvasWidth < 1 || gallery.canvasHeight < 1) config.Fail("canvasWidth", "the canvas size must be above 0");
}

std::unique_ptr<Controller> GalleryFromConfig(ConfigReader& config) {
    auto gallery = std::make_unique<GalleryManager>();
    gallery->list = ListOf(config, "list");
    gallery->picturesMenu = config.Object("picturesMenu");
    gallery->emptyState = config.Object("emptyState");
    gallery->fullView = config.Object("fullView");
    gallery->fullPicture = config.ComponentOf<UiImage>("fullPicture");
    gallery->paintButton = config.Object("paintButton");
    gallery->slideSeconds = config.Float("slideSeconds", gallery->slideSeconds);
    if (gallery->slideSeconds <= 0) config.Fail("slideSeconds", "must be above 0");
    ReadPictures(config, *gallery);
    return gallery;
}

}  // namespace

void RegisterGalleryControllers(ControllerRegistry& registry) { registry.Add("GalleryManager", GalleryFromConfig); }

}  // namespace crayvelle
