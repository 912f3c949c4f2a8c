// brivola-bot: a headless online player for tests and load runs.
#include "tools/bot/BotMain.h"

int main(int argc, char** argv) {
    return bot::runBotProgram(argc, argv);
}
