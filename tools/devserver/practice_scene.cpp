#include "devserver/practice_scene.h"
#include "devserver/practice_interiors.h"
#include "devserver/practice_siege.h"
#include "devserver/practice_arena.h"
#include "devserver/practice_topup.h"

#include "base/bytes.h"
#include "devserver/practice_children.h"  // --- children ---
#include "devserver/practice_world.h"
#include "devserver/wire_devserver.h"
#include "devserver/practice_weather.h"
#include "devserver/practice_fireworks.h"  // --- the lantern festival ---

namespace {

enum class W { U8, U16, I16, I32, U32 };

void Put(std::string& out, W w, int64_t v) {
    switch (w) {
        case W::U8: bytes::PutU8(out, static_cast<uint8_t>(v)); break;
        case W::U16: case W::I16: bytes::PutU16(out, static_cast<uint16_t>(v)); break;
        case W::I32: case W::U32: bytes::PutU32(out, static_cast<uint32_t>(v)); break;
    }
}

int64_t Get(const PracticeRole& r, int32_t code) {
    auto it = r.attrs.find(code);
    return it == r.attrs.end() ? 0 : it->second;
}

void PutItem(std::string& out, const PracticeRole::Item& i) {
    bytes::PutU16(out, i.item);
    bytes::PutU16(out, i.value);
    bytes::PutU8(out, i.uses);
}

}  // namespace

