#include "handlers/contest_event_counters.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "account/dask_form.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/battle_frame.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "battle/siege_records.h"
#include "battle/handlers/battle_siege.h"
#include "features/vosk_kbuildingnpc.h"
#include "player/zor_role.h"
#include "world/housing_services.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

namespace {

constexpr uint8_t Destroyed = 2;
constexpr uint8_t CaptureShown = 2;
constexpr int32_t BuildingLimit = 1500;
constexpr int32_t FirstBoss = 60720, LastBoss = 60723;

bool Between(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// A value the message carries as a non-negative quantity; the top bit set ends the message.
int32_t NonNegative(std::string_view body, size_t at) {
    const int32_t v = bytes::GetI32(body, at);
    if (v < 0) throw RangeError();
    return v;
}

// The slot a building id names, checked against the building table (0..1500); any other slot ends the
// message there.
size_t BuildingSlot(int32_t id) {
    const int64_t slot = SiegeSlotOfId(id);
    if (slot < 0 || slot > BuildingLimit) throw RangeError();
    return static_cast<size_t>(slot);
}

// The buildings changed: raised when the message ends, also when a bad entry ends it early, since
// what the entries before it did stands.
struct BuildingsChangedOnExit {
    TKesh_Fight& fight;
    ~BuildingsChangedOnExit() { fight.rangeRefresh = 1; }
};

// A fallen building stops blocking its cells, and the headquarters layout shows it destroyed.
void DestroyBuilding(TKesh_Fight& f, size_t slot) {
    SiegeBuilding& b = f.siegeBuildings[slot];
    b.state = Destroyed;
    SiegeOpenFootprint(f, b.anchorRow, b.anchorColumn, b.rowCount, b.columnCount);
    if (auto* layout = find<TVosk_KBuildingNPC>()) layout->SetItemState(static_cast<int32_t>(slot), Destroyed);
}

// A building that stands on the field as a unit: the first unit of a building kind carries it, under
// the link group the server gave this client.
bool CarriesBuilding(const SiegeBuilding&, const Human& u) { return SiegeIsUnitBuilding(u.kind); }

// 72: the buildings of the headquarters battle from its layout, then the life of those the server
// names.
void BuildingList(TKesh_Fight& f, std::string_view body) {
    const uint8_t messageFlag = bytes::At(body, 1);
    BuildingsChangedOnExit changed{f};
    auto* layout = find<TVosk_KBuildingNPC>();
    const int32_t ground = f.setup.battleNumber;
    if (layout && (Between(ground, 9601, 9613) || Between(ground, 9701, 9705))) layout->LoadLayout(ground % 100 * 2);
    SiegeFillBuildingList(f, layout, BuildingLimit, messageFlag, CarriesBuilding);
    const size_t entries = (body.size() - 1) / 8;
    for (size_t k = 0; k < entries; ++k) {
        const size_t at = 2 + k * 8;
        const int32_t id = bytes::GetI32(body, at);
        const int32_t life = bytes::GetI32(body, at + 4);
        const size_t slot = BuildingSlot(id);
        SiegeBuilding& b = f.siegeBuildings[slot];
        if (!b.present || b.buildingId != id) continue;
        b.hits = life;
        if (life < 1) DestroyBuilding(f, slot);
    }
}

// 73: the life of standing buildings. A capture point is taken, not destroyed: its life only restarts
// its capture show.
void BuildingLife(TKesh_Fight& f, std::string_view body) {
    const size_t entries = body.size() / 8;
    for (size_t k = 0; k < entries; ++k) {
        const size_t at = 1 + k * 8;
        const int32_t id = bytes::GetI32(body, at);
        const int32_t life = bytes::GetI32(body, at + 4);
        const size_t slot = BuildingSlot(id);
        SiegeBuilding& b = f.siegeBuildings[slot];
        if (!b.present || b.buildingId != id) continue;
        b.hits = life;
        if (SiegeIsCapturePoint(b.kind)) {
            b.captureStep = 0;
            TheHousingServices().SetSiegeFlash(0);
            b.activity = CaptureShown;
            continue;
        }
        if (life >= 1) continue;
        if ((b.kind == 45006 || b.kind == 45007) && f.keyBuildingsLeft > 0) --f.keyBuildingsLeft;
        DestroyBuilding(f, slot);
        f.rangeRefresh = 1;
    }
}

// ---- the top-organisation contest ----

struct RankLine {
    std::string rank, value, name;
};

const std::string& NameOrDash(const std::string& name) {
    static const std::string Dash = "-";
    return name.empty() ? Dash : name;
}

// The organisation's name in the directory; empty for number 0 or one the directory does not hold.
std::string OrgName(uint32_t number) {
    auto* orgs = find<Tzor_OrgManager>();
    if (!orgs || number == 0 || number > UINT16_MAX) return {};
    const Tzor_Organization* org = orgs->GetOrg(orgs->IndexOfId(static_cast<uint16_t>(number)));
    return org ? org->name : std::string{};
}

std::string PadRight(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The ranking of the recommendation values: the three leading organisations, then the own one.
void ShowRanking(const std::array<RankLine, 3>& top, const std::string& ownValue) {
    auto* list = find<TDask_Form>();
    if (!list) return;
    list->CloseForRefill();
    list->SetBounds(280, 150, 353, 217);
    list->backgroundName = "amuse21";
    list->title = "天下第一帮 - 举荐值排名"_gbk;
    list->titleColor = 31;
    list->largeTitle = true;
    list->subtitle = "   名次      举荐值  组织名称"_gbk;
    list->subtitleColor = 0xF800;
    // The lines and the header start at the same indent, so the columns line up under it.
    list->lineColor = 2113;
    list->subtitleX = 20;
    list->lineMargin = 20;
    list->ClearLines();
    for (const RankLine& l : top)
        list->AddLine("   " + PadRight(l.rank, 10) + PadRight(l.value, 8) + NameOrDash(l.name));
    const auto* role = find<Tzor_Role>();
    const std::string own = role ? OrgName(role->GetOrganizationId()) : std::string{};
    list->AddLine("   " + PadRight("所属组织"_gbk, 10) + PadRight(ownValue, 8) + NameOrDash(own));
    list->ShowList(TDask_Form::FixedMode);
}

// 149 part 1: the own value, then three entries of rank, value and name as the server has them.
void RankingByName(std::string_view body) {
    const int32_t ownValue = bytes::GetI32(body, 2);
    std::array<RankLine, 3> top;
    size_t at = 6;
    for (RankLine& l : top) {
        l.rank = std::to_string(bytes::At(body, at));
        l.value = std::to_string(bytes::GetI32(body, at + 1));
        const uint8_t n = bytes::At(body, at + 5);
        l.name = std::string(bytes::Slice(body, at + 6, n));
        at += 6 + n;
    }
    ShowRanking(top, std::to_string(ownValue));
}

// 215 part 1: three (organisation number, value) pairs, ranks 1..3, then the own value; the server's
// fields are read leniently, a missing one as 0.
void RankingByNumber(std::string_view body) {
    bytes::Cursor c(body, 2);
    std::array<RankLine, 3> top;
    int rank = 1;
    for (RankLine& l : top) {
        const uint32_t number = c.U32();
        l.rank = std::to_string(rank++);
        l.value = std::to_string(c.U32());
        l.name = OrgName(number);
    }
    ShowRanking(top, std::to_string(c.U32()));
}

void ContestResult(std::string_view body) {
    switch (bytes::At(body, 2)) {
        case 0: notices::Notice("没有组织不能使用"_gbk, 0); break;
        case 1: notices::Notice("使用成功，当前组织举荐值为："_gbk + std::to_string(bytes::At(body, 3)), 0); break;
        case 2: notices::Notice("不是投票时间"_gbk, 0); break;
        default: break;
    }
}

void EntryRefused(std::string_view body) {
    static const std::string* const Reasons[] = {
        &"不是排名前三的组织"_gbk, &"天下第一帮活动尚未开启"_gbk, &"天下第一帮开始时间未到"_gbk,
        &"实战经验不足"_gbk,       &"金钱不足"_gbk,               &"不能组队"_gbk,
        &"没有组织"_gbk,           &"不能参加战斗"_gbk,           &"没有帮派参与，活动结束"_gbk,
        &"参战时间已过"_gbk,       &"参战失败！"_gbk};
    const uint8_t reason = bytes::At(body, 2);
    if (reason < std::size(Reasons)) notices::Notice(*Reasons[reason], 0);
}

void TimeNotice(std::string_view body) {
    static const std::string* const Stages[] = {&"战斗还有10分钟结束"_gbk, &"战斗还有5分钟结束"_gbk,
                                                &"战斗结束，接下来发送获胜组织的奖励"_gbk};
    const uint8_t stage = bytes::At(body, 2);
    if (stage < std::size(Stages)) notices::Notice(*Stages[stage], 0);
}

}  // namespace

void HandleEventCounters(uint8_t sub, std::string_view body) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    switch (sub) {
        case 32: {
            const int32_t camp1 = NonNegative(body, 1), camp2 = NonNegative(body, 5);
            TKesh& screen = BattleScreen();
            screen.eventScoreA = camp1;
            screen.eventScoreB = camp2;
            break;
        }
        case 130: {
            const std::array<uint8_t, 2> counts{bytes::At(body, 1), bytes::At(body, 2)};
            if (fight) BattleScreen().eventBytes = counts;
            break;
        }
        case 149:
        case 215: {
            // Part 0 of the contest messages: the three event values of the battle.
            if (bytes::At(body, 1) != 0) break;
            const std::array<uint32_t, 3> values{static_cast<uint32_t>(NonNegative(body, 2)),
                                                 static_cast<uint32_t>(NonNegative(body, 6)),
                                                 static_cast<uint32_t>(NonNegative(body, 10))};
            if (fight) BattleScreen().eventValues = values;
            break;
        }
        case 152: {
            const uint16_t kills = bytes::GetU16(body, 1);
            if (fight) BattleScreen().eventWord = kills;
            break;
        }
        case 200: BattleScreen().pickCount = bytes::GetU16(body, 1); break;
        default: break;
    }
}

void HandleSiegeBuildings(uint8_t sub, std::string_view body) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return;
    if (sub == 72) BuildingList(*fight, body);
    else if (sub == 73) BuildingLife(*fight, body);
}

