/*
 * Supplies the two modal dialogs the house windows share, one to confirm and one to type a name or
 * amount, plus the helpers that parse the text and build message bodies. What a dialog means is
 * decided by a mode in the controller, confirmMode or inputMode: the opener sets it and the
 * related fields first, then Draw picks the text and Confirm the action by it. Confirm checks the
 * input against controller and role, and sends a house request. Input modes 0 and 7 take a name
 * and then reopen the dialog in mode 3 or 8 for the price.
 */
#include "housing/windows/mirv_dialogs.h"

#include <string>

#include "base/gbk.h"
#include "base/global.h"
#include "housing/mirv_homehandle.h"
#include "housing/windows/mirv_buystall.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"


namespace housedlg {

// Accepts plain digits only, so a sign, a space or a decimal point gives nullopt, as does empty
// text. Leading zeros are fine: "007" is 7, while "2147483648" is one too large and refused.
std::optional<int32_t> ParseAmount(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so the value never exceeds INT32_MAX before the next
        // multiplication and the 64-bit sum can't overflow, however long the text.
        if (value > INT32_MAX) return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

// Splits at commas and keeps empty parts: "a,,b" gives three names with an empty one in the
// middle, and empty text gives one empty name. Spaces around a name are not trimmed.
std::optional<std::vector<std::string>> SplitNames(std::string_view text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // FurnitureNamesBody writes a name's length in one byte, so a single longer part refuses
        // the whole list.
        if (part.size() > 255) return std::nullopt;
        names.emplace_back(part);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return names;
}

// The body is the message number, the slot, then each name after its length byte. Mode 1, slot 5
// and "ab,c" give 11, 5, 2, 'a', 'b', 1, 'c'. A mode other than 1 yields 12. The caller takes the
// first byte off again to use it as the message number.
std::optional<std::string> FurnitureNamesBody(uint8_t permitMode, uint8_t slot, std::string_view text) {
    const auto names = SplitNames(text);
    if (!names) return std::nullopt;
    std::string body;
    body += static_cast<char>(permitMode == 1 ? 11 : 12);
    body += static_cast<char>(slot);
    for (const std::string& name : *names) {
        body += static_cast<char>(name.size());
        body += name;
    }
    return body;
}

// Kinds 0 to 5 become a first byte of 1 to 6 followed by the text. A higher kind gives a single
// zero byte and drops the text.
std::string SignboardBody(uint8_t kind, std::string_view text) {
    if (kind >= 6) return std::string(1, '\0');
    return std::string(1, static_cast<char>(kind + 1)) + std::string(text);
}

}  // namespace housedlg

namespace {

// Without a wrap width the text gets 12 pixels for each byte, so 8 bytes get 96.
void DlgText(int32_t x, int32_t y, const std::string& text, int32_t wrap = -1) {
    Painter().DrawText(0, x, y, 0, 0x001F, 0, wrap < 0 ? static_cast<int32_t>(text.size()) * 12 : wrap, 12, text, true);
}

// Without a role the answer is 0, so a price above zero is refused as too expensive.
uint32_t DlgMoney() {
    const auto* role = find<Tzor_Role>();
    return role ? role->Money() : 0;
}

// The id of the on-line player of that name (case-insensitive), nullopt when there is none.
std::optional<int32_t> DlgPlayerId(const std::string& name) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return std::nullopt;
    const Tzor_Player* p = players->GetPlayer(players->IndexOfName(name));
    if (!p) return std::nullopt;
    return p->id;
}

int32_t DlgOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// The space and load check of taking a stall item back into the bag.
bool DlgRoomFor(uint16_t item) {
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    const auto* table = find<Tzor_ItemTable>();
    const int32_t w = table ? table->WeightOf(item) : 0;
    // The load must stay strictly below the maximum: with a maximum of 100 and 90 carried, an item
    // of weight 10 is refused and one of 9 fits. The item count may be 299 at most before the new
    // one. No role means no room, and no item table means a weight of 0.
    return role->GetMaxLoad() > w + role->GetCarriedWeight() && role->CountCarriedItems(true) < 300;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The confirmation dialog.

Tmirv_OkCancelForm::Tmirv_OkCancelForm() {
    const auto* home = find<Tmirv_homeHandle>();
    // Read once, at construction: picture and button places stay as this mode chose them, while
    // Draw and Confirm follow the controller's current confirmMode. The mode must therefore be set
    // before the form is made.
    madeInMode = home ? home->confirmMode : 0;
    SetBounds(300, 200, 194, 133);
    SetBorderWidth(8);
    const bool buying = madeInMode == 0;
    picture = orgwin::Pic(buying ? "add006" : "add004");
    okButton = MakeHudButton(this, buying ? 36 : 30, buying ? 96 : 89, 48, 20, orgwin::PicName("flw002", "flw002s"),
                             [this] { Confirm(); });
    cancelButton = MakeHudButton(this, buying ? 142 : 112, buying ? 96 : 89, 48, 20,
                                 orgwin::PicName("flw003", "flw003s"), [this] { Close(); });
}

Tmirv_OkCancelForm::~Tmirv_OkCancelForm() { forget<Tmirv_OkCancelForm>(this); }

Tmirv_OkCancelForm& Tmirv_OkCancelForm::Open() {
    auto& form = FormInstance<Tmirv_OkCancelForm>();
    form.Show();
    return form;
}

void Tmirv_OkCancelForm::Show() { orgwin::ShowModal(this); }

void Tmirv_OkCancelForm::Close() { orgwin::CloseForm(this); }

void Tmirv_OkCancelForm::Confirm() {
    auto* home = find<Tmirv_homeHandle>();
    if (!home) return Close();
    auto* sender = find<Tzor_MsgSender>();
    switch (home->confirmMode) {
        case 0: {
            // This mode closes first, so its refusals appear with the dialog already gone. The
            // loan and sales modes below check first and stay open when they refuse.
            Close();
            if (home->HasMaxPlots()) return orgwin::Notice("你所拥有的空地数量已满(最多3栋) 无法再购买任何空地"_gbk);
            const int32_t index = home->clickedPlotIndex;
            // The clicked index counts from 1, with plot 1 at plots[0], so 0 or a number past the
            // list means there is no plot to buy.
            if (index < 1 || static_cast<size_t>(index) > home->plots.size()) return;
            const int32_t price = home->plots[static_cast<size_t>(index - 1)].price;
            // The negative test comes before the cast because money is unsigned: a price of -1
            // would turn into 4294967295.
            if (price < 0 || DlgMoney() < static_cast<uint32_t>(price)) return orgwin::Notice("你的金钱不足, 购买失败"_gbk);
            if (sender)
                sender->SendHouseRequest1(PackWord(home->clickedPlotMap) +
                                          std::string(1, static_cast<char>(home->clickedPlotNo)));
            return;
        }
        case 2: {
            const int32_t instalment = home->loanInstalment;
            if (instalment < 0 || DlgMoney() < static_cast<uint32_t>(instalment))
                return orgwin::Notice("你的金钱不足, 缴贷失败"_gbk);
            if (sender) sender->SendHouseRequest13();
            return Close();
        }
        case 3:
            // The slot is the marker that SlotPressed copied from the pressed entry. This request
            // has to go out before the stall closes below, because closing sends the message that
            // the visit is over.
            if (sender) sender->SendHouseRequest19(std::string(1, static_cast<char>(home->purchaseSlot)));
            Close();
            // The confirmed sale ends the visit: the purchase stall goes and tells the server it was left.
            if (auto* stall = find<Tmirv_RegraterForm>()) stall->Close();
            return;
        case 4:
            // Cancelling a wanted item leaves the stall window open, unlike a sale.
            if (sender) sender->SendHouseRequest18(std::string(1, static_cast<char>(home->purchaseSlot)));
            return Close();
        case 5:
            // The item withdrawn from sale returns to the bag, so space and load are checked
            // before asking for it.
            if (!DlgRoomFor(home->saleItemNumber)) return orgwin::Notice("空间或负重不足"_gbk);
            if (sender) sender->SendHouseRequest22(std::string(1, static_cast<char>(home->selectedSalesItem)));
            return Close();
        default: return;
    }
}

void Tmirv_OkCancelForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    const auto* home = find<Tmirv_homeHandle>();
    if (!home) return;
    const int32_t x = left, y = top;
    switch (home->confirmMode) {
        case 0: {
            const int32_t index = home->clickedPlotIndex;
            // An index outside the list leaves the picture without text.
            if (index < 1 || static_cast<size_t>(index) > home->plots.size()) break;
            const HousePlot& plot = home->plots[static_cast<size_t>(index - 1)];
            DlgText(x + 12, y + 15, plot.name);
            DlgText(x + 55, y + 45, "此地价"_gbk + std::to_string(plot.price) + " 两"_gbk);
            DlgText(x + 53, y + 76, "欲购买请点选确定"_gbk);
            break;
        }
        case 2:
            DlgText(x + 40, y + 15, "贷款期数"_gbk + "6" + "期"_gbk);
            DlgText(x + 35, y + 40, "第"_gbk + std::to_string(home->loanPeriodsLeft) + "期"_gbk +
                                        std::to_string(home->loanInstalment) + " 两"_gbk);
            DlgText(x + 31, y + 65, "欲缴纳请点选确定"_gbk);
            break;
        case 3:
            DlgText(x + 20, y + 15, "收购品名: "_gbk + home->purchaseName);
            DlgText(x + 20, y + 40, "收购数量: "_gbk + std::to_string(home->purchaseCount));
            DlgText(x + 20, y + 65, "收购总额: "_gbk + std::to_string(home->purchaseTotal));
            break;
        case 4:
            DlgText(x + 28, y + 32, "你确定要取消收购"_gbk);
            DlgText(x + 40, y + 65, home->purchaseName);
            break;
        case 5:
            DlgText(x + 28, y + 32, "你确定要取消贩卖"_gbk);
            DlgText(x + 40, y + 65, home->saleName);
            break;
        default: break;
    }
}

void Tmirv_OkCancelForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------
// The input dialog.

Tmirv_InPutForm::Tmirv_InPutForm() {
    SetBounds(300, 200, 194, 133);
    SetBorderWidth(8);
    picture = orgwin::Pic("add004");
    editor = new Tzor_Editor(this);
    editor->SetBounds(18, 45, 140, 32);
    editor->picture = orgwin::Pic("yes003");
    editor->SetFontColor(0xFFE0);
    editor->SetBackColor(0);
    editor->SetMaxLength(32);
    editor->visible = editor->enabled = true;
    // Enter in the field does the same as the OK button.
    editor->OnEnterKey = [this] { Confirm(); };
    okButton = MakeHudButton(this, 30, 89, 48, 20, orgwin::PicName("flw002", "flw002s"), [this] { Confirm(); });
    cancelButton = MakeHudButton(this, 112, 89, 48, 20, orgwin::PicName("flw003", "flw003s"), [this] { Cancel(); });
}

Tmirv_InPutForm::~Tmirv_InPutForm() { forget<Tmirv_InPutForm>(this); }

Tmirv_InPutForm& Tmirv_InPutForm::Open() {
    auto& form = FormInstance<Tmirv_InPutForm>();
    form.Show();
    return form;
}

void Tmirv_InPutForm::Show() {
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        // The keyboard focus goes to the editor while the whole form is made modal, so typing
        // works at once and the buttons remain usable.
        m->SetFocus(editor);
        m->SetModal(true, this);
    }
}

