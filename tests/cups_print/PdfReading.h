#pragma once
// Reads a PDF back with poppler-utils (scripts/setup installs them): its pages, the images
// embedded in it and the page drawn at 72 dots per inch, one pixel a point.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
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

// The number after a label of pdfinfo's report, as a stream to read it and what follows from.
inline std::istringstream After(const std::string& report, const std::string& label) {
    const std::size_t at = report.find(label);
    return std::istringstream(at == std::string::npos ? "" : report.substr(at + label.size()));
}

inline PdfPages PagesOf(const std::filesystem::path& pdf) {
    const std::string report = Poppler({"pdfinfo", pdf.string()});
    PdfPages found;
    After(report, "Pages:") >> found.count;
    std::string by;
    After(report, "Page size:") >> found.width >> by >> found.height;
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
