#include <algorithm>

#include "canvas/ColoringBookCanvas.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "platform/Log.h"
#include "engine/SceneObject.h"

namespace crayvelle {

std::int32_t ColoringBookCanvas::maskTexIndex = -1;
std::string ColoringBookCanvas::ID = "0";

namespace {
MeshView& BoardRenderer(SceneObject& board) { return *board.Find<MeshView>(); }
}  // namespace

void ColoringBookCanvas::SetUpCanvas() {
    BoardRenderer(*board).drawOrder = -99;
    maskTex = nullptr;
    if (maskTexIndex >= 0 && maskTexIndex < static_cast<std::int32_t>(maskTexList.size())) {
        maskTex = DuplicateTexture(*maskTexList[maskTexIndex]);
    } else if (maskTexIndex >= 0 && log) {
        // A chooser and page list that disagree must not crash the child's visit.
        log->Write("Colouring page " + std::to_string(maskTexIndex) + " is not configured; opening a blank canvas");
    }
    InitializeEverything();
}

void ColoringBookCanvas::InitializeEverything() {
    CreateFullScreenQuad();
    MeshView& renderer = BoardRenderer(*board);
    if (maskTex) {
        renderer.material = maskTexMaterial;
        texWidth = maskTex->Width();
        texHeight = maskTex->Height();
        renderer.material->SetTexture("_MaskTex", maskTex);
        useLockArea = true;
    } else {
        texWidth = 1024;
        texHeight = 576;
        useLockArea = false;
    }
    if (!renderer.material->HasProperty("_MainTex") && log)
        log->Write("Fatal error: Current shader doesn't have a property: '_MainTex'");
    tex = std::make_shared<Texture>(texWidth, texHeight, TextureFormat::RGBA32, false);
    renderer.material->SetTexture("_MainTex", tex);
    pixels.assign(static_cast<std::size_t>(texWidth) * texHeight * 4, 0);
    OnClearButtonClicked();
    tex->filterMode = FilterMode::Point;
    tex->clamp = true;
    if (maskTex) ReadMaskImage();
    ResetHistory();
    if (std::optional<Bytes> saved = LoadImage(ID)) {
        pixels = std::move(*saved);
        std::copy(pixels.begin(), pixels.end(), undoPixels[0].begin());
        UploadCanvas();
    } else {
        std::copy(pixels.begin(), pixels.end(), undoPixels[0].begin());
    }
    if (useLockArea) lockMaskPixels.assign(static_cast<std::size_t>(texWidth) * texHeight * 4, 0);
}

void ColoringBookCanvas::CreateFullScreenQuad() {
    MeshView& renderer = BoardRenderer(*board);
    Mesh& mesh = *renderer.mesh;
    mesh.Clear();
    float d = mainCamera->nearPlane + 0.1f;
    float w = static_cast<float>(mainCamera->pixelWidth);
    float h = static_cast<float>(mainCamera->pixelHeight);
    Vector3 origin = board->WorldPosition();
    for (Vector2 corner : {Vector2{0, 0}, Vector2{0, h}, Vector2{w, h}, Vector2{w, 0}}) {
        Vector3 p = mainCamera->ScreenToWorld({corner.x, corner.y, d});
        mesh.vertices.push_back({p.x - origin.x, p.y - origin.y, p.z - origin.z});
    }
    mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    mesh.RecalculateNormals();
    mesh.tangents.assign(4, Vector4{1, 0, 0, -1});
    if (auto* collider = board->Find<RayTarget>()) collider->sharedMesh = renderer.mesh;
}

void ColoringBookCanvas::ReadMaskImage() {
    maskPixels.assign(static_cast<std::size_t>(texWidth) * texHeight * 4, 0);
    for (std::int32_t y = 0; y < texHeight; ++y)
        for (std::int32_t x = 0; x < texWidth; ++x) {
            Color c = maskTex->GetPixel(x, y);
            std::uint8_t* p = &maskPixels[4 * (static_cast<std::size_t>(y) * texWidth + x)];
            p[0] = static_cast<std::uint8_t>(c.r * 255.0f);
            p[1] = static_cast<std::uint8_t>(c.g * 255.0f);
            p[2] = static_cast<std::uint8_t>(c.b * 255.0f);
            p[3] = static_cast<std::uint8_t>(c.a * 255.0f);
        }
}

void ColoringBookCanvas::OnClearButtonClicked() {
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{255});
    UploadCanvas();
    DropRedoTail();
}

void ColoringBookCanvas::UploadCanvas() {
    if (!tex) return;
    tex->LoadRawTextureData(pixels);
    tex->Apply(false);
}

}  // namespace crayvelle
