/*
 * Writes a hand's record as one compact JSON line and quotes free text as a JSON string. JsonOut
 * appends to one string and returns itself, so each key and value chains in writing order.
 * toJsonLine walks the record through it field by field, writing every separator itself.
 */
#include "engine/HandRecord.h"

#include <cstdio>

namespace engine {

namespace {

// Appends JSON without blanks; the caller writes the punctuation between
// values.
class JsonOut {
public:
    JsonOut& raw(const char* text) {
        out += text;
        return *this;
    }
    // The name is written as it stands, between quotes, so it must need no escaping.
    JsonOut& key(const char* name) {
        out += '"';
        out += name;
        out += "\":";
        return *this;
    }
    template <class Int> JsonOut& number(Int value) {
        out += std::to_string(value);
        return *this;
    }
    // Flags are written as 0 or 1, unlike boolean, which writes true or false; the record uses
    // both.
    JsonOut& flag(bool value) { return number(value ? 1 : 0); }
    JsonOut& boolean(bool value) { return raw(value ? "true" : "false"); }
    // A card is the pair [suit,value], e.g. [0,6].
    JsonOut& card(const Card& card) {
        return raw("[").number(card.suit).raw(",").number(card.value).raw("]");
    }
    JsonOut& cards(const CardVector& cards) {
        raw("[");
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (i != 0) {
                raw(",");
            }
            card(cards[i]);
        }
        return raw("]");
    }
    JsonOut& move(const Move& move) {
        raw("{").key("seat").number(move.seat);
        raw(",").key("round").number(move.round);
        raw(",").key("card").card(move.card);
        raw(",").key("takes").cards(move.takes);
        return raw(",").key("sweep").flag(move.sweep).raw("}");
    }
    JsonOut& team(const ScoreRecord& record) {
        raw("{").key("cards").number(record.cards);
        raw(",").key("cards_point").number(record.cardsPoint);
        raw(",").key("diamonds").number(record.diamonds);
        raw(",").key("diamonds_point").number(record.diamondsPoint);
        raw(",").key("primiera_best").raw("[");
        // Each suit's best primiera card follows the previous one after a comma, with none before
        // the first.
        for (std::size_t suit = 0; suit < record.primieraBest.size(); ++suit) {
            raw(suit == 0 ? "" : ",").number(record.primieraBest[suit]);
        }
        raw("]");
        raw(",").key("primiera_total").number(record.primieraTotal);
        raw(",").key("primiera_point").number(record.primieraPoint);
        raw(",").key("seven_of_diamonds").flag(record.sevenOfDiamonds);
        raw(",").key("sweeps").number(record.sweeps);
        return raw(",").key("total").number(record.total).raw("}");
    }

    std::string out;
};

} // namespace

std::string toJsonLine(const HandRecord& record, const std::string& extra) {
    JsonOut json;
    json.raw("{").key("hand").number(record.hand);
    // An online hand writes its seed as quoted text; any other hand writes the numeric seed.
    if (record.digestSeed.empty()) {
        json.raw(",").key("seed").number(record.seed);
    } else {
        json.raw(",").key("seed").raw("\"").raw(record.digestSeed.c_str()).raw("\"");
    }
    json.raw(",").key("dealer").number(record.dealer);
    json.raw(",").key("decreasing").boolean(record.decreasing);
    json.raw(",").key("deal").raw("[");
    for (std::size_t seat = 0; seat < record.deal.size(); ++seat) {
        json.raw(seat == 0 ? "" : ",").cards(record.deal[seat]);
    }
    json.raw("]");
    json.raw(",").key("moves").raw("[");
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
        json.raw(i == 0 ? "" : ",").move(record.moves[i]);
    }
    json.raw("]");
    json.raw(",").key("last_taker").number(record.lastTaker);
    json.raw(",").key("leftover").cards(record.leftover);
    json.raw(",").key("team1").team(record.team1);
    json.raw(",").key("team2").team(record.team2);
    // The extra text goes in as it stands, so it must begin with its own comma.
    json.raw(extra.c_str()).raw("}");
    return json.out;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace engine
