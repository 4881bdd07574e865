// A slot answered by name: the owner of a name answers it whatever the order of registration, other
// names go to the general answer, and a name owned twice stops start-up.
#include "base/name_dispatch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Windows {
    // The signature includes the name, but an owner's function takes only the mode, since its name
    // has already been matched.
    NameDispatch<int(std::string_view window, int mode)> open{"Windows.open"};
};

TEST(NameDispatch, EachNameGoesToItsOwnerAndTheRestToTheGeneralAnswer) {
    std::vector<std::string> general;
    // Both orders are tried because a general answer set last must not displace the owners
    // registered before it.
    for (bool generalFirst : {true, false}) {
        Windows w;
        const auto setGeneral = [&] {
            w.open = [&](std::string_view name, int mode) {
                general.emplace_back(name);
                return mode;
            };
        };
        if (generalFirst) setGeneral();
        w.open.Register("bank", [](int mode) { return 100 + mode; });
        w.open.Register("shop", [](int mode) { return 200 + mode; });
        if (!generalFirst) setGeneral();
        EXPECT_EQ(w.open("bank", 1), 101);
        EXPECT_EQ(w.open("shop", 2), 202);
        EXPECT_EQ(w.open("mail", 3), 3);
    }
    // One entry for each round: bank and shop never reached the general answer.
    EXPECT_EQ(general, (std::vector<std::string>{"mail", "mail"}));
}

TEST(NameDispatch, ANameOwnedTwiceStopsStartUpNamingSlotAndName) {
    Windows w;
    w.open.Register("bank", [](int) { return 1; });
    // The exception is caught by hand because its message must name both the slot and the doubled
    // name.
    try {
        w.open.Register("bank", [](int) { return 2; });
        FAIL() << "a second owner was taken";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Windows.open"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"bank\""), std::string::npos) << e.what();
    }
    // The refused registration leaves the first owner in place, so the answer is 1 and not 2.
    EXPECT_EQ(w.open("bank", 0), 1);
}

TEST(NameDispatch, UnregisteringAndShutdownEmptyIt) {
    Windows w;
    EXPECT_FALSE(w.open);
    // With nobody to answer, the result is a plain 0 and not the mode that was passed in.
    EXPECT_EQ(w.open("bank", 5), 0);
    w.open.Register("bank", [](int) { return 1; });
    EXPECT_TRUE(w.open);
    EXPECT_EQ(w.open("shop", 5), 0) << "no owner and no general answer";
    w.open.Unregister("bank");
    EXPECT_FALSE(w.open);
    w.open.Register("bank", [](int) { return 2; });  // owned again after its owner left
    // The slot now has an owner and a general answer. ResetAll must clear both: a leftover would
    // answer 2 or 9 below instead of 0.
    w.open = [](std::string_view, int) { return 9; };
    HookSlot::ResetAll();
    EXPECT_FALSE(w.open);
    EXPECT_EQ(w.open("bank", 5), 0);
}

}  // namespace
