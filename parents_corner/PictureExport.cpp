#include "parents_corner/PictureExport.h"

#include "canvas/SavedPictureEntry.h"
#include "platform/ImageCodec.h"
#include "support/OutlinedPicture.h"

namespace crayvelle {

namespace {

struct ListItem {
    std::string key;
    const Texture* outline = nullptr;
    int width = 0;
    int height = 0;
};

std::vector<ListItem> Items(const PictureList& list) {
    std::vector<ListItem> items;
    for (std::size_t i = 0; i < list.outlines.size(); ++i) {
        const Texture* outline = list.outlines[i].get();
        items.push_back({list.key + std::to_string(i), outline, outline->Width(), outline->Height()});
    }
    for (int i = 0; i < list.blankCount; ++i)
        items.push_back({list.key + std::to_string(i), nullptr, list.blankWidth, list.blankHeight});
    return items;
}

std::optional<ZipEntry> PictureFile(const Services& services, const ListItem& item) {
    std::optional<std::vector<std::uint8_t>> canvas = ReadSavedPicture(
        *services.preferences, services.log, item.key, item.width, item.height, "it is left out of the export");
    if (!canvas) return std::nullopt;
    const Texture picture = OutlinedPicture(*canvas, item.width, item.height, item.outline);
    return ZipEntry{item.key + ".png", services.png->Encode(PixelView::Of(picture))};
}

}  // namespace

std::vector<ZipEntry> PictureFiles(const Services& services, const std::vector<PictureList>& lists) {
    std::vector<ZipEntry> files;
    for (const PictureList& list : lists)
        for (const ListItem& item : Items(list))
            if (std::optional<ZipEntry> file = PictureFile(services, item)) files.push_back(std::move(*file));
    return files;
}

}  // namespace crayvelle
