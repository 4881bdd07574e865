/*
 * Runs the holy beast's windows and the service list that leads to them. Choosing the beast
 * creates its window hidden and requests the values; SetData stores them and works out the bar and
 * the layout for that level. The feed button swaps this window for the feeding form, which lists
 * the feedable bag items, asks for a quantity and sends it. The reward form checks a typed amount
 * before sending it. Helpers such as the message sender are looked up at the moment of use, and a
 * step is skipped when its helper is absent.
 */
#include "sea/windows/holy_beast.h"

#include <algorithm>
#include <cstdio>

#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "sea/sea_base.h"
#include "featurewin/npc_services.h"
#include "featurewin/rald_holygrowitem.h"
#include "hud/hud_button.h"
#include "itemwin/dask_grid.h"
#include "media/mainrole.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "platform/surface.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/crafts_services.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"

namespace holybeast {

// Works out a whole percentage first and then scales it to 230 pixels, truncating both times. At
// level 0 the threshold is 500, so a value of 250 gives 50 percent and a width of 115, while 7
// gives 1 percent and a width of 2. Values past the threshold may exceed 230: 111 percent gives
// 255, but 112 percent gives 257, which no longer fits the byte and becomes 0.
uint8_t BarWidth(int32_t level, int32_t feedValue) {
    if (level < 0 || level >= 5) return 0;
    const int64_t threshold = LevelThresholds[static_cast<size_t>(level)];
    const int64_t width = int64_t{feedValue} * 100 / threshold * 230 / 100;
    return width < 0 || width >= 256 ? 0 : static_cast<uint8_t>(width);
}

// Either test is enough. Item 59097 lies just past the first range, yet with effect code 8002 it
// counts; with code 0, which HbFirstEffectCode returns when it has nothing to read, it does not.
bool IsFeedItem(uint16_t item, int32_t firstEffectCode) {
    if ((item >= 59001 && item <= 59096) || (item >= 59301 && item <= 59396) || (item >= 59501 && item <= 59530) ||
        (item >= 61101 && item <= 61130))
        return true;
    return firstEffectCode >= 8001 && firstEffectCode <= 8004;
}

}  // namespace holybeast

namespace {

struct HbFigure {
    int32_t figure, x, y;
};
// Indexed by beast level, 0 to 5. Update passes x and y on without adding the window's left and
// top, so these positions have to be adjusted by hand if the bounds in LayOut change.
constexpr std::array<HbFigure, 6> HbFigures{{{44091, 330, 265}, {44086, 316, 245}, {44082, 330, 242},
                                             {44088, 316, 233}, {44079, 330, 230}, {44090, 370, 280}}};
constexpr uint16_t HbRed = 0xF800, HbDark = 0x0015;

void HbModal(Tzor_GrBasic* w, Tzor_GrBasic* focus) {
    w->visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(focus);
        m->SetModal(true, w);
    }
}

int32_t HbFirstEffectCode(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    if (!table || item == 0) return 0;
    const std::string& record = table->GetItemRecord(item);
    // The size check covers the four bytes read at Effects. A shorter record gives 0, which is
    // outside the code range IsFeedItem accepts.
    return record.size() >= itemrec::Effects + 4 ? bytes::GetI32(record, itemrec::Effects) : 0;
}

}  // namespace

// ---- the beast window ----

TWemo_FeedStBeast::TWemo_FeedStBeast() {
    buttonStrip = Painter().FindPic("lote01");
    barEmpty = Painter().FindPic("gstove1");
    barFull = Painter().FindPic("gstove2");
    LayOut();
    barWidth = holybeast::BarWidth(level, feedValue);
}

TWemo_FeedStBeast::~TWemo_FeedStBeast() { forget<TWemo_FeedStBeast>(this); }

// Runs in the constructor and again after each accepted SetData, because reaching level 4 switches
// to the larger window with its own background and button place.
void TWemo_FeedStBeast::LayOut() {
    const bool large = level >= 4;
    if (large) SetBounds(180, 70, 522, 397);
    else SetBounds(185, 105, 489, 331);
    background = Painter().FindPic(large ? "market01" : "seaf09");
    // Created on the first pass only; later passes just move it and change its picture, otherwise
    // every update from SetData would add another close button.
    if (!closeButton) closeButton = MakeHudButton(this, 0, 0, 0, 0, "seaf08", [this] { Close(); });
    if (large) {
        closeButton->SetBounds(490, 16, 16, 16);
        closeButton->picture = Painter().FindPic("cls002");
    } else {
        closeButton->SetBounds(456, 9, 23, 23);
        closeButton->picture = Painter().FindPic("seaf08");
    }
}

