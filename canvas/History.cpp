/*
 * Steps the canvas back and forth through a list of snapshots. redoIndex counts how many of the
 * newest are undone, so the current one is Count() - 1 - redoIndex. A push drops the undone ones
 * first.
 */
#include "canvas/ColoringBookCanvas.h"
#include "platform/Log.h"

namespace crayvelle {

bool ColoringBookCanvas::CanUndo() const { return static_cast<std::int64_t>(undoPixels.Count()) - 1 - redoIndex > 0; }

bool ColoringBookCanvas::CanRedo() const { return undoPixels.Count() > 0 && redoIndex > 0; }

void ColoringBookCanvas::ResetHistory() {
    undoPixels.Reset(texWidth, texHeight);
    // The emptied list has no snapshot to differ from, so the whole canvas counts as changed.
    changedSinceSnapshot = PixelRect::Whole(texWidth, texHeight);
    RedoIndex(0);
}

void ColoringBookCanvas::PushHistory() {
    if (redoIndex >= 1) undoPixels.DropLast(static_cast<std::size_t>(redoIndex));
    undoPixels.Push(pixels, changedSinceSnapshot);
    changedSinceSnapshot = {};
    if (auto problem = undoPixels.TakeProblem(); problem && log) log->Write(*problem);
    RedoIndex(0);
}

void ColoringBookCanvas::DropRedoTail() {
    if (undoPixels.Count() == 0 || redoIndex < 1) return;
    undoPixels.DropLast(static_cast<std::size_t>(redoIndex));
    RedoIndex(0);
}

void ColoringBookCanvas::Undo() {
    const auto count = static_cast<std::int64_t>(undoPixels.Count());
    if (count - 1 - redoIndex < 1) return;
    // With 5 snapshots and redoIndex 1 the current one is 3, so this copies 5 - 1 - 2 = 2.
    undoPixels.CopyTo(static_cast<std::size_t>(count - redoIndex - 2), pixels);
    changedSinceSnapshot = {};
    UploadCanvas();
    RedoIndex(redoIndex + 1);
}

void ColoringBookCanvas::Redo() {
    const auto count = static_cast<std::int64_t>(undoPixels.Count());
    if (count < 1 || redoIndex <= 0) return;
    undoPixels.CopyTo(static_cast<std::size_t>(count - redoIndex), pixels);
    changedSinceSnapshot = {};
    UploadCanvas();
    RedoIndex(redoIndex - 1);
}

}  // namespace crayvelle
