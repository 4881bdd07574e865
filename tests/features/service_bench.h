/*
 * Builds a working client around the service tables, so that a test can drive one service and then
 * read what went out, which windows opened and what the player was asked. SetUp points the global
 * hooks and the trade slot at this object; hooks that open, pick or ask write to a log, and those
 * that ask also keep the callback for the test to call. The hooks and FrameTick are process-wide,
 * so SetUp and TearDown must run as a pair around each test.
 */
#pragma once
// The service tables' test bench: a role, the transport's outgoing list and the service hooks recording
// what the services show, open and ask.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/npc_services.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/scoped_window_openers.h"
#include "support/scripted_role_host.h"
#include "support/table_writer.h"
#include "support/wire_fake_socket.h"
#include "support/byte_list.h"
#include "world/trade_services.h"


inline std::string B(std::initializer_list<int> v) { return fixtures::ByteList(v); }

// Declaration order matters here, because members are built in that order: commute takes link's
// factory, state wraps commute, and notices and bankModes refer to vectors inside members declared
// above them.
struct ServiceBench : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    Made<Tzor_MsgSender> sender{5000u};
    Made<Tzor_ItemTable> items;
    Made<Tzor_Role> role;
    ScriptedRoleHost host;
    CapturedNotices captured{CapturedNotices::Keep::Utf8};
    ScopedWindowOpeners openers;
    std::vector<std::string>& notices = captured.texts;  // UTF-8
    std::vector<std::string> opened;   // "window arg"
    std::vector<std::string> asked;    // UTF-8
    std::function<void(bool)> answer;
    // The bank belongs to the trade slice; this stand-in records the visit modes the services start.
    struct BankModes final : TradeServices {
        std::vector<int32_t> modes;
        void SetBankService(int32_t mode) override { modes.push_back(mode); }
    } trade;
    std::vector<int32_t>& bankModes = trade.modes;
    int32_t literacy = 0;
    bool rankingOpen = false;
    // Next free row of the item table, shared by SetUp and Items so that later records do not
    // overwrite earlier ones. SetUp's nine records take rows 1 to 9, so the first one from Items
    // lands in row 10.
    int32_t row = 1;
    std::map<ServiceFact, int64_t> facts;
    std::vector<int> picks;
    std::function<void(bool, const std::string&)> textAnswer;
    std::function<void(bool, int64_t)> numberAnswer;
    std::set<ServiceWindow> openWindows;

    void SetUp() override {
        FrameTick = 100'000;
        for (auto [n, kind] : {std::pair<uint16_t, uint8_t>{40322, 30}, {40787, 30}, {44015, 30}, {40544, 30},
                               {40718, 30}, {40719, 30}, {50805, 40}, {53047, 40}, {53048, 40}})
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(n, "i", kind, 7, 1)));
        ServiceHooks& h = TheServiceHooks();
        h = ServiceHooks{};
        // Every window records its opening and answers from the bench's open set.
        for (size_t i = 0; i < ServiceWindowCount; ++i) {
            const auto w = static_cast<ServiceWindow>(i);
            openers->Register(
                w, [this, w](int32_t arg) { opened.push_back(std::to_string(static_cast<int>(w)) + " " + std::to_string(arg)); },
                [this, w] { return (w == ServiceWindow::RankingBoard && rankingOpen) || openWindows.count(w) > 0; });
        }
        h.fact = [this](ServiceFact f) {
            auto it = facts.find(f);
            return it == facts.end() ? int64_t{0} : it->second;
        };
        h.pickPlayer = [this](PlayerPick p) { picks.push_back(static_cast<int>(p)); };
        // Nothing answers until the test calls the stored function, and a second question replaces
        // the first one's callback. The text arrives in GBK and is logged as UTF-8, like the
        // notices.
        h.askText = [this](const std::string& t, std::function<void(bool, const std::string&)> a) {
            asked.push_back(GbkToUtf8(t));
            textAnswer = std::move(a);
        };
        h.askNumber = [this](const std::string& t, std::function<void(bool, int64_t)> a) {
            asked.push_back(GbkToUtf8(t));
            numberAnswer = std::move(a);
        };
        TradeServicesSlot().Install(&trade);
        h.literacyLevel = [this] { return literacy; };
        h.askOkCancel = [this](const std::string& t, std::function<void(bool)> a) {
            asked.push_back(GbkToUtf8(t));
            answer = std::move(a);
        };
        h.storedRequest = [] { return B({152, 77, 1}); };
    }
    void TearDown() override {
        // The slot and the hooks hold pointers into this object, so they are emptied before it is
        // destroyed; a later call would otherwise reach a dead bench.
        TradeServicesSlot().Install(nullptr);
        TheServiceHooks() = ServiceHooks{};
    }
    void Money(uint32_t m) { role->StoreAttr(60, m); }
    // Registers items of one bag kind so that they can be given.
    void Items(std::initializer_list<uint16_t> numbers, uint8_t kind) {
        for (uint16_t n : numbers)
            items->SetRecord(row++, fixtures::ItemRecordBytes(fixtures::MakeItem(n, "i", kind, 7, 1)));
    }
    // openWindows, facts, bankModes and the stored answer callbacks keep their contents, so a step
    // that needs them fresh must clear them itself.
    void Reset() {
        commute->ClearSendLists();
        opened.clear();
        notices.clear();
        asked.clear();
        picks.clear();
    }
    void Give(uint16_t item, int n = 1) {
        for (int i = 0; i < n; ++i) role->AddItem(item, 0, 0, 7);
    }
    std::vector<std::string> Sent() const { return state.Outgoing(); }
};

// Must format exactly as the openers in SetUp do, or comparisons with the opened log fail.
inline std::string W(ServiceWindow w, int32_t arg) { return std::to_string(static_cast<int>(w)) + " " + std::to_string(arg); }

