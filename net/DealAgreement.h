#pragma once

#include "engine/Deck.h"
#include "support/Sha256.h"

#include <array>
#include <optional>
#include <string>

namespace engine {

// The commitments and reveals of one online hand (engine/FairDeal.h says
// how the deal follows from them), as one program at the table sees them.
// Seats are the owner's numbering; the humans are the seats whose names do
// not begin with "PlayerIA_". Every human commits once; the guests reveal
// once every commitment is in, the owner at the end of the hand. A reveal
// that does not match its commitment, a second one, or one from a name not
// at the table, is refused.
class DealAgreement {
public:
    using Digest = fair::Digest;

    // The table as the owner numbers it, this program's user at `self`, and
    // the user's secret bytes.
    void begin(const std::array<std::string, SeatCount>& seatNames, int self, const Digest& secret);

    const Digest& ownSecret() const { return secret; }
    Digest ownCommitment() const;

    // False when refused (the sender is not a human of the table, has sent
    // one already, or its bytes do not match its commitment).
    bool commit(const std::string& name, const Digest& commitment);
    bool reveal(const std::string& name, const Digest& bytes);

    bool everyoneCommitted() const;
    bool guestsRevealed() const;
    bool ownerRevealed() const;
    // The seed, once the owner's bytes and every guest's are known.
    std::optional<Digest> seed() const;

    // Hexadecimal per seat in the owner's numbering; empty for a computer
    // seat or what has not come.
    std::array<std::string, SeatCount> commitmentsText() const;
    std::array<std::string, SeatCount> revealsText() const;

    bool isHuman(int seat) const { return human[seat]; }
    int self() const { return selfSeat; }

private:
    int seatOf(const std::string& name) const;

    std::array<std::string, SeatCount> names;
    std::array<bool, SeatCount> human{};
    int selfSeat = -1;
    Digest secret{};
    std::array<std::optional<Digest>, SeatCount> commitments;
    std::array<std::optional<Digest>, SeatCount> reveals;
};

} // namespace engine
