/*
 * Applies the server's answers about worn items, tools, studying, the belt, medicine and timed
 * effects to the player's role and effect manager, and carries the result on to the character, the
 * pointer and the work windows. Worn-item messages for another character are handed on whole to
 * the general handlers. The longest path is that of a broken tool, which removes the item and then
 * either continues the work with another tool or stops it. Windows, pointer and tables are looked
 * up when needed and may be absent, while the role and the effect manager are required.
 */
#include "base/notices.h"
#include "handlers/bag_answers.h"

#include "artwin/dask_studywugon.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "handlers/conventions.h"
#include "handlers/helpers.h"
#include "handlers/scene.h"
#include "base/scene_need.h"
#include "handlers/worn.h"
#include "handlers/work_messages.h"
#include "handlers/practice_messages.h"
#include "features/stalls/vosk_work.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "ui/zor_cursor.h"
#include <algorithm>
#include "player/effect_tables.h"
#include "player/zor_items.h"
#include "player/item_wear.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"

namespace {

struct BaItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};

// Takes the first five bytes of an entry: item at 0, value at 2 and uses at 4. Entries with a
// leading slot byte must be passed from offset 1.
BaItem BaReadItem(std::string_view e) {
    bytes::Cursor c(e);
    BaItem i;
    i.item = c.U16();
    i.value = c.U16();
    i.uses = c.U8();
    return i;
}

Tzor_Man* BaOwnMan() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

// The own character keeps slots 1..9; the drawn kinds 1, 3 and 6 go through the character, which tells
// the battle rules.
void BaShowWorn(int32_t slot, uint16_t item, uint16_t value = 0, uint8_t uses = 0) {
    Tzor_Man* own = BaOwnMan();
    if (!own || slot < 1 || slot > 9) return;
    // This is set for each slot from 1 to 9, before the drawn kinds are singled out, so the
    // character's list stays complete even for items that are not drawn.
    own->wornItems[static_cast<size_t>(slot)] = item;
    if (slot != 1 && slot != 3 && slot != 6) return;
    if (item != 0)
        own->SetWornItem(static_cast<uint8_t>(slot), item, value, uses);
    else
        own->ClearWornItem(static_cast<uint8_t>(slot));
}

// Returns a copy, so the name outlives the effect; a missing effect or one without a record gives
// an empty name.
std::string BaEffectName(const TEffectOperator* slot) {
    return slot && slot->GetRecord() ? slot->GetRecord()->messageName : std::string();
}

// A broken advanced tool: another of the same number from the bag takes over and the work starts
// again with the pointer in its work mode; false when the bag holds none.
bool ContinueAdvancedWork(uint16_t tool) {
    auto* skills = find<Tmirv_HighLevelSkill>();
    uint16_t value = 0;
    uint8_t uses = 0;
    // Nothing is touched before a replacement is found, so on false the caller can still stop the
    // work in the usual way.
    if (!skills || !skills->FindToolInBag(tool, value, uses)) return false;
    if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->SetMode(63);
        if (cursor->hooks.setSceneAction) cursor->hooks.setSceneAction(true);
    }
    // The kind and object are those of the work that was under way; only the tool's value and uses
    // are new.
    skills->StartWork(skills->workKind, skills->workObject, tool, value, uses);
    return true;
}

}  // namespace

void HandleOwnWornItems(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t id = in.I32();
    in.Require();
    // The whole body goes on, id included, because the general handler reads it from the start.
    if (id != OwnCharacterId()) return HandleWornItems(body);
    auto& role = NeedForMessage<Tzor_Role>();
    ForEachEntry(in.Rest(), 6, [&](std::string_view e) {
        const uint8_t slot = bytes::At(e, 0);
        const BaItem i = BaReadItem(e.substr(1));
        // Slot 255 is no slot but the mark of an item going back from the equipment, so it must be
        // caught before the range check, which would drop it.
        if (slot == 255) return role.ReturnEquippedItem(i.item, i.value, i.uses);
        if (slot < 1 || slot > 9) return;
        if (Tzor_Role::IsContestEquipment(i.item))
            role.PlaceEquipmentFromBag(i.item, i.value, i.uses, slot);
        else
            role.ConfirmEquip(slot, i.item, i.uses, i.value);
        // The character is changed after the role, with the same slot and item, so that what is
        // shown follows what is worn.
        BaShowWorn(slot, i.item, i.value, i.uses);
        if (IsWorkWeaponItem(i.item)) TheHelperHost().CheckEquippedWeapon(i.item);
    });
}

