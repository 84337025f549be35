#pragma once
#include <memory>

#include "canvas/PaintingTool.h"

namespace crayvelle {

// The tools of the tool table, one file each.
std::unique_ptr<PaintingTool> MakePencilTool();
std::unique_ptr<PaintingTool> MakeMarkerTool();
std::unique_ptr<PaintingTool> MakeSprayTool();
std::unique_ptr<PaintingTool> MakeStickerTool();
std::unique_ptr<PaintingTool> MakePatternTool();
std::unique_ptr<PaintingTool> MakeMagicTool();
std::unique_ptr<PaintingTool> MakeMirrorTool();

}  // namespace crayvelle