const PracticeRole& ThePracticeRole() {
    static const PracticeRole role = [] {
        PracticeRole r;
        // A sword worn and a spare in the bag, medicine, a work tool and a letter of warning.
        r.bag = {{11001, 0, 50}, {11001, 0, 50}, {20001, 3, 1}, {45001, 0, 30}, {58119, 0, 1}};
        // A hat to put on and a pill to take, for a player trying out the bag window.
        r.bag.insert(r.bag.end(), {{12001, 0, 50}, {31001, 0, 1}});
        // The midwife's bell, whose use calls up the midwife's services and through them the nursery.
        r.bag.push_back({58414, 0, 10});
        // The portable and the street stall, each opening its stock window when used.
        r.bag.insert(r.bag.end(), {{37148, 0, 1}, {58257, 0, 1}});
        r.worn[5] = {11001, 0, 50};
        r.attrs = {{21, 120}, {22, 100}, {23, 800}, {24, 650}, {25, 90}, {26, 90}, {27, 300}, {28, 400},
                   {30, 20}, {31, 18}, {32, 25}, {33, 12}, {34, 16}, {35, 14}, {36, 22}, {40, 1500},
                   {41, 60}, {42, 45}, {43, 3'000'000'000LL}, {50, 30}, {52, 80}, {54, 75},
                   {60, 2'500'000'000LL}, {61, 1200}, {64, 1}, {69, 150}, {80, -20}, {180, 2},
                   {230, 3}, {231, 2}, {252, 40}, {253, 31}, {254, 9},
                   // The light-foot art 1335 in the lightness place (the eleventh), learnt below.
                   {95, 1335}};
        r.stageLevel = 12;
        return r;
    }();
    return role;
}

std::string StatsBlockBytes(const PracticeRole& r) {
    std::string s;
    auto attr = [&](W w, std::initializer_list<int32_t> codes) {
        for (int32_t c : codes) Put(s, w, Get(r, c));
    };
    attr(W::U16, {21, 22});
    attr(W::I32, {23, 24});
    attr(W::U16, {25, 26});
    attr(W::I32, {27, 28});
    attr(W::U8, {30, 31, 32, 33, 34, 35, 36, 37});
    attr(W::U16, {40});
    attr(W::I32, {41, 42});
    attr(W::U32, {43});
    attr(W::I32, {44, 45, 46, 47, 48});
    attr(W::U16, {50, 51});
    attr(W::U8, {52});
    bytes::PutU16(s, 0);
    attr(W::U8, {54});
    attr(W::I32, {55});
    attr(W::U8, {56});
    attr(W::I32, {57, 58});
    attr(W::U32, {60, 61});
    for (int i = 0; i <= 20; ++i) bytes::PutU16(s, static_cast<uint16_t>(r.statuses[static_cast<size_t>(i)]));
    // The online record: the practice characters have been on line for 40 hours (1,920 ke of 75 s), past
    // the 25 hours that the timed battles and the machines' keeper ask for.
    bytes::PutU32(s, r.onlineKe);
    s.append(4, '\0');
    attr(W::U8, {64});
    attr(W::U16, {65});
    attr(W::I32, {66, 67});
    attr(W::U32, {68});
    bytes::PutU16(s, static_cast<uint16_t>(Get(r, 69) + 2000));
    attr(W::U16, {70, 75});
    attr(W::U8, {73});
    attr(W::I32, {74});
    bytes::PutU16(s, static_cast<uint16_t>(Get(r, 80) + 2000));
    attr(W::I32, {81});
    attr(W::U8, {82});
    attr(W::I32, {83});
    attr(W::U8, {84});
    for (int32_t c = 85; c <= 99; ++c) attr(W::U16, {c});
    for (int32_t g = 0; g < 15; ++g) {
        attr(W::U16, {100 + 2 * g});
        attr(W::I32, {101 + 2 * g});
    }
    attr(W::U16, {170});
    attr(W::I32, {171});
    attr(W::U16, {172});
    attr(W::I32, {173});
    attr(W::U8, {175, 180});
    // Learnt skill 0: the sect's basic art at level 10; skill 1: the light-foot art 1335 at level 60 (a
    // leap of eight cells); the other 14 entries of this part free.
    s += std::string{char(0), char(10), char(0), char(100), char(0), char(0), char(0), char(0xE9), char(0x03)};
    s += std::string{char(0), char(60), char(0), char(0), char(0), char(0), char(0), char(0x37), char(0x05)};
    s.append(14 * 9, '\0');
    for (int i = 0; i < 11; ++i) {
        attr(W::U8, {190 + 2 * i});
        attr(W::I32, {191 + 2 * i});
    }
    attr(W::U8, {230, 231, 250, 251});
    attr(W::U32, {252, 253, 254, 255, 247, 248, 249});
    attr(W::U8, {238, 239, 245});
    attr(W::I32, {246});
    bytes::PutU32(s, 0);          // last stats word
    s.append(34 * 9, '\0');       // learnt skills 16..49
    for (int i = 21; i <= 27; ++i) bytes::PutU16(s, static_cast<uint16_t>(r.statuses[static_cast<size_t>(i)]));
    return s;
}

std::string EnterWorldBagPart(const PracticeRole& r) {
    std::string s;
    bytes::PutU16(s, static_cast<uint16_t>(r.bag.size()));
    for (const auto& i : r.bag) PutItem(s, i);
    for (const auto& i : r.worn) PutItem(s, i);
    return s;
}

std::string EnterWorldStatsPart(const PracticeRole& r) {
    std::string s = StatsBlockBytes(r);
    bytes::PutU8(s, 1);             // organisation battles open
    bytes::PutU8(s, r.gameMaster);  // game-master mode
    bytes::PutU8(s, 0);
    s.append(8, '\0');              // date
    bytes::PutU32(s, 0);            // assistant
    bytes::PutU32(s, r.stageLevel);
    bytes::PutU16(s, PracticeTopUpSwitches);  // --- top-up switches (practice_topup.h) ---
    bytes::PutU8(s, r.experienceOverflow);
    return s;
}

bool HasDoor(uint16_t from, uint16_t to) {
    static constexpr std::pair<uint16_t, uint16_t> Doors[] = {{101, 102},   {102, 101},   {101, 1000},
                                                               {1000, 101},  {1000, 2000}, {2000, 1000}};
    for (auto [a, b] : Doors)
        if (a == from && b == to) return true;
    return HasInteriorDoor(from, to) || HasArenaDoor(from, to) || HasWeatherDoor(from, to) ||  // --- the snow map ---
           HasHqSiegeDoor(from, to);
}

std::vector<std::string> AnswerDoorRequest(uint16_t from, uint16_t map, uint16_t x, uint16_t y, uint8_t facing, bool doorKnown) {
    if (!doorKnown && !HasDoor(from, map)) return {};
    std::string entry(1, char(8));
    bytes::PutU16(entry, map);
    bytes::PutU16(entry, x);
    bytes::PutU16(entry, y);
    bytes::PutU8(entry, facing);
    return {entry, std::string(1, char(49))};
}

void DevServer::SceneChange(Session& s, const std::string& message) {
    if (!s.inWorld) return Log(s, "scene change outside the world ignored");
    // 8: sequence u32, map, x, y, facing, check byte. 93: map, x, y, facing, sequence, check byte.
    bytes::Cursor c(message, 1);
    if (message[0] == 8) c.Skip(4);
    const uint16_t map = c.U16(), x = c.U16(), y = c.U16();
    const uint8_t facing = c.U8();
    if (c.Overrun()) return Log(s, "scene change request unreadable");
    const uint16_t from = s.scene != 0 ? s.scene : ThePracticeWorld().scene;
    std::vector<std::string> answer = AnswerDoorRequest(from, map, x, y, facing);
    // --- the village and its houses (practice_housing.h) ---
    const bool houseDoor = answer.empty() && housing_.HouseDoor(from, map);
    if (houseDoor) answer = AnswerDoorRequest(map, map, x, y, facing, true);
    if (answer.empty()) return Log(s, "no door from scene " + std::to_string(from) + " to " + std::to_string(map));
    s.scene = map;
    s.x = x;
    s.y = y;
    for (const std::string& m : answer) Send(s, s.codec.Encode(m));
    MovePlayerBetweenScenes(s, from);
    if (PracticeMonsterCount(map) > 0) Send(s, s.codec.Encode(PracticeClockMessage(0, 1)));
    // --- the snow map: a snowing hour and the snow switched on ---
    if (map == PracticeSnowMap)
        for (const std::string& m : {PracticeSnowHourClock(), PracticeWeatherSwitchMessage()}) {
            Send(s, s.codec.Encode(m));
            Log(s, "weather sent: " + PracticeWeatherHex(m));
        }
    // --- the lantern festival of map 2808 (practice_fireworks.h), for a festival account only: its
    // riddle lanterns hang over the wish lanterns the other accounts see in the same hall ---
    if (s.account.find("lantern") != std::string::npos)
        for (const std::string& m : PracticeLanternFestivalOnEntry(map)) {
            Send(s, s.codec.Encode(m));
            Log(s, "lantern festival sent: " + bytes::Hex(m));
        }
    // --- the lantern hall's festival on its schedule (practice_festival.h), for a festival account ---
    if (IsPracticeFestivalAccount(s.account)) s.festival.Entered(map, x, y, now_);
    if (houseDoor || map == PracticeHousing::Village)
        for (const std::string& m : housing_.Entered(map)) {
            Send(s, s.codec.Encode(m));
            Log(s, "housing sent: " + bytes::Hex(m));
        }
    ShowWalkers(s);
    if (map == 1000 || map == ThePracticeWorld().scene) for (const std::string& m : PracticeChildrenInView(walkers_, now_)) Send(s, s.codec.Encode(m));  // --- children: the walkers' children in view ---
    Log(s, "changed scene to " + std::to_string(map));
}
