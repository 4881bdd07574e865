#include "account/list_actions.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "account/dask_form.h"
#include "account/feature_confirm.h"
#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "text/name_symbols.h"
#include "ui/zor_menuhandler.h"
#include "world/trade_services.h"
#include "world/window_openers.h"
#include "world/zor_man.h"

namespace {

constexpr int32_t LaCarryLimit = 300;
constexpr uint8_t LaRefusalColour = 2;

void LaNotice(const std::string& text, uint8_t colour = 0) {
    notices::Notice(text, colour);
}

Tzor_MsgSender* LaSender() { return find<Tzor_MsgSender>(); }

void LaGame(Tzor_MsgSender* s, uint8_t sub, std::string_view payload) {
    if (s) s->SendGameCommand(sub, payload);
}
void LaSect(Tzor_MsgSender* s, uint8_t sub, std::string_view payload) {
    if (s) s->SendSectCommand(sub, payload);
}
void LaTransport(Tzor_MsgSender* s, std::string_view payload) {
    if (s) s->SendTransportCommand(payload);
}
void LaService(Tzor_MsgSender* s, int which, std::string_view payload) {
    if (s && which == 45) s->SendServiceRequest45(payload);
    if (s && which == 73) s->SendServiceRequest73(payload);
}

std::string LaItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

uint8_t LaUsesMax(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->UsesMaxOf(item) : 0;
}

bool LaTipShowsLine(const TDask_Form& list, int32_t index) {
    const auto& visible = TheListWindowHooks().itemTipVisible;
    return visible && visible() && index == list.hoveredLine;
}

void LaShowTip(uint16_t item, uint16_t value, int32_t y, int32_t x, uint8_t uses) {
    if (auto& show = TheListWindowHooks().showItemTip) show(item, value, -1, y, x, uses);
}

// The directory's player by name becomes the private-chat target.
void LaChatWith(const std::string& name) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return;
    const int32_t at = players->IndexOfName(name);
    if (at < 0) return;
    if (const Tzor_Player* p = players->GetPlayer(at)) TheWindowOpeners().Open(ServiceWindow::PrivateChat, p->id);
}

// "请输入要提领「" name "」的数量(1..count)" with the pieces cut as the 90-byte buffer cut them.
std::string LaAmountPrompt(const std::string& name, int32_t count) {
    std::string text = "请输入要提领「"_gbk + name;
    text.resize(std::min<size_t>(text.size(), 78));
    text += "」的数量"_gbk;
    text.resize(std::min<size_t>(text.size(), 86));
    text += "(1..";
    text.resize(std::min<size_t>(text.size(), 90));
    return text + std::to_string(count) + ")";
}

void LaAskNumber(TDask_Form& list, const std::string& prompt, Tzor_TextInputForm::NumberCallback answer) {
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    input->AskNumber(prompt, 0, std::move(answer));
    list.PromptOpened(input);
}

void LaAskYesNo(TDask_Form& list, const std::string& prompt, Tzor_OKCancelForm::IdCallback answer) {
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return;
    ask->AskWithId(0, prompt, std::move(answer));
    list.PromptOpened(ask);
}

// ---- the medicine chest ----
// The own character's medicine chest: 65 slots of (item number, count).
std::vector<std::pair<uint16_t, uint16_t>> LaChest() {
    std::vector<std::pair<uint16_t, uint16_t>> slots;
    if (const auto* role = find<Tzor_Role>())
        for (const MedicineEntry& e : role->medicineBox) slots.emplace_back(e.item, e.count);
    return slots;
}

// The count the chest holds of the item, -1 when no slot holds it.
int32_t LaChestCount(uint16_t item) {
    const auto* role = find<Tzor_Role>();
    return role ? role->GetMedicineCount(item) : -1;
}

void LaSendMedicine(uint16_t item, int32_t amount) {
    LaGame(LaSender(), 153, Tzor_MsgSender::PackWord(item) + Tzor_MsgSender::PackWord(static_cast<uint16_t>(amount)));
}

// ---- the sect store: "item@value@uses" per line ----
struct LaStoreItem {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
};

