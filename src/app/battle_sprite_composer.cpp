/*
 * Draws battle units with the client's own picture code and answers the battle's questions about
 * characters, skills and NPCs. Wiring creates one composer and registers it; the role and figure
 * calls it receives are translated into the drawing structures of Tmainrole, with SceneFramePic as
 * the target. Managers and tables are looked up on each call, so an absent one means nothing is
 * drawn or the answer is empty or zero. The aura strips are kept instead: each is loaded at its
 * first use and lives as long as the composer.
 */
#include "app/battle_sprite_composer.h"

#include <memory>

#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/hook.h"
#include "battle/kesh.h"
#include "battle/unit_renderer.h"
#include "martial/kf_sprites.h"
#include "martial/quen_kf_unit.h"
#include "media/mainrole.h"
#include "media/zor_file.h"
#include "media/zor_graph.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "world/action_looks.h"
#include "world/man_pictures.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// The lightness skill the role has selected sits in this attribute of the role.
constexpr int32_t LightnessSlot = 95;

// Narrows a look to the 16 bits the role's item list takes; the braces there would reject an
// implicit narrowing.
int16_t Look(int32_t v) { return static_cast<int16_t>(v); }

class ClientBattleComposer final : public BattleSpriteComposer {
  public:
    void DrawRole(const BattleRoleCall& c) override {
        auto* composer = find<Tmainrole>();
        if (!composer) return;
        RoleDrawing d;
        d.x = c.x;
        d.y = c.y;
        // A negative shadow kind means no shadow, and its style is then set to 0: -1 gives no
        // shadow with style 0, while 2 gives a shadow with style 2.
        d.drawShadow = c.shadowKind >= 0;
        d.shadowStyle = c.shadowKind < 0 ? 0 : c.shadowKind;
        d.drawLayers = c.layers;
        // The sense is reversed here: the call says whether to draw the body, the drawing
        // structure whether to leave it out.
        d.skipBody = !c.body;
        RoleLooks looks;
        looks.model = c.model;
        looks.action = c.action;
        looks.direction = c.facing;
        looks.frame = c.frame;
        looks.items = {Look(c.looks[0]), Look(c.looks[1]), Look(c.looks[2])};
        looks.tint = c.recolour;
        composer->DrawRole(d, looks, SceneFramePic, nullptr);
    }

    void DrawFigure(const BattleFigureCall& c) override {
        auto* composer = find<Tmainrole>();
        if (!composer) return;
        FigureDrawing f;
        f.x = c.x;
        f.y = c.y;
        // For a figure the ground value plays the part that shadowKind has for a role, negative
        // again meaning no shadow.
        f.drawShadow = c.ground >= 0;
        f.shadowStyle = c.ground < 0 ? 0 : c.ground;
        f.drawBody = c.body;
        f.tint = c.recolour;
        f.frame = c.frame;
        f.direction = c.facing;
        f.kind = c.action;
        f.figure = c.figure;
        composer->DrawFigure(f, SceneFramePic, nullptr);
    }

    void DrawLabel(const BattleLabelCall& c) override {
        if (auto* screen = find<TKesh>()) screen->DrawBattleText(1, c.x, c.colour, 15, c.text, c.y);
    }

    void DrawAura(const BattleAuraCall& c) override {
        const Tzor_Mem8bit* pic = Strip(c.strip);
        if (!pic || !pic->Loaded || !SceneFramePic.Loaded || c.frame < 0) return;
        const int32_t size = BattleAuraFrameSize(c.strip);
        // The frames lie below each other in the strip as squares, and the rectangle is left, top,
        // right, bottom: with a size of 100, frame 2 is cut from {0, 200, 100, 300}.
        SceneFramePic.DrawRectAdditive(c.x, c.y, *pic, {0, c.frame * size, size, c.frame * size + size}, true);
    }

    std::optional<BattleSceneLooks> SceneLooks(int32_t id) override {
        const auto* men = find<Tzor_ManManager>();
        const Tzor_Man* man = men ? men->FindMan(id) : nullptr;
        // No value tells the caller that the character is not in the scene, which looks of 0 could
        // not.
        if (!man) return std::nullopt;
        // The scene characters carry no look state yet: every first look shows.
        return BattleSceneLooks{{man->looks[0], man->looks[1], man->looks[2]}, 0, 0};
    }

    int32_t OwnCharacterId() override {
        const auto* men = find<Tzor_ManManager>();
        return men ? men->ownId : 0;
    }

    int32_t SceneMap() override {
        const auto* men = find<Tzor_ManManager>();
        const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
        return own ? own->mapNumber : 0;
    }

