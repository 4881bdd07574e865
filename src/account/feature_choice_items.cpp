/*
 * Fills the list window for the item, guardian and server choices and turns clicks on its lines
 * into requests. ShowItemFeatureChoice picks a fill by mode; the fill sets the frame, installs the
 * mode's handler from the Handlers table, adds lines with their values and shows the window. A
 * click then reads those values and either sends at once, refills the window or asks for
 * confirmation first. The list's userValue1 carries context from a fill to its click handler, such
 * as a hammer slot, a box size or a book number.
 */
#include "account/feature_choice_items.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "account/dask_form.h"
#include "account/feature_choice_common.h"
#include "account/list_actions.h"
#include "account/list_fills.h"
#include "account/zor_password.h"
#include "account/zor_textinput.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/server_list.h"
#include "features/events/stage_events.h"
#include "media/zor_file.h"
#include "platform/codepage.h"
#include "player/guardians.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/trade_services.h"

using namespace fchoice;

FeatureChoiceSources& TheFeatureChoiceSources() {
    static FeatureChoiceSources sources;
    return sources;
}

namespace {

constexpr uint16_t TitleBlue = 31, NearBlack = 2113, HeaderRed = 0xF800;
constexpr uint16_t FirstCrystal = 44076, LastCrystal = 44086;
constexpr uint16_t Flowers = 37185;
constexpr int32_t ServerMoveIdBase = 16;
// The deposit prompt's editor takes three digits; the input dialog's usual limit comes back after.
constexpr int32_t DepositDigits = 3, EditorLimit = 16;
constexpr int32_t MaxGroupedLines = 600;

enum class Frame { C, D };

// Runs before the lines are added, because it starts with CloseForRefill. Frame C serves the short
// fixed choices, frame D the scrolled lists.
void SetFrame(TDask_Form& list, Frame frame, const std::string& title, uint8_t margin, bool bigTitle) {
    list.CloseForRefill();
    if (frame == Frame::C) {
        list.SetBounds(290, 115, 274, 184);
        list.backgroundName = "cwugon1";
    } else {
        list.SetBounds(280, 120, 290, 340);
        list.backgroundName = "child02";
    }
    list.title = title;
    list.titleColor = TitleBlue;
    list.lineColor = NearBlack;
    list.subtitleColor = HeaderRed;
    list.lineMargin = margin;
    list.largeTitle = bigTitle;
}

// One line per distinct item of a bag page within the ranges, in the order of first appearance: the name
// padded to 18, "   X" and the number of its slots in normal state.
template <typename InRange>
void AddGroupedItems(TDask_Form& list, int32_t page, InRange inRange) {
    const Tzor_Role* role = Role();
    if (!role) return;
    const BagPage& p = role->Page(page);
    std::vector<uint16_t> seen;
    // Clamping keeps the loop inside the page even when the stored length is negative or too
    // large.
    const int32_t end = std::clamp(p.length, 0, BagPage::Slots);
    // The cap counts distinct items, not slots visited.
    for (int32_t i = 0; i < end && static_cast<int32_t>(seen.size()) < MaxGroupedLines; ++i) {
        const uint16_t item = p.slots[static_cast<size_t>(i)].item;
        if (item == 0 || !inRange(item) || std::find(seen.begin(), seen.end(), item) != seen.end()) continue;
        seen.push_back(item);
        const std::string name = ItemName(item);
        // The count comes from the role by item number, not from this loop. It is stored as value
        // 2, which AskMaterialDepositAmount takes as the largest amount.
        const int32_t count = role->CountNormalItemSlots(item);
        AddValued(list, PadRight(name, 18) + "   X" + std::to_string(count), name, item, count);
    }
}

// Accepts eighteen runs of ten numbers, one for each thousand and base. 14725 passes, since 14 and
// 721 give 14721..14730; 14731 and 16521 do not.
bool IsCrystallisableWeapon(uint16_t item) {
    for (int thousand : {11, 12, 13, 14, 15, 18})
        for (int base : {521, 621, 721}) {
            const int first = thousand * 1000 + base;
            if (item >= first && item <= first + 9) return true;
        }
    return false;
}

// Gives one line per slot instead of grouping, because the request must name one particular weapon
// by its value and uses. Two weapons with the same number therefore make two lines. The number
// shown counts matching weapons, not bag slots.
void ShowCrystalliseList(TDask_Form& list) {
    SetFrame(list, Frame::D, "请选择要晶化的武器"_gbk, 50, false);
    list.userValue1 = -1;
    InstallItemChoiceHandler(list, 10);
    if (const Tzor_Role* role = Role()) {
        const BagPage& p = role->Page(1);
        int32_t k = 0;
        for (int32_t i = 0; i < std::clamp(p.length, 0, BagPage::Slots); ++i) {
            const InventorySlot& s = p.slots[static_cast<size_t>(i)];
            if (!IsCrystallisableWeapon(s.item)) continue;
            const std::string name = ItemName(s.item);
            AddValued(list, std::to_string(++k) + "." + name, name, s.item, s.value, s.uses);
        }
    }
    list.ShowList(TDask_Form::ScrollMode);
}

void ShowMaterialDepositList(TDask_Form& list) {
    SetFrame(list, Frame::D, "请选择要存放的物品"_gbk, 50, false);
    list.userValue1 = -1;
    InstallItemChoiceHandler(list, 21);
    AddGroupedItems(list, 3, [](uint16_t item) {
        return (item >= 41051 && item <= 41232) || (item >= 63601 && item <= 64000);
    });
    list.ShowList(TDask_Form::ScrollMode);
}

// These lines are added without values, so their handlers decide by line number alone and the
// order of the texts matters.
void ShowFixedChoice(TDask_Form& list, int32_t mode, const std::string& title, std::initializer_list<const char*> lines) {
    SetFrame(list, Frame::C, title, 20, true);
    InstallItemChoiceHandler(list, mode);
    for (const char* line : lines) list.AddLine(platform::Utf8ToGbk(line));
    list.ShowList(TDask_Form::FixedMode);
}

// The data holds the box's item number. The range test protects the name lookup: 37122 takes the
// first name, 37124 the third.
bool ShowStorageBox(TDask_Form& list, std::string_view data) {
    const int32_t item = ParseDecimal(data);
    static const char* const names[] = {"小型置物箱", "大型置物箱", "特大型置物箱"};
    if (item < 37122 || item > 37124) return false;
    ShowFixedChoice(list, 25, platform::Utf8ToGbk(names[item - 37122]), {"1.领取", "2.存入", "3.离开"});
    // Stores 0, 1 or 2 for ChooseStorageAction, which reads it at the click, so setting it after
    // the list is shown is early enough.
    list.userValue1 = item - 37122;
    return true;
}

// For modes 27 and 28 the data is the hammer's bag slot. For mode 29 it is the joined code from
// ConfirmCrystalSource, which must stay within 32 bits or ParseDecimal turns it into 0.
void ShowCrystalList(TDask_Form& list, int32_t mode, std::string_view data) {
    SetFrame(list, Frame::D, "请选择要敲打的水晶"_gbk, 50, false);
    list.userValue1 = ParseDecimal(data);
    InstallItemChoiceHandler(list, mode);
    // The target list offers the eleven crystals from 44076 to 44086 whether or not they are
    // carried; the other modes list those found on bag page 4.
    if (mode == 29) {
        for (uint16_t item = FirstCrystal; item <= LastCrystal; ++item) {
            const std::string name = ItemName(item);
            AddValued(list, PadRight(name, 18), name, item);
        }
    } else {
        AddGroupedItems(list, 4, [](uint16_t item) { return item >= FirstCrystal && item <= LastCrystal; });
    }
    list.ShowList(TDask_Form::ScrollMode);
}

// Guardian 1 or 2 as message 169/186 last described it; empty without the stage's event state.
GuardianRecord OwnGuardian(int32_t record) {
    const auto* events = find<StageEvents>();
    return events ? events->Guardian(record) : GuardianRecord{};
}

bool ShowGuardianList(TDask_Form& list, int32_t mode) {
    const GuardianTable& g = TheGuardians();
    static const char* const titles[] = {"供奉何物？", "确定供花？", "确定要寄祀守护神？", "确定要请回守护神？",
                                         "确定要送走守护神？"};
    // Modes 30 and 32 share the first title, 33 takes the second and 36 the fifth. Mode 31 has no
    // title and must not be passed in.
    const int32_t at = mode == 30 ? 0 : mode - 32;
    // The flower list needs a current guardian to read the offerings from. Leaving before SetFrame
    // keeps the window as it was.
    if (mode == 33 && (g.current < 1 || g.current > 2)) return false;
    SetFrame(list, Frame::C, platform::Utf8ToGbk(titles[at]), 30, true);
    InstallItemChoiceHandler(list, mode);
    if (mode == 30 || mode == 32) {
        for (uint16_t item : {44093, 44091}) AddValued(list, PadRight(ItemName(item), 20), ItemName(item), item);
    } else if (mode == 33) {
        list.AddLine(PadRight("供花值:"_gbk + std::to_string(OwnGuardian(g.current).offerings) + "/9", 20));
    } else {
        // Entrusting and sending away list the guardians at hand (stay time 0), recalling the others.
        const bool entrusted = mode == 35;
        for (int32_t slot = 1; slot <= 2; ++slot) {
            const GuardianRecord s = OwnGuardian(slot);
            if (s.kind == 0 || (entrusted ? !(s.entrusted > 0) : s.entrusted != 0)) continue;
            AddValued(list, PadRight(GuardianName(s.kind), 20), GuardianName(s.kind), slot);
        }
    }
    list.ShowList(TDask_Form::FixedMode);
    return true;
}

// The line's value lists read once at the click.
struct LineValues {
    int32_t v1 = 0, v2 = 0, v3 = 0;
    std::string text;
};
// On a line outside 1..LineCount it returns false and leaves the output untouched, so callers stop
// there.
bool ReadLine(const TDask_Form& list, int32_t line, LineValues& out) {
    if (line < 1 || line > list.LineCount()) return false;
    out = {list.Value1(line), list.Value2(line), list.Value3(line), list.LineString(line)};
    return true;
}

// The name a line shows in its question: the kept name, else the item's.
std::string LineName(const LineValues& v) { return v.text.empty() ? ItemName(static_cast<uint16_t>(v.v1)) : v.text; }

void UseHammer(int32_t slot) {
    if (auto* role = Role()) role->SendUseItem(3, slot, 0);
}

// Wraps a handler taking list and line into the list's one-argument callback. With the handler as
// a template argument, each instance is a plain function that fits the table below. The closure
// holds the list by reference and is stored in that same list.
template <void (*Handler)(TDask_Form&, int32_t)>
void OnClick(TDask_Form& list) {
    list.onClick = [&list](int32_t line) { Handler(list, line); };
}

struct HandlerRow {
    int32_t first, last;
    void (*install)(TDask_Form&);
};

void InstallCrystalliseHandlers(TDask_Form& list) {
    OnClick<ConfirmCrystalliseWeapon>(list);
    list.onHover = [&list](int32_t index) { ShowRowItemTip(list, index); };
}
void InstallVirtualBuyHandlers(TDask_Form& list) {
    OnClick<ConfirmVirtualItemBuy>(list);
    list.onHover = [&list](int32_t index) { ShowRowItemTip(list, index); };
}

// Both ends of a range are inclusive and the ranges do not overlap. A new mode filled here needs a
// row in this table and a case in ShowItemFeatureChoice; a mode filled elsewhere needs just the
// row.
constexpr HandlerRow Handlers[] = {
    {10, 10, InstallCrystalliseHandlers},
    {13, 13, InstallVirtualBuyHandlers},
    {18, 18, OnClick<ChooseMoveServer>},
    {21, 21, OnClick<AskMaterialDepositAmount>},
    {22, 22, OnClick<ChooseMaterialBoxAction>},
    {25, 25, OnClick<ChooseStorageAction>},
    {27, 27, OnClick<ConfirmCrystalKnock>},
    {28, 28, OnClick<ConfirmCrystalSource>},
    {29, 29, OnClick<ConfirmCrystalTarget>},
    {30, 30, OnClick<OfferToGuardian>},
    {32, 32, OnClick<OfferToGuardian>},
    {33, 33, OnClick<OfferFlowersToGuardian>},
    {34, 34, OnClick<ConfirmEntrustGuardian>},
    {35, 35, OnClick<ConfirmRecallGuardian>},
    {36, 36, OnClick<ConfirmDismissGuardian>},
    {37, 43, OnClick<ConfirmSkillChoice>},
};

}  // namespace