LaStoreItem LaParseStoreKey(const std::string& key) {
    LaStoreItem out;
    long parts[3] = {0, 0, 0};
    size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t at = key.find('@', from);
        parts[i] = std::strtol(key.substr(from, at - from).c_str(), nullptr, 10);
        if (at == std::string::npos) break;
        from = at + 1;
    }
    out.item = static_cast<uint16_t>(parts[0]);
    out.value = static_cast<uint16_t>(parts[1]);
    out.uses = static_cast<uint8_t>(parts[2]);
    return out;
}

void LaSendStoreTake(const LaStoreItem& s, int32_t amount) {
    LaSect(LaSender(), 18, Tzor_MsgSender::PackWord(s.item) + Tzor_MsgSender::PackWord(s.value) +
                                        static_cast<char>(s.uses) +
                                        Tzor_MsgSender::PackWord(static_cast<uint16_t>(amount)));
}

// ---- storage ----
const StoredListEntry* LaEntry(const std::vector<StoredListEntry>& list, int32_t line) {
    return line >= 1 && line <= static_cast<int32_t>(list.size()) ? &list[static_cast<size_t>(line - 1)] : nullptr;
}

void LaBackToList(TDask_Form& list) { list.TakeModalBack(); }

std::string LaTakePrompt(const StoredListEntry& e) {
    return "您将提领"_gbk + e.name + "  请输入数量 1.."_gbk + std::to_string(e.count);
}

std::string LaTooManyText(const StoredListEntry& e) { return "您没有那么多 "_gbk + e.name + " 请重新输入"_gbk; }

// One item (amount 0) or an amount out of the storage box of the list's kind.
void LaSendStoredTake(int32_t boxKind, const StoredListEntry& e, int32_t amount) {
    Tzor_MsgSender* s = LaSender();
    if (!s) return;
    const Tzor_MsgSender::StoredItem item{e.item, e.value, e.uses};
    if (amount == 0) s->SendStorageBoxTakeOne(static_cast<uint8_t>(boxKind), item);
    else s->SendStorageBoxTake(static_cast<uint8_t>(boxKind), item, static_cast<uint16_t>(amount));
}

}  // namespace

StorageLists& TheStorageLists() {
    static StorageLists lists;
    return lists;
}

ListActionHooks& TheListActionHooks() {
    static ListActionHooks hooks;
    return hooks;
}

void StorageLists::Keep(std::vector<StoredListEntry>& list, std::vector<StoredListEntry> entries, size_t capacity) {
    if (entries.size() > capacity) entries.resize(capacity);
    list = std::move(entries);
}

// ---- player names ----

void ChatWithListedPlayer(TDask_Form& list, int32_t line) { LaChatWith(list.LineText(line)); }

void ChatWithListedMember(TDask_Form& list, int32_t line) {
    if (line < 1 || line > list.LineCount()) return;
    std::string& text = list.lines[static_cast<size_t>(line - 1)];
    text = StripNameSymbols(std::string_view(text).substr(0, 16));
    LaChatWith(text);
}

// ---- medicine chest ----

void FillMedicineLines(TDask_Form& list) {
    // Sorted by item number, then count; a pair held in two slots shows once.
    std::vector<std::pair<uint16_t, uint16_t>> slots;
    for (const auto& slot : LaChest())
        if (slot.first != 0) slots.push_back(slot);
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    list.title = "按右键可输入数量"_gbk;
    for (const auto& [item, count] : slots) {
        list.AddLine(PadRight(LaItemName(item), 12) + "x " + std::to_string(count));
        list.values1.push_back(item);
    }
}

void MedicineBoxMenu(TDask_Form&, int32_t line) {
    if (line == 1) {
        if (auto& open = TheListActionHooks().openItemStore) open(3);
        return;
    }
    const auto* role = find<Tzor_Role>();
    if (!role || role->IsMedicineBoxEmpty()) {
        LaNotice("药箱是空的"_gbk);
        return;
    }
    FillListWindow(255, 103, {});
}

