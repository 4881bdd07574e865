/*
 * Turns the server's messages about the player's own character into changes of the Tzor_Role and
 * into notices. The handlers decode the body and leave the bookkeeping to the role; the helper
 * host and the battle, if one exists, are brought up to date after the role has changed. Leaving a
 * sect takes the longest path, where a result code decides which letters, items, skills and sect
 * standing are touched.
 */
#include "base/notices.h"
#include "handlers/bag.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "handlers/conventions.h"
#include "base/call_hook.h"
#include "handlers/helpers.h"
#include "base/scene_need.h"
#include "player/item_wear.h"
#include "player/zor_role.h"

namespace {

struct Triple {
    uint16_t item, value;
    uint8_t uses;
};

Triple ReadTriple(bytes::Cursor& c) {
    // The braces matter: they fix the reads from left to right, so item, value and uses come off
    // the cursor in the order of the message. Arguments of an ordinary function call would have no
    // such fixed order.
    return {c.U16(), c.U16(), c.U8()};
}

void LeaveSectNotice() {
    notices::Notice("你已经脱离门派"_gbk, 0);
}

void RemoveLetters(Tzor_Role& role) {
    role.RemoveItemsByNumber(58137, 0, 4);
}

// Leaving takes the sect's own items (group 3 of the item table, of the sect being left) from the
// bag pages 1 and 2, the belt, the shortcuts and the equipment; it runs before the sect is cleared,
// since the purge compares each item's sect with the own one.
void RemoveOwnSectItems(Tzor_Role& role) {
    role.PurgeItemsByGroup(211, 3, 1);
}

void ClearSect(Tzor_Role& role) {
    role.SetSect(0);
    TheHelperHost().ClearSectStanding();
    TheHelperHost().ClearFactionPending();
}

} // namespace

void HandleBagContents(const std::string& body) {
    // The entries start after nine leading bytes that are not used here. A body of exactly nine
    // bytes passes and leaves no entries to add.
    if (body.size() < 9) throw RangeError();
    auto& role = NeedForMessage<Tzor_Role>();
    ForEachEntry(std::string_view(body).substr(9), Tzor_Role::BagEntryBytes, [&](std::string_view e) {
        bytes::Cursor c(e);
        const Triple t = ReadTriple(c);
        role.AddItem(t.item, t.value, 0, t.uses);
    });
}

void HandleItemsGiven(const std::string& body) {
    auto& role = NeedForMessage<Tzor_Role>();
    ForEachEntry(body, 6, [&](std::string_view e) {
        bytes::Cursor c(e);
        const Triple t = ReadTriple(c);
        const uint8_t count = c.U8();
        // Each copy is added by its own call, so a count of 3 makes three AddItem calls and a
        // count of 0 makes none.
        for (uint8_t i = 0; i < count; ++i)
            role.AddItem(t.item, t.value, 0, t.uses);
        // The notice comes once per entry, whatever its count.
        if (t.item == 58119) notices::Notice("你的师父寄警告函给你  "_gbk, 0);
    });
}

void HandleMartialArtsList(const std::string& body) {
    NeedForMessage<Tzor_Role>().ReadMartialArtsList(body);
}

void HandleEquipmentWear(const std::string& body) {
    bytes::Cursor in(body);
    const Triple t = ReadTriple(in);  // its uses are the uses before the hit
    const uint8_t now = in.U8();
    in.Require();
    ApplyDurability(NeedForMessage<Tzor_Role>(), t.item, t.value, now, t.uses);
}

void HandleArtSlot(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t slot = in.U8();
    const uint16_t art = in.U16();
    in.Require();
    // The selected-art slots are the 15 equipped-skill codes from 85.
    if (slot > 14) throw RangeError();
    auto& role = NeedForMessage<Tzor_Role>();
    // An answer naming the art the slot already holds means the switch did not happen. The
    // comparison has to come before StoreAttr, which would make the two equal every time.
    if (role.Attr(85 + slot) == art) notices::Notice("武功切换失败, 请稍候再试"_gbk, 0);
    role.StoreAttr(85 + slot, art);
    // The rebuild and the battle commands follow the store so that they can work from the new art.
    // Slot 0 is attribute 85 and slot 14 is attribute 99.
    TheHelperHost().RebuildSkillLists();
    if (auto* fight = find<TKesh_Fight>()) fight->AssignSkillsToCommands();
}

void HandleLeaveSect(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t result = in.U8();
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    // Results 1, 4 and 5 take the sect's items and tell the player. Of these, 1 and 4 also scale
    // the skills, and 1 and 5 also remove the letters and clear the sect. Result 3 scales the
    // skills with a milder ratio and keeps the items; 2 is a refusal that changes nothing.
    switch (result) {
    case 1:
        RemoveLetters(role);
        LeaveSectNotice();
        RemoveSectLeaveItems();
        RemoveOwnSectItems(role);
        role.ScaleSkills(1, 2);
        ClearSect(role);
        break;
    case 2:
        notices::Notice("无法背叛门派"_gbk, 0);
        break;
    case 3:
        role.ScaleSkills(4, 5);
        TheHelperHost().ClearFactionPending();
        break;
    case 4:
        role.ScaleSkills(1, 2);
        TheHelperHost().ClearFactionPending();
        RemoveSectLeaveItems();
        RemoveOwnSectItems(role);
        LeaveSectNotice();
        break;
    case 5:
        RemoveLetters(role);
        LeaveSectNotice();
        RemoveSectLeaveItems();
        RemoveOwnSectItems(role);
        ClearSect(role);
        break;
    default:
        break;
    }
}

void HandleOpponentRating(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t rating = in.U8();
    in.Require();
    // Ratings outside 1..9 have no text.
    if (rating < 1 || rating > 9) return;
    const std::string* const Texts[] = {&"简直就是不堪一击!"_gbk,
                                        &"这种对手"_gbk,
                                        &"要往哪里跑?"_gbk,
                                        &"看起来好像很好欺负的样子"_gbk,
                                        &"看起来比你弱小一些"_gbk,
                                        &"看起来跟你旗鼓相当"_gbk,
                                        &"你需要些运气才能打败这样的敌人..."_gbk,
                                        &"看来你可能需要很多的运气跟一些超级装备!"_gbk,
                                        &"你为什么不干脆先帮自己挖好坟墓呢?"_gbk};
    const std::string& text = *Texts[rating - 1];
    const std::string name = TheHelperHost().CommandTargetName();
    // The name's place depends on the rating: 2 and 3 put it between a lead-in and the text, 1 and
    // 4 to 6 put it in front, and 7 to 9 leave it out.
    if (rating == 2)
        notices::Notice("你赤手空拳就可以打败 "_gbk + name + text, 0);
    else if (rating == 3)
        notices::Notice("嘿嘿! 这下看 "_gbk + name + text, 0);
    else if (rating <= 6)
        notices::Notice(name + text, 0);
    else
        notices::Notice(text, 0);
}
