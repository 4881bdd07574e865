/*
 * Carries out the messages of paid jobs: items handed over for a job, collected goods, the reward,
 * consignments and the lists of payments. The job state lives in two controllers,
 * TQuen_BodyGaurdHandle for the escort agency and TQuen_PostOfficeHandle for the post office.
 * HandleJobLists gives them their payments, and HandleJobReward takes back the item each one holds
 * and destroys them. Most handlers read all fields and call Require before they change anything,
 * so a short body has no effect.
 */
#include "trade/handlers/escort_messages.h"

#include "account/zor_talkform.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "trade/quen_escort.h"
#include "trade/windows/escort_agency.h"
#include "base/fixed_entries.h"
#include "base/scene_need.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

#include <algorithm>
#include <climits>

namespace {

// Takes five bytes, and the reads must stay in this order because each one advances the cursor. It
// does not check for the end of the body; callers do that with Require or by passing entries of
// exactly five bytes.
EscortJobItem EmReadItem(bytes::Cursor& in) {
    EscortJobItem i;
    i.item = in.U16();
    i.value = in.U16();
    i.uses = in.U8();
    return i;
}

// A value the role keeps as non-negative: a top bit set ends the message.
int32_t EmNonNegative(int32_t v) {
    if (v < 0) throw RangeError();
    return v;
}

void EmHideTalk() {
    auto* talk = find<Tzor_TalkForm>();
    auto* windows = find<Tzor_MenuHandler>();
    if (talk && windows) windows->SetFormVisible(talk, false);
}

void EmTakeBack(Tzor_Role& role, const EscortJobItem& i) { role.RemoveItem(i.item, i.value, 0, i.uses); }

std::string EmItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

}  // namespace

std::string ItemDescription(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table) return {};
    const std::string& record = table->GetItemRecord(item);
    if (record.size() <= itemrec::Description) return {};
    // The text is stored behind its length byte. The cast keeps lengths above 127 from turning
    // negative where char is signed.
    const size_t n = static_cast<uint8_t>(record[itemrec::Description]);
    // The length is limited to what the record holds: a length of 20 with 12 bytes left returns
    // those 12.
    return record.substr(itemrec::Description + 1, std::min(n, record.size() - itemrec::Description - 1));
}

void HandleWorkItemReceived(const std::string& body) {
    bytes::Cursor in(body);
    const EscortJobItem i = EmReadItem(in);
    in.Require();
    NeedForMessage<Tzor_Role>().AddItem(i.item, i.value, 0, i.uses);
    // The running post-office job holds the item it handed over, which its reward takes back.
    if (auto* post = find<TQuen_PostOfficeHandle>()) post->held = i;
    notices::Notice("获得打工物品"_gbk + ItemDescription(i.item), 0);
}

void HandleEscortWorkItem(const std::string& body) {
    bytes::Cursor in(body);
    const EscortJobItem i = EmReadItem(in);
    const int32_t money = in.I32();
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    role.AddItem(i.item, i.value, 0, i.uses);
    // The cast keeps a value with its top bit set as a large sum, whereas HandleJobReward refuses
    // such a value.
    role.StoreAttr(60, static_cast<uint32_t>(money));
    destroy<TQuen_BodyGaurdHandle>();
    notices::Notice("获得打工物品"_gbk + ItemDescription(i.item), 0);
}

// The body is a row of five-byte items, so 15 bytes add three. Each is added as it is read, and
// one notice follows for all of them.
void HandleItemsCollected(const std::string& body) {
    auto& role = NeedForMessage<Tzor_Role>();
    ForEachEntry(body, 5, [&](std::string_view e) {
        bytes::Cursor in(e);
        const EscortJobItem i = EmReadItem(in);
        role.AddItem(i.item, i.value, 0, i.uses);
    });
    notices::Notice("您已成功领取物品"_gbk, 0);
}

