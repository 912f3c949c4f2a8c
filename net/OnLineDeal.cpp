// The online engine's fair deal: each program commits to secret bytes before
// the deal, the guests reveal theirs once every commitment is in, the owner
// deals from the seed they make together (engine/FairDeal.h) and reveals its
// own bytes at the end of the hand, when every guest checks the deal against
// its own cards and every card it saw played. The hand's history line comes
// from here too.
#include "net/OnLine.h"

#include "engine/FairDeal.h"
#include "proto/Catalogue.h"
#include "proto/Layouts.h"
#include "support/LangKeys.h"
#include "support/LogFile.h"

#include <algorithm>

namespace engine {

namespace {

std::string jsonList(const std::array<std::string, SeatCount>& texts) {
    std::string out = "[";
    for (int seat = 0; seat < SeatCount; ++seat) {
        out += (seat == 0 ? "" : ",") + jsonString(texts[seat]);
    }
    return out + "]";
}

} // namespace

// At the table's completion, before anyone has seen another's bytes.
void OnLine::beginAgreement() {
    selfIndex = recordIndex(invitation);
    fair::Digest secret{};
    if (!secretSource || !secretSource(secret)) {
        LOG_ERROR("no random bytes for the deal");
        endSetUp();
        return;
    }
    agreement.begin(invitation.seatNames, selfIndex, secret);
    agreementBegun = true;
    msg::Block block = msg::encodeDigest(agreement.ownCommitment());
    post(userName(), msg::DEAL_COMMIT, block.release(), msg::DIGEST_BYTES, true);
}

void OnLine::takeCommitment(const msg::Message& message) {
    std::optional<msg::DigestBytes> digest = msg::decodeDigest(message.data, message.size);
    if (!digest || !agreementBegun || !agreement.commit(message.from, *digest)) {
        LOG_WARNING("dropped \"" + message.name + "\" from \"" + message.from +
                    "\": not a first commitment of a player at the table");
        return;
    }
    revealWhenCommitted();
    dealWhenAgreed();
}

// A guest's bytes that do not match its commitment leave no fair deal; the
// owner's at the end make the deal fail its check.
void OnLine::takeReveal(const msg::Message& message) {
    std::optional<msg::DigestBytes> bytes = msg::decodeDigest(message.data, message.size);
    const bool fromOwner = message.from == invitation.seatNames[0];
    if (!bytes || !agreementBegun || !agreement.reveal(message.from, *bytes)) {
        LOG_WARNING("refused \"" + message.name + "\" from \"" + message.from +
                    "\": not the bytes its commitment promised");
        if (isOwner && startHeld) {
            endSetUp();
        } else if (fromOwner && endHeld && !agreement.ownerRevealed()) {
            endHeld = false;
            checkDeal();
            BrivolaEngine::handOver();
        }
        return;
    }
    if (isOwner) {
        dealWhenAgreed();
    } else if (fromOwner && endHeld) {
        endHeld = false;
        checkDeal();
        BrivolaEngine::handOver();
    }
}

void OnLine::revealWhenCommitted() {
    if (!agreementBegun || selfIndex == 0 || ownRevealSent || !agreement.everyoneCommitted()) {
        return;
    }
    ownRevealSent = true;
    msg::Block block = msg::encodeDigest(agreement.ownSecret());
    post(userName(), msg::DEAL_REVEAL, block.release(), msg::DIGEST_BYTES, true);
}

// The owner's start, held back until every commitment and every guest's
// bytes are in: only then is the seed known.
void OnLine::dealWhenAgreed() {
    if (!startHeld || !agreement.everyoneCommitted() || !agreement.guestsRevealed()) {
        return;
    }
    dealSeed = agreement.seed();
    startHeld = false;
    BrivolaEngine::startGame(heldDealer, ordersDecreasing);
}

bool OnLine::agreementOverdue(float elapsed) {
    const bool guestWaits = agreementBegun && selfIndex != 0 && !ownRevealSent;
    if ((!startHeld && !endHeld && !guestWaits) || tableEnded) {
        agreementWait = 0.0f;
        return false;
    }
    agreementWait += std::max(elapsed, 0.0f);
    if (agreementWait < AgreementLimit) {
        return false;
    }
    LOG_WARNING("the commitments or reveals of the deal did not all come");
    endSetUp();
    return true;
}

void OnLine::endSetUp() {
    agreementBegun = false;
    startHeld = false;
    endHeld = false;
    tellUser(msg::WARNING, langkey::dealNotAgreed);
}

// The owner reveals and goes on; a guest goes on once the owner's bytes are
// in and the deal has been checked, or at once when the table has ended.
void OnLine::handOver() {
    if (!agreementBegun) {
        BrivolaEngine::handOver();
        return;
    }
    if (isOwner) {
        msg::Block block = msg::encodeDigest(agreement.ownSecret());
        post(userName(), msg::DEAL_REVEAL, block.release(), msg::DIGEST_BYTES, true);
    }
    if (isOwner || agreement.ownerRevealed()) {
        checkDeal();
        BrivolaEngine::handOver();
        return;
    }
    // The owner has left: its bytes will not come, and the hand ends
    // unverified.
    if (tableEnded) {
        BrivolaEngine::handOver();
        return;
    }
    endHeld = true;
}

// The seed from the reveals gives the hand this program was dealt and holds
// every card each seat played.
void OnLine::checkDeal() {
    std::optional<fair::Digest> seed = agreement.seed();
    bool good = seed.has_value();
    if (good) {
        dealSeed = seed;
        const Hands hands = FairDeal::deal(*seed);
        good = sameCards(hands[selfIndex], dealtHand);
        for (const Move& move : handSoFar.moves) {
            good = good && Types::contains(hands[ownerSeat(move.seat)], move.card);
        }
    }
    dealCheck = good ? DealCheck::Verified : DealCheck::Failed;
    if (!good) {
        LOG_WARNING("the deal of this hand does not match its commitments and reveals");
        tellUser(msg::INFO, langkey::dealNotVerified);
    }
}

void OnLine::played(const Card& card, const CardVector& combination, bool sweep) {
    Move move;
    move.seat = currentSeat;
    move.round = roundCounter;
    move.card = card;
    if (!combination.empty()) {
        move.takes.assign(combination.begin() + 1, combination.end());
    }
    move.sweep = sweep;
    handSoFar.moves.push_back(move);
    lastTable = table;
}

int OnLine::ownerSeat(int localSeat) const {
    return (selfIndex + localSeat) % SeatCount;
}

std::optional<Hands> OnLine::knownDeal() const {
    if (!dealSeed) {
        return std::nullopt;
    }
    const Hands dealt = FairDeal::deal(*dealSeed);
    Hands local;
    for (int seat = 0; seat < SeatCount; ++seat) {
        insertSorted(dealt[ownerSeat(seat)], local[seat], ordersDecreasing);
    }
    return local;
}

std::string OnLine::seedText() const {
    return dealSeed ? fair::toHex(*dealSeed) : std::string();
}

// Seats as the owner numbers them, so that the deal reads straight from the
// seed; the teams follow: the owner's partner is the owner's team.
std::string OnLine::historyLine(int handNumber) const {
    if (!agreementBegun || selfIndex < 0) {
        return {};
    }
    HandRecord record;
    record.hand = handNumber;
    record.digestSeed = seedText();
    record.dealer = dealerSeat >= 0 ? ownerSeat(dealerSeat) : -1;
    record.decreasing = ordersDecreasing;
    if (std::optional<Hands> local = knownDeal()) {
        for (int seat = 0; seat < SeatCount; ++seat) {
            record.deal[ownerSeat(seat)] = (*local)[seat];
        }
    } else {
        insertSorted(dealtHand, record.deal[selfIndex], ordersDecreasing);
    }
    for (Move move : handSoFar.moves) {
        move.seat = ownerSeat(move.seat);
        record.moves.push_back(move);
    }
    record.lastTaker = lastTaker >= 0 ? ownerSeat(lastTaker) : -1;
    record.leftover = lastTaker >= 0 ? lastTable : CardVector();
    const bool sameTeams = selfIndex % 2 == 0;
    record.team1 = sameTeams ? team1Score : team2Score;
    record.team2 = sameTeams ? team2Score : team1Score;
    const std::string extra =
        ",\"seats\":" + jsonList(invitation.seatNames) +
        ",\"commitments\":" + jsonList(agreement.commitmentsText()) +
        ",\"reveals\":" + jsonList(agreement.revealsText()) +
        ",\"verified\":" + (dealCheck == DealCheck::Verified ? "true" : "false");
    return toJsonLine(record, extra);
}

} // namespace engine
