// The battle screen's data files. Entries are read only as far as the battle state's tables reach, so a
// long or hostile entry neither overruns a table nor makes the reader hold more than it keeps.
#include "battle/battle_files.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "base/errors.h"
#include "base/filelog.h"
#include "battle/kesh.h"
#include "base/global.h"
#include "battle/event_field.h"
#include "battle/kesh_fight.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "platform/msgbox.h"
#include "world/interior.h"

namespace battlefiles {

namespace {

uint16_t BfU16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

int32_t BfI32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return static_cast<int32_t>(v);
}

// The first `cap` bytes of the entry of `name` in the archive at `archivePath` (fewer when the entry is
// shorter); nothing when the entry is absent. A broken archive is logged and reads as absent.
std::optional<std::string> BfEntry(std::string_view archivePath, const std::string& name, size_t cap) {
    try {
        Tzor_MrgFile archive(archivePath);
        const int32_t e = archive.IndexOf(name);
        if (e < 0) return std::nullopt;
        const int32_t size = archive.EntrySize(e);
        if (size < 0) return std::nullopt;
        std::string bytes(std::min(static_cast<size_t>(size), cap), '\0');
        if (!bytes.empty() && archive.ReadAt(e, bytes.data(), static_cast<int32_t>(bytes.size()), 0) == 0)
            return std::nullopt;
        return bytes;
    } catch (const ClientError& err) {
        LogError(std::string(archivePath) + ": " + err.what());
        return std::nullopt;
    }
}

// Makes and loads the picture of entry `name` into `slot`, colour key on when asked. With `keepEmpty`
// a missing entry still leaves a made (empty) picture; otherwise the slot stays empty.
void BfLoadPicture(Tzor_MrgFile& archive, const std::string& name, std::unique_ptr<Tzor_Mem8bit>& slot,
                   bool keyed, bool keepEmpty) {
    const int32_t e = archive.IndexOf(name);
    if (e < 0 && !keepEmpty) return;
    auto pic = std::make_unique<Tzor_Mem8bit>();
    if (e >= 0) {
        archive.SeekEntry(e, 0);
        if (!pic->LoadFromMrg(archive, e)) {
            LogError(archive.Path() + ": picture " + name + " is unreadable");
            if (!keepEmpty) return;
        } else if (keyed) {
            pic->SetKeyFlag(true);
        }
    }
    slot = std::move(pic);
}

}  // namespace

size_t FillRandomTable(std::string_view bytes, std::vector<uint8_t>& table) {
    table.assign(RandomTableBytes, 0);
    const size_t records = std::min(bytes.size() / RandomRecordBytes, RandomTableBytes / RandomRecordBytes);
    if (records > 0) std::memcpy(table.data(), bytes.data(), records * RandomRecordBytes);
    return records;
}

void LoadRandomTable(TKesh& screen) {
    const auto file = ResolveDataPath("FightDat\\RandomTab.Dat");
    if (!file) return;
    std::ifstream in(*file, std::ios::binary);
    // One byte past the table tells an over-long file from a full one without reading all of it.
    std::string bytes(RandomTableBytes + 1, '\0');
    if (in) in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in && !in.eof()) {
        screen.randomTable.assign(RandomTableBytes, 0);
        LogError("FightDat\\RandomTab.Dat cannot be read");
        platform::ShowMessageBox("RandomTab.Dat Error", "", platform::MessageButtons::Ok);
        return;
    }
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > RandomTableBytes) LogError("FightDat\\RandomTab.Dat is longer than 256 records; the rest is ignored");
    const size_t records = FillRandomTable(bytes, screen.randomTable);
    if (records < 256) LogInfo("FightDat\\RandomTab.Dat holds " + std::to_string(records) + " of 256 records");
}

std::string EventEntryName(std::string_view path) {
    const size_t slash = path.rfind('\\');
    const size_t from = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    const size_t to = dot == std::string_view::npos || dot < from ? path.size() : dot;
    return std::string(path.substr(from, to - from));
}

