/*
 * Lets a script reach the canvas's byte arrays by name. ParseCanvasBufferName accepts a field from
 * the table or a numbered undo snapshot, and FindCanvasBuffer looks the parsed name up on a live
 * canvas and copies the bytes. Parsing checks only the form, so a snapshot number beyond the
 * history is found out at lookup.
 */
#include "app/lib/CanvasBuffer.h"

#include <charconv>
#include <map>

namespace crayvelle {

namespace {

using Field = const Bytes& (*)(const ColoringBookCanvas&);

const std::map<std::string, Field>& Fields() {
    static const std::map<std::string, Field> fields{
        {"pixels", [](const ColoringBookCanvas& c) -> const Bytes& { return c.pixels; }},
        {"maskPixels", [](const ColoringBookCanvas& c) -> const Bytes& { return c.maskPixels; }},
        {"lockMaskPixels", [](const ColoringBookCanvas& c) -> const Bytes& { return c.lockMaskPixels; }},
        {"patternBrushBytes", [](const ColoringBookCanvas& c) -> const Bytes& { return c.patternBrushBytes; }},
        {"stickerBytes", [](const ColoringBookCanvas& c) -> const Bytes& { return c.stickerBytes; }},
        {"sprayModeBrushBytes", [](const ColoringBookCanvas& c) -> const Bytes& { return c.sprayModeBrushBytes; }},
    };
    return fields;
}

constexpr std::string_view kSnapshots = "undoPixels";

}  // namespace

std::optional<CanvasBufferName> ParseCanvasBufferName(const std::string& text) {
    if (Fields().contains(text)) return CanvasBufferName{text, std::nullopt};
    std::string_view view = text;
    // The shortest valid form is "undoPixels[0]", 10 + 3 characters, so "undoPixels[]" fails here.
    // For "undoPixels[12]" the digits start at 11 and run for 14 - 10 - 2 = 2 characters.
    if (!view.starts_with(kSnapshots) || !view.ends_with("]") || view.size() < kSnapshots.size() + 3 ||
        view[kSnapshots.size()] != '[')
        return std::nullopt;
    std::string_view digits = view.substr(kSnapshots.size() + 1, view.size() - kSnapshots.size() - 2);
    std::size_t index = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // Requiring the whole text to be used rejects "1x", and the error code rejects a number too
    // large for size_t.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return CanvasBufferName{std::string(kSnapshots), index};
}

std::optional<Bytes> FindCanvasBuffer(const ColoringBookCanvas& canvas, const CanvasBufferName& name) {
    std::optional<Bytes> found;
    if (name.snapshot) {
        if (*name.snapshot < canvas.undoPixels.Count()) found = canvas.undoPixels.Snapshot(*name.snapshot);
    } else if (auto field = Fields().find(name.field); field != Fields().end()) {
        found = field->second(canvas);
    }
    if (found && found->empty()) found.reset();
    return found;
}

}  // namespace crayvelle