bool InstallItemChoiceHandler(TDask_Form& list, int32_t mode) {
    for (const HandlerRow& row : Handlers)
        if (mode >= row.first && mode <= row.last) {
            row.install(list);
            return true;
        }
    return false;
}

// True means the mode belongs to this group, not that a list appeared: the results of the storage,
// guardian and server fills are not passed on. The data matters for modes 25 and 27 to 29.
bool ShowItemFeatureChoice(TDask_Form& list, int32_t mode, std::string_view data) {
    switch (mode) {
        case 10: ShowCrystalliseList(list); return true;
        case 18: ShowServerMoveList(list); return true;
        case 21: ShowMaterialDepositList(list); return true;
        case 22: ShowFixedChoice(list, 22, "原料储藏箱"_gbk, {"1.存入", "2.领取"}); return true;
        case 25: ShowStorageBox(list, data); return true;
        case 27:
        case 28:
        case 29: ShowCrystalList(list, mode, data); return true;
        case 30:
        case 32:
        case 33:
        case 34:
        case 35:
        case 36: ShowGuardianList(list, mode); return true;
        default: return false;
    }
}

// ---- server move ----

void ReadServerList(TDask_Form& list, std::istream& in) {
    // The table is emptied first, so a shorter list leaves no entries of an earlier one behind.
    for (auto& entry : list.serverMoveList) entry = {};
    list.serverMoveAddress.clear();
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The table's size is passed as the limit, and the copy loop below relies on getting no more
    // entries than that.
    const std::vector<ServerListEntry> entries = ParseServerList(text, list.serverMoveList.size());
    for (size_t n = 0; n < entries.size(); ++n) list.serverMoveList[n] = {entries[n].name, entries[n].address};
}