void TWemo_FeedStBeast::SetData(std::string_view body) {
    bytes::Cursor c(body);
    const uint8_t newLevel = c.U8();
    const int32_t value = c.I32();
    const int32_t extra = c.I32();
    // All three fields are read before anything is stored, so a rejected body leaves the old state
    // whole. The upper limit also keeps level a valid index for HbFigures and LevelThresholds.
    if (c.Overrun() || newLevel > 5) return;
    level = newLevel;
    feedValue = value;
    SeaBaseState& s = TheSeaBaseState();
    s.beastLevel = newLevel;
    s.feedingMark = extra;
    barWidth = holybeast::BarWidth(level, feedValue);
    LayOut();
}

void TWemo_FeedStBeast::Show() {
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(this);
}

void TWemo_FeedStBeast::Close() { CloseFormLater(this); }

// The feed button's place inside the window (none at level 5): where it is drawn is where it answers.
UiRect TWemo_FeedStBeast::FeedButtonRect() const {
    // Both rectangles measure 86 by 30, the size of the piece Update cuts from the button strip,
    // so the picture and the clickable area coincide.
    if (level <= 3) return {left + 335, top + 215, left + 421, top + 245};
    if (level == 4) return {left + 405, top + 253, left + 491, top + 283};
    return {};
}

bool TWemo_FeedStBeast::OnFeedButton(int32_t x, int32_t y) const { return FeedButtonRect().Holds(x, y); }

void TWemo_FeedStBeast::Draw() { Painter().DrawPic(background, left, top, true); }

void TWemo_FeedStBeast::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    UiPainter& p = Painter();
    // The status, the button and the bar stand on the window's background, beside the beast.
    const int32_t L = left, T = top;
    const std::string levelText = "等级"_gbk + "："_gbk + std::to_string(level) + "级"_gbk;
    if (level <= 4) {
        const bool four = level == 4;
        const int32_t base = L + (four ? 370 : 310);
        p.DrawText(2, base, T + 80, 0, HbRed, 0, 200, 24, "海上总坛"_gbk, true);
        p.DrawText(2, base, T + 110, 0, HbRed, 0, 200, 24, "蛟龙圣兽"_gbk, true);
        p.DrawText(2, base, T + 140, 0, HbRed, 0, 200, 24, levelText, true);
        const UiRect button = FeedButtonRect();
        p.DrawPicRect(buttonStrip, button.left, button.top, {86, 0, 172, 30}, true);
        p.DrawText(2, button.left + 10, button.top + 2, 0, 0xFE04, 0, 100, 24, "喂 养"_gbk, true);
        char scale[48];
        // Builds a 29-character scale: "0" padded to two places, then the threshold right-aligned
        // in 27. At level 1 the line starts with 0 and ends with 1500, which puts the numbers at
        // the two ends of the bar.
        std::snprintf(scale, sizeof scale, "%-2s%27d", "0", holybeast::LevelThresholds[level]);
        const int32_t sx = L + (four ? 264 : 204), sy = T + (four ? 316 : 246);
        p.DrawText(0, sx, sy, 0, HbDark, 0, 300, 15, scale, true);
        p.DrawPic(barEmpty, sx, sy + 14, true);
        // The source rectangle is cut off at barWidth, so a width of 115 shows the left 115 pixels
        // of the full bar over the empty one.
        p.DrawPicRect(barFull, sx + 6, sy + 20, {0, 0, barWidth, 26}, true);
        const int32_t barLeft = L + (four ? 270 : 210), barTop = T + (four ? 326 : 266);
        if (manager.pointerX >= barLeft && manager.pointerX <= barLeft + 230 && manager.pointerY >= barTop &&
            manager.pointerY <= barTop + 26)
            p.DrawText(0, barLeft + 105, barTop + (four ? 15 : 5), 0, HbDark, 0, 120, 15, std::to_string(feedValue), true);
    } else {
        p.DrawText(2, L + 390, T + 130, 0, HbRed, 0, 200, 24, "海上总坛"_gbk, true);
        p.DrawText(2, L + 390, T + 160, 0, HbRed, 0, 200, 24, "蛟龙圣兽"_gbk, true);
        p.DrawText(2, L + 390, T + 190, 0, HbRed, 0, 200, 24, levelText, true);
    }
    const HbFigure& f = HbFigures[std::min<size_t>(level, 5)];
    if (auto* composer = find<Tmainrole>())
        composer->DrawFigureToSurface(f.x, f.y, 0, PicRect{}, platform::BackSurface().View(), frame, 4, 3, f.figure);
    // Moves on by at most one frame per Update, running 0 to 9 and back to 0, so a long pause
    // delays the animation instead of skipping frames.
    if (FrameTick - stepTime > 110) {
        frame = frame >= 9 ? 0 : static_cast<uint8_t>(frame + 1);
        stepTime = FrameTick;
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TWemo_FeedStBeast::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    if (!OnFeedButton(x, y)) return;
    FormInstance<TWemo_FeedStBeastForm>().Show();
    Close();
}

