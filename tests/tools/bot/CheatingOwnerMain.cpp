// A test double of brivola-bot whose table owner deals other cards than the
// agreed seed gives: its first card and seat 1's change places. Every other
// program at its table must find out at the end of the hand.
#include "tools/bot/BotMain.h"

#include <utility>

namespace {

class CheatingOwner : public engine::OnLine {
protected:
    engine::Hands handsToDeal(const fair::Digest& seed) const override {
        engine::Hands hands = engine::OnLine::handsToDeal(seed);
        std::swap(hands[0][0], hands[1][0]);
        return hands;
    }
};

} // namespace

int main(int argc, char** argv) {
    return bot::runBotProgram(argc, argv, [] { return std::make_unique<CheatingOwner>(); });
}
