/*
 * Builds the painting screen's controller from the fields of a screen file and rejects values that
 * do not fit together. The Optional helpers turn an absent field into an empty list or null, and
 * the Require helpers compare what was read and report a mismatch under the field's name through
 * config.Fail. FromConfig runs the reads in an order that matters: a list or material must be in
 * the manager before the check that is measured against it. Other methods later index these lists
 * side by side, so the counts agreed here are what they build on.
 */
#include "paint_screen/ColoringBookManager.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/ConfigReader.h"
#include "engine/UiImage.h"
#include "engine/UiRect.h"

namespace crayvelle {

namespace {
template <class T>
std::vector<T*> OptionalComponents(ConfigReader& config, const std::string& field) {
    // Has is asked first, so a screen file may leave the field out; ComponentsOf is reached only
    // for a field that is there.
    return config.Has(field) ? config.ComponentsOf<T>(field) : std::vector<T*>{};
}
template <class T>
T* OptionalComponent(ConfigReader& config, const std::string& field) {
    return config.Has(field) ? config.ComponentOf<T>(field) : nullptr;
}
std::vector<TexturePtr> OptionalTextures(ConfigReader& config, const std::string& field) {
    return config.Has(field) ? config.Textures(field) : std::vector<TexturePtr>{};
}
// Set 0 carries no number in its field names: sets 0, 1 and 7 read "stickers", "stickers1" and
// "stickers7".
std::string SetSuffix(int set) { return set == 0 ? "" : std::to_string(set); }
// The controls pair their buttons index for index with their lists.
void RequirePairs(ConfigReader& config, const std::string& field, std::size_t buttons, std::size_t items,
                  const std::string& what) {
    // An absent field is not compared at all, whatever the other count is. A present one must
    // match exactly: for six colours, both five and seven images fail.
    if (config.Has(field) && buttons != items)
        config.Fail(field, "needs one image per " + what + ": " + std::to_string(buttons) + " for " +
                               std::to_string(items));
}
// Tints and pictures show these buttons' state, so their objects need an image.
void RequireImages(ConfigReader& config, const std::string& field, const std::vector<Button*>& buttons) {
    // Null entries are skipped, so an optional button can be passed without a test at the call.
    // ImageOf dereferences the image it finds without looking, and relies on this check having
    // been made.
    for (const Button* button : buttons)
        if (button && !button->owner->Find<UiImage>())
            config.Fail(field, "object \"" + button->owner->Path() + "\" has no image to show its state");
}
// A radius in canvas pixels; stickers are drawn five sizes wide, so this also bounds their side.
constexpr int kMaxBrushSize = 256;
void RequireBrushSizes(ConfigReader& config, const std::vector<std::int32_t>& sizes) {
    // Both ends are allowed: 1 and 256 pass, 0 and 257 fail. At 256 a sticker's side is 5 * 256 =
    // 1280 canvas pixels.
    for (std::int32_t size : sizes)
        if (size < 1 || size > kMaxBrushSize)
            config.Fail("brushesSize", "sizes must be 1 to " + std::to_string(kMaxBrushSize) + ", got " +
                                           std::to_string(size));
}
// The preview shares the quad of the canvas's object, its parent; with the canvas's material
// it would show instead of the picture.
SceneObject* ToolPreviewBoard(ConfigReader& config, const MaterialPtr& outlineMaterial) {
    // Read without a Has test, so the caller must already know that the field is there.
    const MeshView* view = config.ComponentOf<MeshView>("toolPreview");
    const SceneObject* parent = view->owner->Parent();
    const MeshView* canvasView = parent ? parent->Find<MeshView>() : nullptr;
    const std::string object = "object \"" + view->owner->Path() + "\"";
    if (!canvasView) config.Fail("toolPreview", object + " must be a child of the canvas's object");
    // The dereference of canvasView relies on the Fail above not returning. Sharing either
    // material is refused, the one on the parent's mesh or the one passed in as outlineMaterial.
    if (view->material == canvasView->material || view->material == outlineMaterial)
        config.Fail("toolPreview", object + " needs a material of its own, not the canvas's");
    return view->owner;
}
}  // namespace

// Fields asked for without a Has test or an Optional helper, such as maskTexMaterial, paintColors
// and mainCamera, are read from every screen file. Those behind a plain Has test leave the
// member's default in place when absent.
std::unique_ptr<Controller> ColoringBookManager::FromConfig(ConfigReader& config) {
    auto m = std::make_unique<ColoringBookManager>();
    m->maskTexMaterial = config.Material("maskTexMaterial");
    m->canvas.maskTexList = OptionalTextures(config, "maskTexList");
    m->canvas.paintColors = config.PixelColors("paintColors");
    if (m->canvas.paintColors.size() < 3) config.Fail("paintColors", "needs at least three colours (entry 2 erases)");
    m->buttonColors = OptionalComponents<UiImage>(config, "buttonColors");
    RequirePairs(config, "buttonColors", m->buttonColors.size(), m->canvas.paintColors.size(), "palette colour");
    // Without the field the member's default sizes stay. The count of three is then not checked,
    // but the range and the number of buttons below are, for the defaults too.
    if (config.Has("brushesSize")) m->brushesSize = config.Ints("brushesSize");
    // OnStart selects index 2, which exists only from three entries on.
    if (config.Has("brushesSize") && m->brushesSize.size() < 3)
        config.Fail("brushesSize", "needs at least three sizes (the third is the start size)");
    RequireBrushSizes(config, m->brushesSize);
    m->buttonBrushesSize = OptionalComponents<Button>(config, "buttonBrushesSize");
    // Unlike RequirePairs, this compares even when buttonBrushesSize is absent: its empty list
    // then fails against three sizes.
    if (m->buttonBrushesSize.size() != m->brushesSize.size())
        config.Fail("buttonBrushesSize", "needs one button per entry of brushesSize");
    RequireImages(config, "buttonBrushesSize", m->buttonBrushesSize);
    m->paintBucketButton = OptionalComponent<Button>(config, "paintBucketButton");
    RequireImages(config, "paintBucketButton", {m->paintBucketButton});
    // A set's textures are read before its images because the pairing needs both counts. Set 3
    // reads "stickers3" and "buttonStickers3"; if the second field is given, twelve textures need
    // twelve images.
    for (int set = 0; set < 8; ++set) {
        m->stickerSets[set] = OptionalTextures(config, "stickers" + SetSuffix(set));
        m->buttonStickerSets[set] = OptionalComponents<UiImage>(config, "buttonStickers" + SetSuffix(set));
        RequirePairs(config, "buttonStickers" + SetSuffix(set), m->buttonStickerSets[set].size(),
                     m->stickerSets[set].size(), "sticker of stickers" + SetSuffix(set));
    }
    m->customPatterns = OptionalTextures(config, "customPatterns");
    m->buttonPatterns = OptionalComponents<UiImage>(config, "buttonPatterns");
    RequirePairs(config, "buttonPatterns", m->buttonPatterns.size(), m->customPatterns.size(), "pattern");
    if (config.Has("sprayModeBrush")) m->canvas.sprayModeBrush = config.Texture("sprayModeBrush");
    if (config.Has("ad")) m->ad = config.Objects("ad");
    if (config.Has("pnls")) m->pnls = config.Objects("pnls");
    m->undoButton = OptionalComponent<Button>(config, "undoButton");
    m->redoButton = OptionalComponent<Button>(config, "redoButton");
    m->musicButtonController = OptionalComponent<Button>(config, "musicButtonController");
    RequireImages(config, "musicButtonController", {m->musicButtonController});
    if (config.Has("musicButtonOn")) m->musicButtonOn = config.Texture("musicButtonOn");
    if (config.Has("musicButtonOff")) m->musicButtonOff = config.Texture("musicButtonOff");
    m->brushColorImage = OptionalComponent<UiImage>(config, "brushColorImage");
    if (config.Has("themes")) m->themes = config.Colors("themes");
    // A list that is given but empty fails, while leaving the field out is accepted.
    if (config.Has("themes") && m->themes.empty()) config.Fail("themes", "needs at least one colour");
    m->mainCamera = config.ComponentOf<Camera>("mainCamera");
    if (config.Has("waterMark")) m->waterMark = config.Object("waterMark");
    if (config.Has("bars")) m->bars = config.Object("bars");
    if (config.Has("toolRings")) m->toolRings = config.Objects("toolRings");
    // The rings are counted against the constant kToolRingCount, not against another field, so a
    // change of that constant asks for new rings in the screen files that list them.
    if (config.Has("toolRings") && m->toolRings.size() != kToolRingCount)
        config.Fail("toolRings", "has " + std::to_string(m->toolRings.size()) + " rings for " +
                                     std::to_string(kToolRingCount) + " tools");
    if (config.Has("colorRings")) m->colorRings = config.Objects("colorRings");
    // Uses the palette read at the top, so this line has to stay below the reading of paintColors.
    RequirePairs(config, "colorRings", m->colorRings.size(), m->canvas.paintColors.size(), "palette colour");
    if (config.Has("sizeRings")) m->sizeRings = config.Objects("sizeRings");
    RequirePairs(config, "sizeRings", m->sizeRings.size(), m->brushesSize.size(), "brush size");
    if (config.Has("bucketRing")) m->bucketRing = config.Object("bucketRing");
    if (config.Has("eraserPicture")) m->eraserPicture = config.Texture("eraserPicture");
    if (config.Has("saveFailedMark")) m->saveFailedMark = config.Object("saveFailedMark");
    if (config.Has("clearQuestion")) m->clearQuestion = config.Object("clearQuestion");
    // The object is looked up through its UiImage, though only the object itself is kept.
    if (config.Has("cameraFlash")) m->cameraFlash = config.ComponentOf<UiImage>("cameraFlash")->owner;
    if (config.Has("savedPicture")) m->savedPicture = config.ComponentOf<UiRect>("savedPicture")->owner;
    // The lookup above went by UiRect, which says nothing about an image, so the image is checked
    // separately.
    if (m->savedPicture && !m->savedPicture->Find<UiImage>())
        config.Fail("savedPicture", "object \"" + m->savedPicture->Path() + "\" has no image to show the picture");
    // The member's present value serves as the fallback and goes through the same range check as a
    // configured one. The edges count as inside: (1, 0) passes, (1.2, 0) fails.
    m->savedPictureCorner = config.Vec2("savedPictureCorner", m->savedPictureCorner);
    const Vector2 corner = m->savedPictureCorner;
    if (corner.x < 0 || corner.x > 1 || corner.y < 0 || corner.y > 1)
        config.Fail("savedPictureCorner", "must be a point of the screen, each from 0 to 1");
    // maskTexMaterial must have been read by now, since the preview's material is compared with
    // it.
    if (config.Has("toolPreview")) m->toolPreviewBoard = ToolPreviewBoard(config, m->maskTexMaterial);
    // ReadSounds checks sticker numbers against the length of each sticker set, so it has to
    // follow the loop that fills the sets.
    m->ReadSounds(config);
    config.String("type", "");
    return m;
}

}  // namespace crayvelle