void HandleOwnWornItemsRemoved(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t id = in.I32();
    in.Require();
    if (id != OwnCharacterId()) return HandleWornItemsRemoved(body);
    auto& role = NeedForMessage<Tzor_Role>();
    for (char c : in.Rest()) {
        // A plain char may be signed: byte 200 would then read as -56 and pass the test for codes
        // below 10.
        const auto code = static_cast<uint8_t>(c);
        if (code < 10) {
            role.ConfirmUnequip(code);
            // A slot the role still holds keeps showing its item (telling the battle rules once is enough).
            if (role.equipment[code].item == 0) BaShowWorn(code, 0);
        } else {
            role.ApplyUnequipNotice(code);
        }
    }
}

void HandleToolWear(const std::string& body) {
    bytes::Cursor in(body);
    const BaItem i = BaReadItem(in.Bytes(5));
    const uint8_t now = in.U8();
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    // Uses left over mean the tool still works, and only its count changes; everything below deals
    // with now being 0.
    if (now > 0) {
        role.ApplyUseResult(i.item, i.value, now, i.uses);
        return;
    }
    auto* cursor = find<Tzor_Cursor>();
    // --- the broken tool: the held one goes quietly, others with a notice ---
    if (i.item == 48036) {
        // The place to remove from depends on the shortcut entry, 20 when one is set and 0
        // otherwise, so this must run before the entry is reset to 255.
        role.RemoveItem(i.item, i.value, cursor && cursor->shortcutEntry != 255 ? 20 : 0, i.uses);
        if (cursor) {
            cursor->CancelAction();
            cursor->shortcutEntry = 255;
        }
        return;
    }
    const auto* table = find<Tzor_ItemTable>();
    notices::Notice(CutGbk((table ? table->NameOf(i.item) : std::string()) + " 坏掉了!"_gbk, 72), 0);
    // Tries states 4, 0 and 20 in that order and stops at the first that removes something, so
    // that one broken tool does not cost the player several.
    for (uint8_t state : {uint8_t{4}, uint8_t{0}, uint8_t{20}})
        if (role.RemoveItem(i.item, i.value, state, i.uses) != 0) break;
    role.EndWorkCycle();
    const std::string& record = table ? table->GetItemRecord(i.item) : std::string();
    // A missing or short record gives number 0 and kind 0, which match neither the '#' test nor
    // the advanced tools, so such an item takes the ordinary path at the end.
    const uint16_t recordItem = record.size() >= itemrec::Number + 2 ? bytes::GetU16(record, itemrec::Number) : 0;
    const uint8_t kind = record.size() > itemrec::Kind ? static_cast<uint8_t>(record[itemrec::Kind]) : 0;
    // The pointer's advanced-work stage is its skill-work step: 1 or 2 while an advanced step is armed.
    const int32_t advancedStage = cursor ? cursor->skillWorkStep : 0;
    // The pointer lets go of the tool only when no advanced step is armed, since the step still
    // needs the pointer further down.
    if (kind == '#' && recordItem != 45005 && advancedStage == 0 && cursor) {
        cursor->CancelAction();
        cursor->shortcutEntry = 255;
    }
    static constexpr uint16_t AdvancedTools[] = {45204, 45211, 45251, 45259, 45266, 45302, 45311, 45318, 45354};
    auto* work = find<TVosk_Work>();
    // Shared by the two ways the work can end: no further advanced tool in the bag, or no further
    // ordinary cycle.
    auto stopWork = [&] {
        if (work) work->ResetWork();
        StopPointerWork();
    };
    if (std::find(std::begin(AdvancedTools), std::end(AdvancedTools), recordItem) != std::end(AdvancedTools)) {
        // With a replacement in the bag the work has already been started again, so the reset
        // below must be skipped.
        if (ContinueAdvancedWork(recordItem)) return;
        stopWork();
        if (auto* skills = find<Tmirv_HighLevelSkill>()) {
            skills->SetWorkState(1);
            skills->changedRecord = 0;  // no life-skill line is marked as just changed
        }
        return;
    }
    // The advanced work goes on at its target when essence and a tool allow it; a refusal clears the stage.
    if (advancedStage != 0) {
        // The cursor needs no check here: without one the stage is 0 and this branch is not
        // reached.
        cursor->StartSkillWork(1);
        return;
    }
    if (!role.StartAutoWorkCycle(2)) stopWork();
}

