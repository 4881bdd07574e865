/*
 * Decodes the server's results on the own character's vitals, inner art, begging and intimidation,
 * and writes them into Tzor_Role by attribute number. Fixed fields are read and checked with
 * Require before the role is touched, so a short message fails before it half-applies them; item
 * lists are the exception and are added entry by entry. Both list handlers decode items through
 * PmRead. A failed intimidation can go on to request a battle from the target held in the command
 * form.
 */
#include "battle/battle_prep.h"
#include "battle/entry_requests.h"
#include "handlers/practice_messages.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "handlers/conventions.h"
#include "base/scene_need.h"
#include "handlers/work_messages.h"
#include "hud/zor_commandform.h"
#include "martial/quen_kf_unit.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

namespace {

struct PmItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};

// Takes two u16 and one u8, five bytes in all, which is the entry size passed to ForEachEntry
// below; a change here must change both calls. It makes no Require of its own, so a caller reading
// straight from the body has to.
PmItem PmRead(bytes::Cursor& in) {
    PmItem i;
    i.item = in.U16();
    i.value = in.U16();
    i.uses = in.U8();
    return i;
}

std::string PmName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

}  // namespace

// Loads the file in mode 2 under slot 15; without a cursor object nothing happens.
void SetPracticePointer(const char* file) {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(2, 15, file);
}

void HandleInnerForceReport(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t qi = in.I32(), force = in.I32(), forceMax = in.I32();
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    role.StoreAttr(24, qi);
    role.StoreAttr(27, force);
    role.StoreAttr(28, forceMax);
    // The status value is an optional tail: a body that ends after the three numbers is complete,
    // but one stray byte instead of two fails at the second Require, after the attributes are
    // stored.
    if (!in.AtEnd()) {
        const uint16_t status = in.U16();
        in.Require();
        role.SetStatus(4, static_cast<int16_t>(status));
    }
    notices::Notice("内力:"_gbk + std::to_string(force), 0);
    SetPracticePointer("cursor\\cur33_02.ani");
}

void HandleSkillUseResult(const std::string& body) {
    bytes::Cursor in(body);
    const uint16_t essence = in.U16();
    const int32_t qi = in.I32();
    const uint16_t spirit = in.U16();
    const int32_t force = in.I32();
    const int32_t proficiency = in.I32();
    const uint16_t level = in.U16();
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    role.StoreAttr(27, force);
    // These comparisons need the old attributes, so the new values are stored only after them. A
    // vital that did not change gives no notice.
    if (essence != role.Attr(22)) notices::Notice("施展结果  精回复到"_gbk + std::to_string(essence), 0);
    if (qi != role.Attr(24)) notices::Notice("施展结果  气回复到"_gbk + std::to_string(qi), 0);
    if (spirit != role.Attr(26)) notices::Notice("施展结果  神回复到"_gbk + std::to_string(spirit), 0);
    role.StoreAttr(22, essence);
    role.StoreAttr(24, qi);
    role.StoreAttr(26, spirit);
    // The message names no art: level and proficiency belong to whatever innerArt the role holds.
    // Without such an art they are dropped, while the vitals above stay stored.
    if (role.innerArt == 0 || !role.HasSkill(role.innerArt)) return;
    role.SetSkill(role.innerArt, level, proficiency);
    const auto* arts = find<TQuen_KFManager>();
    const std::string name = arts ? arts->GetSkillName(role.innerArt, 0) : std::string();
    notices::Notice(name + "等级"_gbk + std::to_string(level) + "熟练度"_gbk + std::to_string(proficiency), 0);
}

void HandleVitalMaxima(const std::string& body) {
    bytes::Cursor in(body);
    const uint16_t essenceMax = in.U16();
    const int32_t qiMax = in.I32();
    const uint16_t spiritMax = in.U16();
    const uint8_t value251 = in.U8();
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    role.StoreAttr(21, essenceMax);
    role.StoreAttr(23, qiMax);
    role.StoreAttr(25, spiritMax);
    role.StoreAttr(251, value251);
}

