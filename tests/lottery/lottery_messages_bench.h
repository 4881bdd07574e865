#pragma once
// What the number lottery's messages and windows run on in these tests: the window manager, the
// transport with its outgoing lists, the role, the own character on the map and the notices. Every
// window the code under test opened is freed at the end, wherever it came from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "events/b_num_lottery.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace lotterytest {

constexpr int32_t OwnId = 7001;

// v as n little-endian bytes.
inline std::string Le(int64_t v, size_t n) {
    std::string s;
    bytes::PutLE(s, static_cast<uint64_t>(v), n);
    return s;
}

inline std::string B(std::initializer_list<int> v) { return bytes::Of(v); }

inline std::vector<std::string> Utf8(const std::vector<std::string>& gbk) {
    std::vector<std::string> out;
    for (const std::string& s : gbk) out.push_back(GbkToUtf8(s));
    return out;
}

struct LotteryBench : ::testing::Test {
    platform::ManualClock clock;
    WireFakeLink link;
    std::unique_ptr<Made<Tzor_MenuHandler>> manager;
    std::unique_ptr<Made<Tzor_Commute>> commute;
    std::unique_ptr<Made<Tzor_MsgSender>> sender;
    std::unique_ptr<Made<Tzor_Role>> role;
    std::unique_ptr<Made<Tzor_ManManager>> men;
    CapturedNotices notes{CapturedNotices::Keep::Utf8};

    void SetUp() override {
        manager = std::make_unique<Made<Tzor_MenuHandler>>();
        commute = std::make_unique<Made<Tzor_Commute>>(link.Factory());
        sender = std::make_unique<Made<Tzor_MsgSender>>();
        role = std::make_unique<Made<Tzor_Role>>();
        men = std::make_unique<Made<Tzor_ManManager>>();
        (*men)->ownId = OwnId;
        (*men)->AddMan(OwnId);
    }
    void TearDown() override {
        FreeWindows();
        men.reset();
        role.reset();
        sender.reset();
        commute.reset();
        manager.reset();
    }
    // A fresh start for one row of a table: no windows, nothing sent or noted.
    void Reset() {
        FreeWindows();
        Sent();
        notes.texts.clear();
        notes.chatLines.clear();
    }
    // Last registered first, so that a window goes before the lists its controls registered.
    void FreeWindows() {
        Tzor_MenuHandler& m = **manager;
        m.ProcessQueues();
        std::vector<Tzor_GrBasic*> open;
        for (int32_t i = 0; i < m.WindowCount(); ++i) open.push_back(m.windows.Items(i));
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (!m.IsRegistered(*it)) continue;
            m.RemoveForm(*it);
            delete *it;
        }
    }
    TB_SelectNumForm& tickets() { return TB_SelectNumForm::Open(); }
    Tzor_Role& roleRef() { return **role; }
    std::vector<std::string> Sent() { return Tzor_CommuteTestView(**commute).TakeOutgoing(); }
};

}  // namespace lotterytest
