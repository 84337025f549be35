#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/cups_print/Paper.h"
#include "platform/ImageCodec.h"

namespace crayvelle {

// A PDF that cairo could not make; the message says why.
class PdfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Space left free at every edge of the page, in points: more than printers' unprintable edges.
constexpr double kPrintMargin = 36;

// The bytes of a one-page PDF that shows the picture alone, as large as fits inside the margins,
// centred, its shape kept; the page is the paper turned to the picture's orientation. The
// picture is RGBA (rows bottom to top) on white paper. Throws PdfError.
std::vector<std::uint8_t> PicturePdf(const PixelView& picture, const Paper& paper, const std::string& title);

}  // namespace crayvelle
