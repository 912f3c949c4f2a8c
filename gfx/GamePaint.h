#pragma once

#include "engine/BrivolaEngine.h"
#include "gfx/DrawSurface.h"
#include "gfx/Grafics.h"

namespace gfx {

// The controller's paint of the four seats and the table: each filled seat with its visible
// cards, name and turn, then the table with its cards and, while any seat's sweep pause runs,
// "Zirla x" with the name of the highest such seat. False when a seat could not be painted.
// MainGame::paintGame calls it with its table drawing and engine.
bool paintGame(Grafics& grafics, DrawSurface& surface, const engine::BrivolaEngine& engine);

} // namespace gfx
