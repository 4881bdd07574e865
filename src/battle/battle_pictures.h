#pragma once
// The battle screen's named pictures: 72 slots of TMyImage made from the ten battle picture archives when
// a battle starts and freed when it is left (they take megabytes a map scene has no use for), and the sea
// set (nine of the slots) made when a ship first puts to sea. Each slot either holds a whole picture or none: a missing, cut-short or foreign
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
    std::array<std::unique_ptr<TMyImage>, SlotCount> slots;
    // Open only while a loader runs.
    std::array<std::unique_ptr<Tzor_MrgFile>, ArchiveCount> archives;
    BattlePictures();
    ~BattlePictures();
};

// The picture of slot 1..72 on the battle screen; null when the slot is empty or outside 1..72.
TMyImage* Picture(const TKesh& screen, int32_t slot);

// Opens the ten archives, makes slots 1-25 and 35-72, then closes the archives. A load over a loaded set
// frees the old set (the sea set included) once the new one is whole.
void LoadBattlePictures(TKesh& screen);
// Makes each sea-set picture whose slot is empty, from FightPic\FightM.mrg (opened for the call when it
// is not open) and the always-open archives.
void LoadSeaPictures(TKesh& screen);
// Makes slots 1-25 and 35-72 afresh, or with seaSet the empty sea-set slots, from the archives `set` holds
// open.
void MakePictures(BattlePictures& set, bool seaSet);
// Frees all 72 slots and any archive still open.
void FreeBattlePictures(TKesh& screen);

// The archives TMyImage searches, in its order, with the ten battle archives as `set` holds them open and
// the program's always-open martial-arts and scene picture archives.
TMyImage::Archives SearchArchives(const BattlePictures& set);

}  // namespace battlepictures