namespace {
// Lowers the count shown on a medicine line, removing it at 0.
void LaMedicineTaken(TDask_Form& list, int32_t line, uint16_t item, int32_t left, const char* separator) {
    if (left <= 0) {
        list.RemoveLine(line - 1);
        return;
    }
    list.lines[static_cast<size_t>(line - 1)] = PadRight(LaItemName(item), 12) + separator + std::to_string(left);
}
}  // namespace

void WithdrawOneMedicine(TDask_Form& list, int32_t line) {
    const auto item = static_cast<uint16_t>(list.Value1(line));
    const int32_t count = LaChestCount(item);
    if (count < 0 || line > list.LineCount()) return;
    LaMedicineTaken(list, line, item, count - 1, "x ");
    LaSendMedicine(item, 1);
}

void AskWithdrawAmount(TDask_Form& list, int32_t line) {
    const auto item = static_cast<uint16_t>(list.Value1(line));
    const int32_t count = LaChestCount(item);
    if (count < 0) return;
    list.hoverHighlight = false;
    LaAskNumber(list, LaAmountPrompt(LaItemName(item), count),
                [&list](bool ok, int32_t amount) { WithdrawMedicineAmount(list, ok, amount); });
}

void WithdrawMedicineAmount(TDask_Form& list, bool ok, int32_t amount) {
    const int32_t line = list.chosenLine;
    const auto item = static_cast<uint16_t>(list.Value1(line));
    const int32_t count = ok ? LaChestCount(item) : -1;
    if (count >= 0 && line <= list.LineCount()) {
        amount = std::min(amount, count);
        if (amount > 0) {
            LaMedicineTaken(list, line, item, count - amount, "X");
            LaSendMedicine(item, amount);
        }
    }
    list.TakeModalBack();
}

void ShowMedicineTip(TDask_Form& list, int32_t index) {
    if (LaTipShowsLine(list, index)) return;
    const auto item = static_cast<uint16_t>(list.Value1(index + 1));
    LaShowTip(item, 0, list.top + 200, list.left + 440, LaUsesMax(item));
}

// ---- card top-up ----

void ConfirmPrize(TDask_Form&, int32_t line) {
    static constexpr uint16_t prizes[10] = {11176, 14091, 12177, 13101, 18116, 15115, 27173, 25082, 20085, 22093};
    if (line < 1 || line > 10) return;
    const std::string head = "确定选择「"_gbk, tail = "」"_gbk;
    std::string name = LaItemName(prizes[line - 1]);
    // The prompt stays within 76 bytes; the name is cut at a whole character.
    const size_t room = 76 - head.size() - tail.size();
    if (name.size() > room) {
        size_t keep = 0;
        while (keep < room) {
            const size_t step = static_cast<uint8_t>(name[keep]) >= 0x80 ? 2 : 1;
            if (keep + step > room) break;
            keep += step;
        }
        name.resize(keep);
    }
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(line + 30, head + name + tail, AfterPrizeChoice);
}

void ConfirmPetService(TDask_Form& list, int32_t line) {
    static const std::string* const services[6] = {&"１.购买Ｑ宝"_gbk, &"２.医疗Ｑ宝"_gbk, &"３.寄养Ｑ宝"_gbk,
                                                   &"４.提领Ｑ宝"_gbk, &"５.购买Ｑ宝用品"_gbk, &"６.Ｑ宝休息"_gbk};
    if (line < 1 || line > 6) return;
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(line + 30, "确定选择「"_gbk + *services[line - 1] + "」"_gbk,
                       [&list](bool ok, int32_t id) { DoPetService(list, ok, id); });
}

void WipeListStrings(TDask_Form& list) {
    for (std::string& kept : list.lineStrings) std::fill(kept.begin(), kept.end(), '\0');
    list.lineStrings.clear();
}

void ConfirmTopUpMode(TDask_Form& list, int32_t) {
    // The card data leaves the list before it closes, so nothing of it stays behind in the window.
    auto card = std::make_shared<std::pair<std::string, std::string>>(list.LineString(1), list.LineString(2));
    list.Close();
    if (auto* ask = find<Tzor_OKCancelForm>()) {
        ask->AskWithId(76, "确定选择「储值点数」"_gbk, [card](bool ok, int32_t) { SendCardTopUp(card->first, card->second, ok); });
    } else {
        SendCardTopUp(card->first, card->second, false);
    }
}

