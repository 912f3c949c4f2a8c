/*
 * Verifies a fair-deal hand history line by line. checkLine rebuilds the deal seed from the user
 * seats: each revealed byte string must match its commitment, and the seed FairDeal makes from
 * them must equal the seed written in the line. It then deals from that seed, requires each seat's
 * listed cards to match, and checks that the moves play only dealt cards, each once. Last it needs
 * the line's own verified flag to be true. verify prints one verdict per hand line through
 * HandLines::checkEach.
 */
#include "tools/sim/HistoryCheck.h"

#include "engine/FairDeal.h"
#include "engine/Types.h"
#include "tools/sim/HandLines.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <set>
#include <vector>

namespace sim {

using nlohmann::json;

namespace {

constexpr char computerPrefix[] = "PlayerIA_";

// The member, when the object has one of that kind.
const json* member(const json& object, const char* key, json::value_t kind) {
    // A non-object, a missing key and a member of another JSON type all give null.
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found != object.end() && found->type() == kind ? &*found : nullptr;
}

// Four strings, one a seat.
std::optional<std::array<std::string, engine::SeatCount>> seatTexts(const json& line,
                                                                    const char* key) {
    const json* list = member(line, key, json::value_t::array);
    // Exactly one string per seat, or nothing.
    if (!list || list->size() != engine::SeatCount) {
        return std::nullopt;
    }
    std::array<std::string, engine::SeatCount> texts;
    for (int seat = 0; seat < engine::SeatCount; ++seat) {
        if (!(*list)[seat].is_string()) {
            return std::nullopt;
        }
        texts[seat] = (*list)[seat].get<std::string>();
    }
    return texts;
}

bool sameCards(const json& listed, const engine::CardVector& dealt) {
    std::optional<engine::CardVector> cards = HandLines::cards(listed);
    // A list that does not parse as cards never matches.
    return cards && engine::Types::sameCards(*cards, dealt);
}

// The seed the reveals make, or why there is none.
std::string seedOf(const json& line, fair::Digest& seed) {
    const auto seats = seatTexts(line, "seats");
    const auto commitments = seatTexts(line, "commitments");
    const auto reveals = seatTexts(line, "reveals");
    if (!seats || !commitments || !reveals) {
        return "no seats, commitments or reveals";
    }
    fair::Digest owner{};
    std::vector<fair::Digest> guests;
    for (int seat = 0; seat < engine::SeatCount; ++seat) {
        const std::string& name = (*seats)[seat];
        // Empty seats and computer seats, known by the name prefix, reveal no bytes and add
        // nothing to the seed.
        if (name.empty() || name.starts_with(computerPrefix)) {
            continue;
        }
        fair::Digest promised{};
        fair::Digest bytes{};
        if (!fair::fromHex((*commitments)[seat], promised) ||
            !fair::fromHex((*reveals)[seat], bytes)) {
            return "seat " + std::to_string(seat) + " (" + name + ") lacks its commitment or bytes";
        }
        // Both hex strings must decode, and the commitment of the revealed bytes must equal the
        // promised one.
        if (engine::FairDeal::commitment(bytes) != promised) {
            return "seat " + std::to_string(seat) + " (" + name +
                   ") revealed bytes that do not match its commitment";
        }
        // Seat 0's bytes are the owner's; other user seats' bytes join the guests in seat order.
        if (seat == 0) {
            owner = bytes;
        } else {
            guests.push_back(bytes);
        }
    }
    seed = engine::FairDeal::seed(owner, guests);
    const json* written = member(line, "seed", json::value_t::string);
    // Compared as text against toHex's output, so the written seed must use exactly that encoding.
    if (!written || written->get<std::string>() != fair::toHex(seed)) {
        return "the seed is not the one the reveals make";
    }
    return {};
}

// Each move's card comes from its seat's hand, once; forty moves.
std::string checkMoves(const json& line, const engine::Hands& hands) {
    const json* moves = member(line, "moves", json::value_t::array);
    if (!moves || moves->size() != engine::DeckSize) {
        return "not forty moves";
    }
    // Cards already played, keyed by (suit, value): a second play of the same card fails even when
    // it comes from the right hand.
    std::set<std::pair<int, int>> played;
    for (const json& move : *moves) {
        const json* seat = move.is_object() && move.contains("seat") ? &move["seat"] : nullptr;
        const json* card = member(move, "card", json::value_t::array);
        std::optional<engine::Card> playedCard = card ? HandLines::card(*card) : std::nullopt;
        const int s = seat && seat->is_number_integer() ? seat->get<int>() : -1;
        if (!playedCard || s < 0 || s >= engine::SeatCount) {
            return "a move is not a seat and a card";
        }
        // Only where each card came from and that it appears once are checked here, not whose turn
        // it was.
        if (!engine::Types::contains(hands[s], *playedCard) ||
            !played.emplace(playedCard->suit, playedCard->value).second) {
            return "seat " + std::to_string(s) + " played a card the seed did not deal it";
        }
    }
    return {};
}

} // namespace

std::string HistoryCheck::checkLine(const std::string& text) {
    const json line = json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object()) {
        return "not a hand";
    }
    fair::Digest seed{};
    if (std::string why = seedOf(line, seed); !why.empty()) {
        return why;
    }
    // The hands come from the seed alone; the line's listed deal must agree with them.
    const engine::Hands hands = engine::FairDeal::deal(seed);
    const json* deal = member(line, "deal", json::value_t::array);
    if (!deal || deal->size() != engine::SeatCount) {
        return "no deal";
    }
    for (int seat = 0; seat < engine::SeatCount; ++seat) {
        if (!sameCards((*deal)[seat], hands[seat])) {
            return "seat " + std::to_string(seat) + " was not dealt the cards the seed gives";
        }
    }
    if (std::string why = checkMoves(line, hands); !why.empty()) {
        return why;
    }
    const json* verified = member(line, "verified", json::value_t::boolean);
    // Checked last: a line that passes everything else still fails if its verified flag is missing
    // or false.
    if (!verified || !verified->get<bool>()) {
        return "the program at the table did not verify it";
    }
    return {};
}

bool HistoryCheck::verify(std::istream& history, std::ostream& out) {
    return HandLines::checkEach(history, out, checkLine, "verified", "NOT verified");
}

} // namespace sim
