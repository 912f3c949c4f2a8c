/*
 * Paints the Classic lobby through Grafics::paintArea and places the invitation's Cancel button
 * for both views. paintUsersOnLine works in a fixed order: it labels each empty seat, writes the
 * hint as the left column's header and draws the Cancel button over it when an invitation is
 * pending. It then writes the right column's heading and the free users as its body. The first
 * paintArea that fails stops it and returns false.
 */
#include "gfx/LobbyPanel.h"

#include "gfx/ModernTable.h"
#include "support/Config.h"
#include "support/LangKeys.h"

namespace gfx {

namespace {

// Names the Classic panel's right column has room for.
constexpr size_t classicListed = 8;
constexpr ColorRef buttonFace = rgb(230, 230, 230);

// Draws a light grey face, a one-pixel black frame kept inside the rectangle (hence the -1
// adjust), and the single-line cancel text centred 2 pixels in. It switches smallText to black
// first.
void paintCancel(Grafics& grafics, DrawSurface& surface, const EdgeRect& button) {
    QPainter& painter = surface.painter();
    painter.fillRect(button.toQRect(),
                     QColor(qRgb(redOf(buttonFace), greenOf(buttonFace), blueOf(buttonFace))));
    painter.setPen(Qt::black);
    painter.drawRect(button.toQRect().adjusted(0, 0, -1, -1));
    grafics.smallText.setColor(Grafics::black);
    grafics.smallText.draw(surface, buttonFace, button.shrunk(2),
                           Text::Center | Text::VCenter | Text::SingleLine, "%s",
                           getLangFile().get(langkey::cancelInvitation).c_str());
}

// Puts a newline between lines and none at the end; an empty list gives an empty text.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

} // namespace

EdgeRect lobbyCancelRect(const Grafics& grafics) {
    // The button follows the view whose layout clicks are tested against. Classic makes it 180 x
    // 26 pixels, centred on the left column and 40 below its top. Modern uses the same figures
    // through px, measured from the table's top.
    if (grafics.modern) {
        const ModernLayout at = ModernTable::layoutOf(grafics);
        const EdgeRect& t = at.table();
        const int middle = (t.left + t.right) / 2;
        return {middle - at.px(90), t.top + at.px(62), middle + at.px(90), t.top + at.px(88)};
    }
    const EdgeRect column = Grafics::panelColumn(grafics.layout(), 0);
    const int middle = (column.left + column.right) / 2;
    return {middle - 90, column.top + 40, middle + 90, column.top + 66};
}

bool paintUsersOnLine(Grafics& grafics, DrawSurface& surface, const engine::BrivolaEngine& engine,
                      const LobbyView& view) {
    const engine::CardVector none;
    for (int seat = 0; seat < engine::SeatCount; ++seat) {
        if (engine.getPlayer(seat) == nullptr &&
            !grafics.paintArea(surface, seat, 0, none, "PLAYER", false)) {
            return false;
        }
    }
    if (!grafics.paintArea(surface, Grafics::TextPanel, 0, none, lobbyHint(view), false)) {
        return false;
    }
    if (engine::invitationPending(view)) {
        paintCancel(grafics, surface, lobbyCancelRect(grafics));
    }
    return grafics.paintArea(surface, Grafics::TextPanel, 1, none,
                             getLangFile().get(langkey::onlineNow), false) &&
           grafics.paintArea(surface, Grafics::TextPanel, 1, none,
                             joined(lobbyListLines(view.freeUsers, classicListed)), true);
}

} // namespace gfx