// ---- the feeding window ----

TWemo_FeedStBeastForm::TWemo_FeedStBeastForm() {
    SetBounds(232, 38, 335, 436);
    background = Painter().FindPic("seaf01");
    picture = Painter().FindPic("market03");
    MakeHudButton(this, 304, 9, 23, 23, "seaf08", [this] { Close(); });
    MakeHudButton(this, 221, 338, 64, 28, "seaf12", [this] { Close(); });
    grid = new TDask_Grid(this);
    grid->SetBounds(64, 131, 272, 50);
    grid->visible = grid->enabled = true;
    grid->Setup(0, 0, 0, 0);
    grid->OnCellClick = [this](uint16_t item, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) {
        // Empty cells carry item 0 and must not open the quantity prompt; the click is still
        // answered with true.
        if (item != 0) ItemClicked(item);
        return true;
    };
}

TWemo_FeedStBeastForm::~TWemo_FeedStBeastForm() { forget<TWemo_FeedStBeastForm>(this); }

void TWemo_FeedStBeastForm::Show() { HbModal(this, this); }

void TWemo_FeedStBeastForm::Close() { CloseFormLater(this); }

// Rebuilt on every Draw, so the grid follows the bag while the window is open. Each tab starts
// with one blank cell, and without a role it stays that way.
void TWemo_FeedStBeastForm::FillGrid() {
    auto& lists = grid->CellLists;
    lists.assign(TDask_Grid::BagTabs, std::vector<TDask_Grid::GridCell>(1));
    const auto* role = find<Tzor_Role>();
    if (!role) return;
    const BagPage& page = role->Page(FeedPage);
    // Clamping keeps the loop inside page.slots whatever length the page reports. Pages are
    // numbered from 1 and the lists from 0, so page 4 fills lists[3].
    const size_t length = static_cast<size_t>(std::clamp(page.length, 0, BagPage::Slots));
    lists[FeedPage - 1].assign(length, {});
    for (size_t i = 0; i < length; ++i) {
        const InventorySlot& s = page.slots[i];
        if (s.item != 0 && holybeast::IsFeedItem(s.item, HbFirstEffectCode(s.item)))
            grid->AddItem(FeedPage, s.item, s.value, s.uses, s.state);
    }
}

void TWemo_FeedStBeastForm::ItemClicked(uint16_t item) {
    auto* input = find<Tzor_TextInputForm>();
    const auto* role = find<Tzor_Role>();
    if (!input || !role) return;
    // Hiding the form is what lets the prompt keep the input: Update claims the modal state every
    // frame while the form is visible.
    visible = false;
    counted = role->CountItemSlots(item);
    const auto* table = find<Tzor_ItemTable>();
    const std::string name = table ? table->NameOf(item) : std::string();
    feedingItem = item;
    input->editor->SetMaxLength(5);
    input->AskNumber("请输入要喂养「"_gbk + name + "」"_gbk + "物品的数量"_gbk + "(1.." + std::to_string(counted) + ")", 0,
                     [](bool ok, int32_t n) {
                         if (auto* w = find<TWemo_FeedStBeastForm>()) w->CountEntered(ok, n);
                     });
}

void TWemo_FeedStBeastForm::CountEntered(bool ok, int32_t count) {
    // The editor belongs to the shared text prompt, so the five-character limit set in ItemClicked
    // is lifted before any of the returns below.
    if (auto* input = find<Tzor_TextInputForm>()) input->editor->SetMaxLength(16);
    if (count <= 0 || count > counted) {
        notices::Notice("请输入正确数量"_gbk, 0);
        return Show();
    }
    if (!ok) return;
    std::string payload;
    bytes::PutU16(payload, feedingItem);
    bytes::PutU16(payload, static_cast<uint16_t>(count));
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSeaZoneCommand(5, payload);
    Close();
}

