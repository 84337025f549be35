#include <algorithm>

#include "canvas/ColoringBookCanvas.h"

namespace crayvelle {

namespace {

// Drops the last `count` snapshots, the ones undone and not redone.
void DropLast(std::vector<Bytes>& snapshots, std::int32_t count) {
    const auto dropped = std::min(static_cast<std::size_t>(count), snapshots.size());
    snapshots.erase(snapshots.end() - static_cast<std::ptrdiff_t>(dropped), snapshots.end());
}

}  // namespace

bool ColoringBookCanvas::CanUndo() const { return static_cast<std::int64_t>(undoPixels.size()) - 1 - redoIndex > 0; }

bool ColoringBookCanvas::CanRedo() const { return !undoPixels.empty() && redoIndex > 0; }

void ColoringBookCanvas::ResetHistory() {
    undoPixels.clear();
    undoPixels.emplace_back(4 * static_cast<std::size_t>(texWidth) * texHeight);
    RedoIndex(0);
}

void ColoringBookCanvas::PushHistory() {
    if (redoIndex >= 1) DropLast(undoPixels, redoIndex);
    undoPixels.push_back(pixels);
    RedoIndex(0);
}

void ColoringBookCanvas::DropRedoTail() {
    if (undoPixels.empty() || redoIndex < 1) return;
    DropLast(undoPixels, redoIndex);
    RedoIndex(0);
}

void ColoringBookCanvas::Undo() {
    const auto count = static_cast<std::int64_t>(undoPixels.size());
    if (count - 1 - redoIndex < 1) return;
    const auto& shown = undoPixels[static_cast<std::size_t>(count - redoIndex - 2)];
    pixels.assign(shown.begin(), shown.end());
    UploadCanvas();
    RedoIndex(redoIndex + 1);
}

void ColoringBookCanvas::Redo() {
    const auto count = static_cast<std::int64_t>(undoPixels.size());
    if (count < 1 || redoIndex <= 0) return;
    const auto& shown = undoPixels[static_cast<std::size_t>(count - redoIndex)];
    pixels.assign(shown.begin(), shown.end());
    UploadCanvas();
    RedoIndex(redoIndex - 1);
}

}  // namespace crayvelle