void SendCardTopUp(std::string& number, std::string& password, bool ok) {
    if (ok) {
        if (auto* s = LaSender()) s->SendCardTopUp(number, password, 0);
        // That request is not carried by this client: say so rather than act as if it went out.
        LaNotice("此储值方式暂不开放"_gbk, LaRefusalColour);
    }
    std::fill(number.begin(), number.end(), '\0');
    std::fill(password.begin(), password.end(), '\0');
    number.clear();
    password.clear();
}

// ---- ship ----

void ChooseShipTrade(TDask_Form& list, int32_t line) {
    if (line == 1) {
        list.values1.push_back(156);
        if (auto* s = LaSender()) s->SendShipCommand(27, {});
    } else if (line == 2) {
        if (auto* s = LaSender()) s->SendShipCommand(66, {});
    }
}

void BuyShownShip(TDask_Form& list) {
    const ListActionHooks& h = TheListActionHooks();
    if (h.shownShipStillForSale && h.shownShipStillForSale()) {
        if (h.askShipName) h.askShipName();
        return;
    }
    LaNotice("船已售出"_gbk);
    BackToShipyard(list);
}

void BackToShipyard(TDask_Form& list) {
    list.Close();
    if (auto& back = TheListActionHooks().backToShipyard) back();
}

// ---- sect lists ----

void DrawOnlineMark(TDask_Form& list, int32_t index) {
    if (std::find(list.values1.begin(), list.values1.end(), index + 1) == list.values1.end()) return;
    const int32_t y = list.top + list.firstLineTop + list.rowHeight * (index - list.ScrollOffset());
    Painter().DrawText(0, list.left - 23, y, 0, 0xFFFF, 0x0841, 150, 18, "上线中"_gbk, true);
}

void AskPardon(TDask_Form& list, int32_t line) {
    list.hoveredLine = static_cast<int16_t>(line - 1);
    const std::string name = StripNameSymbols(std::string_view(list.LineText(line)).substr(0, 16));
    LaAskYesNo(list, "确定要特赦"_gbk + name, [&list, line](bool ok, int32_t) {
        if (ok) {
            LaSect(LaSender(), 15, Tzor_MsgSender::PackDWord(static_cast<uint32_t>(list.Value1(line))));
            list.RemoveLine(line - 1);
        }
        list.TakeModalBack();
    });
}

void ChooseSectItems(TDask_Form&, int32_t line) {
    if (line == 1) {
        if (auto& open = TheListActionHooks().openItemStore) open(4);
    } else if (line == 2) {
        LaSect(LaSender(), 19, {});
    }
}

namespace {
void LaStoreTaken(TDask_Form& list, int32_t line, int32_t taken, const char* separator) {
    const LaStoreItem s = LaParseStoreKey(list.LineString(line));
    const int32_t count = list.Value1(line);
    if (count - taken <= 0) {
        list.RemoveLine(line - 1);
    } else {
        list.lines[static_cast<size_t>(line - 1)] = PadRight(LaItemName(s.item), 20) + separator + std::to_string(count - taken);
        list.values1[static_cast<size_t>(line - 1)] = count - taken;
    }
    LaSendStoreTake(s, taken);
}
}  // namespace

void TakeOneStoreItem(TDask_Form& list, int32_t line) {
    if (line < 1 || line > list.LineCount() || line > static_cast<int32_t>(list.values1.size())) return;
    LaStoreTaken(list, line, 1, "x ");
}

void AskStoreItemCount(TDask_Form& list, int32_t line) {
    if (line < 1 || line > list.LineCount()) return;
    const LaStoreItem s = LaParseStoreKey(list.LineString(line));
    list.hoverHighlight = false;
    LaAskNumber(list, LaAmountPrompt(LaItemName(s.item), list.Value1(line)),
                [&list](bool ok, int32_t amount) { TakeStoreItems(list, ok, amount); });
}