// The body holds the new totals of money, experience and fame, not the gains. All three are
// checked before the job is closed.
void HandleJobReward(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t money = EmNonNegative(in.I32());
    const int32_t experience = EmNonNegative(in.I32());
    const int32_t fame = EmNonNegative(in.I32());
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    EmHideTalk();
    if (auto* agency = find<TQuen_BodyGaurdHandle>()) {
        // The held item is stored in the controller, so it must be taken back before the
        // controller is destroyed.
        EmTakeBack(role, agency->held);
        destroy<TQuen_BodyGaurdHandle>();
    }
    if (auto* post = find<TQuen_PostOfficeHandle>()) {
        EmTakeBack(role, post->held);
        destroy<TQuen_PostOfficeHandle>();
    }
    // The gain is the new total less the money still stored: 800 against 500 shows 300. It must be
    // worked out before StoreAttr, or it would be 0.
    const int64_t moneyGain = int64_t{money} - static_cast<int64_t>(role.Money());
    // The carried money can exceed 2^31, so a drop from 3,000,000,000 to 0 falls below the 32-bit
    // range and ends the message. The money is then not stored, but the held items are already
    // gone.
    if (moneyGain < INT32_MIN || moneyGain > INT32_MAX) throw RangeError();
    notices::Notice("获得金钱"_gbk + std::to_string(moneyGain), 0);
    role.StoreAttr(60, money);
    // As with the money, both differences are taken before the new values are stored below.
    notices::Notice("获得江湖历练"_gbk + std::to_string(int64_t{experience} - role.Attr(68)), 0);
    notices::Notice("获得名声"_gbk + std::to_string(int64_t{fame} - role.Attr(61)), 0);
    role.StoreAttr(61, fame);
    role.StoreAttr(68, experience);
}

void HandleConsignmentNotice(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t consignor = EmNonNegative(in.I32());
    const uint16_t flag = in.U16();
    in.Skip(3);
    const int32_t money = EmNonNegative(in.I32());
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    // The money is stored in any case; an unknown consignor or a flag of 0 suppresses only the
    // notice.
    role.StoreAttr(60, money);
    auto* players = find<Tzor_PlayerManager>();
    Tzor_Player* player = players ? players->GetPlayer(players->IndexOfId(consignor)) : nullptr;
    if (!player || flag == 0) return;
    // A consignor with the role's own name gives no notice.
    if (player->name != role.GetName()) notices::Notice(player->name + "托镖给您"_gbk, 0);
}

// Entries vary in length: a name length byte, the name, then five bytes for the item, so a 6-byte
// name makes an entry of 12.
void HandleConsignedObjects(const std::string& body) {
    auto* agency = find<TQuen_BodyGaurdHandle>();
    if (!agency) return;
    std::vector<std::string> lines;
    bytes::Cursor in(body);
    while (!in.AtEnd()) {
        TQuen_BodyGaurdSelfBoj o;
        o.nameLength = in.U8();
        o.sender = std::string(in.Bytes(o.nameLength));
        o.item = in.U16();
        o.value = in.U16();
        o.uses = in.U8();
        // Checked before the entry is stored, so an entry cut off by the end of the body is
        // dropped and the complete ones before it stay.
        if (in.Overrun()) break;
        agency->received.push_back(o);
        lines.push_back(ReceivedObjectLine(EmItemName(o.item), o.sender));
    }
    agency->state = 1;
    EmHideTalk();
    escortvisit::ShowReceivedObjects(lines);
    // Called last, so the complete objects are already on show when a cut-off body is reported as
    // an error.
    in.Require();
}

void HandleJobLists(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t kind = in.U8();
    in.Require();
    std::vector<int32_t> payments;
    // The payments, four bytes each after the kind, are gathered in a local list first, so an
    // error on the way leaves the controller's old list in place.
    ForEachEntry(in.Rest(), 4, [&](std::string_view e) { payments.push_back(bytes::GetI32(e, 0)); });
    // Kind 1 belongs to the post office and kinds 2 to 6 to the escort agency. Other kinds, or a
    // controller that does not exist, drop the list.
    if (kind == 1) {
        if (auto* post = find<TQuen_PostOfficeHandle>()) {
            post->payments = std::move(payments);
            post->ShowJobList();
        }
    } else if (kind >= 2 && kind <= 6) {
        if (auto* agency = find<TQuen_BodyGaurdHandle>()) {
            agency->payments = std::move(payments);
            agency->ShowJobList();
        }
    }
}
