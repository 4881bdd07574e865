// The practice scenes' event scripts. The start scene: a door into the hall, a guide who wanders and
// talks (two pages and a question whose answer runs an event), a trigger the server must confirm, an
// encounter area and a teaching master. The hall (103) and the side room (104): a keeper each, roaming
// wolves whose catch fires their event, and the doors between them; the hall's matchmakers open the
// wedding calendar (红娘) and start a proposal (月老).
// Written as the client reads them: the object entries (NpcMrg3), the event entries (EvtMrg3), the scene
// texts (TextMrg); the NPC records of the figures are listed for the NPC table's supplement.
#include "datakit.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "devserver/practice_world.h"
#include "support/event_writer.h"
#include "support/games_keeper.h"
#include "support/hq_siege_scene.h"
#include "support/mrg_writer.h"
#include "support/table_writer.h"

namespace datakit {
// The NPC records of the practice scenes' NPCs and monsters (numbers 1000..1003).
std::vector<fixtures::NpcSpec> PracticeEventNpcs();
// The open field 2000 and its NPC (talk_dialogue.cpp).
std::vector<fixtures::MrgEntry> TalkFieldObjects();
std::vector<fixtures::MrgEntry> TalkFieldEvents();
std::vector<fixtures::NpcSpec> TalkFieldNpcs();
// The headquarters map 9606 (hq_siege_map.cpp).
std::vector<fixtures::MrgEntry> HqSiegeMapObjects();
std::vector<fixtures::MrgEntry> HqSiegeMapEvents();
// The practice sea map 9804 (sea_deck_kit.cpp).
// The housing village 21000 and its house floor (house_interior_kit.cpp).
std::vector<fixtures::MrgEntry> HousingVillageObjects();
std::vector<fixtures::MrgEntry> HousingVillageEvents();
// The port map 9853 and its shipyard keepers (harbour_art.cpp).
std::vector<fixtures::MrgEntry> HarbourMapObjects();
std::vector<fixtures::MrgEntry> HarbourMapEvents();
}