void LoadServerList(TDask_Form& list) {
    std::istringstream in(ReadServerListFile(ProgramRoot()));
    ReadServerList(list, in);
}

namespace {

std::string GatewayAddress() {
    // The hook is tested before the call, so without one the address is simply empty.
    auto& gateway = TheFeatureChoiceSources().gatewayAddress;
    return gateway ? gateway() : std::string();
}

// The entry that list line `line` shows: the line-th entry with a name; null past them.
const std::pair<std::string, std::string>* ServerOfLine(const TDask_Form& list, int32_t line) {
    int32_t shown = 0;
    for (const auto& entry : list.serverMoveList)
        if (!entry.first.empty() && ++shown == line) return &entry;
    return nullptr;
}

}  // namespace

bool ShowServerMoveList(TDask_Form& list) {
    SetFrame(list, Frame::D, "转伺服器"_gbk, 20, true);
    try {
        LoadServerList(list);
    } catch (const InOutError&) {
        return false;  // no server list: nothing is shown
    }
    list.subtitle = "请选择即将「移民」到哪台伺服器"_gbk;
    list.subtitleX = 16;
    InstallItemChoiceHandler(list, 18);
    const std::string gateway = GatewayAddress();
    for (const auto& [name, address] : list.serverMoveList) {
        if (name.empty()) continue;
        // The mark goes into the displayed text alone; the table keeps the plain name, which
        // ChooseMoveServer then shows in its question.
        list.AddLine(address == gateway ? name + " (※目前)"_gbk : name);
    }
    list.ShowList(TDask_Form::ScrollMode);
    return true;
}

