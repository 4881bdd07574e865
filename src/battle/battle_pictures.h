#pragma once
// The battle screen's named pictures: 72 slots of TMyImage. A battle's start opens the ten battle picture
// archives (their indexes only) and each picture is decoded the first time the battle asks for it, so a
// battle holds only what it draws; all of it, archives included, is freed when the battle is left (they
// take megabytes a map scene has no use for). The sea set (nine of the slots) is made whole when a ship
// first puts to sea. Each slot either holds a whole picture or none: a missing, cut-short or foreign
// archive is logged and counts as closed, and a picture that cannot be decoded leaves its slot without a
// picture rather than a partly filled one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/battle_painter.h"

class TKesh;
class Tzor_MrgFile;

namespace battlepictures {

constexpr int32_t SlotCount = 72;
// The sea set: slots 26..34.
constexpr int32_t SeaFirst = 26, SeaLast = 34;

// The ten archives, in slot order; FightM is the sea set's.
constexpr size_t ArchiveCount = 10;
enum ArchiveSlot : size_t { FightPic, FightP2, Chip2g, Fight3t, FightP3, FightM, Tenth, FightN, Twelve, FightO };

// The picture name of slot 1..72; empty outside.
std::string SlotName(int32_t slot);

// What the loaders keep on the battle screen.
struct BattlePictures {
    // Null until the picture is made (on its first use in a battle; the sea set by its loader).
    std::array<std::unique_ptr<TMyImage>, SlotCount> slots;
    // Open from a battle's start to its end, so that a picture can be decoded when it is first drawn;
    // otherwise open only while the sea-set loader runs.
    std::array<std::unique_ptr<Tzor_MrgFile>, ArchiveCount> archives;
    // Set by LoadBattlePictures: the slots outside the sea set are made on first use.
    bool battleSet = false;
    // The animation frame of each slot not made yet: the battle's clock steps a picture's frame whether or
    // not anything draws it, and a picture made later starts from it.
    std::array<uint16_t, SlotCount> frames{};
    BattlePictures();
    ~BattlePictures();
};

// The picture of slot 1..72 on the battle screen; null when the slot is empty or outside 1..72. In a
// battle a slot outside the sea set that is still empty is made here, from the open archives.
TMyImage* Picture(const TKesh& screen, int32_t slot);
TMyImage* Picture(BattlePictures& set, int32_t slot);
// The animation frame of slot 1..72, made or not (making it costs nothing); null without a set or outside
// 1..72.
uint16_t* Frame(const TKesh& screen, int32_t slot);

// A battle's set: opens the ten archives and makes no picture yet. A load over a loaded set frees the old
// set's battle pictures once the new archives are open; the sea set made by its loader carries over.
void LoadBattlePictures(TKesh& screen);
// The battle's end: frees the battle's pictures and archives; the sea set stays for the next sea battle
// (the whole set goes when it has none).
void EndBattlePictures(TKesh& screen);
// Makes each sea-set picture whose slot is empty, from FightPic\FightM.mrg (opened for the call when it
// is not open) and the always-open archives.
void LoadSeaPictures(TKesh& screen);
// Makes each empty sea-set slot from the archives `set` holds open.
void MakeSeaPictures(BattlePictures& set);
// Frees all 72 slots and every archive.
void FreeBattlePictures(TKesh& screen);

// The archives TMyImage searches, in its order, with the ten battle archives as `set` holds them open and
// the program's always-open martial-arts and scene picture archives.
TMyImage::Archives SearchArchives(const BattlePictures& set);

}  // namespace battlepictures
