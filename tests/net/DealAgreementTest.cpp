/*
 * Tests DealAgreement, which collects commitments and then revealed bytes from the human seats at
 * a table to build a shared seed with FairDeal. begin() takes the four seat names, this program's
 * own seat index and its own secret, and resets everything that came before. A commitment is taken
 * once from each other human seat, and bytes are taken only when they match the commitment already
 * given. The seed exists only when every human's bytes are known, the owner's in seat 0 included.
 */
#include "net/DealAgreement.h"

#include "engine/FairDeal.h"

#include "tests/support/Secrets.h"

#include <gtest/gtest.h>

using engine::DealAgreement;
using engine::FairDeal;

namespace {} // namespace

// Bob's program at Ann's table, with Dan and a computer seat: only the
// humans count, each once, and bytes must match their commitment.
TEST(DealAgreement, TakesEachHumansCommitmentAndMatchingBytesOnce) {
    DealAgreement agreement;
    // Seat 1, Bob, is this program's own seat. Seat 2 is a computer seat.
    agreement.begin({"Ann", "Bob", "PlayerIA_1", "Dan"}, 1, secretOf('B'));
    EXPECT_EQ(agreement.ownCommitment(), FairDeal::commitment(secretOf('B')));
    EXPECT_FALSE(agreement.commit("PlayerIA_1", FairDeal::commitment(secretOf('P'))));
    EXPECT_FALSE(agreement.commit("Eve", FairDeal::commitment(secretOf('E'))));
    // Refused: a computer seat, a name not at the table, and the program's own seat.
    EXPECT_FALSE(agreement.commit("Bob", FairDeal::commitment(secretOf('B'))));
    EXPECT_TRUE(agreement.commit("Ann", FairDeal::commitment(secretOf('A'))));
    // A second commitment from the same seat is refused.
    EXPECT_FALSE(agreement.commit("Ann", FairDeal::commitment(secretOf('X'))));
    EXPECT_FALSE(agreement.everyoneCommitted());
    EXPECT_FALSE(agreement.reveal("Dan", secretOf('D'))) << "bytes before the commitment";
    EXPECT_TRUE(agreement.commit("Dan", FairDeal::commitment(secretOf('D'))));
    EXPECT_TRUE(agreement.everyoneCommitted());

    EXPECT_FALSE(agreement.reveal("Dan", secretOf('X')));
    EXPECT_TRUE(agreement.reveal("Dan", secretOf('D')));
    EXPECT_FALSE(agreement.reveal("Dan", secretOf('D'))) << "twice";
    EXPECT_TRUE(agreement.guestsRevealed());
    EXPECT_FALSE(agreement.seed()) << "the owner keeps its bytes until the end";

    EXPECT_TRUE(agreement.reveal("Ann", secretOf('A')));
    // The owner's bytes come first, then the others' bytes in seat order: Bob in seat 1, then Dan
    // in seat 3.
    EXPECT_EQ(agreement.seed(), FairDeal::seed(secretOf('A'), {secretOf('B'), secretOf('D')}));
    const auto commitments = agreement.commitmentsText();
    EXPECT_EQ(commitments[1], fair::toHex(FairDeal::commitment(secretOf('B'))));
    // The text is indexed by seat, and the computer seat in seat 2 has none.
    EXPECT_EQ(commitments[2], "");
    EXPECT_EQ(agreement.revealsText()[0], fair::toHex(secretOf('A')));
}

// The owner knows its own bytes: the seed is there once the guests have
// revealed.
TEST(DealAgreement, TheOwnerHasTheSeedOnceTheGuestsReveal) {
    DealAgreement agreement;
    agreement.begin({"Ann", "PlayerIA_1", "Cid", "PlayerIA_2"}, 0, secretOf('A'));
    EXPECT_FALSE(agreement.everyoneCommitted());
    EXPECT_FALSE(agreement.seed());
    ASSERT_TRUE(agreement.commit("Cid", FairDeal::commitment(secretOf('C'))));
    ASSERT_TRUE(agreement.reveal("Cid", secretOf('C')));
    EXPECT_EQ(agreement.seed(), FairDeal::seed(secretOf('A'), {secretOf('C')}));

    // A new begin() starts over. With only computer seats left, there is nothing to wait for, so
    // the seed comes from the owner's bytes alone.
    agreement.begin({"Ann", "PlayerIA_1", "PlayerIA_2", "PlayerIA_3"}, 0, secretOf('A'));
    EXPECT_TRUE(agreement.everyoneCommitted());
    EXPECT_EQ(agreement.seed(), FairDeal::seed(secretOf('A'), {}));
}
