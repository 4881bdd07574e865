/*
 * Runs one of six short command menus for houses, plots and furniture. The lines are rebuilt from
 * the static tables, or from the controller's own plots for menu 4, each time they are drawn,
 * pressed or run, so no line list is stored. A press goes from MouseDown through Lines to RunLine,
 * which sends a request, opens another dialog after leaving its mode in the housing controller, or
 * hands over to PayHouseTax or OwnPlotLine. The controller's itemFlag takes part in the tax
 * payment and is cleared on Close, so closing has to come after paying.
 */
#include "housing/windows/mirv_pickup.h"

#include <array>
#include <string>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "housing/mirv_homehandle.h"
#include "housing/windows/mirv_dialogs.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "player/zor_role.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace housemenu {

// Kinds outside 1 to 20, 0 included, fall to class 1. PayHouseTax passes a plot record's style
// here: style 7 gives 3, style 12 gives 5.
uint8_t HouseClassOfKind(uint8_t kind) {
    switch (kind) {
        case 1: case 2: case 7: case 8: return 3;
        case 3: case 4: case 5: case 6: case 9: case 10: case 11: return 2;
        case 12: case 13: case 17: case 18: return 5;
        case 14: case 15: case 16: case 19: case 20: return 4;
        default: return 1;
    }
}

// The item value packs map and floor: the hundreds give the map offset and the last two digits
// count floors, two to a plot. Value 23105 gives map 21000 + 1 = 21001 and plot (5 + 1) / 2 = 3;
// 23106 gives the same plot, since 7 / 2 rounds down to 3. Values outside both ranges match
// nothing.
bool DeedMatches(uint16_t value, uint16_t map, uint8_t plot) {
    int32_t deedMap = 0;
    if (value >= 23001 && value <= 23999) deedMap = 21000 + (value % 23000) / 100;
    else if (value >= 24001 && value <= 24999) deedMap = 22000 + (value % 24000) / 100;
    else return false;
    const int32_t deedPlot = ((value % 100) + 1) / 2;
    return deedMap == map && deedPlot == plot;
}

}  // namespace housemenu

namespace {

constexpr uint16_t HouseDeedItem = 40840, TaxVoucherItem = 63063;

struct PickMenuLook {
    const std::string* title;
    int32_t titleX, titleWrap;
    int32_t lineX, firstY, step;
    int32_t hitTop;  // the first line's press top (the hit rectangles of menus 1 and 5 start higher)
};

// A type past the table falls back to menu 0, as in PickTexts. The table holds pointers to the
// titles, so those strings must live as long as the table does.
const PickMenuLook& PickLook(uint8_t type) {
    static const std::array<PickMenuLook, 6> looks{{
        {&"请选择授权方式"_gbk, 33, 168, 18, 45, 25, 45},
        {&"请选择取消授权方式"_gbk, 27, 216, 10, 42, 25, 42},
        {&"请选择想放置的招牌"_gbk, 21, 216, 10, 45, 23, 45},
        {&"请选择家俱授权使用方式"_gbk, 21, 264, 10, 45, 23, 45},
        {&"请点选欲缴纳房税之房子"_gbk, 33, 264, 18, 45, 25, 45},
        {&"请点选要如何处理此空地"_gbk, 33, 264, 18, 45, 25, 42},
    }};
    return looks[type < looks.size() ? type : 0];
}

// The position of a text is the line number RunLine branches on, so inserting or moving a text
// means changing its branch too. Menu 4 is empty here because Lines builds it from the own plots.
const std::vector<std::string>& PickTexts(uint8_t type) {
    static const std::array<std::vector<std::string>, 6> texts{{
        {"1. 授权给组织所有人"_gbk, "2. 输入被授权人姓名"_gbk, "3. 查看授权名单"_gbk},
        {"1. 取消授权给组织所有人"_gbk, "2. 输入取消被授权人姓名"_gbk, "3. 取消全部授权人(不含组织)"_gbk,
         "4. 查看授权名单"_gbk},
        {"1. 门派招牌"_gbk, "2. 武器店招牌"_gbk, "3. 杂货店招牌"_gbk, "4. 防具店招牌"_gbk, "5. 木工所招牌"_gbk,
         "6. 食堂招牌"_gbk, "7. 不放置招牌"_gbk},
        {"1. 输入被授权人姓名"_gbk, "2. 输入取消被授权人姓名"_gbk, "3. 授权给组织所有人"_gbk,
         "4. 取消授权给组织所有人"_gbk, "5. 取消全部授权人使用"_gbk, "6. 查看授权名单"_gbk},
        {},
        {"1. 我要卖掉此空地给系统"_gbk, "2. 我要在此空地建造房子"_gbk, "3. 我要缴纳此空地税"_gbk,
         "4. 我要卖掉此空地给他人"_gbk},
    }};
    return texts[type < texts.size() ? type : 0];
}

Tmirv_homeHandle* PickHome() { return find<Tmirv_homeHandle>(); }
Tzor_MsgSender* PickSender() { return find<Tzor_MsgSender>(); }

uint32_t PickMoney() {
    const auto* role = find<Tzor_Role>();
    return role ? role->Money() : 0;
}

// Three bytes: the map as a word, then only the low byte of the plot number.
std::string PickPlotBytes(uint16_t map, uint16_t plot) { return PackWord(map) + std::string(1, static_cast<char>(plot)); }

}  // namespace

