/*
 * Opens the lists and prompts that used items lead to, and turns the player's pick into a request
 * to the server. Each opener resets the shared TDask_Form, adds lines, stores what each line
 * stands for beside it, and sets onClick to the handler that reads it back. Lines count from 1 in
 * the handlers while the stores count from 0, so opener and handler must agree on store and
 * offset. TheUsedItem holds the item being used for the handlers and prompt answers that run
 * later. Globals are looked up with find at the time of use, since they may be absent.
 */
#include "account/list_item_use.h"

#include <algorithm>
#include <iterator>

#include "account/dask_form.h"
#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/events/stage_events.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/guardians.h"
#include "player/sect_tables.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_scene.h"

// One shared record, created on first use. Handlers copy it before reading several fields, so that
// one message is built from one consistent state.
UsedItem& TheUsedItem() {
    static UsedItem used;
    return used;
}

namespace {

constexpr uint16_t IuFindPersonItem = 48021, IuRestoreDoll = 37114, IuAncientStone = 44097;
constexpr uint16_t IuGuardianIncense = 37284, IuGuardianPill = 37338;
constexpr uint16_t IuSpecialWeaponItem = 37300;
// Caps both the count offered in the feeding prompt and the amount accepted from it.
constexpr int32_t IuFeedLimit = 250;
// Bounds the opener's loop and the check in ChooseSpecialWeapon alike, so both follow a change
// here.
constexpr int32_t IuSpecialWeaponRows = 300;
constexpr size_t IuDoublingRows = 200;
constexpr uint8_t IuDoublingKind = 34;

// Returns void so that handlers can write "return IuNotice(...)" to refuse and leave in one
// statement.
void IuNotice(const std::string& text) {
    notices::Notice(text, 0);
}

// Without a connection object the message is discarded, not kept for later.
void IuQueue(std::string message) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(message));
}

Tzor_MsgSender* IuSender() { return find<Tzor_MsgSender>(); }

std::string IuWord(uint16_t v) { return Tzor_MsgSender::PackWord(v); }


// The tail shared by the treasure and restore requests: item word, value word, then uses as a
// single byte. The order is part of the message.
std::string IuUsedFields() {
    const UsedItem u = TheUsedItem();
    return IuWord(u.item) + IuWord(u.value) + static_cast<char>(u.uses);
}

std::string IuName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

// The item number the opener stored for line n, 0 for a line outside the list.
uint16_t IuLineItem(const TDask_Form& list, int32_t line) {
    if (line < 1 || line > TDask_Form::UserWordCount) return 0;
    return list.userWords[static_cast<size_t>(line - 1)];
}

void IuAsk(int32_t id, const std::string& prompt, Tzor_OKCancelForm::IdCallback answer) {
    if (auto* ask = find<Tzor_OKCancelForm>()) ask->AskWithId(id, prompt, std::move(answer));
}

// ---- guardians ----
void IuShowGuardians(TDask_Form& list, bool levels, void (*click)(TDask_Form&, int32_t)) {
    // Shared by the devotion and level lists, which differ in the column shown and in the click
    // handler passed in.
    list.CloseForRefill();
    list.SetBounds(290, 115, 274, 184);
    list.backgroundName = "cwugon1";
    list.titleY = 35;
    list.subtitleY = 64;
    list.subtitleX = 64;
    list.lineMargin = 72;
    list.titleColor = 31;
    list.subtitleColor = 0xF800;
    list.lineColor = 2113;
    list.title = "请选择守护神"_gbk;
    list.subtitle = levels ? " 守护神    等级"_gbk : " 守护神    虔诚度"_gbk;
    const auto* events = find<StageEvents>();
    for (size_t slot = 0; slot < 2; ++slot) {
        const GuardianRecord s = events ? events->Guardian(static_cast<int32_t>(slot + 1)) : GuardianRecord{};
        if (s.kind == 0) continue;
        list.AddLine(GuardianName(s.kind) + "    " +
                     (levels ? std::to_string(s.level) + "/10" : std::to_string(s.piety) + "/100"));
        list.values1.push_back(static_cast<int32_t>(slot + 1));
    }
    // The list is captured by reference and owns this callback, so the reference is good for as
    // long as the callback is kept.
    list.onClick = [&list, click](int32_t n) { click(list, n); };
    list.ShowList(TDask_Form::FixedMode);
    list.SetFirstLineTop(93);
    list.SetRowHeight(25);
}

