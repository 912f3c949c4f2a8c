// The Modern table's plays: the motion of the newest play, the strip of the last four and the
// newest one shown enlarged.
#include "gfx/ModernTable.h"
#include "gfx/ModernText.h"

#include <algorithm>

using engine::Card;
using engine::CardVector;

namespace {

// A capture is outlined as the played card slides in, stays so a moment, then slides to its
// team's pile.
constexpr float slideInEnd = 0.4f;
// Fractions of a capture's progress: the played card reaches its place by slideInEnd and the
// outlines stay until outlineEnd. The remaining part moves everything to the pile.
constexpr float outlineEnd = 0.55f;
constexpr int outlineWidth = 3;
constexpr int lineSize = 10;

EdgeRect between(const EdgeRect& from, const EdgeRect& to, float t) {
    const auto mix = [t](int a, int b) { return a + static_cast<int>((b - a) * t); };
    return {mix(from.left, to.left), mix(from.top, to.top), mix(from.right, to.right),
            mix(from.bottom, to.bottom)};
}

// The same size as `card`, centred on `target`.
EdgeRect centredOn(const EdgeRect& card, const EdgeRect& target) {
    const int x = (target.left + target.right - card.width()) / 2;
    const int y = (target.top + target.bottom - card.height()) / 2;
    return {x, y, x + card.width(), y + card.height()};
}

// The position of the first equal card, or -1.
int indexIn(const CardVector& cards, const Card& card) {
    const auto found = std::find(cards.begin(), cards.end(), card);
    return found == cards.end() ? -1 : static_cast<int>(found - cards.begin());
}

} // namespace

void ModernTable::follow(const ModernScene& scene, const ModernLayout&) {
    if (scene.plays == nullptr) {
        motion.active = false;
        return;
    }
    // Any change of the count starts a motion, not only a rise, as long as there is a newest play;
    // the motion starts from scene.now.
    const uint64_t count = scene.plays->count();
    // A view switched on mid-hand does not replay what happened before it.
    if (seenAny && count != seenPlays && scene.plays->newest() != nullptr) {
        motion.active = true;
        motion.play = *scene.plays->newest();
        motion.start = scene.now;
    }
    seenAny = true;
    seenPlays = count;
    if (!motion.active) {
        return;
    }
    // Put-downs and captures run for different lengths. Progress is the elapsed fraction, so 150
    // ms of a 300 ms motion gives 0.5, and the motion ends once elapsed reaches the length.
    const uint32_t length = motion.play.taken.empty() ? putDownMs : captureMs;
    const uint32_t elapsed = scene.now - motion.start;
    motion.progress = static_cast<float>(elapsed) / static_cast<float>(length);
    if (elapsed >= length) {
        motion.active = false;
    }
}

EdgeRect ModernTable::origin(const ModernLayout& at, int seat) const {
    // The user's card starts from a cell centred under the user's label on the hand row; other
    // seats start from their shown card.
    if (seat == 0) {
        const EdgeRect l = at.label(0);
        const int x = (l.left + l.right - at.cellWidth()) / 2;
        return {x, at.handTop(), x + at.cellWidth(), at.handTop() + at.cellHeight()};
    }
    return at.shownCard(seat);
}

void ModernTable::paintMotion(DrawSurface& surface, const ModernLayout& at) {
    if (!motion.active) {
        return;
    }
    const engine::TablePlay& play = motion.play;
    // A full-size card is centred on the origin, so a side seat's smaller shown card still gives a
    // card-sized start. The seat is clamped to 0..3.
    const EdgeRect from =
        centredOn({0, 0, at.cellWidth(), at.cellHeight()}, origin(at, std::clamp(play.seat, 0, 3)));
    const float t = std::clamp(motion.progress, 0.0f, 1.0f);
    if (play.taken.empty()) {
        const CardVector& table = play.tableBefore;
        // Slides to the last place of a table one card larger: with 3 cards before, to place 3 of
        // 4.
        const int count = static_cast<int>(table.size()) + 1;
        paintCard(surface, play.card, between(from, at.tableCard(count, count - 1), t), false);
        return;
    }
    const int before = static_cast<int>(play.tableBefore.size());
    std::vector<EdgeRect> places;
    for (const Card& card : play.taken) {
        const int index = indexIn(play.tableBefore, card);
        // A taken card missing from tableBefore is drawn over the table's inner area instead.
        places.push_back(index >= 0 ? at.tableCard(before, index) : at.table().shrunk(at.px(20)));
    }
    // The played card lands just beside the first card it takes.
    EdgeRect landed = places.front();
    landed.left += at.px(14);
    landed.right += at.px(14);
    landed.top += at.px(14);
    landed.bottom += at.px(14);
    // Seats 0 and 2 go to pile 0; seats 1 and 3 go to pile 1.
    const EdgeRect pile = at.pile(play.seat % 2);
    if (t < outlineEnd) {
        for (std::size_t i = 0; i < places.size(); ++i) {
            paintCard(surface, play.taken[i], places[i], false);
            modern::ring(surface, places[i], at.px(outlineWidth), modern::ringColor);
        }
        // t / slideInEnd reaches 1 at t = 0.4 and is held there until outlineEnd; t = 0.2 puts the
        // card half way.
        paintCard(surface, play.card, between(from, landed, std::min(t / slideInEnd, 1.0f)), false);
        return;
    }
    // Rescales the last part to 0..1: t = 0.775 gives 0.5, half way to the pile.
    const float away = (t - outlineEnd) / (1.0f - outlineEnd);
    for (std::size_t i = 0; i < places.size(); ++i) {
        paintCard(surface, play.taken[i], between(places[i], centredOn(places[i], pile), away),
                  false);
    }
    paintCard(surface, play.card, between(landed, centredOn(landed, pile), away), false);
}