void ChooseMoveServer(TDask_Form& list, int32_t line) {
    const auto* entry = ServerOfLine(list, line);
    if (!entry) return;
    // Servers are compared by address, the same test that marks the current one in the list.
    if (entry->second == GatewayAddress()) {
        Notice("不可「移民」至原伺服器,请重新设定"_gbk);
        return;
    }
    Ask(line + ServerMoveIdBase, ChosenPrompt(entry->first),
        [&list](bool ok, int32_t id) { AnswerMoveServer(list, ok, id); });
}

void AnswerMoveServer(TDask_Form& list, bool ok, int32_t id) {
    if (!ok) return;
    // The id gives back the line, and the entry is looked up again in the table as it stands at
    // the answer.
    const auto* entry = ServerOfLine(list, id - ServerMoveIdBase);
    if (!entry) return;
    // No request is sent here. The address is left in the list before the form opens in its
    // MoveServer mode.
    list.serverMoveAddress = entry->second;
    OpenDeleteRoleForm(Tzor_DeleteRoleForm::MoveServer);
    list.lineStrings.clear();
}

// ---- crystals, storage and the material box ----

void ConfirmCrystalliseWeapon(TDask_Form& list, int32_t line) {
    LineValues v;
    if (!ReadLine(list, line, v)) return;
    Ask(line - 1, ChosenPrompt(LineName(v)), [&list, v](bool ok, int32_t) {
        if (!ok) return;
        // The weapon is identified by item number, value and uses, not by its bag slot. The uses
        // are sent as a single byte.
        Raw(Bytes({155, 62}) + Word(v.v1) + Word(v.v2) + Bytes({v.v3}));
        ClearLineLists(list);
    });
}