Tmirv_PickUpForm::Tmirv_PickUpForm() {
    const auto* home = PickHome();
    shownType = home ? home->menuKind : 0;
    SetBounds(300, 200, 254, 240);
    SetBorderWidth(8);
    // The taller menus also need their cancel button lower, so picture and button position hang on
    // the same test.
    const bool tall = shownType == 2 || shownType == 3;
    picture = orgwin::Pic(tall ? "add002" : "add003");
    cancelButton = MakeHudButton(this, tall ? 90 : 80, tall ? 198 : 156, 48, 20, orgwin::PicName("flw003", "flw003s"),
                                 [this] { Close(); });
}

Tmirv_PickUpForm::~Tmirv_PickUpForm() { forget<Tmirv_PickUpForm>(this); }

Tmirv_PickUpForm& Tmirv_PickUpForm::Open() {
    auto& form = FormInstance<Tmirv_PickUpForm>();
    if (const auto* home = PickHome()) form.shownType = home->menuKind;
    form.Show();
    return form;
}

void Tmirv_PickUpForm::Show() { orgwin::ShowModal(this); }

// Clears itemFlag, which PayHouseTax reads to decide between voucher and plain payment; a caller
// that still needs the flag must use it before closing.
void Tmirv_PickUpForm::Close() {
    if (auto* home = PickHome()) home->itemFlag = 0;
    orgwin::CloseForm(this);
}

std::vector<Tmirv_PickUpForm::MenuLine> Tmirv_PickUpForm::Lines() const {
    const PickMenuLook& look = PickLook(shownType);
    std::vector<MenuLine> lines;
    const auto add = [&](std::string text, int32_t i) {
        MenuLine line;
        line.hit = {18, look.hitTop + look.step * i, 12 * static_cast<int32_t>(text.size()), 61 + look.step * i};
        line.x = look.lineX;
        line.y = look.firstY + look.step * i;
        line.row = i;
        line.text = std::move(text);
        lines.push_back(std::move(line));
    };
    if (shownType == 4) {
        // One line per own plot that carries a house, at its record's row.
        const auto* home = PickHome();
        if (!home) return lines;
        for (size_t i = 0; i < home->ownPlots.size(); ++i) {
            const Rmirv_EmptySpace& r = home->ownPlots[i];
            // The record index serves as the row, so skipped records leave blank places. If record
            // 0 is bare and record 1 has a house, the only line has index 0 but row 1 and is drawn
            // at y 45 + 25 = 70.
            if (r.plot != 0 && r.style != 0) add(home->PlotName(r.map, r.plot), static_cast<int32_t>(i));
        }
        return lines;
    }
    const auto& texts = PickTexts(shownType);
    for (size_t i = 0; i < texts.size(); ++i) add(texts[i], static_cast<int32_t>(i));
    return lines;
}

