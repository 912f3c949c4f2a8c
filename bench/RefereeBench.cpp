// What judging a move costs the game server: the referee alone over whole
// hands, and the lobby's relay of whole hands at a table of four humans with
// the referee on (1) and off (0). Each iteration is one hand; the figures are
// per move (40 moves a hand).
#include "proto/Catalogue.h"
#include "proto/Invitation.h"
#include "proto/Layouts.h"
#include "server/Lobby.h"
#include "server/Referee.h"
#include "tools/sim/Simulator.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

// A fixed count: the item rates come out per move by multiplying the iterations by this, not by
// the length of each recorded move list.
constexpr int movesPerHand = 40;

// Four hands of the computer players, one for each dealer, as the server
// sees them: the deal and the moves (card, then the cards taken).
struct RecordedHand {
    // One card vector per seat, indexed by seat.
    std::array<engine::CardVector, engine::SeatCount> deal;
    // Each pair is the seat that moved and a vector holding the played card first, then the cards
    // it took; a move that takes nothing holds only its card.
    std::vector<std::pair<int, engine::CardVector>> moves;
};

// Built once, on the first call, through a function-local static initialised by the lambda; every
// later call returns the same four hands.
const std::array<RecordedHand, engine::SeatCount>& recordedHands() {
    static const std::array<RecordedHand, engine::SeatCount> hands = [] {
        std::array<RecordedHand, engine::SeatCount> made;
        for (int dealer = 0; dealer < engine::SeatCount; ++dealer) {
            std::optional<sim::HandRecord> record =
                sim::playHand(dealer, 77u + static_cast<uint32_t>(dealer), dealer, false);
            made[dealer].deal = record->deal;
            for (const sim::Move& move : record->moves) {
                engine::CardVector cards{move.card};
                // The played card stays at the front, the taken cards follow in the record's
                // order.
                cards.insert(cards.end(), move.takes.begin(), move.takes.end());
                made[dealer].moves.emplace_back(move.seat, cards);
            }
        }
        return made;
    }();
    return hands;
}

// One referee serves every iteration: each iteration deals the guests' cards of one recorded hand,
// judges all its moves, then closes the hand with nextHand.
void BM_RefereeJudgesAMove(benchmark::State& state) {
    server::Referee referee;
    int hand = 0;
    for (auto _ : state) {
        const RecordedHand& recorded = recordedHands()[hand];
        // Only seats 1 to 3 are dealt to the referee here.
        for (int guest = 1; guest < engine::SeatCount; ++guest) {
            benchmark::DoNotOptimize(referee.deal(guest, recorded.deal[guest]));
        }
        for (const auto& [seat, move] : recorded.moves) {
            benchmark::DoNotOptimize(referee.play(seat, move));
        }
        referee.nextHand();
        // The recorded hands cycle 0, 1, 2, 3, 0, so each dealer's hand comes in turn.
        hand = (hand + 1) % engine::SeatCount;
    }
    state.SetItemsProcessed(state.iterations() * movesPerHand);
}
BENCHMARK(BM_RefereeJudgesAMove);

// Swallows every delivery; DoNotOptimize keeps the bytes' use from being dropped, and the peer is
// reported as a fixed name.
class NullLink : public server::ClientLink {
public:
    void deliver(std::string bytes) override { benchmark::DoNotOptimize(bytes.data()); }
    std::string peer() const override { return "bench"; }
};

// Four humans seated at one table through the lobby's own invitations.
struct FullTable {
    // The last settings field is the referee switch; the timer factory returns an empty pointer
    // for every request, and the third callable discards its text.
    explicit FullTable(bool referee)
        : lobby(
              server::Lobby::Settings{std::chrono::milliseconds(30000), 256,
                                      std::chrono::milliseconds(250), referee},
              [](std::chrono::milliseconds, std::function<void()>) {
                  return std::unique_ptr<server::Timer>();
              },
              [](const std::string&) {}) {
        // Connects each link and registers its name, keeping the lobby's client for that seat.
        for (int seat = 0; seat < engine::SeatCount; ++seat) {
            clients[seat] = &lobby.connect(links[seat]);
            lobby.registerName(*clients[seat], names[seat]);
        }
        // Seat 0 asks each other seat to join with ASK_USER, and that seat answers
        // USER_HAVE_ACCEPTED with the same invitation, both framed as coming from names[0].
        for (int seat = 1; seat < engine::SeatCount; ++seat) {
            msg::Invitation invitation;
            invitation.askedName = names[seat];
            invitation.targetSeat = seat;
            invitation.seatNames[0] = names[0];
            say(0, msg::ASK_USER, names[0], invitation.encode());
            say(seat, msg::USER_HAVE_ACCEPTED, names[0], invitation.encode());
        }
    }

    // Feeds the lobby a frame as if the seat's client had sent it, with `from` as both the second
    // and third field; the data block is moved into the frame.
    void say(int seat, const char* name, const std::string& from, msg::Block data) {
        msg::Frame frame{name, from, from, std::move(data)};
        lobby.receive(*clients[seat], frame.view());
    }

    // One hand in the order the lobby receives it: seat 0 assigns each guest's deal, every seat
    // acknowledges its cards, each recorded move arrives from its seat, and every seat asks to
    // continue with 1.
    void playHand(const RecordedHand& recorded) {
        for (int guest = 1; guest < engine::SeatCount; ++guest) {
            say(0, msg::ASSIGN_CARDS, names[guest], msg::encodeHand(recorded.deal[guest]));
        }
        for (int seat = 0; seat < engine::SeatCount; ++seat) {
            say(seat, msg::RECEVED_CARDS, names[seat], msg::Block());
        }
        for (const auto& [seat, move] : recorded.moves) {
            say(seat, msg::CARD_CHOICED, names[seat], msg::encodeMove(move));
        }
        for (int seat = 0; seat < engine::SeatCount; ++seat) {
            say(seat, msg::CONTINUE_GAME, names[seat], msg::encodeInt(1));
        }
    }

    // Declared before the lobby, so the links are built first and destroyed after it.
    std::array<NullLink, engine::SeatCount> links;
    server::Lobby lobby;
    // Null until the constructor fills each seat.
    std::array<server::Client*, engine::SeatCount> clients{};
    const std::array<std::string, engine::SeatCount> names{"Anna", "Bruno", "Carla", "Dario"};
};

// A nonzero argument turns the referee on; the dropped counter reports the lobby's dropped
// messages over the whole run.
void BM_LobbyRelaysAMove(benchmark::State& state) {
    FullTable table(state.range(0) != 0);
    int hand = 0;
    for (auto _ : state) {
        table.playHand(recordedHands()[hand]);
        hand = (hand + 1) % engine::SeatCount;
    }
    state.SetItemsProcessed(state.iterations() * movesPerHand);
    state.counters["dropped"] = static_cast<double>(table.lobby.droppedMessages());
}
BENCHMARK(BM_LobbyRelaysAMove)->Arg(0)->Arg(1);

} // namespace
