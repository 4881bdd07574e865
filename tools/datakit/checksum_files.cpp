// The data files the client sums in its data-file checksum report and that no other part of the kit
// writes: the older event and object archives, the recipe table, the battle random table and the event
// battle archives of the practice battles (77 and 78), and the assistant's map points. Each holds a
// small but well-formed content, so every one of the report's 17 sums is a real one.
#include <string>

#include "base/gbk.h"
#include "datakit.h"
#include "devserver/practice_world.h"
#include "support/mrg_writer.h"
#include "support/practice_items.h"

namespace {

using fixtures::PutInt32;
using fixtures::PutUInt16;

// The older archives the client reads only for scenes their newer ones lack: no scene key, so they never
// shadow a practice scene; the entry marks the archive's version.
void CkfOlderArchives(const datakit::Folders& f) {
    fixtures::WriteMrg(f.data / "pic" / "EvtMrg2.mrg", {{"Version", "practice 2"}});
    fixtures::WriteMrg(f.data / "pic" / "NpcMrg2.mrg", {{"Version", "practice 2"}});
}

// 256 rows of 256 bytes of a fixed linear congruential sequence: the same table on every machine.
std::string CkfRandomTable() {
    std::string table(65536, '\0');
    uint32_t x = 20260101u;
    for (char& c : table) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return table;
}

// A unit profile of 32 bytes with the defaults of a computed one.
std::string CkfProfile(uint8_t sight, uint8_t attackRange) {
    std::string p(32, '\0');
    p[0] = static_cast<char>(sight);
    p[1] = 1;
    p[2] = static_cast<char>(attackRange);
    p[8] = 1;
    p[10] = 20;
    p[12] = 100;
    return p;
}

void CkfBattleArchives(const datakit::Folders& f) {
    const auto sceneEntry = [](const std::string& name, uint8_t layer) {
        std::string e(1, static_cast<char>(name.size()));
        e += name;
        e.resize(11, '\0');
        e.push_back(static_cast<char>(layer));
        return e;
    };
    const auto unit = [](uint8_t row, uint8_t column, uint16_t npc, uint8_t camp) {
        std::string r{static_cast<char>(row), static_cast<char>(column)};
        PutUInt16(r, npc);
        r.push_back(static_cast<char>(camp));
        r.append(3, '\0');
        return r;
    };
    const auto line = [](uint16_t speaker, int32_t text) {
        std::string r;
        PutUInt16(r, speaker);
        PutInt32(r, text);
        r.append(2, '\0');
        return r;
    };
    fixtures::WriteMrg(f.data / "rol" / "Sce.mrg", {{"77", sceneEntry("Hall", 0)}, {"78", sceneEntry("Yard", 0)}});
    // Two wolves against the player in battle 77, one in 78; the list ends at NPC number 0.
    fixtures::WriteMrg(f.data / "rol" / "Rol.mrg",
                       {{"77", unit(10, 12, 1000, 2) + unit(11, 14, 1000, 2) + unit(0, 0, 0, 0)},
                        {"78", unit(10, 12, 1000, 2) + unit(0, 0, 0, 0)}});
    fixtures::WriteMrg(f.data / "rol" / "Tlk.mrg", {{"77", line(38520, 1) + line(1000, 2)}});
    fixtures::WriteMrg(f.data / "rol" / "Beh.mrg",
                       {{"77", CkfProfile(20, 2) + CkfProfile(12, 1)}, {"78", CkfProfile(20, 2)}});
}

// The assistant's map points: a heading and two points of the practice scene (414-byte records).
std::string CkfMoveMapPoints() {
    const auto record = [](bool heading, const std::string& name, int32_t scene, int32_t x, int32_t y) {
        std::string r(1, heading ? '\x01' : '\0');
        PutInt32(r, 0);
        std::string n(1, static_cast<char>(name.size()));
        n += name;
        n.resize(256, '\0');
        r += n;
        PutInt32(r, scene);
        PutInt32(r, x);
        PutInt32(r, y);
        r.resize(414, '\0');
        return r;
    };
    const int32_t scene = ThePracticeWorld().scene;
    std::string out;
    PutInt32(out, 3);
    out += record(true, "练习场"_gbk, scene, 0, 0);
    out += record(false, "出生点"_gbk, scene, 800, 760);
    out += record(false, "大门"_gbk, scene, 880, 720);
    return out;
}

void CkfWriteChecksumFiles(const datakit::Folders& f) {
    CkfOlderArchives(f);
    datakit::WriteDataFile(f.data / "FightDat" / "RandomTab.Dat", CkfRandomTable());
    CkfBattleArchives(f);
    datakit::WriteDataFile(f.data / "dat" / "PlugIn_MoveMap.dat", CkfMoveMapPoints());
}

const bool ckfRegistered = datakit::AddStep("checksum files", CkfWriteChecksumFiles);

}  // namespace
