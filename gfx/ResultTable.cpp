/*
 * Builds the translated text of a finished hand's score table and paints it through the text panel
 * of Grafics. paintResult takes each seat's name from seatName and turns each pair of partners
 * into a header with teamHeader. It turns each team's ScoreRecord into lines with scoreLines and
 * adds hintsLine under team 1 only. firstCharacters cuts names by UTF-8 characters, so a
 * multi-byte letter is never split in half.
 */
#include "gfx/ResultTable.h"

#include "support/Config.h"
#include "support/LangKeys.h"

namespace gfx {

namespace {

constexpr std::size_t headerNameLength = 9;
// The Modern view's wider panel shows readable seat labels ("Computer 1") whole.
constexpr std::size_t titleNameLength = 16;

std::string lang(const char* key) {
    return getLangFile().get(key);
}

// The user's own name as its seat shows it; the other seats as the table names them.
std::string seatName(const engine::BrivolaEngine& engine, int seat) {
    const engine::Player* player = engine.getPlayer(seat);
    // A seat with no player gives an empty name, which the header then shows as an empty part.
    if (player == nullptr) {
        return {};
    }
    return seat == 0 ? engine.shownName(0) : player->name;
}

std::string scoreLine(const std::string& label, int count, int points) {
    return label + std::to_string(count) + lang(langkey::score) + std::to_string(points) + "\n";
}

// "Team: " with the first nine characters of each partner's name, joined by `joiner`.
std::string teamLine(const std::string& first, const std::string& second, const char* joiner,
                     std::size_t nameLength) {
    return lang(langkey::team) + firstCharacters(first, nameLength) + joiner +
           firstCharacters(second, nameLength);
}

} // namespace

std::string firstCharacters(const std::string& name, std::size_t count) {
    std::size_t end = 0;
    // Each pass takes one lead byte and then every continuation byte after it (top bits 10). For
    // "Zoë", where ë is two bytes, a count of 2 stops at end 2 and gives "Zo". A count of 3 also
    // takes ë's second byte and returns the whole name.
    for (std::size_t characters = 0; end < name.size() && characters < count; ++characters) {
        ++end;
        while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80) {
            ++end;
        }
    }
    return name.substr(0, end);
}

// Nothing without hints, so that a hand played alone paints as it always did.
std::string hintsLine(int hintsUsed) {
    return hintsUsed > 0 ? "\n" + lang(langkey::hintsUsed) + std::to_string(hintsUsed) : "";
}

std::string teamHeader(const std::string& first, const std::string& second) {
    return teamLine(first, second, " && ", headerNameLength);
}

std::string teamTitle(const std::string& first, const std::string& second) {
    return teamLine(first, second, " & ", titleNameLength);
}

std::string scoreLines(const engine::ScoreRecord& score, int runningTotal) {
    std::string primiera = lang(langkey::primero) + " = {";
    // Each suit's best card index is shown one-based, separated by commas, with "} = " after the
    // last: best indices {3,0,6,5} give "{4,1,7,6} = ".
    for (std::size_t suit = 0; suit < score.primieraBest.size(); ++suit) {
        primiera += std::to_string(score.primieraBest[suit] + 1);
        primiera += suit + 1 < score.primieraBest.size() ? "," : "} = ";
    }
    // The seven of diamonds counts as one card worth one point, so the same 0 or 1 fills both
    // places; sweeps likewise show their count as their points.
    const int seven = score.sevenOfDiamonds ? 1 : 0;
    // The last total adds the earlier hands' running total to this hand's: 5 over a running 12
    // shows 17.
    return scoreLine(lang(langkey::cards) + " = ", score.cards, score.cardsPoint) +
           scoreLine(lang(langkey::diamonds) + " = ", score.diamonds, score.diamondsPoint) +
           scoreLine(primiera, score.primieraTotal, score.primieraPoint) +
           scoreLine(lang(langkey::sevenOfDiamonds) + " = ", seven, seven) +
           scoreLine("Num Zirla = ", score.sweeps, score.sweeps) + "\n" +
           lang(langkey::totalOfCurrentGame) + std::to_string(score.total) + "\n" +
           lang(langkey::total) + std::to_string(score.total + runningTotal) +
           (score.gameWon ? "\n\n" + lang(langkey::gameWon) : std::string());
}

bool paintResult(Grafics& grafics, DrawSurface& surface, const engine::BrivolaEngine& engine,
                 int team1Total, int team2Total, int hintsUsed) {
    const engine::CardVector none;
    const auto panel = [&](int column, const std::string& text, bool body) {
        return grafics.paintArea(surface, Grafics::TextPanel, column, none, text, body);
    };
    // The chain paints in order and stops at the first panel call that returns false, which leaves
    // every later panel unpainted.
    return panel(0, std::string(), false) &&
           panel(0, teamHeader(seatName(engine, 0), seatName(engine, 2)), false) &&
           panel(1, teamHeader(seatName(engine, 1), seatName(engine, 3)), false) &&
           panel(0, scoreLines(engine.getTeam1Score(), team1Total) + hintsLine(hintsUsed), true) &&
           panel(1, scoreLines(engine.getTeam2Score(), team2Total), true);
}

} // namespace gfx