void TakeStoreItems(TDask_Form& list, bool ok, int32_t amount) {
    const int32_t line = list.chosenLine;
    if (ok && line >= 1 && line <= list.LineCount() && line <= static_cast<int32_t>(list.values1.size())) {
        amount = std::min(amount, list.Value1(line));
        if (amount > 0) LaStoreTaken(list, line, amount, "X");
    }
    list.TakeModalBack();
}

void ShowLineItemTip(TDask_Form& list, int32_t index) {
    if (LaTipShowsLine(list, index)) return;
    const LaStoreItem s = LaParseStoreKey(list.LineString(index + 1));
    LaShowTip(s.item, s.value, 80, 210, s.uses);
}

void AskExpelVote(TDask_Form& list, int32_t line) {
    if (list.LineString(line) != "1") {
        LaNotice("此人已投过或无权投票"_gbk);
        return;
    }
    list.hoveredLine = static_cast<int16_t>(line - 1);
    const std::string name = StripNameSymbols(std::string_view(list.LineText(line)).substr(0, 20));
    LaAskYesNo(list, "确定要投同意开除"_gbk + name, [&list, line](bool ok, int32_t) {
        if (ok && line <= list.LineCount()) {
            LaSect(LaSender(), 35, Tzor_MsgSender::PackDWord(static_cast<uint32_t>(list.Value1(line))));
            list.lineStrings[static_cast<size_t>(line - 1)] = "0";
            std::string& text = list.lines[static_cast<size_t>(line - 1)];
            if (text.size() >= 46) {
                const long votes = std::strtol(text.substr(40, 6).c_str(), nullptr, 10);
                text = text.substr(0, 40) + PadLeft(std::to_string(votes + 1), 6) + text.substr(46);
            }
        }
        list.TakeModalBack();
    });
}

void ConfirmPunishments(TDask_Form& list) {
    list.Close();
    LaSect(LaSender(), 5, {});
}

void CloseAutoConnectWarning(TDask_Form& list) {
    list.Close();
    if (auto& back = TheListActionHooks().specialOptionsModal) back();
}

void AskExpelApprentice(TDask_Form& list, int32_t line) {
    list.hoveredLine = static_cast<int16_t>(line - 1);
    const std::string name = StripNameSymbols(std::string_view(list.LineText(line)).substr(0, 20));
    LaAskYesNo(list, "确定要开除"_gbk + name, [&list, line](bool ok, int32_t) {
        if (ok && line <= list.LineCount()) {
            LaTransport(LaSender(), "*" + Tzor_MsgSender::PackDWord(static_cast<uint32_t>(list.Value1(line))));
            list.RemoveLine(line - 1);
        }
        list.TakeModalBack();
    });
}

// ---- storage ----

void ChooseResourceDestination(TDask_Form&, int32_t line) {
    const auto* skills = find<Tmirv_HighLevelSkill>();
    if (line == 3 && !(skills && skills->hasStrongBox)) {
        LaNotice("你没有保险箱"_gbk);
        return;
    }
    if (auto* s = LaSender()) s->SendChildCommand(30, std::string(1, static_cast<char>(line - 1)));
}

void ChooseBagOfHoldingAction(TDask_Form& list, int32_t line) {
    list.userValue1 = line == 1 ? 1 : 2;
    LaGame(LaSender(), 175, {});
}

