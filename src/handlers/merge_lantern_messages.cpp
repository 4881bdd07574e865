/*
 * Handles messages about sect mergers, wish lanterns and the treasure box. The merger messages
 * show notices or boxes, keep the player's sect and the sect directory up to date, and share a
 * merge flag that the vote raises and the completed merger lowers. Wishes, single or in a list, go
 * through one function that checks a record and then writes it to its lantern. They need the
 * lantern handler, which HandleLanternsEnd creates; until then they are dropped.
 */
#include "handlers/merge_lantern_messages.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/client_options.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/shows/guess_lights.h"
#include "world/org_state.h"
#include "world/wish_lanterns.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "trade/windows/jewel_box.h"
#include "trade/windows/mirv_wishmsg.h"
#include "ui/form_instance.h"

namespace {

constexpr size_t MergedBoxBytes = 28;

void Say(const std::string& text) { notices::Notice(text, 0); }

// A limit of 0 means no limit; otherwise the text is cut to that many bytes, not characters.
void ShowBox(std::string text, size_t limit = 0) {
    if (limit && text.size() > limit) text.resize(limit);
    if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage(text);
}

Tzor_Player* PlayerOf(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
}

// Null until the own id is known and that player is in the player list, so callers have to test
// it.
Tzor_Player* OwnPlayer() {
    auto* men = find<Tzor_ManManager>();
    return men ? PlayerOf(men->ownId) : nullptr;
}

// The sect's record, or null when the directory does not know it.
Tzor_Faction* SectOf(uint16_t id) {
    auto* sects = find<Tzor_FactionManager>();
    return sects ? sects->GetFaction(sects->IndexOfId(id)) : nullptr;
}

// Sends 1 for yes and 2 for no. The id given to the dialog is not needed for the answer, which is
// why the invitation passes 0.
void AnswerMerge(bool ok, int32_t) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendServiceRequest59(std::string(1, ok ? '\1' : '\2'));
}

// One wish record: wisher id, lantern number, wish. A negative id or a number outside 1..36 ends the
// message (the records before it stay hung).
void HangWish(Tmirv_WhishLightHandler& lanterns, int32_t wisher, uint8_t number, std::string_view wish) {
    // Both checks come before the first write, so a bad record leaves its lantern as it was.
    if (wisher < 0) throw RangeError("wish of a negative player id");
    Tmirv_WishLight* lantern = lanterns.At(number);
    if (!lantern) throw RangeError("wish lantern outside 1..36");
    const Tzor_Player* p = PlayerOf(wisher);
    lantern->wisherName = p ? p->GetName() : "不在线上"_gbk;
    // Copied because the view points into the message body, which the lantern outlives.
    lantern->wishText = std::string(wish);
    lantern->hasWish = 1;
    auto* men = find<Tzor_ManManager>();
    // Set when the wish is the player's own, including one that comes back in the full list.
    if (men && wisher == men->ownId) lanterns.wishedToday = 1;
}

}  // namespace

void HandleSectMergeInvitation(const std::string& body) {
    const int32_t leader = bytes::GetI32(body, 1);
    if (leader < 0) throw RangeError();
    // With the option off the invitation is dropped silently and no answer is sent.
    if (ClientOption(SectMergeOption) == 0) return;
    const Tzor_Player* p = PlayerOf(leader);
    if (!p) return;
    if (auto* ask = find<Tzor_OKCancelForm>()) ask->AskWithId(0, p->GetName() + "邀你合并门派"_gbk, &AnswerMerge);
}

void HandleSectMergeAccepted(const std::string& body) {
    if (const Tzor_Faction* sect = SectOf(bytes::GetU16(body, 1)))
        ShowBox(sect->name + "同意并派"_gbk, MergedBoxBytes);
}

void HandleSectMerged(const std::string& body) {
    const uint16_t newId = bytes::GetU16(body, 1), oldId = bytes::GetU16(body, 3);
    TheOrgState().sectMergeFlag = 0;
    if (Tzor_Player* own = OwnPlayer()) {
        // Only a member of the absorbed sect moves: with old id 7 and new id 3, a player in 7 ends
        // in 3 and one in 5 stays. The name is then looked up by the resulting id and becomes
        // empty if the directory does not know it.
        if (own->sectId == oldId) own->sectId = static_cast<uint16_t>(newId);
        const Tzor_Faction* sect = SectOf(own->sectId);
        own->SetSectName(sect ? sect->name : std::string());
    }
    if (auto* sects = find<Tzor_FactionManager>()) sects->RemoveFaction(oldId);
}

