// Services that carry a parameter: a route, a side, a sub-function or an amount chosen by the script.
#include <string>

#include "account/dask_form.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/service_rows.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/zor_scene.h"
#include "world/trade_services.h"

namespace svc {
namespace {

using F = ServiceFact;

// Answers the NPC services whose outcome depends on a value supplied with the call, read here as
// c.p. A service number may occupy several rows of kParamRows, each with its own Param range, so
// the parameter selects the row as well as feeding the handler. Handlers pass c.p to a window, a
// hook or a message, often cut to one byte, and some rely on the row's range to keep it small.
// Bids and the siege choice finish in callbacks, after the player has answered.
void ParMercenaries(const Row&, const Ctx&) { Open(ServiceWindow::MercenaryWindow, 1); }
void ParOrgRequest(const Row&, const Ctx& c) { Sender().SendOrgRequest(1, static_cast<uint8_t>(c.p)); }

void ParBid(const Row&, const Ctx& c) {
    auto& h = TheServiceHooks();
    // The target is stored before the prompt, so it stays set even if the player cancels or no
    // prompt is available.
    if (h.setBidTarget) h.setBidTarget(c.p);
    if (!h.askNumber) return;
    h.askNumber("请输入要竞标的价钱"_gbk, [](bool ok, int64_t amount) {
        // The bid goes as 8 bytes but the organisation manager takes the 32-bit amounts the input allows.
        auto& hooks = TheServiceHooks();
        // The hook is called for refused input too, with false as its first argument. Only amounts
        // from 1 to 2147483647 count as valid: 0 or 3000000000 gives false, and the narrowed
        // second value then means nothing.
        if (hooks.sendBid) hooks.sendBid(ok && amount > 0 && amount <= INT32_MAX, static_cast<int32_t>(amount));
    });
}

// The NPC number and the parameter are stored through the hooks first, because the request itself
// carries neither. It is the same request 8 that service 48 sends.
void ParOrgEntry(const Row&, const Ctx& c) {
    auto& h = TheServiceHooks();
    if (h.setTargetNpc) h.setTargetNpc(static_cast<int32_t>(FactOf(F::NpcNumber)));
    if (h.setBidTarget) h.setBidTarget(c.p);
    Sender().SendMiscRequest(8, 0, 0, {});
}

void ParOpenOnce(const Row& r, const Ctx& c) {
    if (IsOpen(r.window)) return;
    // A non-zero row argument wins over the parameter. Service 46 always opens with 1, while
    // services 5 and 6 leave the argument at 0 and so pass on c.p. A row cannot force 0 this way.
    Open(r.window, r.arg ? r.arg : c.p);
}

void ParOpenWithP(const Row& r, const Ctx& c) { Open(r.window, c.p); }

void ParContest(const Row&, const Ctx& c) {
    // Only the low byte of the parameter is sent, so 257 would go out as 1.
    QueueBytes({char(155), char(8), static_cast<char>(c.p & 0xFF), 0, 0, 0});
}

void ParPractice(const Row&, const Ctx& c) {
    if (auto& h = TheServiceHooks(); h.startPointerPractice) h.startPointerPractice(c.p);
}

void ParFillList(const Row&, const Ctx&) { Open(ServiceWindow::SharedListFill, 255); }

void ParToolGroup(const Row&, const Ctx& c) {
    // Indexed by the parameter: 1, 2, 4, 5 and 6 give 1, 2, 30, 31 and 32. Entries 0 and 3 are
    // fillers that keep the positions aligned and are not sent.
    static constexpr uint8_t codes[] = {0, 1, 2, 0, 30, 31, 32};
    // Parameter 3 is answered with a window and no message. It must be caught before the range
    // test, which would let it through and send the filler code 0.
    if (c.p == 3) return Open(ServiceWindow::ToolGroups, 0);
    // Other parameters name no tool group; nothing is asked of the server for them.
    if (c.p < 1 || c.p > 6) return;
    // The braces make a string of the two listed bytes. With parentheses the same values would be
    // read as a length and a fill character.
    QueueBytes(std::string{char(163), char(18)} + Le16(58239) + Le16(0) + char(200) + static_cast<char>(codes[c.p]));
}

void ParLogistics(const Row&, const Ctx& c) {
    switch (c.p) {
        case 1: return QueueBytes({char(158), char(42)});
        // These three parameters send the same request and differ only in the list mode stored
        // locally: 2, 3 and 6 become modes 1, 2 and 3.
        case 2: case 3: case 6:
            QueueBytes({char(158), char(47)});
            TheTradeServices().SetLogisticsListMode(c.p == 2 ? 1 : c.p == 3 ? 2 : 3);
            return;
        case 4: return QueueBytes({char(158), char(44)});
        case 5: return QueueBytes({char(158), char(40)});
        default: return;
    }
}

void ParDuelMode(const Row& r, const Ctx& c) {
    if (IsOpen(r.window)) return;
    // The row admits parameters 1 and 2, which open the window with 10 and 20. Service 123 opens
    // the same window with 21.
    Open(r.window, c.p * 10);
}

void ParSeaHqEntry(const Row&, const Ctx&) { Sender().SendHeadquartersEntry(70, {}); }

// The null fourth entry fills the unused slot; FillList skips it, so three lines appear.
constexpr ListSpec ParSiegeList{"cwugon2", 280, 140, 295, 326, "总坛攻防战时间已到，欲加入何方？", 21, 40, 31, 40,
    {"1.加入攻方", "2.加入守方", "3.取消", nullptr}, TDask_Form::ScrollMode, 0, 0};

void ParSiegeSide(const Row&, const Ctx&) {
    TDask_Form* list = FillList(ParSiegeList);
    if (!list) return;
    list->onClick = [](int32_t line) {
        if (line == 1) {
            if (FactOf(F::SeaHqOwnOrg)) return NoticeUtf8("总坛组织人员 无法加入攻方");
            if (FactOf(F::ShipType) == 7) return NoticeUtf8("幽灵快艇不能参战");
            return Sender().SendHeadquartersEntry(71, std::string(1, char(2)));
        }
        if (line == 2) Sender().SendHeadquartersEntry(71, std::string(1, char(1)));
    };
    list->ShowList(ParSiegeList.mode);
}

void ParSeaZone(const Row&, const Ctx& c) { Sender().SendSeaZoneCommand(8, std::string(1, static_cast<char>(c.p))); }

void ParTrap(const Row&, const Ctx& c) {
    auto& h = TheServiceHooks();
    const int64_t npc = FactOf(F::NpcNumber);
    // Only NPC numbers 41234 to 41243, both ends included, lead to the window, and only while it
    // is not already open.
    if (npc < 41234 || npc > 41243 || IsOpen(ServiceWindow::MovingTrap)) return;
    // The window counts from two below the parameter, so 2 opens it with 0 and 5 with 3.
    Open(ServiceWindow::MovingTrap, c.p - 2);
    if (h.hideEffectNpc) h.hideEffectNpc();
}

void ParServiceByte(const Row&, const Ctx& c) { Sender().SendServiceRequest85(std::string(1, static_cast<char>(c.p))); }

void ParTimedStay(const Row&, const Ctx& c) {
    const int32_t self = the<Tzor_Role>().id;
    // After the three leading bytes come the player's own id, the fixed value 600 and the
    // parameter. The row admits only parameter 1.
    QueueBytes(std::string{char(49), char(174), char(3)} + Le32(static_cast<uint32_t>(self)) + Le32(600) +
               Le16(static_cast<uint16_t>(c.p)));
}

// The message names the box by its parameter alone. The money needed for each box is stated in the
// rows for service 52, so a new box needs a row of its own there.
void ParTreasureBox(const Row&, const Ctx& c) { QueueBytes({char(49), char(193), static_cast<char>(c.p)}); }

constexpr Bytes ParB(std::initializer_list<int> v) { return Bytes(v); }

// Rows sharing a number are told apart by Param, whose two bounds are both included: Param(1, 3)
// admits 1, 2 and 3. Keep the ranges of one number from overlapping. The last row for service 52
// has no range and its handler is Nothing, so beyond its item check it does no work of its own.
const Row kParamRows[] = {
    {1, {NeedRole(RoleValue::MercenariesFull, Cmp::Eq, 0, "你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!")},
     ParMercenaries},
    {2, {}, ParOrgRequest},
    {3, {Need(F::OrgRank, Cmp::Eq, 1, "非帮主")}, ParBid},
    {4, {NeedAttr(70, Cmp::Ne, 0, "你不是组织成员")}, ParOrgEntry},
    {5, {}, ParOpenOnce, ServiceWindow::CartTicket},
    {6, {}, ParOpenOnce, ServiceWindow::CartSchedule},
    {9, {}, ParOpenWithP, ServiceWindow::FactionRace},
    {10, {}, ParContest},
    {12, {}, ParPractice, ServiceWindow{}, 0, true},
    {32, {}, ParFillList},
    {33, {}, ParToolGroup},
    {36, {}, ParLogistics},
    {37, {Param(1, 1)}, QueueRowBytes, ServiceWindow{}, 0, false, ParB({49, 28, 1})},
    {37, {Param(2, 2)}, ParOpenOnce, ServiceWindow::WarChestShop, 1},
    {37, {Param(3, 3)}, ParOpenOnce, ServiceWindow::FighterHire, 1},
    {37, {Param(4, 4)}, QueueRowBytes, ServiceWindow{}, 0, false, ParB({49, 28, 6})},
    // The script's fifth choice cancels the step queued behind it as well: the head is ended here and
    // the runner's own end then takes the next one.
    {37, {Param(5, 5)}, [](const Row&, const Ctx&) {
         if (auto* scene = find<Tzor_SceneCtrl>()) scene->EndEffect();
     }},
    {38, {Param(1, 2)}, ParDuelMode, ServiceWindow::DuelCharacters},
    {39, {Param(2, 2), Cooldown(51858), Online()}, [](const Row&, const Ctx&) { SendNpcBattle(480200, 14); }},
    {44, {Param(1, 1), Need(F::SeaHqOwnOrg, Cmp::Ne, 0, "你不是海上总坛组织人员")}, ParSeaHqEntry},
    {44, {Param(2, 2), Need(F::HqWarFlag, Cmp::Ne, 0, "总坛攻防战尚未开始"),
          NeedAttr(70, Cmp::Ne, 0, "没有组织无法进入海上攻防战")}, ParSiegeSide},
    {45, {Param(1, 3)}, ParSeaZone},
    {46, {}, ParOpenOnce, ServiceWindow::MovingArrow, 1},
    {47, {}, ParTrap},
    {48, {Param(1, 7)}, ParServiceByte},
    {49, {Param(1, 1)}, ParTimedStay},
    {50, {Param(1, 1), Holds(58988, 1, "身上无拉霸卷")}, ParOpenOnce, ServiceWindow::SlotMachine, 8},
    {50, {Param(2, 2), Online("上线时数不足"), Money(88887, "金钱不足")}, ParOpenOnce, ServiceWindow::SlotMachine, 9},
    {51, {Param(1, 1), Money(19999, "金钱不足")}, OpenRow, ServiceWindow::ZodiacBall},
    {51, {Param(2, 2)}, QueueRowBytes, ServiceWindow{}, 0, false, ParB({49, 192, 2})},
    {52, {Param(1, 1), Holds(33250, 1, "身上无聚宝盒"), Money(199999, "金钱不足")}, ParTreasureBox},
    {52, {Param(2, 2), Holds(33250, 1, "身上无聚宝盒"), Money(399999, "金钱不足")}, ParTreasureBox},
    {52, {Param(3, 3), Holds(33250, 1, "身上无聚宝盒"), Money(799999, "金钱不足")}, ParTreasureBox},
    {52, {Holds(33250, 1, "身上无聚宝盒")}, Nothing},
};

}  // namespace

std::span<const Row> ParamRows() { return kParamRows; }

}  // namespace svc
