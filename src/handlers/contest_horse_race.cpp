#include "handlers/contest_horse_race.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "featurewin/rald_newholy.h"
#include "features/events/npc_hero_roles.h"
#include "features/events/stage_events.h"
#include "handlers/conventions.h"
#include "handlers/helpers.h"
#include "player/zor_role.h"
#include "text/consttexts.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

constexpr int32_t LastPlayerId = 99'999'999;  // runner ids above it are the server's horses
constexpr uint32_t LineupFee = 300;

bool IsServerHorse(int32_t id) { return id > LastPlayerId; }

Tzor_Man* SceneCharacter(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(id) : nullptr;
}

// The walk so far is kept and the rest goes on at the new speed.
void ChangeSpeed(Tzor_Man& man, uint8_t speed) {
    man.RebaseMove();
    man.SetSpeedLevel(speed);
}

int32_t NonNegative(std::string_view body, size_t at) {
    const int32_t v = bytes::GetI32(body, at);
    if (v < 0) throw RangeError();
    return v;
}

// The civil date of a day count from 1970-01-01.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

}  // namespace

std::string FormatOpeningTime(double dateTime) {
    // 2958466 is 10000-01-01.
    if (!std::isfinite(dateTime) || dateTime < 0 || dateTime >= 2958466.0) throw RangeError();
    // To the millisecond, as the clock shows it, so 23:59:59.9996 does not show as 24:00:00.
    const auto ms = static_cast<int64_t>(std::llround(dateTime * 86'400'000.0));
    const int64_t days = ms / 86'400'000, inDay = ms % 86'400'000;
    int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days - 25569, y, m, d);  // day 25569 is 1970-01-01
    const int64_t seconds = inDay / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%lld/%u/%u , %02lld:%02lld:%02lld", static_cast<long long>(y), m, d,
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

// 39, 71, 80: the activity cannot be started or joined now; when it opens next.
void HandleActivityClosed(uint8_t sub, std::string_view body) {
    const double next = std::bit_cast<double>(static_cast<uint64_t>(bytes::GetI64(body, 1)));
    const std::string when = FormatOpeningTime(next);
    notices::Notice("启动与加入时间不对"_gbk, 0);
    std::string text = sub == 80 ? "马匹正在休息中.."_gbk : std::string{};
    notices::Notice(text + "下次开启时间为: "_gbk + when, 0);
}

// 81: the seven runners. The entry fee is taken from the own money once the line-up is in.
void HandleRaceLineup(uint8_t, std::string_view body) {
    auto* role = find<Tzor_Role>();
    for (int32_t k = 1; k <= 7; ++k) {
        const size_t at = 1 + static_cast<size_t>(k - 1) * 6;
        const int32_t id = bytes::GetI32(body, at);
        const uint8_t speed = bytes::At(body, at + 4);
        const uint8_t laneByte = bytes::At(body, at + 5);
        if (laneByte == 0) throw RangeError();
        Tzor_Role::RaceRunner runner{id, speed, static_cast<uint8_t>(laneByte - 1)};
        // A player's runner not on the scene keeps the entry it had.
        bool store = true;
        if (IsServerHorse(id)) {
            runner.id = k % 2 == 1 ? Tzor_Role::RaceHorseOdd : Tzor_Role::RaceHorseEven;
        } else if (Tzor_Man* man = SceneCharacter(id)) {
            ChangeSpeed(*man, speed);
        } else {
            store = false;
        }
        if (!role) continue;
        if (store) role->SetRaceRunner(static_cast<size_t>(k - 1), runner);
        role->RestartRaceTrack();
    }
    if (role && role->Money() >= LineupFee) role->StoreAttr(60, role->Money() - LineupFee);
}

// 82: the own energy; 83: the own lane, and the race display starts.
void HandleRaceState(uint8_t sub, std::string_view body) {
    const uint8_t value = bytes::At(body, 1);
    auto* role = find<Tzor_Role>();
    if (!role) return;
    if (sub == 82) {
        role->SetRaceEnergy(value);
        return;
    }
    role->EnterRace(value);
}

