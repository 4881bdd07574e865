#include "handlers/practice_progress.h"

#include "artwin/dask_drillwugon.h"
#include "artwin/drill_rules.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/scene_need.h"
#include "player/role_host.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"

namespace {

constexpr uint16_t PpFirstBasicArt = 8001, PpLastBasicArt = 8015, PpCoPracticeArt = 2501;
constexpr int32_t PpPointerSlot = 45;

// Basic arts sit in the basic-art entries (8001 is category 1); any other art in the first slot holding it.
void PpStoreArtProgress(Tzor_Role& role, uint16_t art, uint16_t level, int32_t proficiency) {
    if (art >= PpFirstBasicArt && art <= PpLastBasicArt) {
        const int32_t category = art - PpFirstBasicArt + 1;
        role.StoreAttr(drill::BasicLevelAttr(category), level);
        role.StoreAttr(drill::BasicProficiencyAttr(category), proficiency);
        return;
    }
    if (art == 0) return;
    role.SetSkillProgress(art, level, proficiency, false);
}

}  // namespace

void HandlePracticeProgress(const std::string& body) {
    bytes::Cursor in(body);
    const uint16_t points = in.U16();
    const uint16_t essence = in.U16();
    const uint16_t art = in.U16();
    const uint16_t level = in.U16();
    const int32_t proficiency = in.I32();
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    // Stored plainly: the attribute setter's own eating would run a second time for one low reading.
    role.StoreAttr(40, points);
    role.StoreAttr(22, essence);
    TDask_DrillWugon* w = find<TDask_DrillWugon>();
    if (w) {
        w->SetProgress(art, level, proficiency);
        if (role.autoEatMode == 1 && role.IsEssenceLow(essence)) Tzor_Role::Host().AutoEat();
    }
    PpStoreArtProgress(role, art, level, proficiency);
    if (art == PpCoPracticeArt) {
        notices::Notice("修练玉女心经等级："_gbk + std::to_string(level) + "，熟练度："_gbk + std::to_string(proficiency));
        return;
    }
    // A pointer in mode 1 is the player's own pick, which a practice step must not take over.
    if (w && !w->idle)
        if (auto* cursor = find<Tzor_Cursor>(); cursor && cursor->mode != 1)
            cursor->LoadModeCursor(2, PpPointerSlot, "cursor\\cur36_02.ani");
}
