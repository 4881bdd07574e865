/*
 * Applies resource-zone messages to the radar record, the list of zone workers, the player's role
 * and the skill object. The two records live as function statics; a successful radar result and a
 * worker list also update their windows from them. Two handlers hand the body on unread to the
 * skill object. Missing windows, directories and map objects are mostly tolerated, while handlers
 * that must change the role fetch it through NeedForMessage.
 */
#include "crafts/handlers/resource_zone_messages.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "crafts/windows/mirv_radar.h"
#include "crafts/windows/vosk_comchooseform2.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "ui/form_instance.h"
#include "world/objects/world_objects.h"
#include "world/own_character.h"
#include "base/scene_need.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_man.h"

namespace {

int32_t NonNegativeId(bytes::Cursor& in) {
    const int32_t id = in.I32();
    in.Require();
    if (id < 0) throw RangeError("189: negative character id");
    return id;
}

// The directory's name for the id, empty when it does not know the player.
std::string DirectoryName(int32_t id, bool* known = nullptr) {
    auto* players = find<Tzor_PlayerManager>();
    // The index lookup feeds GetPlayer directly, so a player the directory lacks has to come back
    // as null; the pointer is tested before use.
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
    if (known) *known = p != nullptr;
    return p ? p->GetName() : std::string();
}

// The work area (world object) of the resource zone, null while the map shows none.
TDask_ItemNpc* ZoneObject(uint16_t zone) {
    auto* objects = find<TDask_ItemNpcManager>();
    return objects ? objects->GetObject(objects->FindObject(zone, TDask_ItemNpc::WorkArea)) : nullptr;
}

}  // namespace

RadarState& TheRadar() {
    static RadarState radar;
    return radar;
}

ZoneWorkersList& TheZoneWorkers() {
    static ZoneWorkersList list;
    return list;
}

void HandleResourceRadar(const std::string& rest) {
    bytes::Cursor in(rest);
    const uint8_t result = in.U8();
    in.Require();
    if (result == 2) {
        notices::Notice("已经没有资源可探勘了"_gbk);
        return;
    }
    if (result == 3) {
        notices::Notice("你目前的资源区已经有3个了 不能在探勘了"_gbk);
        return;
    }
    // State, kind and zone are read for result 1 alone, so the refusals above need no more than
    // their single byte.
    if (result != 1) return;
    const uint8_t state = in.U8(), kind = in.U8();
    const uint16_t zone = in.U16();
    in.Require();
    RadarState& radar = TheRadar();
    radar.shown = true;
    radar.startedAt = radar.scannedAt = FrameTick;
    radar.state = state;
    radar.zone = zone;
    radar.kind = kind;
    // Called after the record is filled and fed from it, so window and record start from the same
    // values.
    FormInstance<Tmirv_Radar>().Restart(radar.state, radar.kind, radar.zone, radar.startedAt);
}

void HandleResourceZoneAuthorisation(const std::string& rest) {
    bytes::Cursor in(rest);
    const int32_t id = NonNegativeId(in);
    const uint8_t result = in.U8();
    const uint16_t zone = in.U16();
    in.Require();
    const std::string name = DirectoryName(id);
    switch (result) {
    case 1:
        // The work zone is stored when the authorised player is the local one; for anyone else
        // there is just a notice, which lacks the name if the directory does not know the id.
        if (id == OwnCharacterId()) {
            NeedForMessage<Tzor_Role>().SetWorkZone(zone);
            notices::Notice("你已被授权在此资源区工作"_gbk);
        } else {
            notices::Notice(name + "已被授权使用此资源区"_gbk);
        }
        break;
    case 2: notices::Notice("人数已满 授权失败"_gbk); break;
    case 3: notices::Notice("被授权人技能不足 授权失败"_gbk); break;
    case 4: notices::Notice("对方在别的资源区已被授权 一个人只能被授权一个工作区"_gbk); break;
    default: break;
    }
}

