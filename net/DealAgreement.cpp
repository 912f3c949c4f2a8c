/*
 * Keeps one hand's commitments and reveals per seat and refuses any that break the agreement's
 * rules. begin must come first: it sets the names, marks the human seats and fills this program's
 * own commitment and reveal, so commit and reveal only fill the other seats. The completeness
 * checks gate seed, and the text accessors give each seat's digest in hexadecimal.
 */
#include "net/DealAgreement.h"

#include "engine/FairDeal.h"
#include "proto/Catalogue.h"

#include <vector>

namespace engine {

void DealAgreement::begin(const std::array<std::string, SeatCount>& seatNames, int self,
                          const Digest& ownSecret) {
    names = seatNames;
    for (int seat = 0; seat < SeatCount; ++seat) {
        // An empty name counts as no human, so that seat is skipped by every check and by the
        // seed.
        human[seat] = !names[seat].empty() && !names[seat].starts_with(msg::COMPUTER_PREFIX);
        commitments[seat].reset();
        reveals[seat].reset();
    }
    selfSeat = self;
    secret = ownSecret;
    if (self >= 0 && self < SeatCount) {
        commitments[self] = ownCommitment();
        reveals[self] = secret;
    }
}

DealAgreement::Digest DealAgreement::ownCommitment() const {
    return FairDeal::commitment(secret);
}

int DealAgreement::seatOf(const std::string& name) const {
    for (int seat = 0; seat < SeatCount; ++seat) {
        if (human[seat] && names[seat] == name) {
            return seat;
        }
    }
    return -1;
}

bool DealAgreement::commit(const std::string& name, const Digest& commitment) {
    const int seat = seatOf(name);
    // A second commitment from the same seat is refused, so the first cannot be swapped after
    // others are seen.
    if (seat < 0 || commitments[seat]) {
        return false;
    }
    commitments[seat] = commitment;
    return true;
}

bool DealAgreement::reveal(const std::string& name, const Digest& bytes) {
    const int seat = seatOf(name);
    // A reveal needs its seat's commitment first, and begin has already filled this program's own
    // seat, so an echo of its own bytes is refused.
    if (seat < 0 || seat == selfSeat || reveals[seat] || !commitments[seat] ||
        FairDeal::commitment(bytes) != *commitments[seat]) {
        return false;
    }
    reveals[seat] = bytes;
    return true;
}

bool DealAgreement::everyoneCommitted() const {
    for (int seat = 0; seat < SeatCount; ++seat) {
        if (human[seat] && !commitments[seat]) {
            return false;
        }
    }
    return true;
}

bool DealAgreement::guestsRevealed() const {
    // Seat 0 is the owner, who reveals only at the end, so only seats 1 to 3 are checked here.
    for (int seat = 1; seat < SeatCount; ++seat) {
        if (human[seat] && !reveals[seat]) {
            return false;
        }
    }
    return true;
}

bool DealAgreement::ownerRevealed() const {
    return reveals[0].has_value();
}

std::optional<DealAgreement::Digest> DealAgreement::seed() const {
    if (!ownerRevealed() || !guestsRevealed()) {
        return std::nullopt;
    }
    // Guest bytes go in seat order and computer seats are skipped: with seats 1 and 3 human, the
    // list holds those two.
    std::vector<Digest> guests;
    for (int seat = 1; seat < SeatCount; ++seat) {
        if (human[seat]) {
            guests.push_back(*reveals[seat]);
        }
    }
    return FairDeal::seed(*reveals[0], guests);
}

namespace {
std::array<std::string, SeatCount>
asText(const std::array<std::optional<fair::Digest>, SeatCount>& digests) {
    std::array<std::string, SeatCount> text;
    for (int seat = 0; seat < SeatCount; ++seat) {
        if (digests[seat]) {
            text[seat] = fair::toHex(*digests[seat]);
        }
    }
    return text;
}
} // namespace

std::array<std::string, SeatCount> DealAgreement::commitmentsText() const {
    return asText(commitments);
}

std::array<std::string, SeatCount> DealAgreement::revealsText() const {
    return asText(reveals);
}

} // namespace engine