void ShowStrongBoxList(TDask_Form& list) {
    list.CloseForRefill();
    list.SetBounds(280, 85, 382, 324);
    list.backgroundName = "get003";
    list.title = "请选择欲提领物品"_gbk;
    list.titleColor = 1397;
    list.titleY = 18;
    list.largeTitle = true;
    list.lineColor = 0xFFFF;
    list.lineMargin = 45;
    list.closeOnClick = list.closeOnRightClick = false;
    list.onClick = [&list](int32_t n) { ChooseStrongBoxItem(list, n); };
    list.onRightClick = [&list](int32_t n) { AskStrongBoxAmount(list, n); };
    list.onHover = [&list](int32_t i) {
        if (LaTipShowsLine(list, i)) return;
        if (const StoredListEntry* e = LaEntry(TheStorageLists().strongBox, i + 1))
            LaShowTip(e->item, e->value, list.top, list.left - 100, e->uses);
    };
    const auto& entries = TheStorageLists().strongBox;
    const size_t shown = std::min(entries.size(), StorageLists::StrongBoxCapacity);
    list.lines.reserve(shown);
    list.lineX.reserve(shown);
    for (size_t i = 0; i < shown; ++i) {
        list.AddLine(PadRight(entries[i].name, 24) + "x " + std::to_string(entries[i].count));
        list.values1.push_back(entries[i].item);
    }
    list.ShowList(TDask_Form::ScrollMode);
}

void ShowStorageBoxList(TDask_Form& list, int32_t boxKind) {
    const std::string* const kindNames[] = {&"小型置物箱"_gbk, &"大型置物箱"_gbk, &"特大型置物箱"_gbk};
    list.CloseForRefill();
    list.SetBounds(280, 85, 382, 324);
    list.backgroundName = "get003";
    list.title = "按右键可输入数量"_gbk;
    list.titleColor = 1397;
    list.titleY = 23;
    list.largeTitle = true;
    list.subtitle = *kindNames[std::clamp(boxKind, 0, 2)];
    list.subtitleColor = 64512;
    list.subtitleX = 23;
    list.subtitleY = 23;
    list.lineColor = 0xFFFF;
    list.lineMargin = 45;
    list.closeOnClick = list.closeOnRightClick = false;
    list.userValue1 = boxKind;
    list.onClick = [&list](int32_t n) { TakeOneStoredItem(list, n); };
    list.onRightClick = [&list](int32_t n) { AskStoredItemAmount(list, n); };
    list.onHover = [&list](int32_t i) { ShowStoredItemTip(list, i); };
    const auto& entries = TheStorageLists().storage;
    if (!entries.empty()) {
        TheStorageLists().storageKinds = static_cast<int32_t>(std::min(entries.size(), StorageLists::StorageCapacity));
        list.third = StorageKindsText(TheStorageLists().storageKinds);
        list.thirdColor = 2016;
        list.thirdX = 240;
        list.thirdY = 333;
    }
    for (size_t i = 0; i < std::min(entries.size(), StorageLists::StorageCapacity); ++i) {
        list.AddLine(PadRight(entries[i].name, 24) + "x " + std::to_string(entries[i].count));
        list.values1.push_back(entries[i].item);
    }
    list.ShowList(TDask_Form::ScrollMode);
}

std::string StorageKindsText(int32_t kinds) { return "目前已存放"_gbk + std::to_string(kinds) + "种物品"_gbk; }

void ChooseStrongBoxItem(TDask_Form& list, int32_t line) {
    if (!LaEntry(TheStorageLists().strongBox, line)) return;
    TheStorageLists().chosenLine = line;
    list.hoverHighlight = false;
    TheTradeServices().ShowStrongBoxWindow(1);
}

void AskStrongBoxAmount(TDask_Form& list, int32_t line) {
    const StoredListEntry* e = LaEntry(TheStorageLists().strongBox, line);
    if (!e) return;
    TheStorageLists().chosenLine = line;
    list.hoverHighlight = false;
    // A withdrawal's count travels in one byte: at most 255 units are offered at a time.
    StoredListEntry offered = *e;
    offered.count = std::min<uint16_t>(offered.count, 255);
    LaAskNumber(list, LaTakePrompt(offered), [&list](bool ok, int32_t amount) { AnswerStrongBoxAmount(list, ok, amount); });
}

void AnswerStrongBoxAmount(TDask_Form& list, bool ok, int32_t amount) {
    StorageLists& s = TheStorageLists();
    s.amount = amount;
    const StoredListEntry* e = LaEntry(s.strongBox, s.chosenLine);
    if (!ok || amount <= 0 || !e) {
        LaBackToList(list);
        return;
    }
    if (amount > std::min<int32_t>(e->count, 255)) {
        LaNotice(LaTooManyText(*e));
        LaBackToList(list);
        return;
    }
    TheTradeServices().ShowStrongBoxWindow(2);
}