// Message 49, sub-code 172: the item word picks incense or pill, and the last byte is the guardian
// slot, 1 or 2.
void IuSendGuardian(uint16_t item, int32_t slot) {
    IuQueue(std::string{char(49), char(172)} + IuWord(item) + static_cast<char>(slot));
}

// A fixed list of numbered lines on a small picture, as the binding and owl lists are laid out.
void IuOpenSmallList(TDask_Form& list, const char* picture, int32_t height, const std::string& title) {
    list.CloseForRefill();
    list.SetBounds(300, 200, 194, height);
    list.backgroundName = picture;
    list.title = title;
}

// The line's item number in the short user values, which the restore and doubling handlers read back.
void IuAddItemLine(TDask_Form& list, uint16_t item) {
    // Stored before AddLine, because LineCount is the index of the line about to be added. After
    // AddLine the number would land one place too far and each click would read its neighbour's
    // item. There is no bounds check here, so callers must stop adding in time.
    list.userWords[static_cast<size_t>(list.LineCount())] = item;
    list.AddLine(IuName(item));
}

// The needed uses depend on the range: the four book ranges need 5, items 57001 to 57499 need 3.
// Item 33555 with 4 uses is refused, while 57100 with 3 is accepted.
bool IuRestorable(const InventorySlot& s) {
    const uint16_t i = s.item;
    const bool book = (i >= 33553 && i <= 33557) || (i >= 33624 && i <= 33635) || (i >= 33788 && i <= 33813) ||
                      (i >= 57701 && i <= 57900);
    return (book && s.uses >= 5) || (i >= 57001 && i <= 57499 && s.uses >= 3);
}

// The filled slots of a bag page, as far as the page was filled.
template <class Visit> void IuEachSlot(int32_t page, Visit visit) {
    // The visitor returns true to go on and false to stop. Empty slots are passed over without a
    // call, and without a role nothing is visited.
    const auto* role = find<Tzor_Role>();
    if (!role) return;
    const BagPage& p = role->Page(page);
    // The clamp keeps a negative or too large page length from leading outside the slot array.
    const int32_t shown = std::clamp(p.length, 0, BagPage::Slots);
    for (int32_t i = 0; i < shown; ++i)
        if (p.slots[static_cast<size_t>(i)].item != 0 && !visit(p.slots[static_cast<size_t>(i)])) return;
}

// Treasure books are made from manuals: twenty of them on the third page.
bool IuHasTwentyManuals() {
    int32_t manuals = 0;
    // Counts filled slots, not their uses, and stops at the twentieth match.
    IuEachSlot(3, [&](const InventorySlot& s) {
        if (s.item >= 57001 && s.item <= 57499) ++manuals;
        return manuals < 20;
    });
    return manuals >= 20;
}

}  // namespace

// ---- the lists the items open ----

void ShowBindingChoice(TDask_Form& list) {
    IuOpenSmallList(list, "add009", 133, "请选择要装订的书类"_gbk);
    list.titleColor = 31;
    list.lineColor = 2113;
    list.lineMargin = 25;
    list.AddLine("1.秘本"_gbk);
    list.AddLine("2.宝典"_gbk);
    // The line number is used directly as the book kind, so the order of the two lines above must
    // match ChooseBookKind.
    list.onClick = [&list](int32_t n) { ChooseBookKind(list, n); };
    list.ShowList(TDask_Form::FixedMode);
    list.SetFirstLineTop(56);
    list.SetRowHeight(30);
}

