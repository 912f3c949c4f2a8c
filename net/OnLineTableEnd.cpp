// The online engine when its table ends: the server says who left
// ("USER_HAVE_EXITED") and ends the reader ("CLOSE"). What already came is
// still played: the proxies play out the moves they received, and a hand
// whose last card came ends as any other, scored, even when the owner's
// reveal can no longer come. Only then is the controller told, which takes
// the user back to the lobby on the same connection.
#include "net/OnLine.h"

#include "msg/Bus.h"
#include "net/PlayerOnLine.h"
#include "net/TCPSock.h"
#include "proto/Catalogue.h"
#include "proto/Layouts.h"
#include "support/Config.h"
#include "support/LangKeys.h"
#include "support/LogFile.h"

namespace engine {

void OnLine::endTable(const std::string& leaver) {
    if (tableEnded) {
        return;
    }
    tableEnded = true;
    tableEndText = leaver + getLangFile().get(langkey::leftTheTable);
    LOG_INFO(leaver + " left: the table has ended");
    startHeld = false;
    // The owner's bytes will not come now: the hand ends unverified.
    if (endHeld) {
        endHeld = false;
        BrivolaEngine::handOver();
    }
}

void OnLine::tellWhenTableEnded() {
    if (!tableEnded || tableEndTold || handCanMove()) {
        return;
    }
    tableEndTold = true;
    msg::send(msg::ONLINE_SENDER, msg::MAIN_GAME, msg::TABLE_ENDED, msg::encodeText(tableEndText));
}

// The seat on turn still has a move to make from what came: a move received
// and not yet played, or the pause after its sweep.
bool OnLine::handCanMove() const {
    if (!allHaveCards || currentSeat < 0 || currentSeat >= SeatCount || !players[currentSeat]) {
        return false;
    }
    auto* proxy = dynamic_cast<PlayerOnLine*>(players[currentSeat]);
    return players[currentSeat]->sweepPause != 0 || (proxy && proxy->moveUnderWay());
}

} // namespace engine