void Tmirv_InPutForm::Close() { orgwin::CloseForm(this); }

void Tmirv_InPutForm::Cancel() {
    const auto* home = find<Tmirv_homeHandle>();
    // Leaving the signboard dialog with an empty field still sends request 9, holding just the
    // kind's byte: kind 2 sends a single 3. If something was typed, cancelling sends nothing.
    if (home && home->inputMode == 4 && editor->Text().empty())
        if (auto* sender = find<Tzor_MsgSender>())
            sender->SendHouseRequest9(std::string(1, static_cast<char>(home->signboardKind + 1)));
    Close();
}

void Tmirv_InPutForm::Confirm() {
    auto* home = find<Tmirv_homeHandle>();
    if (!home) return Close();
    auto* sender = find<Tzor_MsgSender>();
    // Copied before a branch closes the form, so the later steps don't need the editor. The amount
    // helper below does clear the editor on bad input, which is why the branches call it before
    // Close.
    const std::string text = editor->Text();
    // A typed amount that is not a number the wire can carry is refused here, never sent.
    const auto amount = [&]() -> std::optional<int32_t> {
        auto value = housedlg::ParseAmount(text);
        if (!value) {
            editor->Clear();
            orgwin::Notice("请输入正确数字"_gbk);
        }
        return value;
    };
    switch (home->inputMode) {
        case 0:
        case 7: {
            // First of two steps: the name becomes a player id kept in the controller, the mode
            // moves on to the price, and the dialog opens again. Mode 0 leads to 3 for renting, 7
            // to 8 for selling. A name that isn't found ends it with a notice.
            const auto id = DlgPlayerId(text);
            if (!id) {
                Close();
                return orgwin::Notice("查无此人或此人不在线上"_gbk);
            }
            Close();
            if (home->inputMode == 0) {
                home->rentTenantId = *id;
                home->inputMode = 3;
            } else {
                home->buyerId = *id;
                // Ends the sale before a price is asked; the mode stays 7.
                if (*id == DlgOwnId()) return orgwin::Notice("输入错误 不能卖地给自己"_gbk);
                home->inputMode = 8;
            }
            Open();
            return;
        }
        case 2:
            // Menu kinds 0 and 1 send the text as typed, while kind 3 turns it into a list of
            // names for one piece of furniture. In kind 3, empty or refused text leaves the dialog
            // open.
            if (home->menuKind == 0 || home->menuKind == 1) {
                Close();
                if (sender) (home->menuKind == 0 ? sender->SendHouseRequest4(text) : sender->SendHouseRequest5(text));
            } else if (home->menuKind == 3) {
                if (text.empty()) return;
                const auto body = housedlg::FurnitureNamesBody(home->permitMode, home->furnitureSlot, text);
                if (!body) return orgwin::Notice("输入错误"_gbk);
                Close();
                // The body's first byte travels as the message number, so only the slot and the
                // names remain as data.
                if (sender) sender->SendHouseInteriorData(static_cast<uint8_t>((*body)[0]), body->substr(1));
            }
            return;
        case 3: {
            const auto price = amount();
            if (!price) return;
            home->rentPrice = *price;
            Close();
            // Tenant id first, then the price; the id was stored by the mode 0 step.
            if (sender)
                sender->SendHouseRequest11(PackDWord(static_cast<uint32_t>(home->rentTenantId)) +
                                           PackDWord(static_cast<uint32_t>(*price)));
            return;
        }
        case 4:
            // The limit counts bytes while the notice speaks of Chinese characters, which take two
            // bytes each in GBK.
            if (text.size() > housedlg::SignboardBytes) return orgwin::Notice("输入错误 最多8个中文字"_gbk);
            Close();
            if (sender) sender->SendHouseRequest9(housedlg::SignboardBody(home->signboardKind, text));
            return;
        case 5: {
            const auto price = amount();
            if (!price) return;
            // A full stall refuses while the dialog is still open; the price limit below is tested
            // after it has closed, so that refusal means starting over.
            if (home->salesStallCount >= 30) return orgwin::Notice("贩卖摊已经超重 无法再放置东西"_gbk);
            Close();
            if (*price > housedlg::StallPriceLimit) return orgwin::Notice("贩卖摊单一物品最多卖6百万"_gbk);
            if (sender)
                sender->SendHouseRequest21(std::string(1, static_cast<char>(home->salesStallCount + 1)) +
                                           PackWord(home->saleItemNumber) + PackWord(home->saleItemValue) +
                                           std::string(1, static_cast<char>(home->saleItemUses)) +
                                           PackDWord(static_cast<uint32_t>(*price)));
            return;
        }
        case 6: {
            const auto price = amount();
            if (!price) return;
            if (sender) {
                const std::string body = PackDWord(static_cast<uint32_t>(*price));
                // The furniture category picks the request: 7 and 8 share one, 22 has its own, and
                // for another category nothing is sent. The slot is reset and the dialog closes in
                // each case.
                if (home->furnitureCategory == 7 || home->furnitureCategory == 8) sender->SendHouseRequest32(body);
                else if (home->furnitureCategory == 22) sender->SendHouseRequest31(body);
            }
            home->furnitureSlot = 0;
            return Close();
        }
        case 8: {
            const auto price = amount();
            if (!price) return;
            home->salePrice = *price;
            Close();
            if (sender)
                sender->SendHouseRequest26(PackWord(home->clickedPlotMap) +
                                           std::string(1, static_cast<char>(home->clickedPlotNo)) +
                                           PackDWord(static_cast<uint32_t>(home->buyerId)) +
                                           PackDWord(static_cast<uint32_t>(*price)));
            return;
        }
        default: return;
    }
}

