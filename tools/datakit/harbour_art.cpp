// The shipyard and harbour on port map 9853: its two keepers (the shipyard keeper runs service 63, the
// harbour master service 64) stand near where a practice shipwright enters, and the pictures of the
// shipyard menu, in our own artwork: the shipyard and harbour grounds "seaf01" and "seaf06" (335 x 436),
// the market's ground "seaf17" (399 x 507) and its close button "seaf20" (23 x 23, two looks). The keepers'
// object and event entries go into the event archives with the other scenes (events.cpp).
#include <string>
#include <vector>

#include "base/gbk.h"
#include "datakit.h"
#include "devserver/practice_harbour.h"
#include "support/event_writer.h"
#include "support/mrg_writer.h"
#include "support/picture_writer.h"
#include "support/ui_art.h"

namespace datakit {
std::vector<fixtures::MrgEntry> HarbourMapObjects();
std::vector<fixtures::MrgEntry> HarbourMapEvents();
}  // namespace datakit

namespace {

constexpr uint16_t HarbourKeeperNpc = 1003;  // the practice scenes' keeper figure

void WriteHarbourArt(const datakit::Folders& f) {
    using fixtures::ArtStyle;
    const std::vector<fixtures::UiArtEntry> art = {
        {"seaf01", 335, 436, ArtStyle::Panel},
        {"seaf06", 335, 436, ArtStyle::Panel},
        {"seaf17", 399, 507, ArtStyle::Panel},
        {"seaf20", 46, 23, ArtStyle::Close, 2},
    };
    std::vector<fixtures::MrgEntry> entries;
    uint32_t tone = 389;
    for (const auto& a : art) {
        const fixtures::Canvas cv = fixtures::DrawEntry(a, tone++);
        entries.push_back({a.name, fixtures::UiPictureEntry(cv.width, cv.height, cv.pixels)});
    }
    datakit::WriteUiArchive(f, "menu10.mrg", std::move(entries));
}

const bool harbourArtRegistered = datakit::AddStep("harbour art", WriteHarbourArt);

}  // namespace

std::vector<fixtures::MrgEntry> datakit::HarbourMapObjects() {
    const std::vector<fixtures::ObjectSpec> objects = {
        {.slot = 0, .x = PracticeHarbour::KeeperCellX, .y = PracticeHarbour::KeeperCellY, .npcNumber = HarbourKeeperNpc,
         .name = "船厂老板"_gbk, .type = 2, .width = 40, .height = 60, .events = {0}, .display = 2, .npcByte = 3},
        {.slot = 1, .x = PracticeHarbour::KeeperCellX - 4, .y = PracticeHarbour::KeeperCellY, .npcNumber = HarbourKeeperNpc,
         .name = "港口管理员"_gbk, .type = 2, .width = 40, .height = 60, .events = {1}, .display = 2, .npcByte = 3},
    };
    return {{fixtures::EventSceneKey(PracticeHarbour::PortMap), fixtures::PackedObjectEntry("WorldMap", objects)}};
}

std::vector<fixtures::MrgEntry> datakit::HarbourMapEvents() {
    const std::string tables = fixtures::EventTables({fixtures::EventRecord(1, {}, {0}), fixtures::EventRecord(1, {}, {1})}, {},
                                                     {fixtures::EffectNumber(19, 63), fixtures::EffectNumber(19, 64)});
    return {{fixtures::EventSceneKey(PracticeHarbour::PortMap), fixtures::PackedEventEntry(tables)}};
}
