// The gallery's order and the camera's file names it accepts.
#include <gtest/gtest.h>

#include "gallery/GalleryPicture.h"

namespace crayvelle::test {
namespace {

using Kind = GalleryPicture::Kind;

// Keys are unique in the list below, so comparing them alone is enough to check the order.
std::vector<std::string> Keys(const std::vector<GalleryPicture>& pictures) {
    std::vector<std::string> keys;
    for (const GalleryPicture& p : pictures) keys.push_back(p.key);
    return keys;
}

TEST(GalleryOrder, NewestStampFirstThenCameraNumberThenAsGiven) {
    std::vector<GalleryPicture> pictures{
        {Kind::Camera, "MyPicture_1_01-02-26.jpg", -1, 0, 1},  // kept before the stamps
        {Kind::Camera, "MyPicture_4_01-02-26.jpg", -1, 0, 4},
        {Kind::Camera, "MyPicture_7_01-02-26.jpg", -1, 5, 7},
        {Kind::InProgress, "ColoringList2", 2, 9, 0},
        {Kind::InProgress, "ColoringList0", 0, 0, 0},
        {Kind::InProgress, "PaintingList1", -1, 3, 0},
        {Kind::InProgress, "PaintingList0", -1, 0, 0},
    };
    // Stamps 9, 5 and 3 come first, whatever the kind. The other four have stamp 0: camera numbers
    // 4 and 1 put those two next, and the last two, both with number 0, stay in the order given.
    // The sort must therefore keep equal pictures in place.
    EXPECT_EQ(Keys(NewestFirst(pictures)),
              (std::vector<std::string>{"ColoringList2", "MyPicture_7_01-02-26.jpg", "PaintingList1",
                                        "MyPicture_4_01-02-26.jpg", "MyPicture_1_01-02-26.jpg", "ColoringList0",
                                        "PaintingList0"}));
}

TEST(GalleryOrder, CameraFileNames) {
    // An empty number marks a name that must be refused.
    struct Case {
        const char* name;
        std::optional<int> number;
    };
    // The number must fit an int: 2147483647 is taken and one more is refused, not wrapped. Zero,
    // a leading zero and a missing number are refused as well. The date needs two digits in each
    // part, and the name must end at .jpg, so a file with .part after it does not count.
    for (const Case& c : {Case{"MyPicture_1_05-11-21.jpg", 1}, Case{"MyPicture_2147483647_31-12-99.jpg", 2147483647},
                          Case{"MyPicture_12_05-11-21.jpg", 12}, Case{"MyPicture_0_05-11-21.jpg", std::nullopt},
                          Case{"MyPicture_01_05-11-21.jpg", std::nullopt}, Case{"MyPicture_1_05-11-21.png", std::nullopt},
                          Case{"MyPicture_1_5-11-21.jpg", std::nullopt}, Case{"MyPicture_x_05-11-21.jpg", std::nullopt},
                          Case{"MyPicture_2147483648_05-11-21.jpg", std::nullopt},
                          Case{"Other_1_05-11-21.jpg", std::nullopt}, Case{"MyPicture__05-11-21.jpg", std::nullopt},
                          Case{"MyPicture_1_05-11-21.jpg.part", std::nullopt}, Case{"log.txt", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CameraPictureNumber(c.name, "MyPicture"), c.number);
    }
}

}  // namespace
}  // namespace crayvelle::test