void ReadEventUnits(std::string_view entry, TKesh_Fight& fight) {
    const size_t records = std::min(entry.size() / UnitRecordBytes, fight.unitPlacements.size());
    for (size_t i = 0; i < records; ++i) {
        const std::string_view r = entry.substr(i * UnitRecordBytes, UnitRecordBytes);
        std::memcpy(fight.unitPlacements[i].data(), r.data(), UnitRecordBytes);
        const uint8_t row = static_cast<uint8_t>(r[0]), column = static_cast<uint8_t>(r[1]);
        const uint16_t npc = BfU16(r, 2);
        if (row < PlaceLimit && column < PlaceLimit)
            if (BattleCell* cell = fight.CellAt(row, column)) {
                cell->sceneUnit = npc;
                cell->sceneUnitCamp = static_cast<uint8_t>(r[4]);
            }
        if (npc == 0) break;
    }
}

void ReadEventTalk(std::string_view entry, TKesh_Fight& fight) {
    const size_t records = std::min(entry.size() / TalkRecordBytes, fight.talkList.size());
    for (size_t i = 0; i < records; ++i) {
        const size_t at = i * TalkRecordBytes;
        fight.talkList[i] = {BfU16(entry, at), BfI32(entry, at + 2), BfU16(entry, at + 6)};
    }
}

void ReadEventBehaviours(std::string_view entry, TKesh_Fight& fight) {
    const size_t records = std::min(entry.size() / BehaviourRecordBytes, fight.behaviourProfiles.size());
    for (size_t i = 0; i < records; ++i)
        std::memcpy(fight.behaviourProfiles[i].data(), entry.data() + i * BehaviourRecordBytes, BehaviourRecordBytes);
}

void ReadEventConditions(std::string_view entry, TKesh_Fight& fight) {
    // Only whole records: a short entry keeps the rest of the battle's conditions as they were.
    const size_t records = std::min(entry.size() / ConditionRecordBytes, fight.endConditions.size());
    for (size_t i = 0; i < records; ++i)
        std::memcpy(fight.endConditions[i].data(), entry.data() + i * ConditionRecordBytes, ConditionRecordBytes);
}

bool ReadSceneHeader(std::string_view entry, SceneHeader& out) {
    if (entry.size() < SceneHeaderBytes) return false;
    // The length byte may claim more than the ten characters stored.
    const size_t length = std::min<size_t>(static_cast<uint8_t>(entry[0]), SceneNameMax);
    out.name.assign(entry.substr(1, length));
    out.layer = static_cast<uint8_t>(entry[11]);
    return true;
}

void LoadEventUnits(TKesh_Fight& fight, std::string_view path) {
    if (auto e = BfEntry("rol\\Rol.mrg", EventEntryName(path), fight.unitPlacements.size() * UnitRecordBytes))
        ReadEventUnits(*e, fight);
}

void LoadEventTalk(TKesh_Fight& fight, std::string_view path) {
    if (auto e = BfEntry("rol\\Tlk.mrg", EventEntryName(path), fight.talkList.size() * TalkRecordBytes))
        ReadEventTalk(*e, fight);
}

void LoadEventScene(TKesh& screen, TKesh_Fight& fight, std::string_view path) {
    auto e = BfEntry("rol\\Sce.mrg", EventEntryName(path), SceneHeaderBytes);
    SceneHeader header;
    if (!e) return;
    if (!ReadSceneHeader(*e, header)) {
        LogError("rol\\Sce.mrg: entry " + EventEntryName(path) + " is shorter than a scene header");
        return;
    }
    screen.mapLayer = header.layer;
    // A layer past the scene's ten ends the battle at its next frame; there is no such layer to read.
    if (header.layer > 9) return;
    // The battlefield of an event scene: the scene the scene handler loads by name gives the field size,
    // origin, highest cell and cell attributes of its layer, as the field map takes them but without its
    // mode rules.
    auto* handler = find<TQuen_SceneHandle>();
    if (!handler) return;
    try {
        handler->LoadScene(header.name);
    } catch (const ClientError& err) {
        LogError("event battle scene " + header.name + ": " + err.what() + "; the battlefield stays as it was");
        return;
    }
    BattleEventSceneLayer(fight, handler->areas[header.layer]);
}

