#pragma once
#include <string>
#include <vector>

#include "gallery/GalleryPicture.h"
#include "platform/Services.h"
#include "platform/Texture.h"

namespace crayvelle {

class ConfigReader;

// Where the child's pictures are: the store keys of the colouring pages and canvases, and the
// camera files' name in the data folder. The gallery and the parents' corner list from it.
struct PictureSources {
    // The outline of each colouring page, by page index; its store key is coloringPrefix + index.
    std::vector<TexturePtr> coloringPages;
    std::string coloringPrefix = "ColoringList";
    std::string canvasPrefix = "PaintingList";
    int canvasCount = 6;
    int canvasWidth = 1024;
    int canvasHeight = 576;
    std::string cameraFileName = "MyPicture";
};

// The fields "coloringPages", "coloringPrefix", "canvasPrefix", "canvasCount", "canvasWidth",
// "canvasHeight" and "cameraFileName" of a screen file's controller.
PictureSources ReadPictureSources(ConfigReader& config);

// Every picture in progress with an entry and every camera file, newest first.
std::vector<GalleryPicture> FindPictures(const Services& services, const PictureSources& sources);

// The picture as the child sees it: a picture in progress with its outline, at the canvas's
// size; a camera picture decoded from its file. One that cannot be read is none, with a log
// line that names it and says what happens instead.
TexturePtr PictureTexture(const Services& services, const PictureSources& sources, const GalleryPicture& picture,
                          const std::string& instead);

// The camera file's full path.
std::string CameraPicturePath(const Services& services, const GalleryPicture& picture);

}  // namespace crayvelle
