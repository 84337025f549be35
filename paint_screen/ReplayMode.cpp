/*
 * Decides whether the opened picture is recorded or replayed, and drives a replay frame by frame.
 * StartReplay loads the log and hands this manager to PaintReplay, which ReplayFrameStep then
 * advances until it is done or a tap leaves the screen. Choices and ApplyChoices carry the tool
 * settings out and back in.
 */
#include "canvas/ReplayRequest.h"
#include "canvas/ReplayableLog.h"
#include "engine/ControllerHost.h"
#include "engine/SceneObject.h"
#include "paint_screen/ColoringBookManager.h"
#include "platform/Log.h"

namespace crayvelle {

PaintChoices ColoringBookManager::Choices() const {
    return {canvas.drawMode,        canvas.paintColor, canvas.brushSize, canvas.useLockArea,
            canvas.paintBucketMode, selectedStickerSet, selectedSticker, selectedPattern};
}

// The size first: the sticker's stamp is built at it.
void ColoringBookManager::ApplyChoices(const PaintChoices& choices) {
    canvas.brushSize = choices.brushSize;
    if (choices.drawMode == DrawMode::Sticker) ChooseSticker(choices.stickerSet, choices.sticker);
    if (choices.drawMode == DrawMode::Pattern) OnPatternButtonClicked(choices.pattern);
    // Set here because the pickers above leave the mode alone, and they return early for a number
    // outside their list.
    canvas.drawMode = choices.drawMode;
    canvas.paintColor = choices.color;
    canvas.useLockArea = choices.useLockArea;
    canvas.paintBucketMode = choices.paintBucketMode;
}

void ColoringBookManager::ReplayAct(PaintAct act) {
    if (act == PaintAct::Undo) canvas.Undo();
    if (act == PaintAct::Redo) canvas.Redo();
    if (act == PaintAct::Clear) canvas.ClearCanvas();
}

void ColoringBookManager::StartReplayOrRecording() {
    if (!ReplayRequest::pending) {
        recorder.Begin(*canvas.preferences, canvas.log, ColoringBookCanvas::ID, canvas);
        return;
    }
    // The exchange empties the request before the replay starts, so the next call records unless a
    // new request has been set.
    StartReplay(*std::exchange(ReplayRequest::pending, std::nullopt));
}

// The picture alone, without the bars. A replay asked for with no usable log shows nothing and
// goes back; the log line says why.
void ColoringBookManager::StartReplay(const ReplayRequest& request) {
    std::optional<PaintLog> log = ReplayableLog(*canvas.preferences, canvas.log, ColoringBookCanvas::ID);
    if (!log) {
        host->LoadScene(request.returnScene);
        return;
    }
    if (bars) bars->SetShown(false);
    // Copied, since the request is a temporary that ends with this call while the scene name is
    // needed at a later tap.
    replayReturnScene = request.returnScene;
    replayKey = ColoringBookCanvas::ID;
    replay = std::make_unique<PaintReplay>(std::move(*log), request.sounds);
    replay->Begin(*this);
}

// A tap anywhere stops it.
void ColoringBookManager::ReplayFrameStep() {
    if (host->Pointer().pressed) {
        brushVoice.Stop();
        host->LoadScene(replayReturnScene);
        return;
    }
    // A finished replay stays on screen, silent, until a tap.
    if (replay->Done()) return brushVoice.Stop();
    replay->Step(*this);
    if (replay->Sounds()) brushVoice.Follow(MoveSound(), replay->StrokeMoved(), host->Clock().Time());
    // Later frames return above, so a mismatch is logged once, in the frame of the last step.
    if (replay->Done() && !replay->Exact(canvas) && canvas.log)
        canvas.log->Write("The replay of picture " + replayKey + " did not end at the stored picture");
}

}  // namespace crayvelle
