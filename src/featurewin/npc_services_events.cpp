// Timed battles, event activities, slot machines and plain event requests.
#include <string>

#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/service_rows.h"
#include "player/zor_role.h"

namespace svc {
namespace {

using F = ServiceFact;

// Row actions are given no battle kind, so each kind needs a function of its own; the row's arg
// carries the battleground.
void EvtBattle14(const Row& r, const Ctx&) { SendNpcBattle(r.arg, 14); }
void EvtBattle15(const Row& r, const Ctx&) { SendNpcBattle(r.arg, 15); }

struct EvtDuel {
    uint16_t npc;
    int32_t battle;
};
// The battle numbers run on without a gap while the NPC numbers skip 59005, 59009, 59010 and
// 59013, so one cannot be computed from the other: 59006 gives 57006 but 59011 gives 57009. The
// skipped four are the ones EvtNpcRequest answers.
constexpr EvtDuel kEvtDuels[] = {
    {59000, 57001}, {59001, 57002}, {59002, 57003}, {59003, 57004}, {59004, 57005}, {59006, 57006},
    {59007, 57007}, {59008, 57008}, {59011, 57009}, {59012, 57010}, {59014, 57011}, {59015, 57012},
    {59016, 57013}, {59017, 57014}, {59018, 57015}, {59019, 57016}, {59020, 57017}, {59021, 57018},
    {59022, 57019}, {59023, 57020}, {59024, 57021},
};

// From here on the plain name EvtDuel means this function and hides the struct, so code below that
// needs the type has to write struct EvtDuel or auto. An NPC outside the table starts no battle
// and shows no notice.
void EvtDuel(const Row&, const Ctx&) {
    const int64_t npc = FactOf(F::NpcNumber);
    for (const auto& d : kEvtDuels)
        if (d.npc == npc) return SendNpcBattle(d.battle, 3);
}

void EvtNpcRequest(const Row&, const Ctx&) {
    constexpr uint16_t npcs[] = {59005, 59009, 59010, 59013};
    const int64_t npc = FactOf(F::NpcNumber);
    // The place in the list is the third byte, counted from 1: 59010 stands third and sends 49,
    // 12, 3. Reordering the list would change the requests.
    for (int i = 0; i < 4; ++i)
        if (npcs[i] == npc) return QueueBytes({char(49), char(12), static_cast<char>(i + 1)});
}

void EvtNpcServiceByte(const Row&, const Ctx&) {
    const int64_t npc = FactOf(F::NpcNumber), n = FactOf(F::NpcServiceByte);
    // The limits keep n within one byte, and a 0, which an unwired fact also gives, sends nothing.
    // Only NPCs 56660 to 56665 are served.
    if (npc >= 56660 && npc <= 56665 && n > 0 && n <= 255) QueueBytes({char(49), char(13), static_cast<char>(n)});
}

void EvtSlotOnce(const Row& r, const Ctx&) {
    // A machine that is already open stays as it is, even when the service asks for a different
    // variant.
    if (IsOpen(ServiceWindow::SlotMachine)) return;
    Open(ServiceWindow::SlotMachine, r.arg);
}

void EvtSlot5(const Row& r, const Ctx& c) {
    // The reel machine's variant 5 hands out its prize instead of spinning while the role's flag is set:
    // this service starts a fresh round.
    if (auto* role = find<Tzor_Role>()) role->SetSlotPrizeFlag(0);
    // The flag reset and this request come before EvtSlotOnce tests for an open window, so both
    // happen even when no new window is opened.
    QueueBytes({char(49), char(169)});
    EvtSlotOnce(r, c);
}

void EvtValueWord(const Row&, const Ctx&) {
    // Only the low byte is kept. The row for service 198 lets through values below 3 alone, so 0,
    // 1 and 2 arrive unchanged.
    const char v = static_cast<char>(FactOf(F::NpcValueWord));
    const int64_t map = FactOf(F::OwnMap);
    // Maps 15935 to 15949 use the longer form 49, 180, 3, v; elsewhere, and with the map fact
    // reading 0, it is 49, 138, v.
    if (map >= 15935 && map <= 15949) return QueueBytes({char(49), char(180), char(3), v});
    QueueBytes({char(49), char(138), v});
}

// The two maps exclude each other, so at most one request goes out; on any other map the service
// ends without a message or a notice.
void EvtMapRequest(const Row&, const Ctx&) {
    const int64_t map = FactOf(F::OwnMap);
    if (map == 15933) QueueBytes({char(49), char(139)});
    if (map == 15949) QueueBytes({char(49), char(180), char(4)});
}

// The text follows the player's name in the notice, since FifthUnusedNamed puts the name in front.
constexpr CheckRow EvtNamed(int32_t item, const char* text) { return {Check::FifthUnusedNamed, Cmp::Eq, item, 0, text}; }
constexpr const char* EvtRest3h =
    "休息是为了走更长远的路，请等现实时间3小时再来打吧！毕竟哪来那么多辽国兵让你杀！";
constexpr const char* EvtRest10m = "休息是为了走更长远的路，请等现实时间10分钟再来打吧！被人打那么惨还不检讨一下";
constexpr const char* EvtUnfit = "玩家条件不符。";
// The requirement texts of the two ladder services.
constexpr const char* EvtReq[] = {"不可组队", "实战不足500万", "名声不足5万", "江湖历练不足5万", "青岚币不足25万",
                                  "上线时间不足25小时"};
// For a service without conditions: the empty check list lets it through and the bytes are queued
// as they stand.
constexpr Row EvtPlain(int16_t service, Bytes b) { return Row{service, {}, QueueRowBytes, ServiceWindow{}, 0, false, b}; }

// Checks run in the order written, and the first refusal decides the notice. Service 222 needs its
// PassIfFifthUsed check first, as checks placed before it would still be made. Services 154 and
// 192 show the text of the first item that still has uses. No row here sets running to true, so an
// event service ends its effect as soon as its action returns, even when that action opened a
// window.
const Row kEventRows[] = {
    // Timed event battles.
    {124, {Cooldown(51869), Cooldown(51870), Online()}, EvtBattle14, ServiceWindow{}, 819100},
    {125, {Online()}, EvtBattle15, ServiceWindow{}, 999911},
    {134, {Cooldown(51934), Online()}, EvtBattle14, ServiceWindow{}, 380200},
    {135, {Cooldown(51953), Online()}, EvtBattle14, ServiceWindow{}, 127505},
    {153, {FifthUnused(64012, nullptr), Cooldown(64011), Online()}, EvtBattle14, ServiceWindow{}, 491300},
    {174, {Cooldown(64109), Online()}, EvtBattle14, ServiceWindow{}, 211200},
    {175, {Cooldown(64110), Cooldown(64111), Online()}, EvtBattle14, ServiceWindow{}, 1713100},
    {180, {Cooldown(64494), Cooldown(64495), Online()}, EvtBattle14, ServiceWindow{}, 251200},
    {210, {FifthUnused(64597, EvtUnfit), FifthUnused(64598, EvtUnfit), NotMerchant(), Online()}, EvtBattle14,
     ServiceWindow{}, 1736404},
    {226, {FifthUnused(64644, EvtUnfit), FifthUnused(64645, EvtUnfit), NotMerchant(), Online(), Money(9999, "钱不够")},
     EvtBattle14, ServiceWindow{}, 1739700},
    {128, {}, EvtDuel},
    // Slot machines.
    {101, {Holds(58216, 1, "身上无拉霸卷")}, EvtSlotOnce, ServiceWindow{}, 1},
    {104, {Holds(58240, 1, "身上无拉霸卷")}, EvtSlotOnce, ServiceWindow{}, 2},
    {155, {Holds(63055, 1, "身上无游乐卷")}, EvtSlotOnce, ServiceWindow{}, 3},
    {196, {NeedAttr(60, Cmp::Ge, 60000, "钱不够")}, EvtSlotOnce, ServiceWindow{}, 4},
    {207, {}, EvtSlot5, ServiceWindow{}, 5},
    {211, {Holds(37287, 1, "身上无拉霸卷")}, EvtSlotOnce, ServiceWindow{}, 6},
    {213, {Holds(37293, 1, "身上无天神币")}, EvtSlotOnce, ServiceWindow{}, 7},
    {160, {Need(F::AnyEditionFlag, Cmp::Eq, 0), Online()}, OpenRow, ServiceWindow::PrizeGroups},
    // Other event services.
    {112, {Need(F::InGroup, Cmp::Eq, 0, "组队状况下,不能使用此指令"), Money(999, "金钱不足")}, QueueRowBytes,
     ServiceWindow{}, 0, false, Bytes({49, 8})},
    EvtPlain(117, Bytes({49, 21})),
    {126, {}, EvtNpcRequest},
    {131, {}, EvtNpcServiceByte},
    {136, {Need(F::FeatureSwitch, Cmp::Eq, 0, "此功能暂不开放")}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({49, 88})},
    {140, {Online("『参赛资格不符』"), Money(99999, "玩家身上无足够金额！")}, QueueRowBytes, ServiceWindow{}, 0, false,
     Bytes({49, 48})},
    EvtPlain(141, Bytes({49, 49})),
    {154, {EvtNamed(64019, EvtRest3h), EvtNamed(64020, EvtRest10m), Online()}, QueueRowBytes, ServiceWindow{}, 0,
     false, Bytes({209, 1, 1})},
    {156, {Need(F::OwnMap, Cmp::Eq, 17011)}, OpenRow, ServiceWindow::TeamBattleShop, 0},
    EvtPlain(157, Bytes({209, 15})),
    EvtPlain(158, Bytes({209, 1, 2})),
    {173, {Need(F::ThirdEditionFlag, Cmp::Ne, 0)}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({49, 68})},
    {176, {Need(F::InTeam, Cmp::Eq, 0, EvtReq[0]), NeedAttr(43, Cmp::Gt, 4999998, EvtReq[1]),
           NeedAttr(61, Cmp::Gt, 49998, EvtReq[2]), NeedAttr(68, Cmp::Gt, 49998, EvtReq[3]),
           Money(249998, EvtReq[4]), Online(EvtReq[5])},
     QueueRowBytes, ServiceWindow{}, 0, false, Bytes({49, 95})},
    {177, {Cooldown(64480), Cooldown(64481), Online()}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({209, 1, 3})},
    EvtPlain(178, Bytes({49, 96})),
    EvtPlain(179, Bytes({49, 97})),
    EvtPlain(181, Bytes({49, 101})),
    EvtPlain(182, Bytes({49, 107})),
    {192, {EvtNamed(64572, EvtRest3h), EvtNamed(64573, EvtRest10m), Online()}, QueueRowBytes, ServiceWindow{}, 0,
     false, Bytes({209, 1, 4})},
    EvtPlain(193, Bytes({49, 98})),
    EvtPlain(194, Bytes({49, 134})),
    EvtPlain(195, Bytes({49, 135})),
    {197, {Need(F::InGroup, Cmp::Eq, 0, "请解散队伍"), Money(6665, "钱不够")}, QueueRowBytes, ServiceWindow{}, 0, false,
     Bytes({49, 137})},
    {198, {Need(F::NpcNumber, Cmp::Eq, 60918), Need(F::NpcValueWord, Cmp::Lt, 3)}, EvtValueWord},
    {199, {}, EvtMapRequest},
    EvtPlain(200, Bytes({49, 99})),
    {203, {Need(F::Prestige, Cmp::Ge, 2, "声望值太低..")}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({49, 150})},
    EvtPlain(204, Bytes({49, 165})),
    EvtPlain(205, Bytes({49, 166})),
    EvtPlain(220, Bytes({49, 180, 1})),
    {222, {CheckRow{Check::PassIfFifthUsed, Cmp::Eq, 64637}, Need(F::InTeam, Cmp::Eq, 0, EvtReq[0]),
           Need(F::TotalCombatExperience, Cmp::Ge, 5000000, EvtReq[1]), Money(49999, "钱不够"), Online(EvtReq[5])},
     QueueRowBytes, ServiceWindow{}, 0, false, Bytes({49, 182, 1})},
    EvtPlain(225, Bytes({49, 188})),
    {228, {NotMerchant(), Online(), Money(99999, "钱不够")}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({49, 190})},
    EvtPlain(229, Bytes({49, 194, 1})),
    EvtPlain(230, Bytes({49, 194, 2})),
    EvtPlain(233, Bytes({49, 201})),
    EvtPlain(235, Bytes({49, 202})),
    EvtPlain(236, Bytes({49, 204})),
};

}  // namespace

// The lookups return pointers into this table, so it has to be an array that lives as long as the
// program.
std::span<const Row> EventRows() { return kEventRows; }

}  // namespace svc