void HandleSectMergeStoreFull(const std::string&) { Say("门派仓库的东西太多,无法被并"_gbk); }

void HandleSectMergeVote(const std::string& body) {
    const uint16_t id = bytes::GetU16(body, 1);
    // Raised before the lookup, so the vote counts as running even when the other sect is unknown
    // and no box appears.
    TheOrgState().sectMergeFlag = 1;
    const Tzor_Faction* other = SectOf(id);
    if (!other) return;
    const Tzor_Player* own = OwnPlayer();
    ShowBox((own ? own->sectName : std::string()) + "将并入"_gbk + other->name + " 请去投票吧"_gbk);
}

void HandleSectMergeAgreed(const std::string& body) {
    const Tzor_Faction* sect = SectOf(bytes::GetU16(body, 1));
    Say("门主同意将"_gbk + (sect ? sect->name : std::string()) + "并入"_gbk);
}

void HandleWishLantern(const std::string& body) {
    const int32_t wisher = bytes::GetI32(body, 1);
    const uint8_t number = bytes::At(body, 5);
    auto* lanterns = find<Tmirv_WhishLightHandler>();
    if (!lanterns) return;  // no lanterns yet: nothing to hang the wish on
    // The wish runs from offset 6 to the end of the body, after the sub-code, the four-byte id and
    // the lantern number. In the list each wish carries its own length instead, since more records
    // follow.
    HangWish(*lanterns, wisher, number, std::string_view(body).substr(6));
}

void HandleWishLanternList(const std::string& body) {
    auto* lanterns = find<Tmirv_WhishLightHandler>();
    if (!lanterns) return;
    bytes::Cursor c(body, 1);
    while (c.Remaining() > 0) {
        const int32_t wisher = c.I32();
        const uint8_t number = c.U8();
        const std::string_view wish = c.Text8();
        // Tested once after the three reads and before hanging, so a record cut short changes no
        // lantern.
        if (c.Overrun()) throw RangeError();
        HangWish(*lanterns, wisher, number, wish);
    }
}

void HandleWishEditor(const std::string& body) {
    const uint8_t number = bytes::At(body, 1);
    auto* lanterns = find<Tmirv_WhishLightHandler>();
    if (!lanterns) return;
    lanterns->offeredLantern = number;
    FormInstance<Tmirv_EditWishMsg>().Show();
}

void HandleLanternsEnd(const std::string& body) {
    const uint8_t what = bytes::At(body, 1);
    if (what == 1) {
        // An existing handler is kept here along with its wishes; values other than 1 and 2
        // replace it with an empty one.
        if (!find<Tmirv_WhishLightHandler>()) make<Tmirv_WhishLightHandler>();
    } else if (what == 2) {
        // The riddle lanterns, when there are any, are all removed and their handler freed.
        destroy<TDask_GuessLightHandler>();
    } else {
        make<Tmirv_WhishLightHandler>();  // frees the old handler and its lanterns first
    }
}

void HandleTreasureBoxOpen(const std::string& body) {
    // A box that is already open keeps its contents and ignores the new body.
    if (find<Tmirv_JewelBox>()) return;
    FormInstance<Tmirv_JewelBox>().Open(std::string_view(body).substr(1));
}

void HandleTreasureBoxMoved(uint8_t sub, const std::string& body) {
    const uint16_t item = bytes::GetU16(body, 1);
    const uint8_t number = bytes::At(body, 3);
    const auto* table = find<Tzor_ItemTable>();
    // Sub-code 80 reports gems put in, any other value gems taken out. Without the item table the
    // count is still shown, just with no name.
    Say((sub == 80 ? "已成功放置"_gbk : "已成功提领"_gbk) + std::to_string(number) + "顆"_gbk +
        (table ? table->NameOf(item) : std::string()));
    if (auto* box = find<Tmirv_JewelBox>()) box->Close();
}