void TakeOneStoredItem(TDask_Form& list, int32_t line) {
    const StoredListEntry* e = LaEntry(TheStorageLists().storage, line);
    if (!e || e->count == 0) return;
    const Tzor_Role* role = find<Tzor_Role>();
    const auto* table = find<Tzor_ItemTable>();
    if (role) {
        if (role->CountBagItemsExceptFifth() > LaCarryLimit) {
            LaNotice("空间或负重不足"_gbk);
            list.hoverHighlight = true;
            return;
        }
        if (role->CountAllItems() + 1 > LaCarryLimit) {
            LaNotice("空间不足"_gbk, LaRefusalColour);
            return;
        }
        const int32_t weight = table ? table->WeightOf(e->item) : 0;
        if (role->GetCarriedWeight() + weight > role->GetMaxLoad()) {
            LaNotice("空间或负重不足"_gbk);
            list.hoverHighlight = true;
            return;
        }
    }
    TheStorageLists().chosenLine = line;
    LaSendStoredTake(list.userValue1, *e, 0);
    list.hoverHighlight = true;
}

void AskStoredItemAmount(TDask_Form& list, int32_t line) {
    const StoredListEntry* e = LaEntry(TheStorageLists().storage, line);
    if (!e) return;
    TheStorageLists().chosenLine = line;
    list.hoverHighlight = false;
    LaAskNumber(list, LaTakePrompt(*e), [&list](bool ok, int32_t amount) { AnswerStoredItemAmount(list, ok, amount); });
}

void AnswerStoredItemAmount(TDask_Form& list, bool ok, int32_t amount) {
    StorageLists& s = TheStorageLists();
    list.hoverHighlight = true;
    const StoredListEntry* e = LaEntry(s.storage, s.chosenLine);
    const Tzor_Role* role = find<Tzor_Role>();
    const auto* table = find<Tzor_ItemTable>();
    // The bag is checked before the answer is: a full bag says so even when the prompt was cancelled.
    if (role) {
        if (role->CountBagItemsExceptFifth() >= LaCarryLimit + 1) {
            LaNotice("空间或负重不足"_gbk);
            return LaBackToList(list);
        }
        if (static_cast<int64_t>(amount) + role->CountAllItems() >= LaCarryLimit + 1) {
            LaNotice("空间不足"_gbk, LaRefusalColour);
            return LaBackToList(list);
        }
        const int64_t weight = e && table ? table->WeightOf(e->item) : 0;
        if (role->GetCarriedWeight() + static_cast<int64_t>(amount) * weight > role->GetMaxLoad()) {
            LaNotice("空间或负重不足"_gbk);
            return LaBackToList(list);
        }
    }
    s.amount = amount;
    if (!ok || amount <= 0 || !e) return LaBackToList(list);
    if (amount > e->count) {
        LaNotice(LaTooManyText(*e));
        return LaBackToList(list);
    }
    LaSendStoredTake(list.userValue1, *e, amount);
    LaBackToList(list);
}

void ShowStoredItemTip(TDask_Form& list, int32_t index) {
    if (LaTipShowsLine(list, index)) return;
    const StoredListEntry* e = LaEntry(TheStorageLists().storage, index + 1);
    if (!e) return;
    LaShowTip(e->item, e->value, list.top, list.left - 100, e->uses);
}

void AskLogisticsDeposit(TDask_Form& list, int32_t line) {
    const StoredListEntry* e = LaEntry(TheStorageLists().logisticsBank, line);
    if (!e) return;
    const auto* table = find<Tzor_ItemTable>();
    const uint8_t storageClass =
        table ? static_cast<uint8_t>(table->GetItemRecord(e->item)[itemrec::Class]) : uint8_t{0};
    if (storageClass == 9 || storageClass == 12) {
        LaNotice("此物品不能放入物流中心"_gbk);
        return;
    }
    TheStorageLists().chosenLine = line;
    list.hoverHighlight = false;
    LaAskNumber(list, "您将存入"_gbk + e->name + "  请输入数量 1.."_gbk + std::to_string(e->count),
                [&list](bool ok, int32_t amount) {
                    TheTradeServices().AnswerLogisticsDeposit(ok, amount);
                    list.TakeModalBack();
                });
}