void HandleStudyAnswer(const std::string& body) {
    bytes::Cursor in(body);
    const uint16_t code = in.U16(), level = in.U16();
    const int32_t experience = in.I32();
    const uint16_t points = in.U16(), essence = in.U16();
    in.Require();
    std::string text;
    // Joins the numbers with an \"@\" after each, the last included: 1007, 3, 250, 12 and 40
    // become 1007@3@250@12@40@. Widening to int64_t lets the unsigned and signed fields share one
    // list.
    for (int64_t v : {int64_t{code}, int64_t{level}, int64_t{experience}, int64_t{points}, int64_t{essence}})
        text += std::to_string(v) + "@";
    // --- learning from a master: the open learning window takes the result ---
    if (auto* study = find<TDask_StudyWugon>()) return study->ApplyLearnResult(text);
    // Reached only when no learning window is open; otherwise the window has taken the result and
    // the pointer stays as it is.
    NeedForMessage<Tzor_Role>().ApplyStudyResult(text, false);
    SetPracticePointer(code == 1007 ? "cursor\\cur36_02.ani" : "cursor\\cur29_02.ani");
}

void HandleLearntSkill(const std::string& body) {
    bytes::Cursor in(body);
    const uint16_t skill = in.U16(), level = in.U16();
    const int32_t experience = in.I32();
    in.Require();
    NeedForMessage<Tzor_Role>().SetSkill(skill, level, experience);
}

void HandleBagFeatureEvent(const std::string& body) {
    if (body.empty()) throw RangeError();
    const auto sub = static_cast<uint8_t>(body[0]);
    const std::string_view rest = std::string_view(body).substr(1);
    auto& role = NeedForMessage<Tzor_Role>();
    switch (sub) {
        case 3: {
            bytes::Cursor in(rest);
            const BaItem i = BaReadItem(in.Bytes(5));
            // Two bytes between the item and its new value are skipped; the old value and uses
            // serve to find the item.
            in.Bytes(2);
            const uint16_t newValue = in.U16();
            in.Require();
            role.SetItemValue(i.item, i.value, newValue, i.uses);
            return;
        }
        case 17: {
            int32_t slot = 0;
            ForEachEntry(rest, 5, [&](std::string_view e) {
                const BaItem i = BaReadItem(e);
                // The entry's position is its belt slot, so the first goes to 0 and the seventh to
                // 6. Further entries are read but not placed.
                if (slot < 7) role.SetBeltSlot(i.item, i.value, slot, 0, i.uses);
                ++slot;
            });
            return;
        }
        case 18:
            return ForEachEntry(rest, 5, [&](std::string_view e) {
                const BaItem i = BaReadItem(e);
                role.ConfirmBeltSlot(i.item, i.value, i.uses);
            });
        case 19:
            return ForEachEntry(rest, 5, [&](std::string_view e) {
                const BaItem i = BaReadItem(e);
                role.ConfirmBeltReturn(i.item, i.value, i.uses);
            });
        case 151: case 152: case 153: case 154:
            ForEachEntry(rest, 4, [&](std::string_view e) {
                const uint16_t item = bytes::GetU16(e, 0), count = bytes::GetU16(e, 2);
                // 151 and 152 add medicine, 153 and 154 take it. Only 153 also passes the count to
                // ChangeItemCount.
                if (sub <= 152) return role.AddMedicine(item, count);
                role.TakeMedicine(item, count);
                if (sub == 153) role.ChangeItemCount(item, count, 0);
            });
            // The box is marked as received once, after all its entries are in, and also when the
            // list is empty.
            if (sub == 151) role.MarkMedicineBoxReceived();
            return;
        default: return;
    }
}