void HandleBeggingResult(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t result = in.U8();
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    // Result 5 is answered before the next read because it is handled without vitals; for other
    // results, two missing u16 end the message.
    if (result == 5) return notices::Notice("刚刚才化缘过"_gbk, 0);
    const uint16_t essence = in.U16(), spirit = in.U16();
    in.Require();
    role.StoreAttr(22, essence);
    role.StoreAttr(26, spirit);
    switch (result) {
        case 1: {
            // The first item is mandatory and read from the body itself; the rest of the body may
            // hold further five-byte entries, or none.
            const PmItem first = PmRead(in);
            in.Require();
            role.AddItem(first.item, first.value, 0, first.uses);
            std::string text = "乞讨成功，共获得："_gbk + PmName(first.item);
            // The notice names what arrived before a cut entry ends the message.
            try {
                ForEachEntry(in.Rest(), 5, [&](std::string_view e) {
                    bytes::Cursor c(e);
                    const PmItem more = PmRead(c);
                    role.AddItem(more.item, more.value, 0, more.uses);
                    text += "_" + PmName(more.item);
                });
            } catch (const RangeError&) {
                notices::Notice(text, 0);
                throw;
            }
            notices::Notice(text, 0);
            return;
        }
        case 2: return notices::Notice("乞讨失败"_gbk, 0);
        case 3: {
            const uint16_t amount = in.U16();
            const int32_t money = in.I32();
            in.Require();
            // The role takes the i32 as its new total in attribute 60, while the u16 amount serves
            // only the notice. Nothing is added up here.
            role.StoreAttr(60, static_cast<uint32_t>(money));
            return notices::Notice("化缘成功，获得银两："_gbk + std::to_string(amount), 0);
        }
        case 4: return notices::Notice("化缘失败"_gbk, 0);
        default: return;
    }
}

void HandleIntimidateResult(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t result = in.U8();
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    if (result == 1) {
        const uint16_t essence = in.U16(), spirit = in.U16();
        in.Require();
        role.StoreAttr(22, essence);
        role.StoreAttr(26, spirit);
        // The success notice appears only when item entries follow; a success with an empty list
        // just updates the two vitals.
        if (!in.AtEnd()) notices::Notice("威吓成功"_gbk, 0);
        const auto* table = find<Tzor_ItemTable>();
        ForEachEntry(in.Rest(), 5, [&](std::string_view e) {
            bytes::Cursor c(e);
            const PmItem i = PmRead(c);
            role.AddItem(i.item, i.value, 0, i.uses);
            // The item is added in either case; only the notice depends on the table having a
            // record, index 0 counting as none. CutGbk limits the text to 70.
            if (table && table->GetItemRecordIndex(i.item) != 0)
                notices::Notice(CutGbk("已获得"_gbk + table->NameOf(i.item), 70), 0);
        });
        return;
    }
    notices::Notice("威吓失败"_gbk, 0);
    if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
    auto* panel = find<Tzor_CommandForm>();
    // Only targets from 10000 upwards go on to a battle. For a target of 9999 or lower the handler
    // ends with the notice and the cancelled action.
    if (!panel || panel->targetId <= 9999) return;
    // A scene creature answers the failed intimidation with a battle.
    if (auto* men = find<Tzor_ManManager>())
        if (Tzor_Man* own = men->OwnCharacter()) own->StopAndSnap();
    auto* scene = find<Tzor_SceneCtrl>();
    // Checked before the battle setup is filled, so the scene is not prepared for a request that
    // has no sender.
    if (!scene || !find<Tzor_MsgSender>()) return;
    int32_t id = panel->targetId;
    FillBattleSetup(*scene, id, 1, 1, 0, 0, 1);
    SendRequestedBattle(id, panel->intimidateNpc, 0);
}