void TWemo_FeedStBeastForm::Draw() {
    FillGrid();
    UiPainter& p = Painter();
    p.DrawPic(background, left, top, true);
    p.DrawPic(picture, left + 64, top + 132, true);
    p.DrawText(2, left + 119, top + 48, 0, 0x0015, 0, 120, 24, "圣兽喂养"_gbk, true);
}

void TWemo_FeedStBeastForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    manager.SetModal(true, this);
}

// ---- the reward window ----

TWemo_RewardFeedForm::TWemo_RewardFeedForm() {
    background = Painter().FindPic("add004");
    editor = BuildFeedingUnitBox(*this, [this] { Confirm(); }, [this] { Close(); });
}

TWemo_RewardFeedForm::~TWemo_RewardFeedForm() { forget<TWemo_RewardFeedForm>(this); }

void TWemo_RewardFeedForm::Show() { HbModal(this, editor); }

void TWemo_RewardFeedForm::Close() { CloseFormLater(this); }

// Anything but plain digits, including an empty text or a minus sign, closes the window with a
// notice. An amount above MaxReward clears the editor and keeps the window open for another try.
void TWemo_RewardFeedForm::Confirm() {
    const std::string text = editor->Text();
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        notices::Notice("别闹了！"_gbk, 0);
        return Close();
    }
    // Five digits at most reach the editor; a longer text is no reward either.
    const int64_t value = text.size() > 9 ? int64_t{MaxReward} + 1 : std::stoll(text);
    // Zero sends nothing and shows no notice; the window stays open with its text.
    if (value == 0) return;
    if (value > MaxReward) {
        notices::Notice("喂养单位值不可大于 1 万"_gbk, 2);
        editor->Clear();
        return Show();
    }
    std::string payload;
    bytes::PutI32(payload, static_cast<int32_t>(value));
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSeaZoneCommand(7, payload);
    Close();
}

void TWemo_RewardFeedForm::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(background, left, top, true);
    p.DrawText(0, left + 20, top + 20, 0, 0x001F, 0, 240, 15, "请输入一单位喂养金额"_gbk, true);
}

void TWemo_RewardFeedForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void OpenHolyBeastWindow() {
    auto& w = FormInstance<TWemo_FeedStBeast>();
    w.visible = false;  // shown when the beast's values arrive (194/4)
}

void OpenFeedRewardWindow() {
    // A window that is already open keeps what has been typed.
    if (find<TWemo_RewardFeedForm>()) return;
    FormInstance<TWemo_RewardFeedForm>().Show();
}

// ---- the sea headquarters' service list ----

namespace {

constexpr size_t SeaBaseOfficerPlaces = 7;

// The own organisation, when the directory knows it.
const Tzor_Organization* OwnOrganisation(const Tzor_Role& role) {
    auto* orgs = find<Tzor_OrgManager>();
    // A missing manager and an unknown organisation both end up as -1, so orgs is dereferenced
    // only when it exists.
    const int32_t at = orgs ? orgs->IndexOfId(role.GetOrganizationId()) : -1;
    return at >= 0 ? orgs->GetOrg(at) : nullptr;
}

bool OwnsSeaBase() {
    auto& fact = TheServiceHooks().fact;
    return fact && fact(ServiceFact::SeaHqOwnOrg) != 0;
}

}  // namespace

void ChooseSeaBaseService(TDask_Form&, int32_t line) {
    auto* sender = find<Tzor_MsgSender>();
    switch (line) {
        case 1: {
            const Tzor_Role* role = find<Tzor_Role>();
            const Tzor_Organization* org = role ? OwnOrganisation(*role) : nullptr;
            if (!org || !OwnsSeaBase()) return;
            bool officer = false;
            // Looks through the first seven member places. A role id of 0 is ruled out, since it
            // would otherwise match any place that holds 0.
            for (size_t place = 0; place < SeaBaseOfficerPlaces; ++place)
                officer = officer || (role->id != 0 && org->memberIds[place] == role->id);
            if (!officer) return notices::Notice("组织位阶不够"_gbk);
            if (sender) sender->SendSeaZoneCommand(2, {});
            return;
        }
        case 2: TheCraftsServices().OpenRecipeWindow(99); return;
        case 3:
            // The window is created before the request goes out, so it is there to take the values
            // when they arrive.
            OpenHolyBeastWindow();
            if (sender) sender->SendSeaZoneCommand(4, {});
            return;
        case 4: {
            const auto* orgs = find<Tzor_OrgManager>();
            if (!orgs || orgs->GetOwnRank() != 1) return notices::Notice("您不是帮主,无法使用此指令"_gbk);
            OpenFeedRewardWindow();
            return;
        }
        default: return;
    }
}
