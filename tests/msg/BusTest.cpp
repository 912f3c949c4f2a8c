/*
 * Tests the in-process message bus. Obj::init registers a mailbox name, and send() looks the name
 * up and queues a Message there, with the sender, name and an optional data block. A name
 * registered twice goes to the first registration, and destroying an object removes its entries.
 * Mailboxes hand messages back through getMessage() in posting order, including posts from another
 * thread. A Message frees its data only when its size is non-zero.
 */
#include "msg/Bus.h"
#include "msg/Catalogue.h"
#include "msg/Obj.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <thread>

using namespace msg;

namespace {

// Pops messages until the mailbox is empty and returns their names, oldest first.
std::vector<std::string> drainNames(Obj& obj) {
    std::vector<std::string> names;
    while (auto record = obj.getMessage()) {
        names.push_back(record->name);
    }
    return names;
}

} // namespace

TEST(Obj, EmptyNameWarnsAndRegistersNothing) {
    Obj obj;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(obj.init(""));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING:msg::Obj::init::46: name are empty\n");
    EXPECT_EQ(find(""), nullptr);
    // The failed init registered nothing, so sending to "" finds no receiver.
    EXPECT_FALSE(send("test", "", START_TURN, nullptr, 0, true));
}

TEST(Obj, MailboxKeepsPostingOrder) {
    Obj obj;
    ASSERT_TRUE(obj.init("OrderTest"));
    EXPECT_TRUE(send("a", "OrderTest", START_TURN, nullptr, 0, true));
    EXPECT_TRUE(send("b", "OrderTest", END_GAME, nullptr, 0, true));
    // post() puts a message straight into the object's own mailbox, after the two sent ones.
    EXPECT_TRUE(obj.post("c", INFO, nullptr, 0, true));

    auto first = obj.getMessage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->from, "a");
    EXPECT_EQ(first->valid, 1);
    EXPECT_EQ(drainNames(obj), (std::vector<std::string>{END_GAME, INFO}));
    EXPECT_EQ(obj.getMessage(), nullptr);
}

TEST(Bus, UnknownNameLeavesDataWithTheCaller) {
    Block block = Block::copyOf("abc", 4);
    void* data = block.data();
    // A failed send leaves the pointer with the caller: the block still holds it and frees it at
    // the end of scope.
    EXPECT_FALSE(send("a", "NobodyHasThisName", WARNING, block.data(), block.size(), true));
    EXPECT_EQ(block.data(), data) << "still the caller's; the block frees it";
    EXPECT_FALSE(send("a", "NobodyHasThisName", WARNING, std::move(block)));
}

TEST(Bus, FirstRegisteredOfTwoEqualNamesReceives) {
    auto first = std::make_unique<Obj>();
    Obj second;
    ASSERT_TRUE(first->init("Twin"));
    ASSERT_TRUE(second.init("Twin"));
    // Of the two objects named "Twin", find() returns the first one registered.
    EXPECT_EQ(find("Twin"), first.get());
    EXPECT_TRUE(send("a", "Twin", START_TURN, nullptr, 0, true));
    EXPECT_NE(first->getMessage(), nullptr);
    EXPECT_EQ(second.getMessage(), nullptr);

    // Destroying the first object removes its entry, so the name now leads to the second one.
    first.reset();
    EXPECT_EQ(find("Twin"), &second);
    EXPECT_TRUE(send("a", "Twin", START_TURN, nullptr, 0, true));
    EXPECT_NE(second.getMessage(), nullptr);
}

TEST(Bus, ObjectRegisteredTwiceLeavesNoEntryWhenDestroyed) {
    auto twice = std::make_unique<Obj>();
    ASSERT_TRUE(twice->init("Twice"));
    // Both registrations are removed when the object is destroyed, not only one of them.
    ASSERT_TRUE(twice->init("Twice"));
    twice.reset();
    EXPECT_EQ(find("Twice"), nullptr);
    EXPECT_FALSE(send("a", "Twice", START_TURN, nullptr, 0, true));
}

TEST(Message, FreesItsDataOnlyWhenSizeIsNotZero) {
    // With size 0 the record does not own the block: freeing it here after the
    // record is gone must be the only free (AddressSanitizer checks).
    void* borrowed = std::malloc(8);
    { Message record("a", "b", borrowed, 0, 1); }
    std::free(borrowed);
    // With a size the record frees the block (LeakSanitizer checks).
    { Message record("a", "b", std::malloc(8), 8, 1); }
    SUCCEED();
}

TEST(Bus, OwnedBlockGoesToTheReceiver) {
    Obj obj;
    ASSERT_TRUE(obj.init("BlockReceiver"));
    EXPECT_TRUE(send("a", "BlockReceiver", INFO, Block::copyOf("hello", 6)));
    auto record = obj.getMessage();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->size, 6u);
    EXPECT_STREQ(static_cast<const char*>(record->data), "hello");
}

TEST(Bus, PostsFromAnotherThreadAreNeitherLostNorDuplicated) {
    Obj obj;
    ASSERT_TRUE(obj.init("ThreadedReceiver"));
    constexpr int count = 2000;
    std::atomic<bool> allSent = false;
    std::thread sender([&allSent] {
        for (int i = 0; i < count; ++i) {
            send("reader", "ThreadedReceiver", std::to_string(i), Block::copyOf(&i, sizeof i));
        }
        allSent = true;
    });
    // Reading stops at the first empty mailbox seen after the sender was done,
    // so a lost message fails the test instead of leaving it waiting.
    std::vector<int> received;
    for (;;) {
        // The flag is read before the mailbox is checked. If the mailbox is then empty while the
        // flag was already set, every send had finished and nothing more can arrive.
        const bool senderDone = allSent;
        if (auto record = obj.getMessage()) {
            received.push_back(*static_cast<int*>(record->data));
            // Each name is the decimal form of its payload, which checks that the name and the
            // data stay paired.
            EXPECT_EQ(record->name, std::to_string(received.back()));
        } else if (senderDone) {
            break;
        } else {
            std::this_thread::yield();
        }
    }
    sender.join();
    ASSERT_EQ(received.size(), static_cast<size_t>(count)) << "nothing lost or doubled";
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(received[i], i) << "order kept";
    }
}
