/*
 * Keeps one row of facts per drawing mode and makes the tools from the same rows. FactsOf and
 * ToolSet both use the mode's number as an index, so the rows must stay in DrawMode's order. The
 * ring numbers skip 4, which is the eraser's place.
 */
#include "canvas/ToolTable.h"

#include "canvas/Tools.h"

namespace crayvelle {

namespace {

// Indexed by DrawMode.
const ToolFacts kFacts[kDrawModeCount] = {
    // make            ring sound               size change                 bucket magic  palette erases move sound
    {MakePencilTool,   0,   PressSound::Stroke, SizeChange::Nothing,        true,  false, true,   true,  "brush_pencil"},
    {MakeMarkerTool,   1,   PressSound::Stroke, SizeChange::Nothing,        false, false, true,   false, "brush_marker"},
    {MakeSprayTool,    2,   PressSound::Stroke, SizeChange::RebuildSpray,   false, false, true,   false, "brush_spray"},
    {MakeStickerTool,  5,   PressSound::Stamp,  SizeChange::RebuildSticker, false, false, false,  false, nullptr},
    {MakePatternTool,  6,   PressSound::Stroke, SizeChange::Nothing,        true,  false, false,  false, "brush_pattern"},
    {MakeMagicTool,    3,   PressSound::Stroke, SizeChange::Nothing,        false, true,  false,  false, "brush_magic"},
    {MakeMirrorTool,   7,   PressSound::Mirror, SizeChange::Nothing,        false, false, true,   false, "brush_mirror"},
};

}  // namespace

const ToolFacts& FactsOf(DrawMode mode) { return kFacts[static_cast<int>(mode)]; }

// Runs each row's make once, so every tool exists before Of is first called.
ToolSet::ToolSet() {
    for (int mode = 0; mode < kDrawModeCount; ++mode) tools[mode] = kFacts[mode].make();
}

// The set keeps ownership: the reference is good only while the set lives.
PaintingTool& ToolSet::Of(DrawMode mode) { return *tools[static_cast<int>(mode)]; }

}  // namespace crayvelle