namespace {

using namespace fixtures;

constexpr uint16_t EvkWolf = 1000, EvkGuide = 1001, EvkMaster = 1002, EvkKeeper = 1003;

struct EvkScene {
    std::string key, header;
    std::vector<ObjectSpec> objects;
    std::string tables;
};

// Cells of 48 pixels around the practice character's start (800, 760): cell (16, 15).
EvkScene EvkStartScene() {
    EvkScene s{EventSceneKey(ThePracticeWorld().scene), "WorldMap", {}, {}};
    s.objects = {
        {.slot = 0, .x = PracticeHallDoorCellX, .y = PracticeHallDoorCellY, .npcNumber = 1, .name = "Door", .type = 0, .events = {0}},
        {.slot = 1, .x = 14, .y = 14, .npcNumber = EvkGuide, .name = "向导"_gbk, .type = 2, .width = 40, .height = 60,
         .events = {1}, .display = 4, .npcByte = 2},
        {.slot = 2, .x = 16, .y = 18, .npcNumber = 1, .name = "Shrine", .type = 0, .events = {3}},
        {.slot = 3, .x = 20, .y = 20, .npcNumber = 1, .name = "Grass", .type = 1, .width = 192, .height = 192,
         .encounterRate = 30, .events = {4}},
        {.slot = 4, .x = 12, .y = 16, .npcNumber = EvkMaster, .name = "师父"_gbk, .type = 2, .width = 40, .height = 60,
         .events = {5}, .display = 2, .npcByte = 1, .npcValue1 = 12, .npcValue2 = 18},
        {.slot = 5, .x = 16, .y = 11, .npcNumber = 1, .name = "Field", .type = 0, .events = {6}},
    };
    // --- the games keeper: events from 7, effects from 8, texts from 12 ---
    const GamesKeeperScript keeper = MakeGamesKeeperScript(7, 8, 12);
    s.objects.push_back(GamesKeeperObject(6, 13, 18, EvkKeeper, 7));
    auto withKeeper = [](std::vector<std::string> own, const std::vector<std::string>& more) {
        own.insert(own.end(), more.begin(), more.end());
        return own;
    };
    // --- end of the games keeper ---
    // --- the door into the headquarters map 9606: its event and effect after the keeper's ---
    std::vector<std::string> hqEvents = keeper.events, hqEffects = keeper.effects;
    hqEvents.push_back(EventRecord(1, {}, {static_cast<int32_t>(8 + hqEffects.size())}));
    hqEffects.push_back(EffectSceneChange(HqSiegeMap, HqEntryCellX, HqEntryCellY, 0));
    s.objects.push_back({.slot = 7, .x = 19, .y = 11, .npcNumber = 1, .name = "Hq", .type = 0,
                         .events = {static_cast<int32_t>(7 + keeper.events.size())}});
    // --- the machines' keeper: service 160 opens the prize-group choice of the big/small machine ---
    hqEvents.push_back(EventRecord(1, {}, {static_cast<int32_t>(8 + hqEffects.size())}));
    hqEffects.push_back(EffectNumber(19, 160));
    s.objects.push_back({.slot = 8, .x = 10, .y = 14, .npcNumber = EvkKeeper, .name = "对对碰特使"_gbk, .type = 2,
                         .width = 40, .height = 60, .events = {static_cast<int32_t>(7 + hqEvents.size() - 1)},
                         .display = 2, .npcByte = 3});
    // --- end of the machines' keeper ---
    // --- the dice keeper: effect 25 asks the server for the NPC dice table (its two outcome events: none) ---
    hqEvents.push_back(EventRecord(1, {}, {static_cast<int32_t>(8 + hqEffects.size())}));
    hqEffects.push_back(EffectNumber(25, 0) + std::string(8, '\xFF'));
    s.objects.push_back({.slot = 9, .x = 14, .y = 17, .npcNumber = EvkKeeper, .name = "掷骰师傅"_gbk, .type = 2,
                         .width = 40, .height = 60, .events = {static_cast<int32_t>(7 + hqEvents.size() - 1)},
                         .display = 2, .npcByte = 3});
    // --- end of the dice keeper ---
    // --- the carriage station: ticket seller (service 5) and timetable keeper (service 6) of 京城站 ---
    for (const datakit::CartStationKeeper& k : datakit::CartStationKeepers()) {
        hqEvents.push_back(EventRecord(1, {}, {static_cast<int32_t>(8 + hqEffects.size())}));
        hqEffects.push_back(k.effect);
        s.objects.push_back({.slot = static_cast<uint16_t>(s.objects.size()), .x = k.x, .y = k.y, .npcNumber = EvkKeeper,
                             .name = k.name, .type = 2, .width = 40, .height = 60,
                             .events = {static_cast<int32_t>(7 + hqEvents.size() - 1)}, .display = 2, .npcByte = 3});
    }
    // --- end of the carriage station ---
    // --- the door into the housing village 21000 (house_interior_kit.cpp) ---
    hqEvents.push_back(EventRecord(1, {}, {static_cast<int32_t>(8 + hqEffects.size())}));
    hqEffects.push_back(EffectSceneChange(21000, 45, 18, 0));
    s.objects.push_back({.slot = static_cast<uint16_t>(s.objects.size()), .x = 17, .y = 12, .npcNumber = 1, .name = "Village",
                         .type = 0, .events = {static_cast<int32_t>(7 + hqEvents.size() - 1)}});
    // --- the reel machine (service 196), the zodiac choice (51, parameter 1) and the 0-31 lottery (27) ---
    // They stand still: a wandering NPC draws on the random walk the others share, and the carriage
    // keepers' steps (which the roads click at) would change with every keeper added.
    for (const datakit::CartStationKeeper& k : datakit::ReelKeepers()) {
        hqEvents.push_back(EventRecord(1, {}, {static_cast<int32_t>(8 + hqEffects.size())}));
        hqEffects.push_back(k.effect);
        s.objects.push_back({.slot = static_cast<uint16_t>(s.objects.size()), .x = k.x, .y = k.y, .npcNumber = EvkKeeper,
                             .name = k.name, .type = 2, .width = 40, .height = 60,
                             .events = {static_cast<int32_t>(7 + hqEvents.size() - 1)}, .display = 2, .npcByte = 0});
    }
    // --- end of the reel keepers ---
    s.tables = EventTables(
        withKeeper({
            EventRecord(1, {}, {0}),     // 0 the door into the hall
            EventRecord(1, {}, {1, 2}),  // 1 the guide: pages, then the question
            EventRecord(1, {}, {3}),     // 2 the answer's event: a notice
            EventRecord(1, {0}, {5}),    // 3 the shrine: the server decides
            EventRecord(1, {}, {4}),     // 4 the encounter
            EventRecord(1, {}, {6}),     // 5 the master
            EventRecord(1, {}, {7}),     // 6 the door into the open field 2000
        }, hqEvents),
        {std::string{char(9), char(0)}},
        withKeeper({
            EffectSceneChange(103, 7, 25, 0),
            EffectTexts(1, {1, 2}),
            EffectAnswers(3, {{4, 2}, {5, -1}}),
            EffectNumber(14, 6),
            EffectNumber(14, 7),
            EffectNumber(14, 8),
            std::string(1, char(15)),
            EffectSceneChange(2000, 10, 11, 0),
        }, hqEffects));
    return s;
}

// Interior cells are 20 pixels; the halls' walls take the outer ring.
EvkScene EvkHall() {
    EvkScene s{"0103", "Hall", {}, {}};
    s.objects = {
        {.slot = 0, .x = 7, .y = 28, .npcNumber = 1, .name = "Out", .type = 0, .width = 60, .height = 20, .events = {0}},
        {.slot = 1, .x = 12, .y = 3, .npcNumber = 1, .name = "Side", .type = 0, .width = 20, .height = 20, .events = {1}},
        {.slot = 2, .x = 4, .y = 20, .npcNumber = EvkKeeper, .name = "堂主"_gbk, .type = 2, .width = 40, .height = 60,
         .events = {2}, .display = 2, .npcByte = 3},
        {.slot = 3, .x = 7, .y = 12, .npcNumber = EvkWolf, .name = "野狼"_gbk, .type = 3, .events = {3}, .display = 4},
        // --- offline practice: the hall's practice keeper runs service 206 ---
        {.slot = 4, .x = 12, .y = 20, .npcNumber = EvkKeeper, .name = "练功师傅"_gbk, .type = 2, .width = 40,
         .height = 60, .events = {4}, .display = 2, .npcByte = 3},
        // --- the number lottery's keepers: the ticket window (service 99) and the prize window (100) ---
        {.slot = 5, .x = 10, .y = 18, .npcNumber = EvkKeeper, .name = "彩票商"_gbk, .type = 2, .width = 40, .height = 60,
         .events = {5}, .display = 2, .npcByte = 3},
        {.slot = 6, .x = 10, .y = 23, .npcNumber = EvkKeeper, .name = "兑奖员"_gbk, .type = 2, .width = 40, .height = 60,
         .events = {6}, .display = 2, .npcByte = 3},
        // --- end of the number lottery's keepers ---
        // --- the door into the lantern hall 2808, beside the way out: the walk to it from the entry passes
        // no keeper's area and stays far from the wolf ---
        {.slot = 7, .x = 10, .y = 28, .npcNumber = 1, .name = "Wish", .type = 0, .width = 20, .height = 20, .events = {7}},
        // --- the quiz keeper: service 178 asks the server for a timed quiz ---
        {.slot = 8, .x = 11, .y = 25, .npcNumber = EvkKeeper, .name = "出题先生"_gbk, .type = 2, .width = 40,
         .height = 60, .events = {8}, .display = 2, .npcByte = 3},
        // --- the contests: the conference's herald (service 51) and the duel event's herald (123) ---
        {.slot = 9, .x = 6, .y = 16, .npcNumber = EvkKeeper, .name = "大会使者"_gbk, .type = 2, .width = 40,
         .height = 60, .events = {9}, .display = 2, .npcByte = 3},
        {.slot = 10, .x = 6, .y = 24, .npcNumber = EvkKeeper, .name = "比武使者"_gbk, .type = 2, .width = 40,
         .height = 60, .events = {10}, .display = 2, .npcByte = 3},
        // --- the matchmakers: the wedding calendar for booking (service 28) and the proposal (service 20) ---
        {.slot = 11, .x = 13, .y = 27, .npcNumber = EvkKeeper, .name = "红娘"_gbk, .type = 2, .width = 40,
         .height = 60, .events = {11}, .display = 2, .npcByte = 3},
        {.slot = 12, .x = 12, .y = 14, .npcNumber = EvkKeeper, .name = "月老"_gbk, .type = 2, .width = 40,
         .height = 60, .events = {12}, .display = 2, .npcByte = 3},
    };
    s.tables = EventTables({EventRecord(1, {}, {0}), EventRecord(1, {}, {1}), EventRecord(1, {}, {2}),
                            EventRecord(1, {}, {3}), EventRecord(1, {}, {4}),
                            EventRecord(1, {}, {5}), EventRecord(1, {}, {6}),  // the lottery keepers
                            EventRecord(1, {}, {7}),                           // the lantern hall's door
                            EventRecord(1, {}, {8}),                           // the quiz keeper
                            EventRecord(1, {}, {9}), EventRecord(1, {}, {10}),  // the contest heralds
                            EventRecord(1, {}, {11}), EventRecord(1, {}, {12})},  // the matchmakers
                           {},
                           {EffectSceneChange(1000, 16, 15, 4), EffectSceneChange(104, 8, 24, 0), EffectTexts(1, {9}),
                            EffectNumber(14, 10), EffectNumber(19, 206),
                            EffectNumber(19, 99), EffectNumber(19, 100),  // the lottery keepers' services
                            EffectSceneChange(2808, 10, 50, 0),           // into the lantern hall
                            EffectNumber(19, 178),                         // the quiz keeper's service
                            EffectNumber(19, 51), EffectNumber(19, 123),   // the contest heralds' services
                            EffectNumber(19, 28), EffectNumber(19, 20)});  // the matchmakers' services
    return s;
}

// --- the lantern hall 2808: its 36 wish lanterns stand along two rows; a door back into the hall ---
EvkScene EvkLanternHall() {
    EvkScene s{"2808", "Hall", {}, {}};
    s.objects = {
        {.slot = 0, .x = 6, .y = 56, .npcNumber = 1, .name = "Back", .type = 0, .width = 40, .height = 20, .events = {0}},
    };
    s.tables = EventTables({EventRecord(1, {}, {0})}, {}, {EffectSceneChange(103, 9, 26, 4)});
    return s;
}

EvkScene EvkSideRoom() {
    EvkScene s{"0104", "Hall", {}, {}};
    s.objects = {
        {.slot = 0, .x = 8, .y = 26, .npcNumber = 1, .name = "Back", .type = 0, .width = 40, .height = 20, .events = {0}},
        {.slot = 1, .x = 5, .y = 10, .npcNumber = EvkWolf, .name = "野狼"_gbk, .type = 3, .events = {1}, .display = 2},
        {.slot = 2, .x = 10, .y = 20, .npcNumber = EvkWolf, .name = "夜狼"_gbk, .type = 3, .events = {1}, .display = 6,
         .startShichen = 10, .endShichen = 2},
        {.slot = 3, .x = 3, .y = 5, .npcNumber = EvkKeeper, .name = "管事"_gbk, .type = 2, .width = 40, .height = 60,
         .events = {2}, .display = 4, .npcByte = 2},
        // The practice server streams its scripted battles to whoever this one catches.
        {.slot = 4, .x = 12, .y = 8, .npcNumber = EvkWolf, .name = "灰狼"_gbk, .type = 3, .events = {1}, .display = 2},
        // The practice duel: the server plays it out with whoever this one catches (or who attacks it),
        // and a second player who meets the room's first wolf meanwhile watches it.
        {.slot = 5, .x = 14, .y = 14, .npcNumber = EvkWolf, .name = "斗狼"_gbk, .type = 3, .events = {1}, .display = 2},
        // --- the battlefield stream ---
        // The practice server streams its battlefield battles (markers, units joining, a siege) to whoever
        // this one catches.
        {.slot = 6, .x = 9, .y = 16, .npcNumber = EvkWolf, .name = "苍狼"_gbk, .type = 3, .events = {1}, .display = 2},
        // --- end of the battlefield stream ---
    };
    s.tables = EventTables({EventRecord(1, {}, {0}), EventRecord(1, {}, {1}), EventRecord(1, {}, {2})}, {},
                           {EffectSceneChange(103, 11, 4, 4), EffectNumber(14, 10), EffectTexts(1, {11})});
    return s;
}

void WriteEventScripts(const datakit::Folders& f) {
    std::vector<MrgEntry> objects, events;
    for (const EvkScene& s : {EvkStartScene(), EvkHall(), EvkSideRoom(), EvkLanternHall()}) {
        objects.push_back({s.key, PackedObjectEntry(s.header, s.objects)});
        events.push_back({s.key, PackedEventEntry(s.tables)});
    }
    for (MrgEntry& e : datakit::TalkFieldObjects()) objects.push_back(std::move(e));
    for (MrgEntry& e : datakit::TalkFieldEvents()) events.push_back(std::move(e));
    for (MrgEntry& e : datakit::HqSiegeMapObjects()) objects.push_back(std::move(e));
    for (MrgEntry& e : datakit::HqSiegeMapEvents()) events.push_back(std::move(e));
    for (MrgEntry& e : datakit::HousingVillageObjects()) objects.push_back(std::move(e));
    for (MrgEntry& e : datakit::HousingVillageEvents()) events.push_back(std::move(e));
    for (MrgEntry& e : datakit::HarbourMapObjects()) objects.push_back(std::move(e));
    for (MrgEntry& e : datakit::HarbourMapEvents()) events.push_back(std::move(e));
    WriteMrg(f.data / "pic" / "NpcMrg3.mrg", objects);
    WriteMrg(f.data / "pic" / "EvtMrg3.mrg", events);
    std::vector<std::pair<uint32_t, std::string>> texts = {
        {1, "欢迎来到青岚。"_gbk},     {2, "往东走就是海边。"_gbk}, {3, "要听我说一件事吗?"_gbk},
        {4, "好"_gbk},                 {5, "不了"_gbk},             {6, "你听了一个故事。"_gbk},
        {7, "草丛里有动静。"_gbk},     {8, "神坛发出微光。"_gbk},   {9, "这里是练功堂。"_gbk},
        {10, "野狼扑了过来!"_gbk},    {11, "里屋有狼,小心。"_gbk},
    };
    // --- the games keeper's texts ---
    for (auto& t : MakeGamesKeeperScript(7, 8, 12).texts) texts.push_back(std::move(t));
    WriteMrg(f.data / "pic" / "TextMrg.mrg", {{"Text", TextBlockEntry(texts, TheSharedKeys().eventTextKey, true)}});
}

const bool registered = datakit::AddStep("event scripts", WriteEventScripts);

}  // namespace

std::vector<fixtures::NpcSpec> datakit::PracticeEventNpcs() {
    // Figure 10598 is the data kit's human NPC figure, 10001 its round monster.
    std::vector<fixtures::NpcSpec> npcs = {{EvkWolf, "野狼"_gbk, 10001}, {EvkGuide, "向导"_gbk, 10598},
                                           {EvkMaster, "师父"_gbk, 10598}, {EvkKeeper, "堂主"_gbk, 10598}};
    // The master teaches from entry 3 on: two fists, a sword art and basic blade (entry 5 left empty).
    npcs[2].teaching = {{}, {}, {}, {1001, 100}, {1002, 60}, {}, {1050, 80}, {8001, 120}};
    // The wolf and the guide's pair fight the practice battles with the life the server's rosters give
    // them; their records carry it as their highest life, or their bars would read 0 of 0.
    npcs[0].life = npcs[0].maxLife = 60;
    npcs[1].life = npcs[1].maxLife = 40;
    for (fixtures::NpcSpec& n : TalkFieldNpcs()) npcs.push_back(std::move(n));
    for (fixtures::NpcSpec& n : fixtures::HqSiegeNpcs()) npcs.push_back(std::move(n));
    return npcs;
}
