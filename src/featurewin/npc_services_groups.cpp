// Organisation, ship, headquarters and contest services.
#include <string>

#include "account/dask_form.h"
#include "base/gbk.h"
#include "base/global.h"
#include "featurewin/service_rows.h"
#include "net/msgsender.h"
#include "player/battle_services.h"
#include "player/zor_role.h"
#include "world/housing_services.h"
#include "world/sea_services.h"
#include "world/zor_scene.h"

namespace svc {
namespace {

using F = ServiceFact;

// Answers the numbered NPC services for organisations, ships, headquarters and contests. Each row
// of kOrganisationRows ties a service number to its checks, a handler and that handler's fixed
// values, and OrganisationRows hands the table out. The handlers here leave the context unread and
// work from the row, from the facts returned by FactOf and from optional hooks, so one function
// can serve several numbers through r.arg. They end by opening a window, sending a command or
// queueing raw bytes. Where the player must answer first, that last step sits in a callback.
void GrpMiscRequest(const Row& r, const Ctx&) { Sender().SendMiscRequest(static_cast<uint8_t>(r.arg), 0, 0, {}); }

// The target NPC is stored before the state is looked at, so it changes even when no window opens.
// State 1 opens the talk window with 3. State 0 requests arena entry if the check on item 53071
// passes, and otherwise opens the window with 4. Any other state does nothing more.
void GrpHqNpc(const Row&, const Ctx&) {
    auto& h = TheServiceHooks();
    if (FactOf(F::HasNpc) && h.setTargetNpc) h.setTargetNpc(static_cast<int32_t>(FactOf(F::NpcNumber)));
    switch (FactOf(F::BrightPeakState)) {
        case 1: return Open(ServiceWindow::HqNpcTalk, 3);
        case 0:
            if (the<Tzor_Role>().CompareItemCount(53071, 0, 1)) {
                TheBattleServices().RequestArenaEntry();
                return;
            }
            return Open(ServiceWindow::HqNpcTalk, 4);
        default: return;
    }
}

void GrpLeaveHouse(const Row&, const Ctx&) {
    TheHousingServices().LeaveHouse();
}

// The row's argument travels as a one-byte payload of ship command 50: service 59 sends 1 and
// service 60 sends 2. GrpShipHome uses the same command with 3.
void GrpShipCommand(const Row& r, const Ctx&) {
    Sender().SendShipCommand(50, std::string(1, static_cast<char>(r.arg)));
}

void GrpShipHome(const Row&, const Ctx&) {
    // A missing hook skips only the local step; the command below is still sent.
    if (auto& h = TheServiceHooks(); h.setShipHomeArea) h.setShipHomeArea();
    Sender().SendShipCommand(50, std::string(1, char(3)));
}

void GrpShipPanel(const Row&, const Ctx&) {
    if (FactOf(F::OwnMap) == 9857 && FactOf(F::HqWarFlag)) return;
    if (FactOf(F::ShipRequestFlag)) return;
    // The flag is raised through the hook before the command leaves. While the fact tested above
    // reads non-zero, another click on the service sends nothing.
    if (auto& h = TheServiceHooks(); h.setShipRequestFlag) h.setShipRequestFlag();
    Sender().SendShipCommand(19, {});
}

// The shipyard menus open only for a player on their own, once.
void GrpShipyard(const Row& r, const Ctx&) {
    if (FactOf(F::InTeam)) return;
    if (IsOpen(ServiceWindow::ShipyardMenu)) return;
    int32_t menu = r.arg;
    // Only menu 23, which service 64 asks for, depends on the map: on own map 66 it becomes 25.
    // Menus 12 and 24 pass through unchanged.
    if (menu == 23 && FactOf(F::OwnMap) == 66) menu = 25;
    Open(ServiceWindow::ShipyardMenu, menu);
}

void GrpShipName(const Row&, const Ctx&) {
    auto& h = TheServiceHooks();
    if (!h.askText) return;
    // The scene is looked up when the answer arrives rather than captured here, so a scene that is
    // gone by then is simply skipped. A cancelled prompt is reported too, with ok false, and the
    // scene has to handle both outcomes.
    h.askText("请输入船名"_gbk, [](bool ok, const std::string& name) {
        if (auto* scene = find<Tzor_SceneCtrl>()) scene->AnswerShipName(ok, name);
    });
}

// Maps each sect number up to 100 to 101 and keeps higher ones: 5 and 100 both give 101, while 104
// stays 104. The contest message and the race window share this rule, so a change here affects
// both.
int32_t GrpContestSect() {
    const int32_t sect = the<Tzor_Role>().GetSect();
    return sect > 100 ? sect : 101;
}

void GrpSectContest(const Row&, const Ctx&) {
    // The sect number is cut to one byte here, so it has to stay within 255 to arrive whole.
    // ParContest queues the same six-byte layout with the script's parameter in the third place.
    QueueBytes({char(155), char(8), static_cast<char>(GrpContestSect()), 0, 0, 0});
}

void GrpFactionRace(const Row&, const Ctx&) { Open(ServiceWindow::FactionRace, GrpContestSect()); }

// The -1 and the two closing zeros are values that FillList skips, so this list does not set those
// parts of the form.
constexpr ListSpec GrpSeaHqList{"cwugon2", 280, 140, 295, 326, "海上总坛", 1344, -1, 31, 40,
    {"1.布置海上总坛", "2.蛟龙特殊合成", "3.圣兽喂养", "4.设定收购金额"}, TDask_Form::ScrollMode, 0, 0};

void GrpSeaHq(const Row&, const Ctx&) {
    TDask_Form* list = FillList(GrpSeaHqList);
    if (!list) return;
    // The form is also used by other lists, so the click handler has to be replaced before
    // ShowList; otherwise a click could reach the handler of an earlier list. The clicked line is
    // passed on as the window's argument.
    list->onClick = [](int32_t line) { Open(ServiceWindow::SeaHqMenuChoice, line); };
    list->ShowList(GrpSeaHqList.mode);
}

void GrpBombBoat(const Row&, const Ctx&) {
    auto& h = TheServiceHooks();
    // Without a way to ask, nothing is bought: the request is sent only from the callback, and
    // only on OK.
    if (!h.askOkCancel) return;
    h.askOkCancel("要买爆炸船吗?(一艘2万)"_gbk, [](bool ok) {
        if (ok) Sender().SendServiceRequest72();
    });
}

void GrpGameBoard(const Row&, const Ctx&) {
    Open(ServiceWindow::HomeGameBoard, 0);
    TheHousingServices().NoteHomeGameBoardOpened();
}

// These checks are named because several rows share them, so editing one changes each service that
// lists it. Some carry a message for the player and others, like this one, have none.
constexpr CheckRow GrpTraditional = Need(F::SimplifiedDisplay, Cmp::Eq, 0);
constexpr CheckRow GrpLeader = Need(F::GroupLeader, Cmp::Ne, 0, "你不是队长");
// Ship type 7 is kept out of services 59, 60 and 61. ParSiegeSide refuses the same type when the
// player picks the attacking side.
constexpr CheckRow GrpNoShip7 = Need(F::ShipType, Cmp::Ne, 7);
constexpr CheckRow GrpNotInCasino = Need(F::InCasino, Cmp::Eq, 0, "请先离开娱乐场");
constexpr CheckRow GrpNoGroup = Need(F::InGroup, Cmp::Eq, 0, "请解散队伍");
// Attribute 70 being non-zero counts as belonging to an organisation; the parameter services test
// the same attribute.
constexpr CheckRow GrpOrgMember = NeedAttr(70, Cmp::Ne, 0, "你不是组织成员");

// Fields are filled by position: number, checks, handler, window, argument, a flag and then raw
// bytes. Rows that only queue bytes therefore need the fillers ServiceWindow{}, 0 and false to
// reach the last field. The service numbers have gaps, so a row's index says nothing about its
// number. Services 48 and 234 show how a handler is reused: both run GrpMiscRequest, with 8 and
// 21.
const Row kOrganisationRows[] = {
    {37, {}, OpenRow, ServiceWindow::HqMaterials, 0, true},
    {47, {Absent(ServiceWindow::HqNpcTalk)}, GrpHqNpc},
    {48, {}, GrpMiscRequest, ServiceWindow{}, 8},
    {49, {}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({155, 1, 1})},
    {50, {}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({155, 2, 1})},
    {51, {Absent(ServiceWindow::Tournament)}, OpenRow, ServiceWindow::Tournament, 1},
    {52, {Absent(ServiceWindow::Tournament)}, OpenRow, ServiceWindow::Tournament, 0},
    {53, {Absent(ServiceWindow::Tournament)}, OpenRow, ServiceWindow::Tournament, 2},
    {58, {Need(F::InTeam, Cmp::Eq, 0)}, GrpLeaveHouse},
    {59, {GrpNoShip7}, GrpShipCommand, ServiceWindow{}, 1},
    {60, {GrpNoShip7}, GrpShipCommand, ServiceWindow{}, 2},
    {61, {Need(F::HomeAreaSet, Cmp::Eq, 0), GrpNoShip7}, GrpShipHome},
    {62, {}, GrpShipPanel},
    {63, {GrpNotInCasino}, GrpShipyard, ServiceWindow{}, 12},
    {64, {GrpNotInCasino}, GrpShipyard, ServiceWindow{}, 23},
    {69, {}, GrpShipyard, ServiceWindow{}, 24},
    {78, {}, GrpShipName},
    {84, {GrpOrgMember}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({152, 94})},
    {85, {}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({152, 92})},
    {86, {GrpTraditional, Need(F::InGroup, Cmp::Ne, 0, "你尚未组队无法报名"), GrpLeader}, QueueRowBytes,
     ServiceWindow{}, 0, false, Bytes({155, 11})},
    {87, {GrpTraditional, Need(F::InGroup, Cmp::Ne, 0, "你尚未组队无法取消报名"), GrpLeader}, QueueRowBytes,
     ServiceWindow{}, 0, false, Bytes({155, 12})},
    {88, {GrpTraditional}, OpenRow, ServiceWindow::NpcHeroRace},
    {90, {GrpTraditional, Need(F::InGroup, Cmp::Ne, 0, "你尚未组队无法报名"), GrpLeader}, QueueRowBytes,
     ServiceWindow{}, 0, false, Bytes({155, 16})},
    {110, {}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({152, 177})},
    {115, {}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({155, 16, 1})},
    {121, {}, GrpSectContest},
    {122, {}, GrpFactionRace},
    {123, {GrpNoGroup, Absent(ServiceWindow::DuelCharacters)}, OpenRow, ServiceWindow::DuelCharacters, 21},
    {127, {Online(), Money(299, "玩家身上无足够金额！")}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({155, 41})},
    {129, {}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({152, 179})},
    {132, {Need(F::HqWarFlag, Cmp::Eq, 0, "你码帮帮忙!外面打得火热,您跑来里面乘凉..."),
           Need(F::SeaHqOwnOrg, Cmp::Ne, 0, "你不是海上总坛组织人员")}, GrpSeaHq},
    {133, {}, GrpBombBoat},
    {145, {}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({158, 86})},
    {209, {}, GrpGameBoard},
    {212, {Need(F::InGroup, Cmp::Eq, 0, "组队不能报名。"), Money(4999, "报名费不足。"),
           FifthUnused(64609, "您已经报名过了。")}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({49, 173})},
    {217, {Need(F::OnlineUnits, Cmp::Gt, 575, "上线时数不足"), Need(F::InTeam, Cmp::Ne, 0, "你尚未组队无法报名"),
           GrpLeader, Need(F::GroupMembers, Cmp::Gt, 5, "组队人数未满七人"),
           CheckRow{Check::HoldsAny, Cmp::Eq, 58940, 58946, "你身上没有此活动物品"}},
     QueueRowBytes, ServiceWindow{}, 0, false, Bytes({49, 176})},
    {218, {Need(F::InTeam, Cmp::Eq, 0, "组队不能进入")}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({49, 178})},
    {221, {GrpNoGroup}, QueueRowBytes, ServiceWindow{}, 0, false, Bytes({49, 180, 2})},
    {232, {NeedAttr(43, Cmp::Ge, 50000000, "实战经验不足"), NeedAttr(70, Cmp::Ne, 0, "没有组织不能使用")},
     QueueRowBytes, ServiceWindow{}, 0, false, Bytes({49, 200})},
    {234, {}, GrpMiscRequest, ServiceWindow{}, 21},
};

}  // namespace

// The span only refers to the static table, so callers get no copy and cannot change the rows.
std::span<const Row> OrganisationRows() { return kOrganisationRows; }

}  // namespace svc