void Tmirv_PickUpForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    const PickMenuLook& look = PickLook(shownType);
    paint.DrawText(0, left + look.titleX, top + 20, 0, 0x001F, 0, look.titleWrap, 12, *look.title, true);
    for (const MenuLine& line : Lines()) {
        // The hit rectangles are relative to the window, so the stored screen position is shifted
        // first. Update stores the pointer before calling Draw, which keeps the lit line current.
        const uint16_t colour = line.hit.Holds(pointerX_ - left, pointerY_ - top) ? 0xF800 : 0x001F;
        paint.DrawText(0, left + line.x, top + line.y, 0, colour, 0, static_cast<int32_t>(line.text.size()) * 12, 16,
                       line.text, true);
    }
}

void Tmirv_PickUpForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    pointerX_ = manager.pointerX;
    pointerY_ = manager.pointerY;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tmirv_PickUpForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    // PayHouseTax only ever sets this mark to true, so it is cleared here, or a deed found on an
    // earlier press would count for another house.
    deedFlag = false;
    const auto lines = Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].hit.Holds(x - left, y - top)) return RunLine(i);
    // In the signboard and furniture menus a press beside the lines closes the window; in the
    // others it does nothing.
    if (shownType == 2 || shownType == 3) Close();
}

void Tmirv_PickUpForm::RunLine(size_t index) {
    // The list is built again and the index checked because the own plots may have changed since
    // the press was matched. From here on the record's row counts, not the index in the list.
    const auto lines = Lines();
    if (index >= lines.size()) return;
    const int32_t line = lines[index].row;
    auto* home = PickHome();
    auto* sender = PickSender();
    if (!home) return Close();
    switch (shownType) {
        case 0:
            if (line == 0) {
                Close();
                const auto* scene = find<Tzor_SceneCtrl>();
                // A missing scene counts as map 0, which is even, and is therefore refused like an
                // upper floor.
                const int32_t map = scene ? scene->sceneNumber : 0;
                if (map % 2 == 0) return orgwin::Notice("2楼无法授权给组织"_gbk);
                const auto* role = find<Tzor_Role>();
                if (!role || role->GetOrganizationId() == 0) return orgwin::Notice("你并无任何组织 无法使用此指令"_gbk);
                if (sender) sender->SendHouseRequest8a();
            } else if (line == 1) {
                home->inputMode = 2;
                Tmirv_InPutForm::Open();
                Close();
            } else {
                if (sender) sender->SendHouseRequest7();
                Close();
            }
            return;
        case 1:
            if (line == 0) {
                Close();
                if (sender) sender->SendHouseRequest8b();
            } else if (line == 1) {
                home->inputMode = 2;
                Tmirv_InPutForm::Open();
                Close();
            } else if (line == 2) {
                Close();
                if (sender) sender->SendHouseRequest6();
            } else {
                if (sender) sender->SendHouseRequest7();
                Close();
            }
            return;
        case 2:
            home->inputMode = 4;
            home->signboardKind = static_cast<uint8_t>(line);
            Close();
            if (line < 6) Tmirv_InPutForm::Open();
            else if (sender) sender->SendHouseRequest9(housedlg::SignboardBody(6, {}));
            return;
        case 3: {
            const char s = static_cast<char>(home->furnitureSlot);
            if (line == 0 || line == 1) {
                home->inputMode = 2;
                home->permitMode = static_cast<uint8_t>(line + 1);
                Tmirv_InPutForm::Open();
            } else if (sender) {
                // Braces matter here: they make a string of two bytes, the slot and then 1 or 2.
                // With parentheses the slot would be taken as a repeat count. The calls with (1,
                // s) do want that form and give a single byte.
                if (line == 2) sender->SendHouseInteriorData(9, std::string{s, 1});
                else if (line == 3) sender->SendHouseInteriorData(9, std::string{s, 2});
                else if (line == 4) sender->SendHouseInteriorData(13, std::string(1, s));
                else sender->SendHouseInteriorData(10, std::string(1, s));
            }
            return Close();
        }
        case 4:
            // Paying comes first because Close clears the itemFlag it depends on.
            PayHouseTax(line);
            return Close();
        case 5:
            return OwnPlotLine(line);
        default: return;
    }
}