void ModernTable::paintPlays(DrawSurface& surface, const ModernLayout& at,
                             const ModernScene& scene) {
    const EdgeRect box = at.playsBox();
    modern::plate(surface, box, at.scale());
    if (scene.plays == nullptr) {
        return;
    }
    const auto& plays = scene.plays->all();
    const int lines = static_cast<int>(engine::PlayHistory::kept);
    // Each kept play gets an equal line. The thumbnail is 2 scaled pixels shorter than the line
    // and keeps the cell's proportions: a 14-pixel line at s = 1 with a 71 x 96 cell gives an 8 x
    // 12 card.
    const int lineHeight = box.height() / lines;
    const int cardH = std::max(lineHeight - at.px(2), 1);
    const int cardW = std::max(cardH * at.cellWidth() / std::max(at.cellHeight(), 1), 1);
    // Newest first, from the top.
    int line = 0;
    for (auto play = plays.rbegin(); play != plays.rend() && line < lines; ++play, ++line) {
        // The play's position in all(), oldest first, which is also its index into playWords; a
        // play without words gets an empty line.
        const int index = static_cast<int>(plays.rend() - play) - 1;
        const int top = box.top + line * lineHeight;
        const EdgeRect card{box.left + at.px(4), top + at.px(1), box.left + at.px(4) + cardW,
                            top + at.px(1) + cardH};
        paintCard(surface, play->card, card, false);
        const std::string words =
            index < static_cast<int>(scene.playWords.size()) ? scene.playWords[index] : "";
        modern::write(surface, {card.right + at.px(4), top, box.right - at.px(3), top + lineHeight},
                      at.scale(), {lineSize, line == 0, modern::textColor},
                      Qt::AlignLeft | Qt::AlignVCenter, words);
    }
}

void ModernTable::paintRecall(DrawSurface& surface, const ModernLayout& at,
                              const ModernScene& scene) {
    const engine::TablePlay* play = scene.plays != nullptr ? scene.plays->newest() : nullptr;
    if (play == nullptr) {
        return;
    }
    const EdgeRect t = at.table().shrunk(at.px(4));
    modern::plate(surface, t, at.scale());
    const std::string words = scene.playWords.empty() ? std::string() : scene.playWords.back();
    modern::write(surface,
                  {t.left + at.px(8), t.top + at.px(6), t.right - at.px(8), t.top + at.px(46)},
                  at.scale(), {13, true, modern::textColor},
                  Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, words);
    CardVector shown{play->card};
    shown.insert(shown.end(), play->taken.begin(), play->taken.end());
    const int n = static_cast<int>(shown.size());
    // Spreads n cards (the played one plus those taken) evenly across the plate, no closer than 4
    // scaled pixels, then centres the row.
    const int gap = std::max(at.px(4), (t.width() - n * at.cellWidth()) / (n + 1));
    const int rowW = n * at.cellWidth() + (n - 1) * gap;
    int x = (t.left + t.right - rowW) / 2;
    // Cards sit 10 below the plate's middle, but never less than 50 below its top, which keeps
    // them clear of the words.
    const int y = std::max(t.top + at.px(50), (t.top + t.bottom - at.cellHeight()) / 2 + at.px(10));
    for (int i = 0; i < n; ++i, x += at.cellWidth() + gap) {
        const EdgeRect place{x, y, x + at.cellWidth(), y + at.cellHeight()};
        paintCard(surface, shown[i], place, false);
        // Only the played card, first in the row, is ringed.
        if (i == 0) {
            modern::ring(surface, place, at.px(outlineWidth), modern::ringColor);
        }
    }
}
