// Any bytes as a battle picture archive (searched first, as FightPic\FightP2.mrg is) from which all 72
// named pictures are made (each as a battle first draws it, then the sea set), and as a scene record
// whose battle layers become an event battle's field. A made picture is whole or absent, and the field
// never names a cell past the battle state's last one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "battle/battle_pictures.h"
#include "battle/event_field.h"
#include "battle/kesh_fight.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "world/interior.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    battlepictures::BattlePictures set;
    try {
        set.archives[battlepictures::FightP2] = Tzor_MrgFile::FromBytes(bytes);
    } catch (const ClientError&) {
    }
    set.battleSet = true;
    for (int32_t slot = 1; slot <= battlepictures::SlotCount; ++slot) battlepictures::Picture(set, slot);
    battlepictures::MakeSeaPictures(set);
    for (const auto& image : set.slots) {
        if (!image) __builtin_trap();
        const Tzor_Mem8bit* pic = image->picture.get();
        if (pic && (!pic->Loaded || pic->Width <= 0 || pic->Height <= 0)) __builtin_trap();
    }
    if (auto scene = ReadWsgScene(bytes)) {
        static TKesh_Fight fight;
        for (const InteriorArea& area : scene->areas) {
            BattleEventSceneLayer(fight, area);
            if (fight.highestCell > TKesh_Fight::HighestCell) __builtin_trap();
        }
    }
    return 0;
}
