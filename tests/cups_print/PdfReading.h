#pragma once
// Reads a PDF back with poppler-utils (scripts/setup installs them): its pages, the images
// embedded in it and the page drawn at 72 dots per inch, one pixel a point.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "backends/cups_print/ProgramRun.h"
#include "support/FileBytes.h"

namespace crayvelle::test {

// An RGB picture of a binary PPM file, rows top to bottom.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* At(int x, int y) const { return &rgb[3 * (static_cast<std::size_t>(y) * width + x)]; }
};

inline std::string Poppler(const std::vector<std::string>& arguments) {
    const ProgramEnd end = RunToEnd(arguments);
    if (!end.Succeeded())
        ADD_FAILURE() << arguments[0] << " failed (" << end.startError << ", " << end.exitCode << "): " << end.output
                      << " (scripts/setup installs poppler-utils)";
    return end.output;
}

inline RgbImage ReadPpm(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
    std::istringstream header(std::string(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 64)));
    std::string magic;
    int maximum = 0;
    RgbImage image;
    header >> magic >> image.width >> image.height >> maximum;
    EXPECT_EQ(magic, "P6") << file;
    EXPECT_EQ(maximum, 255) << file;
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    image.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
    EXPECT_EQ(image.rgb.size(), 3u * image.width * image.height) << file;
    return image;
}

struct PdfPages {
    int count = 0;
    double width = 0;
    double height = 0;
};

inline PdfPages PagesOf(const std::filesystem::path& pdf) {
    const std::string info = Poppler({"pdfinfo", pdf.string()});
    std::smatch pages, size;
    PdfPages found;
    if (std::regex_search(info, pages, std::regex(R"(Pages:\s+(\d+))"))) found.count = std::stoi(pages[1]);
    if (std::regex_search(info, size, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))) {
        found.width = std::stod(size[1]);
        found.height = std::stod(size[2]);
    }
    return found;
}

// Every image the PDF embeds, as pdfimages writes them out (colour ones as PPM).
inline std::vector<std::filesystem::path> ImagesOf(const std::filesystem::path& pdf, const std::filesystem::path& folder) {
    Poppler({"pdfimages", pdf.string(), (folder / "image").string()});
    std::vector<std::filesystem::path> images;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("image-")) images.push_back(entry.path());
    return images;
}

inline RgbImage DrawnPage(const std::filesystem::path& pdf, const std::filesystem::path& folder) {
    Poppler({"pdftoppm", "-r", "72", "-singlefile", pdf.string(), (folder / "page").string()});
    return ReadPpm(folder / "page.ppm");
}

}  // namespace crayvelle::test
