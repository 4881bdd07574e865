/*
 * Checks slots that hold a replaceable function or implementation and answer with a default while
 * empty. Slots enter themselves in a register shared by the whole program, which also notes calls
 * made on empty ones. ResetAll empties the slots and those notes together, so a test that counts
 * notes calls it first.
 */
#include "base/hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
struct Holder {
    Hook<int(int)> twice{"Holder.twice"};
    Hook<void()> ping{"Holder.ping"};
};

// Only addresses are compared, so it can be asked about a slot that is already destroyed.
bool Live(const HookSlot* slot) {
    const auto& all = HookSlot::All();
    return std::find(all.begin(), all.end(), slot) != all.end();
}
}  // namespace

TEST(Hook, EmptySlotAnswersDefaultAndIsNotedOnce) {
    HookSlot::ResetAll();
    Holder h;
    EXPECT_FALSE(h.twice);
    EXPECT_EQ(h.twice(4), 0);
    h.ping();
    const auto& noted = HookSlot::EmptyCalls();
    EXPECT_EQ(std::count(noted.begin(), noted.end(), std::string("Holder.twice")), 1);
    EXPECT_EQ(std::count(noted.begin(), noted.end(), std::string("Holder.ping")), 1);

    h.twice = [](int x) { return 2 * x; };
    EXPECT_TRUE(h.twice);
    EXPECT_EQ(h.twice(4), 8);
}

TEST(Hook, CopiesRegisterAndResetAllEmptiesEverySlot) {
    // The original sits on the heap so that it can be destroyed while its copy lives on.
    auto h = std::make_unique<Holder>();
    h->twice = [](int x) { return x + 1; };
    Holder copy = *h;
    EXPECT_TRUE(Live(&copy.twice));
    EXPECT_EQ(copy.twice(1), 2);
    EXPECT_STREQ(copy.twice.Name(), "Holder.twice");
    const HookSlot* gone = &h->twice;
    h.reset();
    EXPECT_FALSE(Live(gone));

    HookSlot::ResetAll();
    EXPECT_FALSE(copy.twice.Set());
    EXPECT_TRUE(HookSlot::EmptyCalls().empty());
}

namespace {
struct Greeter {
    virtual ~Greeter() = default;
    virtual int Greet() { return 0; }
};
struct Loud : Greeter {
    int Greet() override { return 7; }
};
}  // namespace

TEST(Hook, HostSlotAnswersWithTheNullImplementationUntilInstalled) {
    HookSlot::ResetAll();
    static Greeter none;
    HostSlot<Greeter> host{"Greeter", none};
    EXPECT_EQ(host.Get().Greet(), 0);
    EXPECT_FALSE(host.Set());
    // Only the Get above leaves a note; asking Set does not.
    EXPECT_EQ(HookSlot::EmptyCalls().size(), 1u);
    Loud loud;
    host.Install(&loud);
    EXPECT_EQ(host.Get().Greet(), 7);
    // This also drops the pointer to loud, which ends with this test.
    HookSlot::ResetAll();
    EXPECT_EQ(host.Installed(), nullptr);
}
