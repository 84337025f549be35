/*
 * Turns the child's pictures into named PNG entries, in the order FindPictures gives them and
 * without those that yield no texture.
 */
#include "parents_corner/PictureExport.h"

#include "platform/ImageCodec.h"

namespace crayvelle {

std::string ExportName(const GalleryPicture& picture) {
    if (picture.kind == GalleryPicture::Kind::InProgress) return picture.key + ".png";
    // The camera file's name ends in "_<dd-MM-yy>.jpg".
    const std::string date = picture.key.substr(picture.key.size() - 12, 8);
    // The key's last 12 characters are the date and ".jpg", so a key ending in "_22-12-26.jpg"
    // with number 3 gives "Camera3_22-12-26.png".
    return "Camera" + std::to_string(picture.number) + "_" + date + ".png";
}

std::vector<ZipEntry> PictureFiles(const Services& services, const PictureSources& sources) {
    std::vector<ZipEntry> files;
    for (const GalleryPicture& picture : FindPictures(services, sources))
        if (TexturePtr texture = PictureTexture(services, sources, picture, "it is left out of the export"))
            files.push_back({ExportName(picture), services.png->Encode(PixelView::Of(*texture))});
    return files;
}

}  // namespace crayvelle
