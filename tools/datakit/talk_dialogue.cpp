// The battle kit's dialogue and where a player meets it: the portrait of its NPC (pic\menu3.mrg; its
// background "tlk002" is the talk window's, in pic\menu.mrg), the open field 2000 (pic\MapMrg7.mrg) with
// NPC 46004 standing in it, and the NPC's record. The start scene's door into the field is written with the
// other event scripts (events.cpp).
#include <string>
#include <vector>

#include "base/gbk.h"
#include "datakit.h"
#include "support/event_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/table_writer.h"
#include "support/ui_art.h"
#include "support/worldmap_writer.h"

namespace datakit {
// The field's object and event entries, for the event archives.
std::vector<fixtures::MrgEntry> TalkFieldObjects();
std::vector<fixtures::MrgEntry> TalkFieldEvents();
// The record of NPC 46004, for the NPC table's supplement.
std::vector<fixtures::NpcSpec> TalkFieldNpcs();
}  // namespace datakit

namespace {

using namespace fixtures;

constexpr int32_t TalkField = 2000;
constexpr uint16_t TalkNpc = 46004;
constexpr uint16_t TalkPortrait = 46;  // the UI picture "s46"

// Drawn keyed, so the dark end of a gradient (colour 0) would let the scene show through: such pixels
// take the darkest opaque colour instead.
std::string TalkPicture(ArtStyle style, int32_t width, int32_t height, uint32_t tone) {
    Canvas art = DrawArt(style, width, height, tone);
    for (uint16_t& p : art.pixels)
        if (p == 0) p = 0x0841;
    return UiPictureEntry(art.width, art.height, art.pixels);
}

// A plain field: dirt with a grass corner and a road, nothing blocked, so the NPC can be reached from
// wherever the door puts the character.
std::string TalkFieldMap() {
    WorldMapWriter map(30, 24);
    map.FillGround(0);
    for (int32_t c = 0; c < 10; ++c)
        for (int32_t r = 0; r < 8; ++r) map.SetGround(c, r, 44);
    for (int32_t c = 0; c < 30; ++c) map.SetGround(c, 12, 20);
    return map.Packed();
}

void WriteTalkField(const datakit::Folders& f) {
    WriteMrg(f.data / "pic" / "menu3.mrg",
             {{"s" + std::to_string(TalkPortrait), TalkPicture(ArtStyle::Portrait, 120, 120, 3)}});
    WriteMapArchive(f.data, 7, {{std::to_string(TalkField), TalkFieldMap()}});
}

const bool registered = datakit::AddStep("talk field", WriteTalkField);

}  // namespace

std::vector<fixtures::MrgEntry> datakit::TalkFieldObjects() {
    // 48-pixel cells: the NPC stands at (10, 8), the way back at (10, 14). The name is made before the
    // list: clang 14 crashes on a converted literal inside the designated initialisers.
    const std::string keeper = "战场管事"_gbk;
    const std::vector<ObjectSpec> objects = {
        {.slot = 0, .x = 10, .y = 14, .npcNumber = 1, .name = "Back", .type = 0, .events = {0}},
        {.slot = 1, .x = 10, .y = 8, .npcNumber = TalkNpc, .name = keeper, .type = 2, .width = 40, .height = 60,
         .events = {}, .display = 4},
    };
    return {{EventSceneKey(TalkField), PackedObjectEntry("WorldMap", objects)}};
}

std::vector<fixtures::MrgEntry> datakit::TalkFieldEvents() {
    const std::string tables = EventTables({EventRecord(1, {}, {0})}, {}, {EffectSceneChange(1000, 16, 13, 4)});
    return {{EventSceneKey(TalkField), PackedEventEntry(tables)}};
}

std::vector<fixtures::NpcSpec> datakit::TalkFieldNpcs() {
    // Figure 10598 is the data kit's human NPC figure.
    return {{TalkNpc, "战场管事"_gbk, 10598, TalkPortrait}};
}