void Tmirv_PickUpForm::PayHouseTax(int32_t row) {
    auto* home = PickHome();
    if (!home || row < 0 || static_cast<size_t>(row) >= home->ownPlots.size()) return;
    const Rmirv_EmptySpace& r = home->ownPlots[static_cast<size_t>(row)];
    // Styles count from 1 while the table counts from 0, so style 1 reads entry 0. Style 0 means a
    // plot without a house and is turned away here.
    if (r.style < 1 || r.style > HouseStyleTable().size()) return;
    // Held in 64 bits so that the twelvefold sum below cannot overflow.
    const int64_t tax = HouseStyleTable()[r.style - 1u].tax;
    auto* role = find<Tzor_Role>();
    const bool voucherFlag = home->itemFlag != 0;
    int32_t voucherSlot = -1;
    if (role) {
        const BagPage& page = role->Page(3);
        for (int32_t s = 0; s < BagPage::Slots; ++s) {
            const InventorySlot& slot = page.slots[static_cast<size_t>(s)];
            // A matching deed counts only when the menu was reached with itemFlag set. The scan
            // runs through the whole page, since deed and voucher may lie in either order; the
            // first voucher found is the one used.
            if (voucherFlag && slot.item == HouseDeedItem && housemenu::DeedMatches(slot.value, r.map, r.plot))
                deedFlag = true;
            if (voucherSlot < 0 && slot.item == TaxVoucherItem) voucherSlot = s;
        }
    }
    const std::string body = PackWord(HouseDeedItem) + PackWord(r.groundMap) +
                             std::string(1, static_cast<char>(housemenu::HouseClassOfKind(r.style)));
    const int64_t money = PickMoney();
    auto* sender = PickSender();
    // Holding a voucher is not enough: without itemFlag the plain payment is made and the voucher
    // stays unused. With a tax of 500, money of 501 sends the request and 500 brings the notice.
    if (voucherSlot < 0 || !voucherFlag) {
        // Without the voucher the money must pass the tax; the server takes it.
        if (money > tax) {
            if (sender) sender->SendHouseRequest15(body);
        } else {
            orgwin::Notice("你的金钱不足, 缴税失败"_gbk);
        }
        return;
    }
    // The voucher way asks for twelve times the tax, and an exact sum is enough: a tax of 500
    // needs 6000. Money is checked before the deed, so a player lacking both sees the money
    // notice.
    if (money < 12 * tax) return orgwin::Notice("你的金钱不足, 缴税失败"_gbk);
    if (!deedFlag) return orgwin::Notice("房贷尚未缴完前 不用缴税"_gbk);
    // The voucher is used before the tax request goes out; keep this order, as both messages
    // belong to one payment.
    if (role) role->SendUseItem(3, voucherSlot, 0);
    if (sender) sender->SendHouseRequest15(body);
}

void Tmirv_PickUpForm::OwnPlotLine(int32_t line) {
    auto* home = PickHome();
    auto* sender = PickSender();
    // RunLine has already made sure the controller exists. Map and plot are copied now so that the
    // later answer concerns this plot even if another is clicked meanwhile.
    const uint16_t map = home->clickedPlotMap, plot = home->clickedPlotNo;
    switch (line) {
        case 0:
            Close();
            if (auto* ask = find<Tzor_OKCancelForm>())
                ask->AskWithId(0, "你确定要卖掉此空地吗?"_gbk, [map, plot](bool ok, int32_t) {
                    if (!ok) return;
                    // The sender is looked up again because the answer comes later, and the
                    // callback holds nothing of this window, which is closed by then.
                    if (auto* s = find<Tzor_MsgSender>()) s->SendHouseRequest25(PickPlotBytes(map, plot));
                });
            return;
        case 1:
            home->OpenHouseCatalogue();
            return Close();
        case 2: {
            // The index counts from 1, so index 1 reads plots[0]. With 0 or an index past the list
            // nothing is sent and the menu just closes.
            const int32_t index = home->clickedPlotIndex;
            if (index >= 1 && static_cast<size_t>(index) <= home->plots.size()) {
                const int32_t landTax = home->plots[static_cast<size_t>(index - 1)].landTax;
                // The sign is tested before the cast, as a negative tax would turn into a huge
                // unsigned number. Money equal to the tax is enough.
                if (landTax >= 0 && PickMoney() >= static_cast<uint32_t>(landTax)) {
                    if (sender) sender->SendHouseRequest30(PickPlotBytes(map, plot));
                } else {
                    orgwin::Notice("你的金钱不足, 缴税失败"_gbk);
                }
            }
            return Close();
        }
        default:
            home->inputMode = 7;
            Tmirv_InPutForm::Open();
            return Close();
    }
}