void ShowRestoreChoice(TDask_Form& list) {
    OpenChoiceList(list, 295, "选择欲还原的宝典或秘本"_gbk);
    IuEachSlot(3, [&](const InventorySlot& s) {
        if (IuRestorable(s)) IuAddItemLine(list, s.item);
        // Stops the walk once userWords is full, as a further line would have no place for its
        // item number.
        return list.LineCount() < TDask_Form::UserWordCount;
    });
    list.onClick = [&list](int32_t n) { RestoreBook(list, n); };
    ShowChoiceList(list);
}

void ShowDoublingChoice(TDask_Form& list) {
    OpenChoiceList(list, 295, "请选择加倍原料"_gbk);
    const auto* table = find<Tzor_ItemTable>();
    std::vector<uint16_t> shown;
    IuEachSlot(4, [&](const InventorySlot& s) {
        // Returning true skips this slot and continues; false would end the walk. Without the item
        // table no slot qualifies and the list opens empty.
        if (!table || table->KindOf(s.item) != IuDoublingKind) return true;
        // Keeps one line per item number: three slots of the same material give a single line.
        if (std::find(shown.begin(), shown.end(), s.item) != shown.end()) return true;
        shown.push_back(s.item);
        IuAddItemLine(list, s.item);
        return shown.size() < IuDoublingRows;
    });
    list.onClick = [&list](int32_t n) { ConfirmDoubling(list, n); };
    ShowChoiceList(list);
}

void ShowTreasureMergeChoice(TDask_Form& list) {
    // Checked before the list is touched, so a refusal leaves whatever it was showing.
    if (!IuHasTwentyManuals()) return IuNotice("你身上要有20本以上的秘本才能换宝典"_gbk);
    OpenChoiceList(list, 295, "选 择 欲 合 定 的 宝 典"_gbk);
    for (uint16_t item : BindableBooks(2)) {
        if (list.LineCount() >= TDask_Form::UserWordCount) break;
        IuAddItemLine(list, item);
    }
    list.onClick = [&list](int32_t n) { CombineTreasureBook(list, n); };
    ShowChoiceList(list);
}

void ShowSpecialWeaponChoice(TDask_Form& list) {
    list.CloseForRefill();
    list.SetBounds(302, 228, 254, 300);
    list.backgroundName = "add007";
    list.title = IuName(IuSpecialWeaponItem);
    list.titleColor = 1397;
    list.largeTitle = true;
    list.lineColor = 31;
    // The hovered row's weapon shows in the item tooltip after the list's delay.
    list.tooltipMode = true;
    IuEachSlot(1, [&](const InventorySlot& s) {
        if (GetSpecialItemClass(s.item) != 2) return true;
        // The weapons lie in itemTableB behind the first ItemTableACapacity entries, and
        // ChooseSpecialWeapon adds the same offset. As with the item lines, the entry is written
        // before AddLine moves LineCount on.
        list.itemTableB[static_cast<size_t>(TDask_Form::ItemTableACapacity + list.LineCount())] = {s.item, s.value, s.uses};
        list.AddLine(IuName(s.item));
        return list.LineCount() < IuSpecialWeaponRows;
    });
    list.onClick = [&list](int32_t n) { ChooseSpecialWeapon(list, n); };
    list.onHover = [&list](int32_t row) { MemoHoveredRow(list, row); };
    list.ShowList(TDask_Form::ScrollMode);
    list.SetRowHeight(20);
    list.SetFirstLineTop(18);
}

void ShowOwlChoice(TDask_Form& list) {
    IuOpenSmallList(list, "add001", 195, "寻找资源"_gbk);
    list.titleColor = 1397;
    list.largeTitle = true;
    list.titleY = 22;
    list.lineColor = 31;
    list.lineMargin = 15;
    list.AddLine("1. 雄黄"_gbk);
    list.AddLine("2. 中华彩晶"_gbk);
    list.AddLine("3. 暴风石"_gbk);
    list.AddLine("4. 召回"_gbk);
    // SendOwlCommand sends the line number unchanged and treats 1 to 3 as sending out and 4 as
    // calling back, so lines can't be reordered here alone.
    list.onClick = [&list](int32_t n) { SendOwlCommand(list, n); };
    list.ShowList(TDask_Form::FixedMode);
    list.SetFirstLineTop(58);
    list.SetRowHeight(26);
}

