#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/ControllerHost.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "paint_screen/ColoringBookManager.h"
#include "paint_screen/ControlLook.h"
#include "platform/Log.h"
#include "sound/MusicController.h"
#include "support/ShapeFit.h"

namespace crayvelle {

namespace {

MeshView& BoardRenderer(SceneObject& board) { return *board.Find<MeshView>(); }

bool IsBoard(const SceneObject* object) { return object && object->name.find("PaintingBoard") != std::string::npos; }

// Nearest ray target under the pointer on any layer, else the hit box at its world point.
bool BoardTest(const ControllerHost& host, Vector2 position) {
    if (auto any = host.RaycastFromScreen(position, ~0u)) return IsBoard(any->collider->owner);
    HitBox* box = host.HitBoxAtScreen(position);
    return box && IsBoard(box->owner);
}

}  // namespace

void ColoringBookManager::SetUpCanvas() {
    BoardRenderer(*board).drawOrder = -99;
    TexturePtr outline;
    const std::int32_t page = ColoringBookCanvas::maskTexIndex;
    if (page >= 0 && page < static_cast<std::int32_t>(canvas.maskTexList.size())) {
        outline = ColoringBookCanvas::DuplicateTexture(*canvas.maskTexList[page]);
    } else if (page >= 0 && canvas.log) {
        // A chooser and page list that disagree must not crash the child's visit.
        canvas.log->Write("Colouring page " + std::to_string(page) + " is not configured; opening a blank canvas");
    }
    MeshView& renderer = BoardRenderer(*board);
    if (outline) {
        renderer.material = maskTexMaterial;
        renderer.material->SetTexture("_MaskTex", outline);
    }
    if (!renderer.material->HasProperty("_MainTex") && canvas.log)
        canvas.log->Write("Fatal error: Current shader doesn't have a property: '_MainTex'");
    canvas.keepsStoreAsIs = ReplayRequest::pending.has_value();
    canvas.InitializeEverything(std::move(outline));
    // After the set-up, which gives the canvas its size: the quad takes the picture's shape.
    CreateFullScreenQuad();
    renderer.material->SetTexture("_MainTex", canvas.tex);
    SetUpToolPreview();
    ShowHistoryButtons();
}

// The preview shares the canvas's quad, so it lies exactly over the picture at every screen
// size, and is drawn just after it.
void ColoringBookManager::SetUpToolPreview() {
    if (!toolPreviewBoard) return;
    toolPreview.Start(canvas);
    MeshView& canvasView = BoardRenderer(*board);
    MeshView& previewView = BoardRenderer(*toolPreviewBoard);
    previewView.mesh = canvasView.mesh;
    previewView.drawOrder = canvasView.drawOrder + 1;
    previewView.material->SetTexture("_MainTex", toolPreview.tex);
    toolPreviewBoard->SetShown(false);
}

// Shown only while it holds something, so a frame without a preview draws the canvas alone.
void ColoringBookManager::ShowToolPreview() {
    if (!toolPreviewBoard) return;
    toolPreview.Follow(canvas, tools.Of(canvas.drawMode));
    toolPreviewBoard->SetShown(toolPreview.Shows() && !toolPreviewHidden);
}

// The picture keeps its shape: as large as the screen takes it, centred, the theme's colour
// around it. On a screen of the picture's shape it covers the screen exactly.
Rect ColoringBookManager::PageRect() const {
    const Rect screen{0, 0, static_cast<float>(mainCamera->pixelWidth), static_cast<float>(mainCamera->pixelHeight)};
    return FitShape(screen, static_cast<float>(canvas.texWidth), static_cast<float>(canvas.texHeight));
}

void ColoringBookManager::CreateFullScreenQuad() {
    MeshView& renderer = BoardRenderer(*board);
    Mesh& mesh = *renderer.mesh;
    mesh.Clear();
    const float d = mainCamera->nearPlane + 0.1f;
    const Rect page = PageRect();
    const float x1 = page.x + page.width, y1 = page.y + page.height;
    Vector3 origin = board->WorldPosition();
    for (Vector2 corner : {Vector2{page.x, page.y}, Vector2{page.x, y1}, Vector2{x1, y1}, Vector2{x1, page.y}}) {
        Vector3 p = mainCamera->ScreenToWorld({corner.x, corner.y, d});
        mesh.vertices.push_back({p.x - origin.x, p.y - origin.y, p.z - origin.z});
    }
    mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    mesh.RecalculateNormals();
    mesh.tangents.assign(4, Vector4{1, 0, 0, -1});
    if (auto* collider = board->Find<RayTarget>()) collider->sharedMesh = renderer.mesh;
}

// The page follows the screen in the frame it changes, so the next stroke lands under the finger.
void ColoringBookManager::OnScreenSizeChanged() { CreateFullScreenQuad(); }

void ColoringBookManager::CanvasFrameStep() {
    if (replay) return ReplayFrameStep();
    recorder.BeforeFrame(canvas);
    const float time = host->Clock().Time();
    if (canvas.ChangeMagicColor(time) && FactsOf(canvas.drawMode).showsMagicColor && brushColorImage) {
        brushColorImage->sprite = nullptr;
        brushColorImage->color = Color::FromPixel(canvas.magicColor);
    }
    tools.Of(canvas.drawMode).Step(canvas, time);
    MousePaint();
    brushVoice.Follow(MoveSound(), strokeMoved, time);
    if (!host->Pointer().down) brushVoice.Stop();
    recorder.AfterFrame(canvas);
    canvas.UpdateTexture();
    ShowToolPreview();
}

bool ColoringBookManager::CanvasRaycast() {
    hit = host->RaycastFromScreen(host->Pointer().position, 1u);
    return hit.has_value();
}

void ColoringBookManager::MousePaint() {
    const PointerState& pointer = host->Pointer();
    strokeMoved = false;
    if (pointer.down) {
        clickOnUI = host->UiHitTest(pointer.position) != nullptr;
        if (!BoardTest(*host, pointer.position)) return;
    }
    // A touch that began on the UI stays on the UI, up to its release.
    if (clickOnUI) return;
    CanvasPointer onCanvas{pointer.pressed, pointer.down, pointer.released, std::nullopt, pointer.position};
    if ((pointer.down || pointer.released) && CanvasRaycast())
        onCanvas.sample =
            Vector2{hit->uv.x * static_cast<float>(canvas.texWidth), hit->uv.y * static_cast<float>(canvas.texHeight)};
    if (onCanvas.pressed || onCanvas.down || onCanvas.released) recorder.Paint(Choices(), host->Clock().Time(), onCanvas);
    canvas.PaintPointer(onCanvas, tools.Of(canvas.drawMode));
    strokeMoved = onCanvas.down && !onCanvas.pressed && onCanvas.sample && lastSample && !(*onCanvas.sample == *lastSample);
    lastSample = onCanvas.down ? onCanvas.sample : std::nullopt;
    if (onCanvas.pressed && onCanvas.sample) PlayPressSound();
    if (!pointer.released) return;
    ShowHistoryButtons();
    CanvasChanged();
}

void ColoringBookManager::OnClearButtonClicked() {
    canvas.ClearCanvas();
    recorder.Act(PaintAct::Clear);
    ShowHistoryButtons();
    CanvasChanged();
    MusicController::PlayEffectOfUse(&MusicController::clearSound);
}

void ColoringBookManager::OnUndoButtonClicked() {
    canvas.Undo();
    recorder.Act(PaintAct::Undo);
    ShowHistoryButtons();
    CanvasChanged();
}

void ColoringBookManager::OnRedoButtonClicked() {
    canvas.Redo();
    recorder.Act(PaintAct::Redo);
    ShowHistoryButtons();
    CanvasChanged();
}

void ColoringBookManager::CanvasChanged() { recovery.Changed(host->Clock().Time()); }

void ColoringBookManager::ShowHistoryButtons() {
    ShowCanAct(undoButton, canvas.CanUndo());
    ShowCanAct(redoButton, canvas.CanRedo());
}

// A button that cannot act is drawn faded, not hidden, so the child sees why a tap does nothing.
void ColoringBookManager::ShowCanAct(Button* button, bool canAct) {
    if (!button) return;
    button->interactable = canAct;
    if (UiImage* image = button->owner->Find<UiImage>()) image->color = canAct ? kTintWhite : kTintFaded;
}

}  // namespace crayvelle
