#pragma once

#include "tools/shot/ShotOptions.h"

#include "engine/BrivolaEngine.h"
#include "engine/PlayHistory.h"
#include "gfx/Grafics.h"
#include "gfx/LobbyPanel.h"
#include "gfx/OffscreenWindow.h"

#include <QImage>

#include <array>
#include <string>

namespace shot {

// The seat names the pictures show, seat 0 being the user.
extern const std::array<std::string, 4> seatNames;

// Paints the table state the options describe into an image of the client size times the
// device pixel ratio, as the window would show it. A null image, with a one-line reason in
// error, when the deck style cannot be loaded or the hand cannot be played that far. Needs a
// QGuiApplication for the fonts; the language table is whatever is current.
QImage paintShot(const ShotOptions& options, std::string& error);
// The Modern view of the same state (ModernShot.cpp): the engine as played, the plays kept on
// the way.
QImage paintModern(const ShotOptions& options, OffscreenWindow& window, Grafics& grafics,
                   engine::BrivolaEngine& engine, const engine::PlayHistory& plays,
                   std::string& error);

// The lobby the options describe: seats 0 and 2 taken, a few users online and free, an
// invitation under way or waiting for its answer.
gfx::LobbyView lobbyOf(const ShotOptions& options);

// Makes the language file the current language table (the one the options name, or
// config/lang/English of the current folder or the source tree); false when none was found.
bool useLanguage(const std::string& file);

} // namespace shot
