/*
 * Makes the PDF in memory with cairo. The picture is first flattened onto white and flipped into
 * an opaque image, the paper is turned to suit it, and the image is then painted scaled onto the
 * page. Cairo passes the PDF's bytes to Append piece by piece, and they are complete only once the
 * surface is finished. The owning pointers release the cairo objects on each way out, also when
 * Check throws.
 */
#include "backends/cups_print/PicturePdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <utility>

#include "support/PixelBlend.h"
#include "support/ShapeFit.h"

namespace crayvelle {

namespace {

struct SurfaceDestroyer {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroyer {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDestroyer>;
using Context = std::unique_ptr<cairo_t, ContextDestroyer>;

// Cairo's create functions return an object in an error state instead of null, and an object keeps
// its first error. One check after several calls therefore catches a failure in any of them.
void Check(cairo_status_t status, const char* what) {
    if (status != CAIRO_STATUS_SUCCESS) throw PdfError(std::string(what) + ": " + cairo_status_to_string(status));
}

// The result holds no alpha, so the blend onto white has to come first. A blended pixel of 255,
// 128, 0 becomes 0x00FF8000.
std::uint32_t OnWhite(const std::uint8_t* rgba) {
    std::uint8_t pixel[4] = {255, 255, 255, 255};
    BlendOver(pixel, {rgba[0], rgba[1], rgba[2], rgba[3]});
    return std::uint32_t{pixel[0]} << 16 | std::uint32_t{pixel[1]} << 8 | pixel[2];
}

// Cairo's RGB24 holds rows top to bottom, each pixel a native 32-bit 0x00RRGGBB.
Surface OpaqueImage(const PixelView& picture) {
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height));
    Check(cairo_surface_status(image.get()), "the picture's image");
    unsigned char* data = cairo_image_surface_get_data(image.get());
    // Cairo may pad its rows, so the step from row to row is the stride and not 4 times the width.
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        // The source starts with its bottom row, so rows are read from the end: with a height of 3
        // and a width of 2, y = 0 reads row 2, at byte 16. The cast makes the product a size_t
        // before it can overflow an int.
        const std::uint8_t* source = picture.bytes.data() + 4 * static_cast<std::size_t>(picture.height - 1 - y) * picture.width;
        for (int x = 0; x < picture.width; ++x) row[x] = OnWhite(source + 4 * x);
    }
    // Cairo has to be told of pixels written directly into its memory before it uses the image
    // again.
    cairo_surface_mark_dirty(image.get());
    return image;
}

// Swaps the sides when just one of the two is wider than tall: an 800x600 picture turns a 612x792
// sheet into 792x612. A square picture counts as upright.
Paper Turned(Paper paper, const PixelView& picture) {
    if ((picture.width > picture.height) != (paper.width > paper.height)) std::swap(paper.width, paper.height);
    return paper;
}

// Cairo's write callback; closure is the vector that PicturePdf passes in, which must outlive the
// surface's last write.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

void Draw(cairo_surface_t* page, cairo_surface_t* image, const Paper& paper, const PixelView& picture) {
    const Rect area{float(kPrintMargin), float(kPrintMargin), float(paper.width - 2 * kPrintMargin),
                    float(paper.height - 2 * kPrintMargin)};
    const Rect place = FitShape(area, float(picture.width), float(picture.height));
    Context context(cairo_create(page));
    // Translating before scaling keeps the offset in points. On Letter, a 1000x1000 picture gets a
    // 540x540 place at 36, 126 and a scale of 0.54 points per pixel.
    cairo_translate(context.get(), place.x, place.y);
    cairo_scale(context.get(), double(place.width) / picture.width, double(place.height) / picture.height);
    cairo_set_source_surface(context.get(), image, 0, 0);
    cairo_paint(context.get());
    Check(cairo_status(context.get()), "drawing the picture");
}

}  // namespace

std::vector<std::uint8_t> PicturePdf(const PixelView& picture, const Paper& paper, const std::string& title) {
    // OpaqueImage reads four bytes for each pixel without checking bounds, so the size must be
    // proved here.
    if (!picture.IsConsistent() || picture.channels != 4) throw PdfError("the picture's bytes do not fit its size");
    const Surface image = OpaqueImage(picture);
    const Paper page = Turned(paper, picture);
    // Declared before the surface so that it outlives it: if an exception destroys the surface
    // unfinished, cairo may still append.
    std::vector<std::uint8_t> bytes;
    Surface pdf(cairo_pdf_surface_create_for_stream(Append, &bytes, page.width, page.height));
    Check(cairo_surface_status(pdf.get()), "the PDF");
    cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_CREATOR, "Crayvelle");
    Draw(pdf.get(), image.get(), page, picture);
    // Writes out what is left of the PDF, so bytes is incomplete before this call and write errors
    // may show only after it.
    cairo_surface_finish(pdf.get());
    Check(cairo_surface_status(pdf.get()), "the PDF");
    return bytes;
}

}  // namespace crayvelle