// ---- books ----

void ChooseBookKind(TDask_Form& list, int32_t line) {
    // Second step of binding: the chosen kind replaces the list's content with the books of that
    // kind. The kind is kept in the skill object because CheckAndBindBook receives only a line
    // number.
    auto* skill = find<Tmirv_HighLevelSkill>();
    if (!skill || (line != 1 && line != 2)) return;
    skill->bookTable.clear();
    skill->bookKind = static_cast<uint8_t>(line);
    OpenChoiceList(list, 295, line == 1 ? "选 择 欲 合 定 的 秘 本"_gbk : "选 择 欲 合 定 的 宝 典"_gbk);
    const auto* table = find<Tzor_ItemTable>();
    for (uint16_t item : BindableBooks(line)) {
        if (skill->bookTable.size() >= Tmirv_HighLevelSkill::BookCapacity) break;
        // The record's own item number: a book the item table lacks keeps no item for its line.
        const uint16_t own = table && table->GetItemRecordIndex(item) != 0 ? item : 0;
        list.AddLine(IuName(item));
        // Pushed even when it is 0, so that line n stays paired with bookTable[n-1]. Skipping it
        // would shift the books of all later lines.
        skill->bookTable.push_back(own);
    }
    list.onClick = [&list](int32_t n) { CheckAndBindBook(list, n); };
    ShowChoiceList(list);
}

void CheckAndBindBook(TDask_Form&, int32_t line) {
    const auto* skill = find<Tmirv_HighLevelSkill>();
    if (!skill || line < 1 || line > static_cast<int32_t>(skill->bookTable.size())) return;
    const uint16_t item = skill->bookTable[static_cast<size_t>(line - 1)];
    if (item == 0) return;
    // The conditions are checked in turn and the first that fails picks the notice. The
    // HasFragments argument is not the book kind: kind 1 passes 2 and kind 2 passes 1.
    if (skill->bookKind == 1) {
        if (IsUnexchangeableSecretBook(item)) return;
        if (!skill->HasFragments(2)) return IuNotice("你身上要有20本以上的残章才能换秘本"_gbk);
    } else if (skill->bookKind == 2) {
        const uint16_t manual = GetRequiredSecretBook(item);
        if (manual == 0) return IuNotice("无法合成此宝典"_gbk);
        if (!skill->HasFragments(1)) return IuNotice("你身上要有15本以上的残章加相关秘本5本"_gbk);
        // Four copies of the manual are refused, five pass.
        if (skill->CountThirdPageItem(manual) <= 4)
            return IuNotice("需要5本以上的["_gbk + IuName(manual) + "],才可以制作!"_gbk);
    } else {
        return;
    }
    // Action 19 carries one kind byte followed by the item as a double word, unlike the requests
    // that pack items as words.
    if (auto* s = IuSender())
        s->SendActionCommand(19, std::string(1, static_cast<char>(skill->bookKind)) + Tzor_MsgSender::PackDWord(item));
}

void CombineTreasureBook(TDask_Form& list, int32_t line) {
    const uint16_t book = IuLineItem(list, line);
    if (book == 0) return;
    // A book with no required manual can't be made, so it is refused before anything is sent.
    if (GetRequiredSecretBook(book) == 0) return IuNotice("无法合成此宝典"_gbk);
    if (auto* s = IuSender()) s->SendServiceRequest83(IuWord(book) + IuUsedFields());
}

void RestoreBook(TDask_Form& list, int32_t line) {
    if (auto* s = IuSender()) s->SendServiceRequest84(IuWord(IuLineItem(list, line)) + IuUsedFields());
}

void ConfirmDoubling(TDask_Form& list, int32_t line) {
    // The answer carries the item asked about, whatever the list holds by then.
    const uint16_t item = IuLineItem(list, line);
    IuAsk(line, "确定要加倍吗?("_gbk + list.LineText(line) + ")", [item](bool ok, int32_t) { SendDoubling(item, ok); });
}

// Called for both answers of the confirmation; a "no" ends here without a message.
void SendDoubling(uint16_t item, bool ok) {
    if (auto* s = IuSender(); s && ok) s->SendServiceRequest79(IuWord(item));
}

