// The Modern table's scores: the running score of the hand under way and the score table of a
// finished hand with its two buttons.
#include "gfx/ModernTable.h"
#include "gfx/ModernText.h"
#include "gfx/ResultTable.h"
#include "support/Config.h"
#include "support/LangKeys.h"

#include <array>

namespace modern {

namespace {

// Font sizes in pixels at scale 1; write scales them. bodyLine is one score line's height, and the
// result body is nine of them tall.
constexpr int scoreSize = 9;
constexpr int bodySize = 12;
constexpr int headerSize = 12;
constexpr int headingSize = 22;
constexpr int buttonSize = 13;
constexpr int bodyLine = 15;

std::string lang(const char* key) {
    return getLangFile().get(key);
}

// Drops trailing spaces only, so "Total  " becomes "Total"; leading spaces stay and an empty text
// stays empty.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// One team's counts so far: what it captured and its sweeps.
engine::ScoreRecord soFar(const engine::BrivolaEngine& engine, int team) {
    // A team is the seats of one parity: team 0 is seats 0 and 2, team 1 is seats 1 and 3. Empty
    // seats are skipped, and both players' captures and sweeps are pooled before scoreTeam fills
    // the record.
    engine::CardVector taken;
    int sweeps = 0;
    for (int seat = team; seat < engine::SeatCount; seat += 2) {
        if (const engine::Player* player = engine.getPlayer(seat)) {
            taken.insert(taken.end(), player->takenCards.begin(), player->takenCards.end());
            sweeps += player->zirlaCount;
        }
    }
    engine::ScoreRecord record;
    engine::Types::scoreTeam(sweeps, taken, record);
    return record;
}

std::string seatName(const engine::BrivolaEngine& engine, int seat) {
    return engine.shownName(seat);
}

} // namespace

void paintRunningScore(DrawSurface& surface, const ModernLayout& at,
                       const engine::BrivolaEngine& engine, int team1Total, int team2Total) {
    // The box holds three rows (headings, team 0, team 1) and seven columns (name, five counts,
    // total).
    const EdgeRect box = at.scoreBox();
    plate(surface, box, at.scale());
    const std::array<std::string, 7> heads = {"",
                                              lang(langkey::cards),
                                              lang(langkey::diamonds),
                                              lang(langkey::sevenOfDiamonds),
                                              "Zirla",
                                              lang(langkey::primero),
                                              trimmed(lang(langkey::total))};
    // The name column is twice as wide as each count.
    const int inner = box.width() - at.px(8);
    // The inner width is split into eight units: two for the name column and one for each count.
    // With an inner width of 400, unit is 50; the name spans 0–100, column 1 spans 100–150 and
    // column 6 spans 350–400, all from box.left + 4 px.
    const int unit = inner / 8;
    // Integer division: any pixels left over fall below the last row.
    const int rowH = box.height() / 3;
    const auto cell = [&](int row, int column) {
        const int left = box.left + at.px(4) + (column == 0 ? 0 : unit * (column + 1));
        const int right = column == 0 ? left + 2 * unit : left + unit;
        return EdgeRect{left, box.top + row * rowH, right, box.top + (row + 1) * rowH};
    };
    // Column 0 is skipped because the name column has no heading.
    for (int column = 1; column < 7; ++column) {
        write(surface, cell(0, column), at.scale(), {scoreSize, false, accentColor},
              Qt::AlignCenter, heads[column]);
    }
    for (int team = 0; team < 2; ++team) {
        // The counts come from what has been captured so far in this hand; the total is the game
        // total the caller passes in.
        const engine::ScoreRecord record = soFar(engine, team);
        const int total = team == 0 ? team1Total : team2Total;
        const std::array<std::string, 7> values = {seatName(engine, team),
                                                   std::to_string(record.cards),
                                                   std::to_string(record.diamonds),
                                                   record.sevenOfDiamonds ? "1" : "0",
                                                   std::to_string(record.sweeps),
                                                   std::to_string(record.primieraTotal),
                                                   std::to_string(total)};
        for (int column = 0; column < 7; ++column) {
            // The name column is bold and aligned left, centred vertically; the counts are
            // centred.
            write(surface, cell(team + 1, column), at.scale(), {scoreSize, column == 0, textColor},
                  column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter, values[column]);
        }
    }
}

void paintResultPanel(DrawSurface& surface, const ModernLayout& at, const ModernScene& scene) {
    // scene.engine is dereferenced without a check; paint returns before any painting when it is
    // null.
    const engine::BrivolaEngine& engine = *scene.engine;
    const EdgeRect inner = at.table().shrunk(at.px(4));
    plate(surface, inner, at.scale());
    write(surface, {inner.left, inner.top, inner.right, inner.top + at.px(36)}, at.scale(),
          {headingSize, true, headingColor}, Qt::AlignHCenter | Qt::AlignTop, "RESULT");
    // The columns start 39 px below the panel's top, under the heading. The second column starts 8
    // px past the middle.
    const int half = inner.width() / 2;
    const std::array<EdgeRect, 2> columns = {
        EdgeRect{inner.left, inner.top + at.px(39), inner.right - (half - at.px(8)), inner.bottom},
        EdgeRect{inner.left + half + at.px(8), inner.top + at.px(39), inner.right, inner.bottom}};
    // The headers pair seats by parity, as soFar does: seats 0 and 2, then seats 1 and 3.
    const std::array<std::string, 2> headers = {
        gfx::teamTitle(seatName(engine, 0), seatName(engine, 2)),
        gfx::teamTitle(seatName(engine, 1), seatName(engine, 3))};
    // Only team 1's lines carry the count of hints used.
    const std::array<std::string, 2> bodies = {
        gfx::scoreLines(engine.getTeam1Score(), scene.team1Total) + gfx::hintsLine(scene.hintsUsed),
        gfx::scoreLines(engine.getTeam2Score(), scene.team2Total)};
    for (int team = 0; team < 2; ++team) {
        const EdgeRect& c = columns[team];
        write(surface, {c.left, c.top, c.right, c.top + at.px(18)}, at.scale(),
              {headerSize, true, accentColor}, Qt::AlignHCenter | Qt::AlignTop, headers[team]);
        // The body starts 29 px below the column's top, under the 18 px header, and is nine body
        // lines tall.
        const EdgeRect body{c.left, c.top + at.px(29), c.right,
                            c.top + at.px(29) + at.px(bodyLine) * 9};
        write(surface, body, at.scale(), {bodySize, false, textColor},
              Qt::AlignHCenter | Qt::AlignTop, bodies[team]);
    }
    // Without an open question the panel is drawn without buttons.
    if (!scene.asking) {
        return;
    }
    // Continue is painted in buttonColor and Stop in secondButtonColor.
    const std::array<std::pair<ModernLayout::Button, const char*>, 2> buttons = {
        std::pair{ModernLayout::Continue, langkey::buttonContinue},
        std::pair{ModernLayout::Stop, langkey::buttonStop}};
    for (const auto& [which, text] : buttons) {
        const EdgeRect place = at.button(which);
        const bool first = which == ModernLayout::Continue;
        plate(surface, place, at.scale(), first ? buttonColor : secondButtonColor);
        // The button's word from the language table, English where the table lacks it.
        const std::string word = lang(text);
        write(surface, place, at.scale(), {buttonSize, true, buttonTextColor}, Qt::AlignCenter,
              word.empty() ? text : word);
    }
}

} // namespace modern