void HandleLifeSkillRemoved(const std::string& body) {
    bytes::Cursor in(body);
    // Any other leading byte is ignored without an error, before the remaining fields are read.
    if (in.U8() != 7) return;
    const uint8_t group = in.U8(), skill = in.U8();
    in.Require();
    NeedForMessage<Tzor_Role>().RemoveLifeSkill(group, skill);
}

void HandleTimedEffects(const std::string& body) {
    bytes::Cursor in(body);
    if (in.U8() != 2) return;
    const uint8_t sub = in.U8();
    in.Require();
    auto& effects = NeedForMessage<TEffectManager>();
    if (sub == 2) {
        const uint8_t mode = in.U8(), count = in.U8();
        in.Require();
        // Mode 3 ends effects and sends only their four-byte numbers. The other modes send 25
        // bytes: number 4, flag 1, milliseconds 8 and three further values of 4 each.
        const size_t size = mode == 3 ? 4 : 25;
        if (mode != 1 && mode != 2 && mode != 3 && mode != 4) return;
        for (uint8_t n = 0; n < count; ++n) {
            const std::string_view e = in.Bytes(size);
            // Checked for each entry before its bytes are used, so the count alone is not relied
            // on.
            in.Require();
            const int32_t number = bytes::GetI32(e, 0);
            if (mode == 3) {
                // Number 0 names no effect; skipping it avoids a notice without a name.
                if (number == 0) continue;
                // The name must be fetched before the removal, after which the effect can no
                // longer be looked up.
                const std::string name = BaEffectName(effects.FindEffect(number));
                effects.RemoveEffect(number);
                notices::Notice(name + "效果到达使用时间"_gbk, 0);
                continue;
            }
            const uint8_t flag = bytes::At(e, 4);
            const int64_t ms = bytes::GetI64(e, 5);
            const std::array<int32_t, 3> further{bytes::GetI32(e, 13), bytes::GetI32(e, 17), bytes::GetI32(e, 21)};
            const auto* table = find<TEffectTBManager>();
            const EffectTableRecord* record = table ? table->FindEffect(number) : nullptr;
            // The message carries no operator flag: it is always 0.
            effects.AddEffect(number, 0, record, ms, further);
            // Without a table record there is no text of its own, so a general one is shown. A
            // time of 0 shows the record's text alone, and a flag of 0 or 1 adds the time left.
            // With a higher flag and a time set, the effect is added silently.
            if (!record) notices::Notice("效果添加成功"_gbk, 0);
            else if (ms == 0) notices::Notice(record->addedText, 0);
            else if (flag <= 1) notices::Notice(record->addedText + ",剩余时间为"_gbk + MsDurationText(ms, false), 0);
        }
        return;
    }
    if (sub == 3) {
        // Only the low byte counts, read as signed: 0x0105 gives 5, while 0x00FF gives -1 and
        // shows nothing.
        const auto code = static_cast<int8_t>(in.U16() & 0xFF);
        in.U32();
        const uint32_t value = in.U32();
        in.Require();
        // The upper limit keeps the cast to int32_t from turning a large value negative.
        if (code >= 0 && value <= INT32_MAX) effects.ShowPlayTimeRefusal(code, static_cast<int32_t>(value));
        return;
    }
    if (sub == 4) {
        const int32_t flags = in.I32();
        in.Require();
        effects.SetEffectFlags(1, flags);
    }
}

void HandleRoleTicks(const std::string& body) {
    // Kinds 1 and 2 are plain ticks that need nothing more from the body. Any other first byte
    // belongs to an item wear message, which is passed on whole.
    const uint8_t kind = bytes::At(body, 0);
    if (kind == 1) return WearTick(NeedForMessage<Tzor_Role>());
    if (kind != 2) return HandleItemWear(body);
    NeedForMessage<Tzor_Role>().VitalsTick();
}
