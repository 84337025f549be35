#pragma once
#include <optional>
#include <string>
#include <vector>

namespace crayvelle {

// One picture the child has: a picture in progress (a colouring page or canvas with an entry in
// the store) or a picture the camera saved in the data folder.
struct GalleryPicture {
    enum class Kind { InProgress, Camera };
    Kind kind = Kind::InProgress;
    // The store key ("ColoringList3"), or the camera file's name.
    std::string key;
    // The colouring page's index, as the painting screen takes it; -1 for a blank canvas.
    int maskTexIndex = -1;
    // When it was kept last, as a number that grows with each keep; 0 when never stamped.
    int stamp = 0;
    // A camera picture's number, which orders camera pictures kept before the stamps.
    int number = 0;

    bool operator==(const GalleryPicture&) const = default;
};

// The pictures newest first: by stamp, then camera pictures by number, then as given.
std::vector<GalleryPicture> NewestFirst(std::vector<GalleryPicture> pictures);

// The number of a camera file named "<prefix>_<n>_<dd-MM-yy>.jpg"; none for any other name.
std::optional<int> CameraPictureNumber(const std::string& fileName, const std::string& prefix);

}  // namespace crayvelle
