// The battle screen's named pictures. A battle's set opens its archives beside the set in use and only
// then takes its place, so a start that fails half-way (an archive that throws, memory that runs out)
// never leaves the screen with a mixture of two sets. A picture is decoded on its first use and kept
// until the battle ends: a battle pays only for the pictures it draws, and each of them only once.
#include "battle/battle_pictures.h"

#include <new>
#include <string_view>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "world/scene_elements.h"

namespace battlepictures {

namespace {

constexpr const char* BpArchivePaths[ArchiveCount] = {
    "FightPic\\FightPic.mrg", "FightPic\\FightP2.mrg", "FightPic\\Chip2g.mrg", "FightPic\\Fight3t.mrg",
    "FightPic\\FightP3.mrg",  "FightPic\\FightM.mrg",  "Pic\\Tenth.mrg",       "Pic\\FightN.mrg",
    "Pic\\Twelve.mrg",        "Pic\\FightO.mrg"};

// Slot n's name is BpNames[n - 1].
constexpr const char* BpNames[SlotCount] = {
    // 1-11
    "Chip2", "Table2", "bone", "Obj0", "092", "TalkWin2", "T010", "arrow1", "aBone", "B10200", "B11200",
    // 12-25
    "048", "110", "Table4", "217", "Chip2g", "Table5a", "Table6a", "Tiger", "Bk916", "Beast1", "Bar1", "Break3",
    "Table7", "003",
    // 26-34, the sea set
    "Dinosaur", "Taco", "Taco1", "Taco2", "Taco3", "Lizard", "Wood", "Smoke", "Fire",
    // 35-49
    "Table8", "Table9", "LifeBtn1", "Life05", "Life06", "Life07", "Table10", "KBut28", "cwugon29", "Table30s",
    "Status9", "t00920", "t00921", "t00922", "t00923",
    // 50-55
    "nBArt1", "nBArt2", "nBArt3", "nBArt4", "nBArt5", "nBArt6",
    // 56-71: Twelve 1..16
    "Twelve1", "Twelve2", "Twelve13", "Twelve14", "Twelve15", "Twelve16", "Twelve17", "Twelve18", "Twelve19",
    "Twelve20", "Twelve12", "Twelve21", "Twelve22", "Twelve23", "Twelve24", "Twelve25",
    // 72
    "m9_004"};

// Opens one archive for a loader; a file that is there but cannot be read as an archive (cut short, or
// not an archive at all) is logged by name and counts as closed, so its pictures come from the other
// archives or not at all.
std::unique_ptr<Tzor_MrgFile> BpOpen(size_t archive) {
    try {
        return std::make_unique<Tzor_MrgFile>(BpArchivePaths[archive]);
    } catch (const ClientError& err) {
        LogError(std::string("battle pictures: ") + BpArchivePaths[archive] + " is not a readable archive (" +
                 err.what() + "); its pictures are left out");
        return nullptr;
    }
}

// Makes slot `slot`'s picture from the archives open now. A picture whose entry is found but cannot be
// decoded (or whose archive fails under the read) is dropped: the slot keeps an image without a picture.
std::unique_ptr<TMyImage> BpMake(int32_t slot, const TMyImage::Archives& archives) {
    const std::string name = BpNames[slot - 1];
    try {
        auto image = std::make_unique<TMyImage>(name, archives);
        // A picture that failed to decode is left made but empty (0 x 0).
        const Tzor_Mem8bit* pic = image->picture.get();
        if (pic && (!pic->Loaded || pic->Width <= 0 || pic->Height <= 0)) {
            LogError("battle pictures: picture " + name + " cannot be decoded; its slot stays without a picture");
            image->picture.reset();
        }
        return image;
    } catch (const ClientError& err) {
        LogError("battle pictures: picture " + name + ": " + err.what() + "; its slot stays without a picture");
        return std::make_unique<TMyImage>(name, TMyImage::Archives{});
    }
}

}  // namespace

BattlePictures::BattlePictures() = default;
BattlePictures::~BattlePictures() = default;

std::string SlotName(int32_t slot) { return slot >= 1 && slot <= SlotCount ? BpNames[slot - 1] : std::string(); }

TMyImage* Picture(const TKesh& screen, int32_t slot) {
    return screen.battlePictures ? Picture(*screen.battlePictures, slot) : nullptr;
}

TMyImage* Picture(BattlePictures& set, int32_t slot) {
    if (slot < 1 || slot > SlotCount) return nullptr;
    auto& image = set.slots[static_cast<size_t>(slot - 1)];
    // A slot once tried keeps its image, with or without a picture: a broken picture is logged once and
    // not read again every frame.
    if (!image && set.battleSet && (slot < SeaFirst || slot > SeaLast)) {
        image = BpMake(slot, SearchArchives(set));
        image->frame = set.frames[static_cast<size_t>(slot - 1)];
    }
    return image.get();
}

uint16_t* Frame(const TKesh& screen, int32_t slot) {
    if (!screen.battlePictures || slot < 1 || slot > SlotCount) return nullptr;
    BattlePictures& set = *screen.battlePictures;
    const size_t i = static_cast<size_t>(slot - 1);
    return set.slots[i] ? &set.slots[i]->frame : &set.frames[i];
}

TMyImage::Archives SearchArchives(const BattlePictures& set) {
    Tzor_MrgFile* kungFu = nullptr;
    Tzor_MrgFile* kungFu3 = nullptr;
    if (const auto* kf = find<TQuen_KFManager>()) {
        kungFu = kf->PictureFiles[0].get();
        kungFu3 = kf->PictureFiles[2].get();
    }
    Tzor_MrgFile* scenePic = ElementArchives().slots[SceneElementArchives::PicSlot].get();
    const auto a = [&set](ArchiveSlot s) { return set.archives[s].get(); };
    return {a(FightP2), kungFu, scenePic, a(FightO), a(Twelve), a(FightN), a(Tenth), a(FightM),
            a(FightP3), a(Fight3t), a(Chip2g), kungFu3, a(FightPic)};
}

void LoadBattlePictures(TKesh& screen) {
    auto set = std::make_unique<BattlePictures>();
    for (size_t i = 0; i < ArchiveCount; ++i) set->archives[i] = BpOpen(i);
    set->battleSet = true;
    if (screen.battlePictures)
        for (int32_t slot = SeaFirst; slot <= SeaLast; ++slot)
            set->slots[static_cast<size_t>(slot - 1)] = std::move(screen.battlePictures->slots[static_cast<size_t>(slot - 1)]);
    // The old set's battle pictures go with the assignment.
    screen.battlePictures = std::move(set);
}

void EndBattlePictures(TKesh& screen) {
    if (!screen.battlePictures) return;
    BattlePictures& set = *screen.battlePictures;
    bool seaSet = false;
    for (int32_t slot = 1; slot <= SlotCount; ++slot) {
        auto& image = set.slots[static_cast<size_t>(slot - 1)];
        if (slot >= SeaFirst && slot <= SeaLast) seaSet = seaSet || image != nullptr;
        else image.reset();
    }
    if (!seaSet) {
        screen.battlePictures.reset();
        return;
    }
    for (auto& archive : set.archives) archive.reset();
    set.battleSet = false;
}

void LoadSeaPictures(TKesh& screen) {
    if (!screen.battlePictures) screen.battlePictures = std::make_unique<BattlePictures>();
    BattlePictures& set = *screen.battlePictures;
    // In a battle the archive stays open for the pictures still to be made; otherwise it is opened for
    // this call and closed again however the making ends.
    const bool openedHere = !set.archives[FightM];
    if (openedHere) set.archives[FightM] = BpOpen(FightM);
    struct Close {
        std::unique_ptr<Tzor_MrgFile>& archive;
        bool close;
        ~Close() {
            if (close) archive.reset();
        }
    } close{set.archives[FightM], openedHere};
    MakeSeaPictures(set);
}

void MakeSeaPictures(BattlePictures& set) {
    const TMyImage::Archives search = SearchArchives(set);
    for (int32_t slot = SeaFirst; slot <= SeaLast; ++slot) {
        auto& image = set.slots[static_cast<size_t>(slot - 1)];
        if (!image) image = BpMake(slot, search);
    }
}

void FreeBattlePictures(TKesh& screen) { screen.battlePictures.reset(); }

}  // namespace battlepictures
