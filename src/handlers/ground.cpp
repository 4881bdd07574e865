/*
 * Keeps the client's ground items and corpses in step with the server's messages and settles the
 * player's own pending drops and pick-ups. Bodies are cut into fixed-size entries, read by
 * ReadItem or ReadDrop, and handed to the item manager or the body manager according to the value
 * field. Where the own character is involved, the role's bag is settled next and the bonus totals
 * after it, since the bonus check asks what the bag then holds. An item number of 0 marks an empty
 * entry in the lists.
 */
#include "base/notices.h"
#include "handlers/ground.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "handlers/conventions.h"
#include "handlers/helpers.h"
#include "base/scene_need.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "world/objects/world_objects.h"
#include "world/shows/gush_items.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"

namespace {

// Sizes in the message, not of the structs, which may be padded: 2+2+1+2+2 = 9, 4+4*2 = 12 and 4+9
// = 13.
constexpr size_t ItemEntryBytes = 9, CorpseEntryBytes = 12, DropEntryBytes = 13;

struct ItemEntry {
    uint16_t item, value;
    uint8_t uses;
    uint16_t x, y;
};

ItemEntry ReadItem(std::string_view e) {
    bytes::Cursor c(e);
    // Braces matter: they guarantee left-to-right evaluation, so the reads follow the byte order
    // of the entry.
    ItemEntry r{c.U16(), c.U16(), c.U8(), c.U16(), c.U16()};
    c.Require();
    return r;
}

// The drop entry: the value field is the corpse flag when it is 1.
struct DropEntry {
    // The character who dropped the item, or the corpse's owner.
    int32_t id;
    ItemEntry item;
};

DropEntry ReadDrop(std::string_view e) {
    bytes::Cursor c(e);
    DropEntry r{c.I32(), {c.U16(), c.U16(), c.U8(), c.U16(), c.U16()}};
    c.Require();
    return r;
}

// Adds without clearing, so it serves both the full list and later additions.
void AddCorpses(const std::string& body) {
    auto& bodies = NeedForMessage<Tzor_BodyManager>();
    ForEachEntry(body, CorpseEntryBytes, [&](std::string_view e) {
        bytes::Cursor c(e);
        const int32_t owner = c.I32();
        const uint16_t item = c.U16(), flag = c.U16(), x = c.U16(), y = c.U16();
        if (item != 0) bodies.AddBody(owner, item, flag, x, y);
    });
}

// The carried bonus items, each raising one bonus total by 100 while at least one is carried.
constexpr uint16_t BonusItems[] = {58396, 58397, 58398, 37147};

// The position in BonusItems is also the index into bonusTotals: 58398 changes total 2. Reordering
// the list would move the bonuses.
void AdjustBonus(uint16_t item, int32_t change) {
    for (size_t k = 0; k < std::size(BonusItems); ++k)
        if (BonusItems[k] == item) HelperState().bonusTotals[k] += change;
}

bool IsBonusItem(uint16_t item) {
    return std::find(std::begin(BonusItems), std::end(BonusItems), item) != std::end(BonusItems);
}

// The reply is 9 bytes: the type, then four 16-bit words, low byte first. The first two echo the
// entry's item and value. Without a link the reply is dropped.
void AnswerProbe(const ItemEntry& e) {
    const SharedKeys& k = TheSharedKeys();
    std::string reply(1, static_cast<char>(k.groundProbeReplyType));
    for (uint16_t w : {e.item, e.value, k.groundProbeReply1, k.groundProbeReply2}) {
        reply.push_back(static_cast<char>(w & 0xFF));
        reply.push_back(static_cast<char>(w >> 8));
    }
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(reply));
}

// A pending pick-up that ends without the server's confirmation leaves its bag placeholder.
void FinishUnconfirmed(const Tzor_GroundItem& g) {
    // Entries in any other state are left alone, so callers may pass every item they removed.
    if (g.state != Tzor_GroundItem::PickUpPending) return;
    if (auto* role = find<Tzor_Role>()) role->FinishPendingDrop(g.item, g.value, false, g.uses);
}

} // namespace

void HandleGroundItems(const std::string& body) {
    auto& ground = NeedForMessage<Tzor_GdItemManager>();
    // The goods laid out around the stalls come with the stall messages, not with this list: while
    // stalls stand they stay.
    const auto* objects = find<TDask_ItemNpcManager>();
    // ClearItems hands back the entries so that pending actions can be settled: both pick-ups and
    // drops are finished as unconfirmed before the new list is read.
    for (const Tzor_GroundItem& g : ground.ClearItems(objects && objects->ShowsStalls())) {
        FinishUnconfirmed(g);
        if (g.state == Tzor_GroundItem::DropPending)
            if (auto* role = find<Tzor_Role>()) role->FinishPendingTransfer(g.item, g.value, false, g.uses);
    }
    const SharedKeys& k = TheSharedKeys();
    ForEachEntry(body, ItemEntryBytes, [&](std::string_view raw) {
        const ItemEntry e = ReadItem(raw);
        // The position is tested before the item number, so a probe is answered even with item 0
        // and never becomes a ground item.
        if (e.x == k.groundProbeX && e.y == k.groundProbeY)
            AnswerProbe(e);
        else if (e.item != 0)
            ground.AddItem(e.item, e.value, e.uses, e.x, e.y);
    });
}

void HandleCorpses(const std::string& body) {
    NeedForMessage<Tzor_BodyManager>().ClearBodies();
    AddCorpses(body);
}