    std::string OwnLightnessName() override {
        const auto* role = find<Tzor_Role>();
        const auto* arts = find<TQuen_KFManager>();
        if (!role || !arts) return {};
        const int64_t art = role->Attr(LightnessSlot);
        // The attribute is 64 bits wide; only 1 to 65535 passes as a skill number, so the cast
        // below loses nothing.
        if (art <= 0 || art > 0xFFFF) return {};
        return arts->GetSkillName(static_cast<int32_t>(art));
    }

    int32_t NpcFigure(int32_t npc) override {
        const auto* table = find<Tzor_NpcData>();
        // The range is checked before the cast to 16 bits; otherwise 65537 would wrap to 1 and
        // return the figure of another NPC.
        if (!table || npc < 1 || npc > 0xFFFF) return 0;
        const Tzor_NpcData::Face face = table->FaceOf(static_cast<uint16_t>(npc));
        return face.found ? face.figure : 0;
    }

    BattleMarkedPlayer MarkedPlayer() override {
        const auto* directory = find<Tzor_PlayerManager>();
        if (!directory) return {};
        return {directory->titleHolders[0], directory->figureOverrideId, directory->savedFigure};
    }

    int32_t DirectoryFigure(int32_t id) override {
        auto* directory = find<Tzor_PlayerManager>();
        const Tzor_Player* record = directory ? directory->GetPlayer(directory->IndexOfId(id)) : nullptr;
        return record ? record->figure : 0;
    }

    void StartCooperationLight(int32_t x, int32_t y) override {
        TRALD_CooperateLight* light = find<TRALD_CooperateLight>();
        // A light that already exists is started again and moved, so a second call does not add
        // another one.
        if (!light) light = &make<TRALD_CooperateLight>();
        light->Start(1);
        light->X = x;
        light->Y = y;
    }

    void SceneEffects(int32_t id, int32_t x, int32_t y) override {
        auto* men = find<Tzor_ManManager>();
        Tzor_Man* man = men ? men->FindMan(id) : nullptr;
        ManActionLooks* looks = man ? FindActionLooks(*man) : nullptr;
        if (!looks) return;
        // The slots are advanced only when the pictures are there, but drawn either way. men needs
        // no test of its own, as looks can be found only through it.
        if (men->pictures) StepBuffSlots(*looks, *men->pictures, FrameTick);
        DrawBuffSlots(*looks, x, y, 2, SceneFramePic);
    }

  private:
    struct StripSource {
        const char* archive;
        const char* entry;
    };
    // Loaded on first use; a missing archive or entry leaves the strip empty and is logged once.
    const Tzor_Mem8bit* Strip(BattleAuraStrip strip) {
        // The position in this table is the strip's enum value, so the order of the entries must
        // follow BattleAuraStrip.
        static constexpr StripSource Sources[] = {
            {"pic\\KongFu.mrg", "076"}, {"pic\\KongFu3.mrg", "217"}, {"pic\\KongFu3.mrg", "238"}, {"pic\\KongFu3.mrg", "218"}};
        const size_t i = static_cast<size_t>(strip);
        if (i >= std::size(Sources)) return nullptr;
        if (!tried_[i]) {
            // Set before the load, so a throw or an absent entry also counts as tried and the
            // archive is not opened again on each frame.
            tried_[i] = true;
            try {
                Tzor_MrgFile archive(Sources[i].archive);
                const int32_t entry = archive.IndexOf(Sources[i].entry);
                if (entry >= 0) {
                    auto pic = std::make_unique<Tzor_Mem8bit>();
                    archive.SeekEntry(entry, 0);
                    if (pic->LoadFromMrg(archive, entry)) {
                        pic->SetKeyFlag(true);
                        pic->SetKeyColour(0);
                        // Stored only after a successful load, so a failed one leaves null, which
                        // DrawAura tests for.
                        strips_[i] = std::move(pic);
                    }
                }
            } catch (const ClientError& e) {
                LogError(std::string("battle aura: ") + e.what());
            }
        }
        return strips_[i].get();
    }
    // Both arrays share the index of the Sources table; a fifth strip needs all three extended
    // together.
    std::array<std::unique_ptr<Tzor_Mem8bit>, 4> strips_;
    std::array<bool, 4> tried_{};
};

// Holds the only owning pointer; the battle side is handed a raw one.
std::unique_ptr<ClientBattleComposer>& Composer() {
    static std::unique_ptr<ClientBattleComposer> composer;
    return composer;
}

}  // namespace

void WireBattleRenderer() {
    Composer() = std::make_unique<ClientBattleComposer>();
    SetBattleSpriteComposer(Composer().get());
}

void UnwireBattleRenderer() {
    // The registered pointer is cleared before the composer is destroyed, so the battle is not
    // left with a dangling one.
    SetBattleSpriteComposer(nullptr);
    Composer().reset();
}
