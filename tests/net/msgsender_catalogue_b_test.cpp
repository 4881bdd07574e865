#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/random.h"
#include "devserver/practice_falling.h"
#include "net/catch_rule.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "net/wire_keys.h"
#include "error_log.h"
#include "sender_fixture.h"
#include "support/captured_notices.h"

namespace {

std::string BW(uint16_t v) { return PackWord(v); }
std::string BD(uint32_t v) { return PackDWord(v); }
std::string BChecked(const std::string& m) { return m + char(Tzor_MsgSender::CheckByte(m)); }
uint32_t BSum(const std::string& s) {
    uint32_t sum = 0;
    for (char c : s) sum += static_cast<uint8_t>(c);
    return sum;
}

class CatalogueB : public SenderBench {
protected:
    void SetUp() override {
        SeedClientRandom(5);
        FrameTick = 10'000;
        commute->Rekey(0x13572468);
        Tzor_MsgSender::Reads() = {};
        auto& r = Tzor_MsgSender::Reads();
        r.endHeadSceneEffect = [this] { ++effectsEnded; };
        r.pendingTeleport = [this] { return pending; };
        r.clearPendingTeleport = [this] { pending = 0; };
        r.commandChoice = [] { return uint8_t{6}; };
        r.headquartersEntryRefused = [this] { return entryRefused; };
        r.studyWindowOpen = [this] { return studyOpen; };
        r.storePetBankText = [this](uint8_t which, const std::string& t) { stored.push_back(std::to_string(which) + t); };
        r.storePetSkillText = [this](const std::string& t) { stored.push_back("skill " + t); };
        r.catchManRoleValues = [] { return std::pair<int32_t, int32_t>{123456, 42}; };
        sender->ownPlace = [] { return Tzor_MsgSender::OwnPlace{10, 20, 513}; };
    }
    void TearDown() override { Tzor_MsgSender::Reads() = {}; }

    ErrorLogCapture log;
    int effectsEnded = 0;
    uint8_t pending = 0;
    bool entryRefused = false;
    bool studyOpen = true;
    std::vector<std::string> stored;
    CapturedNotices noticeLog;  // the message window's notices, in order
    std::vector<std::string>& notices = noticeLog.texts;
};

}  // namespace