void ConfirmVirtualItemBuy(TDask_Form& list, int32_t line) {
    LineValues v;
    if (!ReadLine(list, line, v)) return;
    const auto item = static_cast<uint16_t>(v.v1);
    const Tzor_Role* role = Role();
    const auto* table = find<Tzor_ItemTable>();
    if (!role || !table) return;
    // Reaching the maximum load exactly is allowed: weight 20 on a load of 480 passes a maximum of
    // 500, on 481 it is refused.
    if (table->WeightOf(item) + role->GetCarriedWeight() > role->GetMaxLoad()) {
        Notice("空间或负重不足"_gbk);
        return;
    }
    if (role->CountCarriedItems(false) >= 300) {
        Notice("空间不足"_gbk);
        return;
    }
    // Load and space are tested at the click, before the question; the answer just sends the item
    // number copied here.
    Ask(line - 1, "确定购买「"_gbk + table->NameOf(item) + "」？"_gbk, [&list, item](bool ok, int32_t) {
        if (!ok) return;
        Raw(Bytes({49, 62}) + Word(item));
        ClearLineLists(list);
    });
}

void AskMaterialDepositAmount(TDask_Form& list, int32_t line) {
    LineValues v;
    auto* input = find<Tzor_TextInputForm>();
    if (!ReadLine(list, line, v) || !input) return;
    const auto item = static_cast<uint16_t>(v.v1);
    // The held count is fixed at the click and serves both the prompt and the check of the answer.
    const int32_t held = v.v2;
    input->AskNumber(ChosenPrompt(LineName(v)) + "  请输入数量 1.."_gbk + std::to_string(held), 0,
                     [&list, input, item, held](bool ok, int32_t amount) {
                         // Restored before any of the returns below, so a cancelled or refused
                         // answer does not leave the editor at three digits.
                         input->editor->SetMaxLength(EditorLimit);
                         if (amount > held || amount < 1) {
                             Notice("请输入正确数字"_gbk);
                             return;
                         }
                         if (!ok) return;
                         Raw(Bytes({49, 106, 0}) + Word(item) + Word(amount));
                         ClearLineLists(list);
                     });
    // Three digits cap a single deposit at 999, even when more are held.
    input->editor->SetMaxLength(DepositDigits);
}

void ChooseMaterialBoxAction(TDask_Form& list, int32_t line) {
    if (line == 1) ShowItemFeatureChoice(list, 21, {});
    if (line == 2) Raw(Bytes({49, 105}));
}

void ChooseStorageAction(TDask_Form& list, int32_t line) {
    if (line == 1) Raw(Bytes({49, 122, list.userValue1}));
    if (line == 2) TheTradeServices().OpenLogisticsStore(static_cast<uint8_t>(list.userValue1));
}

void ConfirmCrystalKnock(TDask_Form& list, int32_t line) {
    LineValues v;
    if (!ReadLine(list, line, v)) return;
    // Copied now because a refill may overwrite userValue1 before the question is answered.
    const int32_t hammer = list.userValue1;
    Ask(line - 1, ChosenPrompt(LineName(v)), [&list, v, hammer](bool ok, int32_t) {
        if (!ok) return;
        // The hammer is used before the knock request is queued; keep this order.
        UseHammer(hammer);
        Raw(Bytes({49, 125}) + Word(v.v1));
        ClearLineLists(list);
    });
}

void ConfirmCrystalSource(TDask_Form& list, int32_t line) {
    LineValues v;
    if (!ReadLine(list, line, v)) return;
    const int32_t hammer = list.userValue1;
    Ask(line - 1, ChosenPrompt(LineName(v)), [&list, v, hammer](bool ok, int32_t) {
        // Joins both numbers as text so that they fit the one user value: crystal 44080 and slot 7
        // become "440807", slot 12 makes "4408012". Nothing is sent until the target has been
        // chosen too.
        if (ok) ShowItemFeatureChoice(list, 29, std::to_string(v.v1) + std::to_string(hammer));
    });
}

void ConfirmCrystalTarget(TDask_Form& list, int32_t line) {
    LineValues v;
    if (!ReadLine(list, line, v)) return;
    // The source crystal's five digits, then the hammer's bag slot.
    const std::string code = std::to_string(list.userValue1);
    // Five crystal digits and at least one slot digit are needed. 440807 splits into crystal 44080
    // and slot 7; a code that was parsed to 0 stops here.
    if (code.size() < 6) return;
    const int32_t source = ParseDecimal(code.substr(0, 5)), hammer = ParseDecimal(code.substr(5));
    // Rejects a code whose first five digits are not one of the listed crystals.
    if (source < FirstCrystal || source > LastCrystal) return;
    Ask(line - 1, ChosenPrompt(LineName(v)), [&list, v, source, hammer](bool ok, int32_t) {
        if (!ok) return;
        UseHammer(hammer);
        // The source crystal goes first, the chosen target second.
        Raw(Bytes({49, 126}) + Word(source) + Word(v.v1));
        ClearLineLists(list);
    });
}

