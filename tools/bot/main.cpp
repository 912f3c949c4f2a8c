// brivola-bot: a headless online player for tests and load runs.
#include "platform/InstallFolder.h"
#include "tools/bot/Bot.h"
#include "tools/bot/BotOptions.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace {

// Started through PATH, argv[0] is a bare name: the running executable's own path finds the
// data installed beside it (../share/brivola).
std::filesystem::path executablePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(argv0) : self;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<bot::BotOptions> options =
        bot::parseBotOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "brivola-bot: %s\n%s", error.c_str(), bot::botUsageText);
        return 2;
    }
    if (options->help) {
        std::fputs(bot::botUsageText, stdout);
        return 0;
    }
    if (options->installFolder.empty() && !enterInstallFolder(executablePath(argv[0]))) {
        std::fprintf(stderr, "brivola-bot: no config/lang beside the executable; use --install\n");
        return 1;
    }
    bot::Bot bot(*options, std::cout);
    switch (bot.run()) {
    case bot::Bot::Outcome::Left:
        return 0;
    case bot::Bot::Outcome::Warned:
        return 3;
    default:
        return 1;
    }
}