void HandleSiegeUnitAction(uint8_t, std::string_view body) {
    const int32_t playerId = bytes::GetI32(body, 1);
    const uint8_t kind = bytes::At(body, 5);
    auto* players = find<Tzor_PlayerManager>();
    if (kind != 2 || !players || players->IndexOfId(playerId) < 0) return;
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight) return;
    // The siege engine is the battle's first unit; an empty slot has nothing to start.
    Human& unit = fight->units[0];
    if (!unit.inUse) return;
    static constexpr int32_t Codes[] = {383701, 383601, 383501, 383801, 383401, 424801, 424901, 425001};
    unit.actionValue = 0;
    unit.actionState = 3;
    unit.actionPhase = 1;
    if (const int32_t ground = fight->setup.battleNumber; Between(ground, 1, 8))
        unit.actionNumber = Codes[ground - 1];
    unit.actionLevel = 1;
    // Its start and target cells stay as they are: the message names no target cell.
}

void HandleBossDamage(uint8_t sub, std::string_view body) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    if (sub == 131) {
        const int32_t kind = bytes::GetI32(body, 1);
        if (!Between(kind, FirstBoss, LastBoss)) throw RangeError();
        const uint8_t state = bytes::At(body, 5);
        if (fight) fight->auraStates[static_cast<size_t>(kind - FirstBoss)] = state;
        return;
    }
    if (sub != 132) return;
    const int32_t attacker = NonNegative(body, 1), kind = NonNegative(body, 5), damage = NonNegative(body, 9);
    if (!fight || !Between(kind, FirstBoss, LastBoss)) return;
    const auto boss = static_cast<size_t>(kind - FirstBoss);
    auto& table = fight->bossDamage[boss];
    // Id 0 marks a free entry: it is nobody's damage.
    if (attacker != 0) {
        auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.id == attacker; });
        if (it != table.end()) {
            int32_t sum = 0;
            if (__builtin_add_overflow(it->damage, damage, &sum)) throw RangeError();
            it->damage = sum;
        } else if (it = std::find_if(table.begin(), table.end(), [](const auto& e) { return e.id == 0; });
                   it != table.end()) {
            *it = {attacker, damage};
        }
    }
    int32_t& target = fight->kindTargets[boss];
    if (table[0].damage > 0) target = table[0].id;
    for (size_t k = 0; k + 1 < table.size(); ++k)
        if (table[k].damage < table[k + 1].damage) target = table[k + 1].id;
}

void HandleTopOrganisation(uint8_t sub, std::string_view body) {
    const uint8_t part = bytes::At(body, 1);
    if (part == 0) {
        HandleEventCounters(sub, body);
        return;
    }
    if (sub == 149) {
        if (part == 1) RankingByName(body);
        return;
    }
    switch (part) {
        case 1: RankingByNumber(body); break;
        case 2: ContestResult(body); break;
        case 3: EntryRefused(body); break;
        case 4: TimeNotice(body); break;
        default: break;
    }
}
