#pragma once
#include <memory>

#include "canvas/DrawMode.h"
#include "canvas/PaintingTool.h"

namespace crayvelle {

// The short sound a press on the canvas starts; a bucket fill has its own.
enum class PressSound { Stroke, Stamp, Mirror };

// What a new brush size means for the tool besides the radius.
enum class SizeChange { Nothing, RebuildSticker, RebuildSpray };

// Everything the painting screen needs to know about a tool, in one row per DrawMode.
struct ToolFacts {
    std::unique_ptr<PaintingTool> (*make)();
    // Place of the tool's ring among the tool bar's rings.
    int ring;
    PressSound sound;
    SizeChange sizeChange;
    // The paint bucket fills with this tool.
    bool bucketCanAct;
    // The brush indicator flickers through the magic colours.
    bool showsMagicColor;
    // The ring on the chosen palette colour shows with this tool.
    bool showsPaletteRing;
    // Palette entry 2 while another colour stays chosen makes it the eraser.
    bool erases;
    // The soft loop the brush plays while it moves (a sound file's name without its extension);
    // null for a tool without one.
    const char* moveSound;
};

// The tool bar has a ring for every tool and one for the eraser, at this place.
inline constexpr int kEraserRing = 4;
inline constexpr int kToolRingCount = kDrawModeCount + 1;
// The eraser's own loop while it moves.
inline constexpr const char* kEraserMoveSound = "brush_eraser";

// The row of mode; every DrawMode has one.
const ToolFacts& FactsOf(DrawMode mode);

// One instance of every tool, for the canvas of one visit of the painting screen.
class ToolSet {
public:
    ToolSet();
    PaintingTool& Of(DrawMode mode);

private:
    std::unique_ptr<PaintingTool> tools[kDrawModeCount];
};

}  // namespace crayvelle