TEST_F(CatalogueB, MultiplexedAndFixedLayouts) {
    Check({
        {"152/5 drops the payload", [&] { sender->SendGameCommand(5, "xyz"); }, [](uint32_t) { return bytes::Of({152, 5}); }},
        {"152/190 keeps it", [&] { sender->SendGameCommand(190, "r"); }, [](uint32_t) { return bytes::Of({152, 190}) + "r"; }},
        {"lantern, 4-byte name", [&] { sender->SendSkyLantern(300, 2, "abcd"); },
         [](uint32_t) { return bytes::Of({152, 1}) + BD(300) + BW(2) + "abcd    "; }},
        {"lantern, 8-byte name", [&] { sender->SendSkyLantern(300, 2, "abcdefgh"); },
         [](uint32_t) { return bytes::Of({152, 1}) + BD(300) + BW(2) + "abcdefgh"; }},
        {"152/13 empty", [&] { sender->SendPasswordConfirm("", ""); }, [](uint32_t) { return bytes::Of({152, 13, 0, 0}); }},
        {"152/13 texts", [&] { sender->SendPasswordConfirm("pw", "x"); },
         [](uint32_t) { return bytes::Of({152, 13, 2}) + "pw" + bytes::Of({1}) + "x"; }},
        {"mahjong 41", [&] { sender->SendMahjongCommand(41, 7, "p"); }, [](uint32_t) { return bytes::Of({152, 41, 3, 7}); }},
        {"mahjong 43", [&] { sender->SendMahjongCommand(43, 7, "p"); }, [](uint32_t) { return bytes::Of({152, 43, 3, 7}) + "p"; }},
        {"go win", [&] { sender->SendGoBangWin(7, 2, 1, 3, 4, 9); },
         [](uint32_t) { return bytes::Of({152, 113, 7, 2, 1, 3, 4, 9}); }},
        {"chess 66", [&] { sender->SendChessCommand66("q"); }, [](uint32_t) { return bytes::Of({152, 66}) + "q"; }},
        {"click-walk", [&] { sender->SendShipCommand(46, BW(300) + BW(1200)); },
         [](uint32_t) { return bytes::Of({156, 46, 44, 1, 176, 4}); }},
        {"166 any sub-code", [&] { sender->SendSeaZoneCommand(200, "z"); }, [](uint32_t) { return bytes::Of({166, 200}) + "z"; }},
        {"stall close", [&] { sender->SendStallCommand(24, ""); }, [](uint32_t) { return bytes::Of({160, 24}); }},
        {"work with sub-code 0", [&] { sender->SendWorkRequest(1, 4, 0x102, 0, 0, 0, 0); },
         [](uint32_t s) { return BChecked(bytes::Of({160, 4}) + BD(s) + bytes::Of({1, 4}) + BW(0x102) + BW(0) + BW(0) + bytes::Of({0})); }},
        {"furnace 513", [&] { sender->SendFurnaceRequest(513); }, [](uint32_t) { return bytes::Of({160, 29, 1, 2}); }},
        {"repair 17", [&] { sender->SendRepairRequest17(bytes::Of({2})); }, [](uint32_t) { return bytes::Of({160, 17, 2}); }},
        {"sect 40", [&] { sender->SendSectCommand(40, "s"); }, [](uint32_t) { return bytes::Of({161, 40}) + "s"; }},
        {"leave the gang", [&] { sender->SendLeaveGang(); }, [](uint32_t) { return bytes::Of({79, 7}); }},
        {"79/6", [&] { sender->SendOrgMergeCommand(6, "ignored", 300); }, [](uint32_t) { return bytes::Of({79, 6, 44, 1, 0, 0}); }},
        {"79/5", [&] { sender->SendOrgMergeCommand(5, "pw", 300); }, [](uint32_t) { return bytes::Of({79, 5, 44, 1, 0, 0}) + "pw"; }},
        {"end-of-battle report", [&] { sender->SendContestCommand(17, ""); }, [](uint32_t) { return bytes::Of({155, 17}); }},
        {"87/3", [&] { sender->SendNpcTalkConfirm(); }, [](uint32_t s) { return BChecked(bytes::Of({87, 3}) + BD(s)); }},
        {"151/31 stores nothing", [&] { sender->SendPetBankCommand(31, "t", 1000); },
         [](uint32_t) { return bytes::Of({151, 31, 232, 3, 0, 0}); }},
        {"pet store leave", [&] { sender->SendPetStoreCommand(2, 9); }, [](uint32_t) { return bytes::Of({151, 7, 2}); }},
        {"summon 45", [&] { sender->SendSummonCommand(45, "ab", 3, 4); }, [](uint32_t) { return bytes::Of({151, 45}) + "ab" + bytes::Of({3, 4}); }},
        {"mercenary list mode 0", [&] { sender->SendMercenaryListCommand(0, 513, 9, "t"); },
         [](uint32_t) { return bytes::Of({151, 4, 2, 1, 2}) + "t"; }},
        {"pet life skill 6", [&] { sender->SendPetLifeSkillCommand(6, 5, "gone"); }, [](uint32_t) { return bytes::Of({151, 30, 6}) + BD(5); }},
        {"leap", [&] { sender->SendLeapRequest(1, 2, 3, 256); },
         [](uint32_t) { return bytes::Of({159, 7}) + BW(1) + BW(2) + BW(3) + BW(256); }},
        {"study", [&] { sender->SendStudyCommand(7, 8, 9); },
         [](uint32_t s) { return BChecked(bytes::Of({153, 18}) + BD(7) + BW(8) + BW(9) + BD(s)); }},
        {"strong box 36 empty", [&] { sender->SendStrongBoxText36(""); }, [](uint32_t) { return bytes::Of({153, 36, 0}); }},
        {"teleport 30", [&] { sender->SendTeleportRequest(30, 4); }, [](uint32_t) { return bytes::Of({153, 30, 4, 6}); }},
        {"teleport 34", [&] { sender->SendTeleportRequest(34, 4); }, [](uint32_t) { return bytes::Of({153, 34, 4}); }},
        {"158/8/2", [&] { sender->SendHouseRequest8b(); }, [](uint32_t) { return bytes::Of({158, 8, 2}); }},
        {"157/7", [&] { sender->SendPlayerBoxItem(7, 1, 9, 300, 2); }, [](uint32_t) { return bytes::Of({157, 7, 1, 44, 1, 2, 0, 9}); }},
        {"158/39 with 3", [&] { sender->SendServiceAnswer39(3); }, [](uint32_t) { return bytes::Of({158, 39, 3}); }},
        {"162/5 refusing 300", [&] { sender->SendColourBallTradeAnswer(300, 2); }, [](uint32_t) { return bytes::Of({162, 5, 44, 1, 0, 0, 2}); }},
        {"162/5 other flag", [&] { sender->SendColourBallTradeAnswer(300, 0); }, [](uint32_t) { return bytes::Of({162, 5, 44, 1, 0, 0}); }},
        {"162/26", [&] { sender->RequestLottoResults(1, 20); }, [](uint32_t) { return bytes::Of({162, 26, 1, 0, 20, 0}); }},
        {"145 mode 0", [&] { sender->SendAppearanceChange(3, 4, 0); },
         [](uint32_t s) { return BChecked(bytes::Of({145, 3, 4}) + BD(s)); }},
        {"145 mode 2", [&] { sender->SendAppearanceChange(3, 4, 2); },
         [](uint32_t s) { return BChecked(bytes::Of({145, 3, 4}) + BD(s)) + bytes::Of({2}); }},
        {"145 mode 4", [&] { sender->SendAppearanceChange(3, 4, 4); },
         [](uint32_t s) { return BChecked(bytes::Of({145, 3, 4}) + BD(s)); }},
        {"130 count 0", [&] { sender->SendMonsterContact130(0, {9}); }, [](uint32_t) { return bytes::Of({130}); }},
        {"131 one id", [&] { sender->SendMonsterContact131(1, {0x1234, 5}); }, [](uint32_t) { return bytes::Of({131, 0x34, 0x12}); }},
        {"flower", [&] { sender->SendFlowerToPlayer(7, 0, 200, 300); },
         [](uint32_t) { return bytes::Of({128}) + BW(7) + BW(0) + bytes::Of({200}) + BD(300); }},
        {"mail box", [&] { sender->SendMailBoxCommand(1); }, [](uint32_t) { return bytes::Of({49, 170, 2, 1}); }},
    });
    // Types 3 and 4 travel on the priority list, which the queue view shows first.
    sender->SendRawMessage(bytes::Of({3, 1}));
    sender->SendLocalTalk({}, "hi");
    const std::vector<std::string> q = Queued();
    ASSERT_GE(q.size(), 2u);
    EXPECT_EQ(q[0], bytes::Of({3, 1}));
    EXPECT_EQ(q[1], bytes::Of({4, 0}) + "hi");
    // 151/31 and the life-skill mode 6 store nothing; the 156 click-walk ended one effect.
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(effectsEnded, 1);
}