void Tmirv_InPutForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    const auto* home = find<Tmirv_homeHandle>();
    if (!home) return;
    // Each prompt passes its own wrap width, so the width by byte count in DlgText isn't used
    // here.
    const auto prompt = [&](int32_t x, const std::string& text, int32_t wrap) { DlgText(left + x, top + 20, text, wrap); };
    switch (home->inputMode) {
        case 0: return prompt(33, "请输入租贷人姓名"_gbk, 192);
        case 2: {
            // Follows the same fields as mode 2 in Confirm: menu kinds 0 and 1 decide alone, and
            // kind 3 looks at permitMode, 1 to grant and 2 to revoke. Other combinations show no
            // prompt.
            const bool grant = home->menuKind == 0 || (home->menuKind == 3 && home->permitMode == 1);
            const bool revoke = home->menuKind == 1 || (home->menuKind == 3 && home->permitMode == 2);
            if (grant) prompt(27, "请输入被授权人姓名"_gbk, 216);
            else if (revoke) prompt(11, "请输入取消被授权人姓名"_gbk, 264);
            return;
        }
        case 3: return prompt(40, "请输入欲租贷价钱"_gbk, 192);
        case 4: return prompt(40, "请输入招牌名称"_gbk, 168);
        case 5: return prompt(40, "请输入欲卖出价钱"_gbk, 192);
        case 6: return prompt(40, "请设定使用价钱"_gbk, 168);
        case 7: return prompt(33, "请输入买家姓名"_gbk, 168);
        case 8: return prompt(33, "请输入欲售出价钱"_gbk, 192);
        default: return;
    }
}

void Tmirv_InPutForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