void AskAuthorisedWithdraw(TDask_Form& list, int32_t line) {
    const StoredListEntry* e = LaEntry(TheStorageLists().logistics, line);
    if (!e) return;
    TheStorageLists().chosenLine = line;
    list.hoverHighlight = false;
    LaAskNumber(list, "您将存入"_gbk + e->name + "  请输入数量 1.."_gbk + std::to_string(e->count),
                [&list](bool ok, int32_t amount) {
                    TheTradeServices().AnswerAuthorisedWithdraw(ok, amount);
                    list.TakeModalBack();
                });
}

void ShowAuthoriserActions(TDask_Form& list, int32_t line) {
    StorageLists& s = TheStorageLists();
    if (line < 1 || line > static_cast<int32_t>(std::min(s.authorisers.size(), StorageLists::AuthoriserCapacity)))
        return;
    s.chosenAuthoriser = line;
    list.CloseForRefill();
    list.SetBounds(300, 200, 133, 194);
    list.backgroundName = "add009";
    list.title = "请选择"_gbk;
    list.titleColor = 1397;
    list.largeTitle = true;
    list.titleY = 22;
    list.lineColor = 31;
    list.AddLine("领取物品"_gbk);
    list.AddLine("删除授权人"_gbk);
    list.onClick = [&list](int32_t n) { ChooseAuthoriserAction(list, n); };
    list.ShowList(TDask_Form::FixedMode);
    list.SetRowHeight(26);
    list.SetFirstLineTop(66);
}

void ChooseAuthoriserAction(TDask_Form&, int32_t line) {
    const StorageLists& s = TheStorageLists();
    if (s.chosenAuthoriser < 1 || s.chosenAuthoriser > static_cast<int32_t>(s.authorisers.size())) return;
    const std::string& name = s.authorisers[static_cast<size_t>(s.chosenAuthoriser - 1)];
    auto* sender = LaSender();
    if (!sender) return;
    if (line == 1) LaService(sender, 45, name);
    else if (line == 2) LaService(sender, 73, name);
}

// ---- small lists ----

void ShowDeathNotices(TDask_Form& list, int32_t line) {
    if (line != 1 && line != 2) return;
    list.CloseForRefill();
    list.SetBounds(150, 120, 500, 400);
    list.backgroundName = "ash005";
    list.title = "死亡公告查询-"_gbk + (line == 1 ? "被杀公告"_gbk : "杀人公告"_gbk);
    list.titleColor = 0xF800;
    list.largeTitle = true;
    list.subtitle = "注:此公告只纪录最近期死亡资讯"_gbk;
    list.subtitleColor = 0xF800;
    list.subtitleX = 15;
    list.lineColor = 31;
    list.lineMargin = 15;
    list.hoverHighlight = false;
    list.ShiftScrollButtons(0, 10);
    if (auto& notices = TheListActionHooks().deathNotices)
        for (const std::string& text : notices(line)) list.AddLine(text);
    list.ShowList(TDask_Form::ScrollMode);
}

void ChooseAntiAddictionQuery(TDask_Form&, int32_t line) {
    Tzor_MsgSender* s = LaSender();
    if (!s) return;
    if (line == 1) s->SendPlayTimeQuery();
    else if (line == 2) s->SendOfflineStudyQuery();
}

void ChooseMonthCount(TDask_Form&, int32_t line) {
    Tzor_MsgSender* sender = LaSender();
    if (!sender || !find<Tzor_Commute>()) return;
    if (line == 1) sender->SendYesNoCommand(2);
    else if (line == 2) sender->SendYesNoText(std::string{char(2), char(3)});
}

void ChooseDeletionAnswer(TDask_Form&, int32_t line) {
    if (auto* s = LaSender(); s && line == 4) s->SendCancelRoleDeletion();
}