TEST_F(CatalogueB, EventReportsCarryTheByteSumOfTheirBody) {
    const uint32_t seq = PeekSequence();
    sender->SendEventReport(5, {}, {}, 0);
    const std::string m = Last();
    ASSERT_EQ(m.size(), 20u);
    const std::string headed = bytes::Of({107}) + BW(513) + BD(seq) + BW(5);
    const std::string body = BW(513) + BD(seq) + BW(5) + char(Tzor_MsgSender::CheckByte(headed)) + bytes::Of({1}) + BD(0) + bytes::Of({0});
    EXPECT_EQ(m, bytes::Of({107}) + BD(BSum(body)) + body);

    sender->SendEventReport(5, {1, 2}, {0xFFFF}, -2);
    const std::string lists = Last();
    EXPECT_EQ(lists.substr(14, 5), bytes::Of({0}) + BD(static_cast<uint32_t>(-2)));
    EXPECT_EQ(lists.substr(19), bytes::Of({2}) + BW(1) + BW(2) + BW(0xFFFF));
    EXPECT_EQ(bytes::Cursor(lists.substr(1, 4)).U32(), BSum(lists.substr(5)));

    for (int step : {0, 65535}) {
        sender->SendEventStep(9, step);
        ASSERT_EQ(Last().size(), 16u);
        EXPECT_EQ(Last().substr(14), BW(static_cast<uint16_t>(step)));
        EXPECT_EQ(bytes::Cursor(Last().substr(1, 4)).U32(), BSum(Last().substr(5)));
    }
}

