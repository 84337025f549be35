#include "canvas/ToolTable.h"

#include "canvas/Tools.h"

namespace crayvelle {

namespace {

// Indexed by DrawMode.
const ToolFacts kFacts[kDrawModeCount] = {
    // make            ring sound               size change                 bucket magic  palette erases
    {MakePencilTool,   0,   PressSound::Stroke, SizeChange::Nothing,        true,  false, true,   true},
    {MakeMarkerTool,   1,   PressSound::Stroke, SizeChange::Nothing,        false, false, true,   false},
    {MakeSprayTool,    2,   PressSound::Stroke, SizeChange::RebuildSpray,   false, false, true,   false},
    {MakeStickerTool,  5,   PressSound::Stamp,  SizeChange::RebuildSticker, false, false, false,  false},
    {MakePatternTool,  6,   PressSound::Stroke, SizeChange::Nothing,        true,  false, false,  false},
    {MakeMagicTool,    3,   PressSound::Stroke, SizeChange::Nothing,        false, true,  false,  false},
    {MakeMirrorTool,   7,   PressSound::Mirror, SizeChange::Nothing,        false, false, true,   false},
};

}  // namespace

const ToolFacts& FactsOf(DrawMode mode) { return kFacts[static_cast<int>(mode)]; }

ToolSet::ToolSet() {
    for (int mode = 0; mode < kDrawModeCount; ++mode) tools[mode] = kFacts[mode].make();
}

PaintingTool& ToolSet::Of(DrawMode mode) { return *tools[static_cast<int>(mode)]; }

}  // namespace crayvelle