// ---- guardians ----

void OfferToGuardian(TDask_Form& list, int32_t line) {
    if (line < 1 || line > list.LineCount()) return;
    // Sent without a question. The item comes from the line, the guardian from the current one at
    // the moment of the click.
    Raw(Bytes({49, 141}) + Word(list.Value1(line)) + Bytes({TheGuardians().current}));
}

void OfferFlowersToGuardian(TDask_Form&, int32_t line) {
    // The list of mode 33 has a single line, so the flower item is a constant and not a line
    // value.
    if (line == 1) Raw(Bytes({49, 142}) + Word(Flowers) + Bytes({TheGuardians().current}));
}

namespace {

// Shared by the three guardian questions. The caller passes the start of the message and the
// confirmed slot is appended as its last byte, so entrusting guardian 2 sends 49, 148, 1, 2.
void ConfirmGuardian(TDask_Form& list, int32_t line, std::string request) {
    LineValues v;
    if (!ReadLine(list, line, v)) return;
    Ask(line, ChosenPrompt(v.text), [request = std::move(request), slot = v.v1](bool ok, int32_t) {
        if (ok) Raw(request + Bytes({slot}));
    });
}

}  // namespace

// Entrusting and recalling share message 148 and differ in the third byte; dismissing has its own
// number and no such byte.
void ConfirmEntrustGuardian(TDask_Form& list, int32_t line) { ConfirmGuardian(list, line, Bytes({49, 148, 1})); }
void ConfirmRecallGuardian(TDask_Form& list, int32_t line) { ConfirmGuardian(list, line, Bytes({49, 148, 2})); }
void ConfirmDismissGuardian(TDask_Form& list, int32_t line) { ConfirmGuardian(list, line, Bytes({49, 149})); }

// ---- skill books ----

std::string SkillChoiceRequest(int32_t book, int32_t skill, int32_t second, int32_t third) {
    // The full layout is 49, 162, the skill, a kind byte, an extra byte and the book as a word.
    // Book 28302 with skill 7, second 2 and third 5 gives 49, 162, 7, 2, 5 and the book.
    const std::string head = Bytes({49, 162, skill});
    switch (book) {
        // For books 28299 to 28301 the book itself fixes the kind byte, so the line's second value
        // is ignored.
        case 28299: return head + Bytes({1, 0}) + Word(book);
        case 28300: return head + Bytes({2, third}) + Word(book);
        case 28301: return head + Bytes({3, 0}) + Word(book);
        case 28302:
        case 28303:
        case 28304:
        case 28305:
            // For these four books the second value picks the kind, and the third is sent just for
            // kind 2. Any other second value yields an empty request.
            if (second == 1 || second == 3) return head + Bytes({second, 0}) + Word(book);
            if (second == 2) return head + Bytes({2, third}) + Word(book);
            return {};
        default: return {};
    }
}

void ConfirmSkillChoice(TDask_Form& list, int32_t line) {
    LineValues v;
    if (!ReadLine(list, line, v)) return;
    // The book is copied with the line's values, so the answer still refers to it after a refill.
    const int32_t book = list.userValue1;
    Ask(line - 1, ChosenPrompt(v.text), [&list, v, book](bool ok, int32_t) {
        if (!ok) return;
        const std::string request = SkillChoiceRequest(book, v.v1, v.v2, v.v3);
        // An empty request means the book and values do not go together; nothing is sent and the
        // line lists stay filled.
        if (request.empty()) return;
        Raw(request);
        ClearLineLists(list);
    });
}

std::string ZhenwuEffectText(int32_t row) {
    static const char* const texts[] = {"每1点增加角色物理攻1",  "每1点增加角色物理防1",
                                        "每10点增加角色爆击率1%", "每10点增加角色闪避率1%",
                                        "每10点增加角色反击率1%", "每10点增加自修所获得的熟练度+1",
                                        "每10点增加任一属性1点"};
    // The bound of 7 is the number of texts above and has to change along with them.
    return row >= 0 && row < 7 ? platform::Utf8ToGbk(texts[row]) : std::string();
}
