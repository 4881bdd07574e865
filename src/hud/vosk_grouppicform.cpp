/*
 * Paints the portrait strip of the own character's group and answers the pointer over it. Update
 * does both jobs: SlotIds gives the people in order, the index of each one sets its x, and the
 * character directory, the scene and the battle services are asked afresh for face, bar and mark.
 * The hint text that Update sets is what DrawHint later paints beside the pointer.
 */
#include "hud/vosk_grouppicform.h"

#include <algorithm>

#include "base/gbk.h"
#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "player/battle_services.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t SlotStep = 38, SlotSize = 36;

// The portrait of face value `face`, opaque, 36 x 36: the picture cache's frame pictures of group 2,
// set 1 frame face - 127 for faces with bit 7 set, else set 0 frame face. A face outside the sixteen
// frames of its set (a leader whose face is not known yet is 0) has no portrait.
void DrawPortrait(UiPainter& paint, uint8_t face, int32_t x, int32_t y) {
    const auto* pictures = find<Tzor_CachePicDB>();
    // Face 5 is set 0 frame 5; face 130 has bit 7 set and becomes set 1 frame 3. Faces 0 and 17
    // give frames that the range check below turns away.
    const int32_t set = face & 0x80 ? 1 : 0, frame = face & 0x80 ? face - 127 : face;
    if (!pictures || frame < 1 || frame > 16) return;
    if (const int32_t pic = pictures->GetFramePic(set, 2, frame); pic >= 0) paint.DrawPic(pic, x, y, false);
}

int32_t OwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

}  // namespace

GroupPicHooks& TVosk_GroupPicForm::Hooks() {
    static GroupPicHooks hooks;
    return hooks;
}

TVosk_GroupPicForm::TVosk_GroupPicForm() {
    SetBounds(0, 0, 0, 0);
    SetShowHint(true);
}

TVosk_GroupPicForm::~TVosk_GroupPicForm() { forget<TVosk_GroupPicForm>(this); }

std::vector<int32_t> TVosk_GroupPicForm::SlotIds() {
    auto* groups = find<Tzor_GroupManager>();
    const int32_t own = OwnId();
    // Id 0 stands for no own character; let through, it could match a member entry that is 0.
    if (!groups || own == 0) return {};
    for (const Tzor_Group& g : groups->groups) {
        const bool mine = g.leaderId == own || std::find(g.members.begin(), g.members.end(), own) != g.members.end();
        if (!mine || g.leaderId == 0) continue;
        std::vector<int32_t> ids{g.leaderId};
        // The size test lets the list reach MaxMembers + 1 ids, leader included. A leader who is
        // also listed as a member is not shown twice.
        for (int32_t m : g.members)
            if (m != g.leaderId && ids.size() <= Tzor_Group::MaxMembers) ids.push_back(m);
        return ids;
    }
    return {};
}

int32_t TVosk_GroupPicForm::HealthBarLength(int32_t id) {
    const auto life = TheBattleServices().ParticipantLife(id);
    if (!life) return 0;
    // The + 1 keeps a maximum of 0 from dividing by zero, and 64 bits hold the product. Life 50 of
    // 99 gives 50 * 36 / 100 = 18.
    const int64_t length = int64_t(life->life) * BarMax / (int64_t(life->maxLife) + 1);
    return int32_t(std::clamp<int64_t>(length, 0, BarMax));
}

uint16_t TVosk_GroupPicForm::BarColour(int32_t length) {
    // Green from three quarters of the bar (27 of 36), yellow from 10, red below; a length of 18
    // is yellow.
    return length >= 27 ? 0x07E0 : length >= 10 ? 0xFFE0 : 0xF800;
}

bool TVosk_GroupPicForm::IsBattleCommandHolder(int32_t id) {
    const BattleServices& battle = TheBattleServices();
    if (!battle.InBattle() || battle.BattleKind() != 14 || battle.Battlefield() != 1739700) return false;
    const std::vector<int32_t> holders = Hooks().commandHolders();
    return std::find(holders.begin(), holders.end(), id) != holders.end();
}

void TVosk_GroupPicForm::Update(Tzor_MenuHandler& manager) {
    // Drawn whether or not the window is marked visible.
    const std::vector<int32_t> ids = SlotIds();
    if (ids.empty()) return;
    auto* men = find<Tzor_ManManager>();
    const auto* scene = find<Tzor_SceneCtrl>();
    const bool battleScene = scene && scene->sceneKind == 2;
    UiPainter& paint = Painter();
    for (size_t j = 0; j < ids.size(); ++j) {
        const int32_t x = SlotStep * int32_t(j) + 2;
        const Tzor_Man* m = men ? men->FindMan(ids[j]) : nullptr;
        const uint8_t face = m ? m->GetFace() : 0;
        // A member without a known face leaves a gap: x comes from the index, so the later
        // portraits do not move up.
        if (j == 0 || face != 0) DrawPortrait(paint, face, x, 2);
        if (!battleScene) continue;
        const int32_t length = HealthBarLength(ids[j]);
        if (length > 0) paint.FillRect({x, 40, x + length, 44}, BarColour(length));
        if (IsBattleCommandHolder(ids[j])) paint.DrawText(0, x + 18, 21, 1, 0xF800, 0, 16, 2, "令"_gbk, true);
    }
    for (size_t j = 0; j < ids.size(); ++j) {
        // Slot 1 covers x 40 to 76 and slot 2 starts at 78, so the slots never overlap and the
        // loop may stop at the first hit.
        const UiRect r{SlotStep * int32_t(j) + 2, 2, SlotStep * int32_t(j + 1), 38};
        if (!r.Holds(manager.pointerX, manager.pointerY)) continue;
        manager.SetUnderPointer(this);
        const Tzor_Man* m = men ? men->FindMan(ids[j]) : nullptr;
        SetHint(m ? m->GetName() : std::string());
        break;
    }
}

void TVosk_GroupPicForm::DrawHint() {
    auto* manager = find<Tzor_MenuHandler>();
    if (!manager || hint.empty()) return;
    Painter().DrawText(0, manager->pointerX + 10, manager->pointerY + 20, 0, 0xFFE0, 0, 160, 2, hint, true);
}
