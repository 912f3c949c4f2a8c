// The Modern view's lobby: what the table shows while the user is registered and seats are
// empty.
#include "gfx/LobbyPanel.h"
#include "gfx/ModernTable.h"
#include "gfx/ModernText.h"
#include "support/Config.h"
#include "support/LangKeys.h"

namespace modern {

namespace {

constexpr int smallSize = 11;
constexpr int hintSize = 13;
constexpr int waitSize = 22;
// Seat colours shared by the legend and seatColor; the user's own colour is textColor.
constexpr ColorRef partnerColor = rgb(140, 200, 255);
constexpr ColorRef opponentColor = rgb(255, 180, 110);
constexpr ColorRef emptyColor = rgb(190, 190, 190);

// Writes the heading plus one line per free user on a plate at the table's top right. The height
// allows 15 scaled pixels a line, so 3 users (4 lines) give a place from 100 to 166 below the
// table top.
void paintList(DrawSurface& surface, const ModernLayout& at, const ModernScene& scene) {
    const EdgeRect& t = at.table();
    std::string text = getLangFile().get(langkey::onlineNow);
    for (const std::string& line : scene.lobbyUsers) {
        text += "\n" + line;
    }
    const int lines = static_cast<int>(scene.lobbyUsers.size()) + 1;
    const EdgeRect place{t.right - at.px(200), t.top + at.px(100), t.right - at.px(12),
                         t.top + at.px(106 + 15 * lines)};
    platedText(surface, place, at.scale(), {smallSize, true, textColor},
               Qt::AlignLeft | Qt::AlignTop, text);
}

// A swatch and its meaning per line, at the table's lower left.
void paintLegend(DrawSurface& surface, const ModernLayout& at) {
    const EdgeRect& t = at.table();
    const std::pair<ColorRef, const char*> entries[] = {{textColor, langkey::legendYou},
                                                        {partnerColor, langkey::legendPartner},
                                                        {opponentColor, langkey::legendOpponent},
                                                        {emptyColor, langkey::legendEmpty}};
    // The box is one line per entry plus 8 tall, with its bottom 12 above the table's. Each label
    // is written in its swatch's own colour.
    const int line = at.px(17);
    const int count = static_cast<int>(std::size(entries));
    EdgeRect box{t.left + at.px(12), t.bottom - at.px(12) - count * line - at.px(8),
                 t.left + at.px(230), t.bottom - at.px(12)};
    plate(surface, box, at.scale());
    int top = box.top + at.px(4);
    for (const auto& [colour, key] : entries) {
        const EdgeRect swatch{box.left + at.px(6), top + at.px(4), box.left + at.px(16),
                              top + at.px(14)};
        surface.painter().fillRect(swatch.toQRect(),
                                   QColor(redOf(colour), greenOf(colour), blueOf(colour)));
        write(surface, {swatch.right + at.px(6), top, box.right - at.px(4), top + line}, at.scale(),
              {smallSize, true, colour}, Qt::AlignLeft | Qt::AlignVCenter, getLangFile().get(key));
        top += line;
    }
}

} // namespace

ColorRef seatColor(int seat, bool taken) {
    if (!taken) {
        return emptyColor;
    }
    // An empty seat is grey whatever its number. Among taken seats, 0 is the user, 2 the partner,
    // and 1 and 3 the opponents.
    return seat == 0 ? textColor : seat == 2 ? partnerColor : opponentColor;
}

void paintLobby(Grafics& grafics, DrawSurface& surface, const ModernLayout& at,
                const ModernScene& scene) {
    // While the user is made to wait, the hint is larger, in the heading colour, and its place is
    // 36 rather than 26 scaled pixels tall.
    const Style hint{scene.lobbyWaits ? waitSize : hintSize, true,
                     scene.lobbyWaits ? headingColor : accentColor};
    const EdgeRect t = at.table();
    const EdgeRect place{t.left + at.px(40), t.top + at.px(30), t.right - at.px(40),
                         t.top + at.px(scene.lobbyWaits ? 66 : 56)};
    platedText(surface, place, at.scale(), hint, Qt::AlignCenter, scene.lobbyHint);
    if (scene.lobbyCancel) {
        // Placed by gfx::lobbyCancelRect, which gives Modern geometry only while grafics.modern is
        // set.
        const EdgeRect button = gfx::lobbyCancelRect(grafics);
        plate(surface, button, at.scale(), secondButtonColor);
        write(surface, button, at.scale(), {smallSize, true, buttonTextColor}, Qt::AlignCenter,
              getLangFile().get(langkey::cancelInvitation));
    }
    paintList(surface, at, scene);
    paintLegend(surface, at);
}

} // namespace modern