// ---- the owl and the place-memory scroll ----

void SendOwlCommand(TDask_Form&, int32_t line) {
    auto* skill = find<Tmirv_HighLevelSkill>();
    if (!skill || line < 1 || line > 4) return;
    if (line <= 3) {
        if (skill->OwlOut()) return IuNotice("你的枭已经在外面罗"_gbk);
        IuNotice("枭出去罗"_gbk);
    } else {
        if (!skill->OwlOut()) return IuNotice("你的枭又没有出去"_gbk);
        IuNotice("枭回来罗"_gbk);
    }
    skill->owlChoice = static_cast<uint8_t>(line);
    if (auto* s = IuSender()) s->SendServiceRequest51(static_cast<uint8_t>(line));
}

void ChooseQianKunAction(TDask_Form&, int32_t line) {
    Tzor_MsgSender* s = IuSender();
    if (line == 2) {
        if (s) s->SendTeleportRequest(32, 0);
        return;
    }
    if (line != 1) return;
    const auto* scene = find<Tzor_SceneCtrl>();
    // Tested before the question is asked; a missing scene counts as a place that can't be
    // remembered.
    if (!scene || !Tzor_Role::CanRememberMap(scene->sceneNumber)) return IuNotice("无法记忆这个地点"_gbk);
    IuAsk(1, "您想记忆这个地点吗？"_gbk, [](bool ok, int32_t) {
        if (!ok) {
            if (auto* role = find<Tzor_Role>()) role->ClearPendingTeleport();
            return;
        }
        // Looked up again when the answer comes, so no sender pointer is held while the dialog
        // waits.
        if (auto* sender = IuSender()) sender->SendTeleportRequest(31, 0);
    });
}

// ---- prompts ----

void AnswerFindPerson(bool ok, const std::string& name) {
    if (!ok) return;
    auto* players = find<Tzor_PlayerManager>();
    // A missing player manager and an unknown name both end in -1 and give the same "not online"
    // notice.
    const int32_t at = players ? players->IndexOfName(name) : -1;
    const Tzor_Player* p = at >= 0 ? players->GetPlayer(at) : nullptr;
    if (!p) return IuNotice("此人目前不在线上"_gbk);
    // One copy supplies the uses byte for both the message and the removal from the bag, so the
    // two name the same item state.
    const UsedItem used = TheUsedItem();
    if (auto* s = IuSender())
        s->SendActionCommand(14, Tzor_MsgSender::PackDWord(static_cast<uint32_t>(p->id)) + static_cast<char>(used.uses));
    if (auto* role = find<Tzor_Role>()) role->RemoveItem(IuFindPersonItem, 0, 0, used.uses);
}

// The lower of the matching items held and the limit: 300 held gives 250, 40 held gives 40, and no
// role gives 0.
int32_t FeedableCount() {
    const auto* role = find<Tzor_Role>();
    const UsedItem u = TheUsedItem();
    return role ? std::min(role->CountMatchingItems(u.item, u.value, u.uses), IuFeedLimit) : 0;
}

void AskFeedAmount() {
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    input->AskNumber("请输入『"_gbk + IuName(TheUsedItem().item) + "』的喂养数量"_gbk + " 1.." + std::to_string(FeedableCount()),
                     0, AnswerFeedAmount);
}

void AnswerFeedAmount(bool ok, int32_t amount) {
    if (!ok) return;
    const auto* role = find<Tzor_Role>();
    const UsedItem u = TheUsedItem();
    // Counted afresh, since the bag may have changed while the prompt was open. With 40 held, 41
    // is refused; with 300 held, 251 is refused by the limit. An accepted amount therefore fits
    // the word it is packed into.
    const int32_t held = role ? role->CountMatchingItems(u.item, u.value, u.uses) : 0;
    if (amount < 1 || amount > held || amount > IuFeedLimit) return IuNotice("请输入正确数字"_gbk);
    IuQueue(std::string{char(155), char(64)} + IuWord(u.item) + IuWord(static_cast<uint16_t>(amount)));
}

