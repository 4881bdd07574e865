// The window openers' table: one opener per window id, start-up stopped by a doubled or missing one with
// the id named, and the services' calls reaching the registered window with its argument.
#include "world/window_openers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/scoped_window_openers.h"

namespace {

// Runs the step and hands back the message of a std::logic_error, so a test can search it for an
// id's name. Without a throw the result is "no error", which holds no id name and so fails those
// searches. An exception of another type is not caught here and fails the test itself.
std::string ErrorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "no error";
}

TEST(WindowOpeners, ASecondOpenerOfAnIdStopsStartUpNamingIt) {
    ScopedWindowOpeners openers;
    openers->Register(ServiceWindow::EscortConsign, [](int32_t) {});
    const std::string error = ErrorOf([&] { openers->Register(ServiceWindow::EscortConsign, [](int32_t) {}); });
    EXPECT_NE(error.find("EscortConsign"), std::string::npos) << error;
    // An id registered as having no window is taken as well.
    openers->RegisterNoWindow(ServiceWindow::TeamBattleShop);
    EXPECT_NE(ErrorOf([&] { openers->Register(ServiceWindow::TeamBattleShop, [](int32_t) {}); }).find("TeamBattleShop"),
              std::string::npos);
}

TEST(WindowOpeners, TheCompletenessCheckNamesEveryIdWithoutAnOpener) {
    ScopedWindowOpeners openers;
    for (size_t i = 0; i < ServiceWindowCount; ++i) {
        const auto id = static_cast<ServiceWindow>(i);
        // Three ids are left out at once, so the check passes only if it gathers all the missing
        // ids into one message instead of stopping at the first.
        if (id != ServiceWindow::PostOfficeHandler && id != ServiceWindow::SharedListFill && id != ServiceWindow::Inlay)
            openers->RegisterNoWindow(id);
    }
    const std::string error = ErrorOf([&] { openers->CheckComplete(); });
    for (const char* missing : {"PostOfficeHandler", "Inlay", "SharedListFill"})
        EXPECT_NE(error.find(missing), std::string::npos) << missing << " in " << error;
    // EscortConsign was registered in the loop; a message that simply listed every id would pass
    // the searches above but fail here.
    EXPECT_EQ(error.find("EscortConsign"), std::string::npos) << error;

    // A null opener still counts as an entry: the completeness check asks whether an id was
    // decided on, not whether it can open something.
    openers->Register(ServiceWindow::PostOfficeHandler, nullptr);
    openers->Register(ServiceWindow::Inlay, nullptr);
    openers->RegisterNoWindow(ServiceWindow::SharedListFill);
    EXPECT_NO_THROW(openers->CheckComplete());
}

TEST(WindowOpeners, CallsReachTheRegisteredWindowAndUnregisteredIdsDoNothing) {
    ScopedWindowOpeners openers;
    std::vector<int32_t> opened;
    bool shown = false;
    // The open test reads shown by reference, so setting it later changes IsOpen without
    // registering again.
    openers->Register(
        ServiceWindow::Inlay, [&](int32_t arg) { opened.push_back(arg); }, [&] { return shown; });
    // Adding 100 tells the two windows apart in the shared list: argument 3 arrives as 103, while
    // Inlay's 1 stays 1.
    openers->Register(ServiceWindow::StrongBox, [&](int32_t arg) { opened.push_back(100 + arg); });

    openers->Open(ServiceWindow::Inlay, 1);
    openers->Open(ServiceWindow::StrongBox, 3);
    openers->Open(ServiceWindow::FaceOff, 9);                       // nobody's
    openers->Open(static_cast<ServiceWindow>(ServiceWindowCount), 7);  // outside the list
    EXPECT_EQ(opened, (std::vector<int32_t>{1, 103}));
    EXPECT_FALSE(openers->IsOpen(ServiceWindow::Inlay));
    shown = true;
    EXPECT_TRUE(openers->IsOpen(ServiceWindow::Inlay));
    EXPECT_FALSE(openers->IsOpen(ServiceWindow::StrongBox)) << "a window without a test never counts as open";
    EXPECT_FALSE(openers->IsOpen(static_cast<ServiceWindow>(200)));

    // The unwiring takes its ids out; shutdown empties the rest.
    openers->Unregister({ServiceWindow::Inlay});
    openers->Open(ServiceWindow::Inlay, 2);
    EXPECT_FALSE(openers->Registered(ServiceWindow::Inlay));
    EXPECT_TRUE(openers->Registered(ServiceWindow::StrongBox));
    HookSlot::ResetAll();
    EXPECT_FALSE(openers->Registered(ServiceWindow::StrongBox));
    // Had the Open after Unregister still reached Inlay, a 2 would follow 103.
    EXPECT_EQ(opened, (std::vector<int32_t>{1, 103}));
}

}  // namespace
