#pragma once

#include "net/OnLine.h"

#include <functional>
#include <memory>

namespace bot {

// The whole of brivola-bot's main: options, install folder, the run and its
// exit status (0 left, 3 warned, 1 failed, 2 bad options). `makeOnline` is
// passed to the Bot.
int runBotProgram(int argc, char** argv,
                  std::function<std::unique_ptr<engine::OnLine>()> makeOnline = {});

} // namespace bot