TEST_F(CatalogueB, StatefulReadsAndNotices) {
    pending = 5;
    sender->SendTeleportRequest(33, 0);
    EXPECT_EQ(Last(), bytes::Of({153, 33, 5}));
    EXPECT_EQ(pending, 0);
    sender->SendTeleportRequest(33, 0);
    EXPECT_EQ(Last(), bytes::Of({153, 33, 0}));
    pending = 7;
    sender->SendTeleportRequest(34, 4);
    EXPECT_EQ(Last(), bytes::Of({153, 34, 0, 7}));
    const size_t queued = Queued().size();
    sender->SendTeleportRequest(30, 1);  // pending: nothing
    sender->SendTeleportRequest(31, 1);
    studyOpen = false;
    sender->SendStudyCommand(1, 2, 3);
    entryRefused = true;
    sender->SendHeadquartersEntry(70, "");
    EXPECT_EQ(Queued().size(), queued);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "不是总坛组织人员或开战时间无法进入"_gbk);

    sender->SendCancelPorter();
    EXPECT_EQ(Last(), bytes::Of({158, 38}));
    EXPECT_EQ(notices.back(), "脚夫功能已取消"_gbk);

    sender->SendPetBankCommand(28, "first", 0);
    sender->SendPetLifeSkillCommand(5, 2, "skill");
    EXPECT_EQ(Last(), bytes::Of({151, 30, 5}) + BD(2) + "skill");
    EXPECT_EQ(stored, (std::vector<std::string>{"1first", "skill skill"}));
}

TEST_F(CatalogueB, CatchManResultHidesTheScoreBehindTheSharedRule) {
    sender->SendCatchManResult(27);
    const std::string m = Last();
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m.substr(0, 2), bytes::Of({152, 163}));
    const uint16_t mask = TheWireTables().catchManMask;
    const CatchManWire wire{static_cast<uint8_t>(m[2]), bytes::Cursor(m.substr(3)).U16()};
    EXPECT_EQ(RevealCatchScore(wire, 123456, 42, mask), 27);
    EXPECT_EQ(RevealCatchScore(wire, 123457, 42, mask), -1);  // made for another character
    EXPECT_NE(wire.disguised, 27);
    // The mask follows the key and leaves the values drawn before it as they were.
    const WireTables a = MakeWireTables(1), b = MakeWireTables(2);
    EXPECT_EQ(MakeWireTables(1).catchManMask, a.catchManMask);
    EXPECT_NE(a.catchManMask, b.catchManMask);
}