void HandleRadarState(const std::string& rest) {
    const uint8_t state = bytes::At(rest, 0);
    // Before any radar result there is no radar window for the state to go to.
    if (RadarState& radar = TheRadar(); radar.shown) radar.state = state;
}

void HandleAdvancedWorkState(const std::string& rest) {
    if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->ApplyWorkResult(rest);
}

void HandleAdvancedWorkUpdate(const std::string& rest) {
    // The body goes on unread, together with the flag shared by the whole window class, so parsing
    // and checking it are left to the skill object.
    if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->ApplyPracticeResult(rest, TVosk_ComChooseForm2::practiceFlag);
}

void HandleAdvancedSkillTraining(const std::string& rest) {
    bytes::Cursor in(rest);
    const uint8_t kind = in.U8(), skill = in.U8(), level = in.U8();
    const int32_t experience = in.I32();
    const uint16_t essence = in.U16();
    in.Require();
    // Fetched after Require, so a short message changes neither the skill progress nor the
    // attribute.
    Tzor_Role& role = NeedForMessage<Tzor_Role>();
    role.SetLearntLifeSkillProgress(kind, skill, level, experience);
    role.SetAttribute(22, essence);
    // The limit is exclusive: 39 switches automatic work off, 40 lets it go on.
    if (role.Attr(22) < 40) {
        if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->autoWork = 0;
        notices::Notice("精不足 无法修炼"_gbk);
    }
    // Independent of the test above, so both notices can appear for one message. Mode 0 is the
    // plain pointer that the furnace code also sets when it stops.
    if (auto* cursor = find<Tzor_Cursor>(); cursor && cursor->mode != 0) notices::Notice("进阶技能 修练中..."_gbk);
}

void HandleResourceZoneWorkers(const std::string& rest) {
    bytes::Cursor in(rest);
    const uint16_t zone = in.U16();
    in.Require();
    ZoneWorkersList& list = TheZoneWorkers();
    list.shown = true;
    list.zone = zone;
    // Slots run from 2 to 5 and map to Workers[0] to Workers[3]. A fifth id would have slot 6 and
    // throws before it is stored, though the four before it have already been applied.
    for (int32_t slot = 2; !in.AtEnd(); ++slot) {
        const int32_t id = NonNegativeId(in);
        if (slot > 5) throw RangeError("189/9: more than four workers");
        // Without the zone object the names are still listed.
        if (TDask_ItemNpc* area = ZoneObject(zone)) area->Workers[static_cast<size_t>(slot - 2)] = id;
        bool known = false;
        const std::string name = DirectoryName(id, &known);
        // An unknown player still takes a place in Workers but adds no name, so positions in the
        // two lists need not agree.
        if (known) list.names.push_back(name);
    }
    auto& window = FormInstance<Tmirv_PermitWorkerForm>();
    // Set before Show, so closing the window resets the record and the next list starts without
    // the old names.
    window.onClosed = [] { TheZoneWorkers() = ZoneWorkersList{}; };
    window.Show(list.zone, list.names);
}

void HandleRestoreResult(const std::string& rest) {
    bytes::Cursor in(rest);
    const uint8_t result = in.U8();
    in.Require();
    notices::Notice(result == 1 ? "还原成功"_gbk : "还原失败"_gbk);
    // From here on success and failure are treated alike: the item kept for restoring is removed,
    // then whatever the message lists is added.
    Tzor_Role& role = NeedForMessage<Tzor_Role>();
    if (auto* skills = find<Tmirv_HighLevelSkill>(); skills && skills->restoreItem.item != 0) {
        const auto& c = skills->restoreItem;
        // The second removal, with 20 as its last argument, is tried when the first returns 0.
        if (role.RemoveItem(c.item, c.value, c.state, 0) == 0) role.RemoveItem(c.item, c.value, c.state, 20);
    }
    while (!in.AtEnd()) {
        const uint16_t item = in.U16(), value = in.U16();
        const uint8_t state = in.U8();
        // Each entry of five bytes is checked before it is added; entries before a truncated one
        // stay in the bag.
        in.Require();
        role.AddItem(item, value, state, 0);
    }
}