void HandleCorpsesAdded(const std::string& body) {
    AddCorpses(body);
}

// The message carries only a position; the body manager picks the text for the own character, and
// an empty one means no notice.
void HandleCorpseRefused(const std::string& body) {
    bytes::Cursor in(body);
    const uint16_t x = in.U16(), y = in.U16();
    in.Require();
    const std::string text = NeedForMessage<Tzor_BodyManager>().RefusalAt(x, y, OwnCharacterId());
    if (!text.empty()) notices::Notice(text, 0);
}

void HandleLootRight(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t id = in.I32();
    const uint8_t value = in.U8();
    in.Require();
    // 1 grants the right and 2 withdraws it; other values are ignored, as is a player who is not
    // known here.
    if (value != 1 && value != 2) return;
    auto* players = find<Tzor_PlayerManager>();
    Tzor_Player* player = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
    if (!player) return;
    notices::Notice(player->GetName() +
                   (value == 1 ? "授权你捡取他尸体上的物品"_gbk : "取消授权你捡取他尸体上的物品"_gbk),
               0);
}

void HandleItemsDropped(const std::string& body) {
    ForEachEntry(body, DropEntryBytes, [](std::string_view raw) {
        const DropEntry d = ReadDrop(raw);
        const ItemEntry& e = d.item;
        if (e.item == 0) return;
        if (e.value == 1) {
            NeedForMessage<Tzor_BodyManager>().AddBody(d.id, e.item, 1, e.x, e.y);
            return;
        }
        NeedForMessage<Tzor_GdItemManager>().AddDroppedItem(d.id, e.item, e.value, e.uses, e.x, e.y);
        // Drops by others end here; the own one confirms the transfer that was pending in the bag.
        if (d.id != OwnCharacterId()) return;
        auto& role = NeedForMessage<Tzor_Role>();
        role.FinishPendingTransfer(e.item, e.value, true, e.uses);
        // Asked after the transfer is settled, so the 100 is taken off only when the bag no longer
        // holds such an item.
        if (IsBonusItem(e.item) && !role.CompareItemCount(e.item, 0, 1)) AdjustBonus(e.item, -100);
    });
}

void HandleItemsRemoved(const std::string& body) {
    ForEachEntry(body, ItemEntryBytes, [](std::string_view raw) {
        const ItemEntry e = ReadItem(raw);
        if (e.item == 0) return;
        // Any odd value means a corpse here, whereas the drop entries are tested for exactly 1.
        if (e.value % 2 != 0) {
            NeedForMessage<Tzor_BodyManager>().RemoveBody(e.item, e.x, e.y);
            return;
        }
        auto& ground = NeedForMessage<Tzor_GdItemManager>();
        // Returns the state the removed entry had, or a negative number when nothing matched.
        const int32_t was = ground.RemoveMatching(e.item, e.value, e.uses, e.x, e.y);
        if (was == Tzor_GroundItem::PickUpPending)
            FinishUnconfirmed({e.item, e.value, e.uses, e.x, e.y, Tzor_GroundItem::PickUpPending, 0});
        // An item the ground list does not hold is one of the flying items.
        if (was < 0)
            if (auto* flying = find<TBolk_GushItemMrg>()) flying->RemoveFlying(e.item, e.value, e.x, e.y, e.uses);
    });
}

void HandlePickUpDone(const std::string& body) {
    // Only the first 9 bytes count; a shorter body is passed on as it is and meets Require in
    // ReadItem.
    const ItemEntry e = ReadItem(std::string_view(body).substr(0, std::min(body.size(), ItemEntryBytes)));
    NeedForMessage<Tzor_GdItemManager>().ConfirmPickUp(e.item, e.value, e.uses, e.x, e.y);
    auto& role = NeedForMessage<Tzor_Role>();
    role.FinishPendingDrop(e.item, e.value, true, e.uses);
    // The counterpart of the drop: 100 is added for the first such item, not for further ones.
    if (IsBonusItem(e.item) && !role.CompareItemCount(e.item, 0, 2)) AdjustBonus(e.item, 100);
}

void HandlePickUpFailed(const std::string& body) {
    const ItemEntry e = ReadItem(std::string_view(body).substr(0, std::min(body.size(), ItemEntryBytes)));
    // Undoes both halves of the attempt: the pending mark on the ground entry, then the item's
    // place in the bag.
    NeedForMessage<Tzor_GdItemManager>().CancelPickUp(e.item, e.value, e.uses, e.x, e.y);
    NeedForMessage<Tzor_Role>().RemoveItem(e.item, e.value, 3, e.uses);
}

void HandleItemGone(const std::string& body) {
    const DropEntry d = ReadDrop(std::string_view(body).substr(0, std::min(body.size(), DropEntryBytes)));
    const ItemEntry& e = d.item;
    if (e.value == 1) {
        // The entry has an id, so the corpse is matched by its owner as well, which
        // HandleItemsRemoved cannot do.
        NeedForMessage<Tzor_BodyManager>().RemoveBodyAt(d.id, e.item, e.x, e.y);
        return;
    }
    const int32_t was =
        NeedForMessage<Tzor_GdItemManager>().RemoveMatching(e.item, e.value, e.uses, e.x, e.y);
    // If this item was being picked up, the bag's placeholder is settled too; unlike
    // HandleItemsRemoved, flying items are not searched.
    if (was == Tzor_GroundItem::PickUpPending)
        FinishUnconfirmed({e.item, e.value, e.uses, e.x, e.y, Tzor_GroundItem::PickUpPending, 0});
}