void AnswerShortcutRestoreDoll(bool ok, int32_t entry) {
    auto* role = find<Tzor_Role>();
    if (!ok || !role || entry < 0 || entry >= static_cast<int32_t>(role->shortcuts.size())) return;
    int32_t slot = 0, page = 0;
    // Slot and page are filled in by this call and used only when it succeeds. In that case the
    // shortcut is cleared and the doll used; otherwise the entry just forgets its item.
    if (role->FindShortcutLinkedSlot(IuRestoreDoll, 0, slot, page, 200)) {
        role->ClearShortcutSlot(entry);
        role->SendUseItem(static_cast<uint8_t>(page), slot, 0);
        return;
    }
    role->ForgetShortcutEntryItem(entry);
}

// ---- the ancient weapon and the special weapons ----

void ChooseAncientWeaponAttribute(TDask_Form& list, int32_t line) {
    auto* role = find<Tzor_Role>();
    if (!role || (line != 1 && line != 2)) return;
    const EquipmentSlot& weapon = role->Equipment(6);
    // The equipped weapon's value, not its item number, is the key to its attribute record.
    const std::optional<AncientWeaponEntry> e = FindOwnAncientWeapon(weapon.value);
    if (!e) return;
    // Code and level are picked as a pair by the same line, so the level tested belongs to the
    // attribute that is sent.
    const uint8_t code = line == 1 ? e->code1 : e->code2, level = line == 1 ? e->level1 : e->level2;
    if (level == 0) return IuNotice("尚未设定武器属性"_gbk);
    if (level >= AncientWeaponMaxLevel) return IuNotice("该属性等级已达上限"_gbk);
    if (auto* s = IuSender())
        s->SendRawMessage(std::string{char(49), char(114)} + IuWord(weapon.value) + IuWord(IuAncientStone) +
                          static_cast<char>(code));
    // Reached only when all checks pass; after a refusal the list stays open for another choice.
    list.Close();
}

void ChooseSpecialWeapon(TDask_Form& list, int32_t line) {
    if (line < 1 || line > IuSpecialWeaponRows || line > list.LineCount()) return;
    const ListItemEntry& e = list.itemTableB[static_cast<size_t>(TDask_Form::ItemTableACapacity + line - 1)];
    // An entry with value 1000 is ignored without a notice.
    if (e.value == 1000) return;
    // The leading "6" is the text character, not a byte of value 6.
    if (auto* s = IuSender()) s->SendSharkGameCommand("6" + IuWord(e.item) + IuWord(e.value) + static_cast<char>(e.uses));
}

// Starts the tooltip delay for a newly hovered row. Row -1, the row already recorded, and any row
// while a tooltip is pending are ignored, so moving on during the delay doesn't restart it.
void MemoHoveredRow(TDask_Form& list, int32_t row) {
    if (row == -1 || row == list.tooltipRow || list.tooltipPending) return;
    list.tooltipRow = row;
    list.hoverTime = FrameTick;
    list.tooltipPending = true;
}

// ---- guardians ----

void ShowGuardianDevotionChoice(TDask_Form& list) { IuShowGuardians(list, false, PrayToGuardian); }
void ShowGuardianLevelChoice(TDask_Form& list) { IuShowGuardians(list, true, RaiseGuardian); }

// Value1 turns the line into the stored guardian slot; anything but 1 or 2 sends nothing.
void PrayToGuardian(TDask_Form& list, int32_t line) {
    const int32_t slot = list.Value1(line);
    if (slot == 1 || slot == 2) IuSendGuardian(IuGuardianIncense, slot);
}

void RaiseGuardian(TDask_Form& list, int32_t line) {
    const int32_t slot = list.Value1(line);
    if (slot != 1 && slot != 2) return;
    const auto* events = find<StageEvents>();
    // The level limit can be tested only while StageEvents exists; without it the request goes out
    // unchecked.
    if (events && events->Guardian(slot).level >= GuardianTable::MaxLevel)
        return IuNotice("守护神等级已达上限"_gbk);
    IuSendGuardian(IuGuardianPill, slot);
}