// 84: a runner's speed changes. The line-up keeps the speed it started with, against which the own
// runner's sprint is told from its return to normal speed.
void HandleRaceSpeed(uint8_t, std::string_view body) {
    const int32_t id = bytes::GetI32(body, 1);
    const uint8_t speed = bytes::At(body, 5);
    if (IsServerHorse(id)) return;
    Tzor_Man* man = SceneCharacter(id);
    if (!man) return;
    if (id == OwnCharacterId()) {
        auto* role = find<Tzor_Role>();
        if (!role) return;
        const auto& lineup = role->raceLineup;
        const auto entry = std::find_if(lineup.begin(), lineup.end(), [&](const auto& r) { return r.id == id; });
        // Without its own entry there is no starting speed to compare with.
        if (entry == lineup.end()) return;
        if (entry->speed < speed) {
            role->SetSprinting(true);
            notices::Notice(man->GetName() + "加速冲刺"_gbk, 0);
        } else {
            role->SetSprinting(false);
            notices::Notice(man->GetName() + "恢复一般速度"_gbk, 0);
        }
    }
    ChangeSpeed(*man, speed);
}

// 85: the three leaders, and the own place.
void HandleRaceLeaders(uint8_t, std::string_view body) {
    const int32_t ids[3] = {bytes::GetI32(body, 1), bytes::GetI32(body, 5), bytes::GetI32(body, 9)};
    const uint8_t place = bytes::At(body, 13);
    auto* players = find<Tzor_PlayerManager>();
    std::string text = "赛马目前领先名次:"_gbk;
    for (int32_t i = 1; i <= 3; ++i) {
        const int32_t id = ids[i - 1];
        text += " " + std::to_string(i) + ".";
        if (IsServerHorse(id)) {
            // The server's own race horses carry the names of the tournament's hero roles.
            text += NpcHeroRoleNames[i - 1];
        } else if (const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr) {
            text += p->GetName();
        }
    }
    notices::Notice(text, 0);
    if (place >= 1 && place <= 7) notices::Notice("您目前排名第"_gbk + ChineseNumerals[place - 1], 2);
}

// 86: another player's runner walks on; the own runner and the server's horses move by themselves.
void HandleRaceMove(uint8_t, std::string_view body) {
    const int32_t id = bytes::GetI32(body, 1);
    const int32_t px = bytes::GetU16(body, 5), py = bytes::GetU16(body, 7);
    const int32_t toX = bytes::GetU16(body, 9), toY = bytes::GetU16(body, 11);
    if (IsServerHorse(id) || id == OwnCharacterId()) return;
    if (Tzor_Man* man = SceneCharacter(id)) man->MoveToward(px, py, toX, toY);
}

// 51: the level and stage of holy beasts, each with the picture they give.
void HandleHolyBeastLevels(uint8_t, std::string_view body) {
    StageHelperState& beasts = HelperState();
    ForEachEntry(body.substr(std::min<size_t>(1, body.size())), 3, [&](std::string_view e) {
        const uint8_t slot = bytes::At(e, 0);
        if (slot < 1 || slot > 8) throw RangeError();
        // Any stage byte is kept: stage 0 is a picture of the three young beasts, and the beast
        // window shows no level for one outside its five.
        beasts.beastGrown[slot] = bytes::At(e, 1);
        beasts.beastStage[slot] = bytes::At(e, 2);
        SetHolyBeastPicture(slot);
    });
}

// 53, 54: a feeding. In a headquarters map the beast kept there takes the new total.
void HandleHolyBeastFeeding(uint8_t sub, std::string_view body) {
    const int32_t contribution = NonNegative(body, 1), total = NonNegative(body, 5);
    if (auto* events = find<StageEvents>()) {
        events->lastFeeding = contribution;
        const Tzor_Man* own = SceneCharacter(OwnCharacterId());
        const int32_t map = own ? own->mapNumber : 0;
        if (map >= 9601 && map <= 9613) {
            int32_t slot = map - 9600;
            if (slot > 5) slot -= 5;
            events->holyBeastFeeding[static_cast<size_t>(slot)] = total;
            SetHolyBeastPicture(slot);
            if (auto* window = find<Trald_NewHoly>()) window->experienceShown = total;
        }
    }
    if (sub == 54) {
        notices::Notice("此次贡献喂养值:"_gbk + std::to_string(contribution), 2);
        notices::Notice("圣兽累计喂养值:"_gbk + std::to_string(total), 2);
    }
}
