// The practice scene's event scripts: a door to the coast, an NPC with two pages and a question whose
// answer runs an event, a trigger the server must confirm, an encounter area and a teaching master.
// Written as the client reads them: the object entry (NpcMrg3), the event entry (EvtMrg3) and the
// scene texts (TextMrg).
#include "datakit.h"
#include "base/gbk.h"
#include "base/settings.h"
#include "devserver/practice_world.h"
#include "features/events/vosk_event.h"
#include "support/event_writer.h"
#include "support/mrg_writer.h"

namespace {

using namespace fixtures;

void WriteEventScripts(const datakit::Folders& f) {
    const std::string key = SceneKey(ThePracticeWorld().scene);
    // Cells of 48 pixels around the practice character's start (800, 760): cell (16, 15).
    const std::vector<ObjectSpec> objects = {
        {.slot = 0, .x = 18, .y = 15, .npcNumber = 1, .name = "Door", .type = 0, .events = {0}},
        {.slot = 1, .x = 14, .y = 14, .npcNumber = 1001, .name = "Guide", .type = 2, .width = 40, .height = 60, .events = {1}},
        {.slot = 2, .x = 16, .y = 18, .npcNumber = 1, .name = "Shrine", .type = 0, .events = {3}},
        {.slot = 3, .x = 20, .y = 20, .npcNumber = 1, .name = "Grass", .type = 1, .width = 192, .height = 192,
         .encounterRate = 30, .events = {4}},
        {.slot = 4, .x = 12, .y = 16, .npcNumber = 1002, .name = "Master", .type = 2, .width = 40, .height = 60, .events = {5}},
    };
    const std::string tables = EventTables(
        {
            EventRecord(1, {}, {0}),     // 0 the door
            EventRecord(1, {}, {1, 2}),  // 1 the guide: pages, then the question
            EventRecord(1, {}, {3}),     // 2 the answer's event: a notice
            EventRecord(1, {0}, {5}),    // 3 the shrine: the server decides
            EventRecord(1, {}, {4}),     // 4 the encounter
            EventRecord(1, {}, {6}),     // 5 the master
        },
        {std::string{char(9), char(0)}},
        {
            EffectSceneChange(9120, 10, 10, 4),
            EffectTexts(1, {1, 2}),
            EffectAnswers(3, {{4, 2}, {5, -1}}),
            EffectNumber(14, 6),
            EffectNumber(14, 7),
            EffectNumber(14, 8),
            std::string(1, char(15)),
        });
    WriteMrg(f.data / "pic" / "NpcMrg3.mrg", {{key, PackedObjectEntry("WorldMap", objects)}});
    WriteMrg(f.data / "pic" / "EvtMrg3.mrg", {{key, PackedEventEntry(tables)}});
    const std::vector<std::pair<uint32_t, std::string>> texts = {
        {1, "欢迎来到青岚。"_gbk},     {2, "往东走就是海边。"_gbk}, {3, "要听我说一件事吗?"_gbk},
        {4, "好"_gbk},                 {5, "不了"_gbk},             {6, "你听了一个故事。"_gbk},
        {7, "草丛里有动静。"_gbk},     {8, "神坛发出微光。"_gbk},
    };
    WriteMrg(f.data / "pic" / "TextMrg.mrg", {{"Text", TextBlockEntry(texts, TheSharedKeys().eventTextKey, true)}});
}

const bool registered = datakit::AddStep("event scripts", WriteEventScripts);

}  // namespace
