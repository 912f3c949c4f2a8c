/*
 * Paints one frame of the Modern table from a ModernScene. paint builds the layout from the window
 * and card sizes, clears the picture cache when the surface's pixel ratio or the layout's scale
 * changes, and calls follow with the scene and layout before painting anything. It then paints
 * seats, cloth and table cards, team piles, the running score, the plays and the motion, in that
 * order, so each later layer lies over the earlier ones. The focus and hint rings come next, and
 * then at most one overlay: the lobby, the result panel or the recall. The helpers share the
 * picture cache, the ratio and the motion state kept by the ModernTable.
 */
#include "gfx/ModernTable.h"

#include "gfx/ModernText.h"
#include "support/Config.h"
#include "support/LangKeys.h"

#include <algorithm>

using engine::Card;
using engine::CardVector;
using engine::Player;

namespace {

// Sizes are in pixels at scale 1; at.px scales ringWidth to the ring thickness.
constexpr int smallSize = 11;
constexpr int bigSize = 22;
constexpr int ringWidth = 3;
// A pile's back is a pale plate with a blue plate inset 3 px inside it.
constexpr ColorRef pileColor = rgb(30, 60, 140);
constexpr ColorRef pileEdge = rgb(235, 235, 235);

std::string lang(const char* key) {
    return getLangFile().get(key);
}

// "Your turn." without its full stop: a label, not a sentence.
std::string yourTurn() {
    // Trailing full stops and spaces are removed, so "Your turn. " becomes "Your turn".
    std::string text = lang(langkey::yourTurn);
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

} // namespace

ModernLayout ModernTable::layoutOf(const Grafics& grafics) {
    // With no window the client size is 0×0. The minimum size and the card size also go to the
    // layout.
    const QSize client = grafics.window != nullptr ? grafics.window->clientSize() : QSize(0, 0);
    return ModernLayout(client, QSize(grafics.minWidth, grafics.minHeight),
                        QSize(grafics.cards.cardWidth(), grafics.cards.cardHeight()));
}

bool ModernTable::paint(Grafics& grafics, DrawSurface& surface, const ModernScene& scene) {
    // With no engine nothing is painted, but the result is still true.
    if (scene.engine == nullptr) {
        return true;
    }
    const ModernLayout at = layoutOf(grafics);
    const qreal surfaceRatio = surface.image().devicePixelRatio();
    // Pictures are rendered for a size and a pixel ratio, so a change of ratio or scale empties
    // the cache.
    if (surfaceRatio != ratio || at.scale() != scale) {
        ratio = surfaceRatio;
        scale = at.scale();
        pictures.clear();
    }
    // Called on every paint with the current deck style.
    pictures.use(&grafics.cards, scene.style);
    follow(scene, at);

    paintSeats(surface, at, scene);
    paintTable(surface, at, scene);
    paintPiles(surface, at, *scene.engine);
    modern::paintRunningScore(surface, at, *scene.engine, scene.team1Total, scene.team2Total);
    paintPlays(surface, at, scene);
    // The score table ends every motion: the hand is over.
    if (!scene.showResult) {
        paintMotion(surface, at);
    }
    // The keyboard focus and a hint are ringed alike.
    const int n = scene.engine->getPlayer(0) != nullptr ? scene.engine->getPlayer(0)->cardCount : 0;
    for (const int ringed : {scene.focused, scene.hinted}) {
        if (ringed >= 0 && ringed < n) {
            // shrunk(-1) grows the rectangle by a pixel, so the ring sits just outside the card.
            modern::ring(surface, at.handCard(n, ringed).shrunk(-1), at.px(ringWidth),
                         modern::ringColor);
        }
    }
    // At most one overlay is drawn: the lobby while seats are empty comes first, then the result
    // panel, then the recall.
    if (!scene.seated) {
        modern::paintLobby(grafics, surface, at, scene);
    } else if (scene.showResult) {
        modern::paintResultPanel(surface, at, scene);
    } else if (scene.recall) {
        paintRecall(surface, at, scene);
    }
    return true;
}

void ModernTable::paintCard(DrawSurface& surface, const Card& card, const EdgeRect& rect,
                            bool grey) {
    // The picture is sized to the rectangle at the current ratio; a null picture draws nothing.
    const QImage& picture = pictures.picture(card, grey, QSize(rect.width(), rect.height()), ratio);
    if (!picture.isNull()) {
        surface.painter().drawImage(QPoint(rect.left, rect.top), picture);
    }
}

void ModernTable::paintSeats(DrawSurface& surface, const ModernLayout& at,
                             const ModernScene& scene) {
    // visible is reused for every seat and cleared each time.
    CardVector visible;
    for (int seat = 0; seat < engine::SeatCount; ++seat) {
        Player* player = scene.engine->getPlayer(seat);
        // An empty seat is named "PLAYER", shows a count of 0 and is never on turn.
        std::string name =
            player != nullptr ? scene.engine->shownName(seat) : std::string("PLAYER");
        int count = 0;
        bool onTurn = false;
        visible.clear();
        if (player != nullptr) {
            count = player->getVisibleCards(visible);
            onTurn = player->isMyTurn && scene.seated && !scene.showResult;
        }
        // Seat 0 is the user: the whole hand is drawn and greyed while it is not the user's turn.
        // Other seats show only their first visible card.
        if (seat == 0) {
            const int n = static_cast<int>(visible.size());
            for (int i = 0; i < n; ++i) {
                paintCard(surface, visible[i], at.handCard(n, i), !onTurn);
            }
        } else if (!visible.empty()) {
            paintCard(surface, visible.front(), at.shownCard(seat), false);
        }
        const EdgeRect plate = at.namePlate(seat);
        const std::string cards = lang(langkey::cards);
        std::string text;
        // Seats 1 and 3 put the name and the count on two lines. Seat 0 on turn puts the turn
        // label above them.
        if (seat == 1 || seat == 3) {
            text = name + "\n" + cards + " " + std::to_string(count);
        } else if (seat == 0 && onTurn) {
            text = yourTurn() + "\n" + name + "  " + cards + " " + std::to_string(count);
        } else {
            text = name + "  " + cards + " " + std::to_string(count);
        }
        // The colour is the accent on turn, the seat colour during the online set-up, and white
        // otherwise. The last field makes names shrink to fit rather than be cut.
        const modern::Style style{smallSize, true,
                                  onTurn          ? modern::accentColor
                                  : !scene.seated ? modern::seatColor(seat, player != nullptr)
                                                  : modern::textColor,
                                  true};
        modern::platedText(surface, plate, at.scale(), style, Qt::AlignCenter, text);
        if (onTurn) {
            modern::ring(surface, plate, at.px(ringWidth), modern::ringColor);
        }
    }
}

void ModernTable::paintTable(DrawSurface& surface, const ModernLayout& at,
                             const ModernScene& scene) {
    const EdgeRect& t = at.table();
    // The outline as four strips: the cloth is filled once.
    const int pen = at.px(Grafics::tablePenWidth);
    // Top and bottom strips span the full width, and the side strips fit between them, so no
    // corner is filled twice.
    surface.fillRect({t.left, t.top, t.right, t.top + pen}, Grafics::black);
    surface.fillRect({t.left, t.bottom - pen, t.right, t.bottom}, Grafics::black);
    surface.fillRect({t.left, t.top + pen, t.left + pen, t.bottom - pen}, Grafics::black);
    surface.fillRect({t.right - pen, t.top + pen, t.right, t.bottom - pen}, Grafics::black);
    surface.fillRect(t.shrunk(pen), Grafics::tableColor);

    const CardVector& table = scene.engine->getTable();
    const int count = static_cast<int>(table.size());
    // A card being put down is drawn by its motion until it lands.
    int hidden = -1;
    // Only for a play that took nothing. The table is searched from its end, so the newest
    // matching card is hidden; if the played card is the last of four, hidden is 3.
    if (motion.active && motion.play.taken.empty()) {
        for (int i = count - 1; i >= 0; --i) {
            if (table[i] == motion.play.card) {
                hidden = i;
                break;
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        if (i != hidden) {
            paintCard(surface, table[i], at.tableCard(count, i), false);
        }
        // The outline is drawn even where the hidden card would lie.
        if (std::find(scene.outlined.begin(), scene.outlined.end(), table[i]) !=
            scene.outlined.end()) {
            modern::ring(surface, at.tableCard(count, i), at.px(ringWidth), modern::ringColor);
        }
    }

    std::string sweeper;
    // If several seats have a nonzero sweepPause, the last one in seat order is named.
    for (int seat = 0; seat < engine::SeatCount; ++seat) {
        const Player* player = scene.engine->getPlayer(seat);
        if (player != nullptr && player->sweepPause != 0) {
            sweeper = scene.engine->shownName(seat);
        }
    }
    if (!sweeper.empty()) {
        const int middle = (t.top + t.bottom) / 2;
        // The banner is 40 px tall, centred vertically and inset 100 px from each side of the
        // table.
        const EdgeRect place{t.left + at.px(100), middle - at.px(20), t.right - at.px(100),
                             middle + at.px(20)};
        modern::platedText(surface, place, at.scale(), {bigSize, true, modern::sweepTextColor},
                           Qt::AlignCenter, "Zirla x " + sweeper);
    }
}

void ModernTable::paintPiles(DrawSurface& surface, const ModernLayout& at,
                             const engine::BrivolaEngine& engine) {
    for (int team = 0; team < 2; ++team) {
        int taken = 0;
        // Captures are summed over both seats of the team, grouped by parity as in the score.
        for (int seat = team; seat < engine::SeatCount; seat += 2) {
            if (const Player* player = engine.getPlayer(seat)) {
                taken += static_cast<int>(player->takenCards.size());
            }
        }
        const EdgeRect box = at.pile(team);
        // The card back appears only once something is taken; the count label is always drawn, so
        // an empty pile shows 0.
        if (taken > 0) {
            // The back keeps the card cell's proportions at the box's height; max(...,1) avoids
            // division by zero. With a 90 px box and a 60×90 cell, cardW is 60.
            const int cardW = box.height() * at.cellWidth() / std::max(at.cellHeight(), 1);
            const EdgeRect back{box.left, box.top, box.left + cardW, box.bottom};
            modern::plate(surface, back, at.scale(), pileEdge);
            modern::plate(surface, back.shrunk(at.px(3)), at.scale(), pileColor);
        }
        const EdgeRect label{box.left, box.bottom - at.px(18), box.right, box.bottom};
        modern::platedText(surface, label, at.scale(), {smallSize, true, modern::textColor},
                           Qt::AlignCenter, std::to_string(taken));
    }
}