TEST_F(CatalogueB, RefusalsQueueNothingAndLogOnce) {
    const std::string secret = std::string(256, 'S');
    struct Refusal {
        const char* name;
        std::function<void()> build;
        const char* logged;
    } refusals[] = {
        {"152/0", [&] { sender->SendGameCommand(0, "p"); }, "152: sub-code 0"},
        {"152/176 multiplexed", [&] { sender->SendGameCommand(176, "p"); }, "152: sub-code 176"},
        {"152/194", [&] { sender->SendGameCommand(194, "p"); }, "152: sub-code 194"},
        {"lantern name of 9", [&] { sender->SendSkyLantern(1, 1, "123456789"); }, "152/1: name"},
        {"lantern negative target", [&] { sender->SendSkyLantern(-1, 1, "a"); }, "152/1: negative"},
        {"152/13 long", [&] { sender->SendPasswordConfirm(secret, ""); }, "152/13: text"},
        {"mahjong 42", [&] { sender->SendMahjongCommand(42, 1, ""); }, "mahjong action 42"},
        {"catch score", [&] { sender->SendCatchManResult(70000); }, "152/163: value"},
        {"156/0", [&] { sender->SendShipCommand(0, ""); }, "156: sub-code 0"},
        {"156/71", [&] { sender->SendShipCommand(71, ""); }, "156: sub-code 71"},
        {"160/0", [&] { sender->SendStallCommand(0, ""); }, "160: sub-code 0"},
        {"160/51", [&] { sender->SendStallCommand(51, ""); }, "160: sub-code 51"},
        {"160/4 value", [&] { sender->SendWorkRequest(1, 1, 65536, 0, 0, 0, 4); }, "160/4: value"},
        {"161/41", [&] { sender->SendSectCommand(41, ""); }, "161: sub-code 41"},
        {"163/21", [&] { sender->SendActionCommand(21, ""); }, "163: sub-code 21"},
        {"79/3", [&] { sender->SendOrgMergeCommand(3, "", 1); }, "79: sub-code 3"},
        {"79/5 negative", [&] { sender->SendOrgMergeCommand(5, "pw", -1); }, "79/5: negative"},
        {"107 256 entries", [&] { sender->SendEventReport(1, std::vector<int32_t>(256, 1), {}, 0); }, "107: first list"},
        {"107 entry 65536", [&] { sender->SendEventReport(1, {}, {65536}, 0); }, "107: list entry"},
        {"107 total", [&] { sender->SendEventReport(1, {}, {}, int64_t{1} << 31); }, "107: total"},
        {"111 index", [&] { sender->SendEventStep(-1, 0); }, "111: value"},
        {"151 list mode 2", [&] { sender->SendMercenaryListCommand(2, 0, 0, ""); }, "mercenary list mode 2"},
        {"151/7 mode 3", [&] { sender->SendPetStoreCommand(3, 0); }, "151/7: mode 3"},
        {"151 bank 30", [&] { sender->SendPetBankCommand(30, "t", 0); }, "pet bank sub-code 30"},
        {"151 bank negative", [&] { sender->SendPetBankCommand(32, "", -5); }, "151/31: negative"},
        {"151/30 mode 7", [&] { sender->SendPetLifeSkillCommand(7, 0, "t"); }, "151/30: mode 7"},
        {"151 devil 41 as data", [&] { sender->SendDevilPetData(41, ""); }, "little-devil sub-code 41"},
        {"151 summon 47", [&] { sender->SendSummonCommand(47, "", 0, 0); }, "summon sub-code 47"},
        {"153 transport empty", [&] { sender->SendTransportCommand(""); }, "153: no sub-code"},
        {"153/19 long", [&] { sender->SendTeachingConfirm("", secret); }, "153/19: text"},
        {"153/44 long", [&] { sender->SendStrongBoxText44(secret); }, "153/44: text"},
        {"157 signal 2", [&] { sender->SendHouseInteriorSignal(2); }, "interior signal 2"},
        {"158/43 mode 3", [&] { sender->SendLogisticsAuthorise(3, ""); }, "158/43: mode 3"},
        {"158 entry 72", [&] { sender->SendHeadquartersEntry(72, ""); }, "headquarters entry sub-code 72"},
        {"158 service 85", [&] { sender->SendServiceCommand(85, ""); }, "service sub-code 85"},
        {"162 word 10", [&] { sender->SendColourBallStep(10); }, "word command 10"},
        {"162/22 value", [&] { sender->SendLottoComputerPicks(65536); }, "162/22: value"},
        {"162/24... negative count", [&] { sender->SendColourBallMoney(-1); }, "162/11: negative"},
        {"130 count above the array", [&] { sender->SendMonsterContact130(2, {1}); }, "130: count"},
        {"139/2 negative", [&] { sender->SendRescueListChoice(1, -1); }, "139/2: negative"},
        {"raw empty", [&] { sender->SendRawMessage(""); }, "raw message: empty"},
    };
    CheckRefusals(refusals, log);
    // A refused 156 ends no effect, and no password reaches the log.
    EXPECT_EQ(effectsEnded, 0);
    EXPECT_EQ(log.Text().find("SSSS"), std::string::npos);
    EXPECT_TRUE(notices.empty());
}