void LoadEventBehaviours(TKesh_Fight& fight, std::string_view path) {
    if (auto e = BfEntry("rol\\Beh.mrg", EventEntryName(path), fight.behaviourProfiles.size() * BehaviourRecordBytes))
        ReadEventBehaviours(*e, fight);
}

void LoadEventConditions(TKesh_Fight& fight, std::string_view path) {
    if (auto e = BfEntry("rol\\Lim.mrg", EventEntryName(path), fight.endConditions.size() * ConditionRecordBytes))
        ReadEventConditions(*e, fight);
}

void LoadEventBattle(TKesh& screen, TKesh_Fight& fight, std::string_view path) {
    LoadEventUnits(fight, path);
    LoadEventTalk(fight, path);
    LoadEventScene(screen, fight, path);
    LoadEventBehaviours(fight, path);
    LoadEventConditions(fight, path);
    fight.openingByte = fight.endConditions[0][17];
}

void LoadTwelve9Picture(TKesh& screen) {
    if (screen.twelve9Pic) return;
    try {
        Tzor_MrgFile archive("pic\\twelve2.mrg");
        BfLoadPicture(archive, "twelve_9", screen.twelve9Pic, true, false);
        if (screen.twelve9Pic) screen.twelve9Frame = 1;
    } catch (const ClientError& err) {
        LogError(std::string("pic\\twelve2.mrg: ") + err.what());
    }
}

void LoadTwelvePictures(TKesh& screen, uint8_t mode, int32_t battleNumber) {
    if (mode != 19 && battleNumber != 1736603 && battleNumber != 1739900) return;
    const auto fill = [](const char* archivePath, auto& slots, const std::string& stem, int first) {
        try {
            Tzor_MrgFile archive(archivePath);
            for (size_t i = 0; i < slots.size(); ++i)
                if (!slots[i]) BfLoadPicture(archive, stem + std::to_string(first + static_cast<int>(i)), slots[i], false, false);
        } catch (const ClientError& err) {
            LogError(std::string(archivePath) + ": " + err.what());
        }
    };
    fill("pic\\twelve.mrg", screen.twelvePics, "twelve", 31);
    fill("pic\\twelve2.mrg", screen.twelveUnderPics, "twelve_", 1);
    fill("pic\\Valtreen.mrg", screen.dotaPics, "dotaqex", 1);
}

void LoadSnakePictures(TKesh& screen, TKesh_Fight* fight) {
    if (fight) fight->snakeDisplay = true;
    for (auto& pic : screen.snakePics) pic.reset();
    try {
        Tzor_MrgFile archive("pic\\twelve2.mrg");
        for (size_t n = 0; n < screen.snakePics.size(); ++n)
            BfLoadPicture(archive, "Snake" + std::to_string(n + 1), screen.snakePics[n], true, true);
    } catch (const ClientError& err) {
        LogError(std::string("pic\\twelve2.mrg: ") + err.what());
    }
    // The display draws from all four slots; an unreadable archive still leaves them made.
    for (auto& pic : screen.snakePics)
        if (!pic) pic = std::make_unique<Tzor_Mem8bit>();
    screen.snakeFrame = 0;
}

void LoadThirteenPictures(TKesh& screen) {
    try {
        Tzor_MrgFile archive("pic\\Thirteen.mrg");
        for (size_t n = 0; n < screen.thirteenPics.size(); ++n)
            BfLoadPicture(archive, "Thirteen" + std::to_string(n + 1) + "s", screen.thirteenPics[n], true, true);
    } catch (const ClientError&) {
        // The set is decoration; a battle without it runs as before.
    }
}

}  // namespace battlefiles
