/*
 * Runs the devil's window from first naming to closing. The setters turn each new value straight
 * into a label, a bar width or a figure number, and Update paints from those. Clicks send requests
 * through the message sender: a typed name is sent first and shown once SetName is called, while a
 * fed item leaves the bag and the grid at once. Dialog answers arrive later through callbacks,
 * which look the window up again instead of keeping a pointer to it. Hunger 0, health 0, a
 * confirmed discard and a failed first naming all end in Close.
 */
#include "pets/windows/tb_devilform.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/hud_button.h"
#include "itemwin/kit_itemgrid.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "pets/windows/pet_figure_offsets.h"
#include "player/zor_role.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

const char* Pick(const char* simplified, const char* other) { return IsSimplifiedChinese(false) ? simplified : other; }

const std::string& NamePrompt() { return "请输入小鬼的名称(最大五个中文字或十个英文字)"_gbk; }

void AskName() {
    // The window may have closed by the time the player answers, so the callback finds it afresh
    // and drops the answer when there is none.
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskText(NamePrompt(), [](bool ok, const std::string& text) {
            if (auto* w = find<TB_DevilForm>()) w->NameEntered(ok, text);
        });
}

}  // namespace

TB_DevilForm::TB_DevilForm() {
    SetBounds(150, 50, 500, 379);
    UiPainter& paint = Painter();
    background_ = paint.FindPic("sghost01");
    portrait_ = paint.FindPic("sghost02");
    hungerArt_ = paint.FindPic("sghost04");
    gridArt_ = paint.FindPic("market03");
    plate_ = paint.FindPic("sghost03");
    feed = new TB_ItemGrid(this);
    feed->SetLayout(Columns, VisibleRows);
    // Cells are 32 pixels wide on a 40 pixel pitch: row 3, column 4 lies at 50 + 160 = 210 across
    // and 110 + 120 = 230 down.
    for (int32_t r = 0; r < VisibleRows; ++r)
        for (int32_t c = 0; c < Columns; ++c) *feed->Cell(r, c) = UiRect{50 + 40 * c, 110 + 40 * r, 32, 32};
    feed->OnMouseDown = [this](int32_t index) { FeedCellClick(index); };
    scroll = new Tzor_ScrollBar(this);
    scroll->SetBounds(251, 105, 28, 168);
    scroll->upPressedPicture = paint.FindPic("Scr001");
    scroll->downPressedPicture = paint.FindPic("Scr002");
    scroll->thumbPicture = paint.FindPic("Scr003");
    scroll->lineStep = 1;
    scroll->pageStep = VisibleRows;
    scroll->buttonWidth = 18;
    scroll->buttonHeight = 20;
    scroll->trackWidth = 24;
    scroll->trackLength = 225 - 133;
    scroll->thumbWidth = 24;
    scroll->thumbHeight = 20;
    scroll->visible = scroll->enabled = true;
    MakeHudButton<Tzor_CloseButton>(this, 474, 10, 16, 16, "cls002");
    MakeHudButton(this, 70, 315, 48, 20, Pick("pad008s", "pad008"), [this] { DiscardClick(); });
    MakeHudButton(this, 195, 315, 48, 20, Pick("pad022s", "pad022"), [this] { RenameClick(); });
    attackLabel = "特殊攻击:"_gbk;
    skillLabel = "特殊技能:"_gbk;
    healthLabel = "HP:";
    experienceLabel = "经验值:"_gbk;
    visible = false;
    // Needs both the feed grid and the scroll bar, so it comes after the two are made.
    SetRowCount();
}

// Close unregisters the window before freeing it, so the check matches only when the window is
// destroyed some other way.
TB_DevilForm::~TB_DevilForm() {
    if (find<TB_DevilForm>() == this) forget<TB_DevilForm>(this);
}

TB_DevilForm& TB_DevilForm::Open() {
    if (auto* w = find<TB_DevilForm>()) return *w;
    auto* w = new TB_DevilForm;
    adopt<TB_DevilForm>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->AddForm(w);
        manager->SetFormVisible(w, false);
    }
    w->visible = false;
    return *w;
}

// Without a window, or with one whose devil has no name yet, the name prompt comes up and the
// window stays hidden. The window must exist before the prompt, because NameEntered is called on
// it.
void TB_DevilForm::UseDevilItem() {
    auto* w = find<TB_DevilForm>();
    if (!w || w->unnamed) {
        Open();
        AskName();
        return;
    }
    w->FillFeedGrid();
    w->ShowModal();
}

void TB_DevilForm::Close() {
    auto* w = find<TB_DevilForm>();
    if (!w) return;
    // Unregistered first, so that find no longer returns a window that is about to go.
    forget<TB_DevilForm>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, w);
        manager->RemoveForm(w);
        // With a menu handler the window is queued for freeing, otherwise it is deleted on the
        // spot. A method that calls Close on its own window must therefore touch no member
        // afterwards.
        manager->QueueFree(w);
    } else {
        delete w;
    }
}

void TB_DevilForm::ShowModal() {
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

uint16_t TB_DevilForm::FeedItem() const {
    switch (stage) {
        case 0: return 46012;
        case 1: return 46011;
        default: return 46010;
    }
}

void TB_DevilForm::SetRowCount() {
    // 19 items give 4 rows and a last position of 0; 20 items give 5 rows and a last position of
    // 1. The current position is clamped, so it stays in range when feeding shortens the list.
    const int32_t rows = feed->Count() / Columns + 1;
    const int32_t last = std::max(0, rows - VisibleRows);
    scroll->SetRange(0, last, std::clamp(scroll->position, 0, last));
}

void TB_DevilForm::FillFeedGrid() {
    feed->Clear();
    if (const auto* role = find<Tzor_Role>()) {
        const uint16_t wanted = FeedItem();
        for (const InventorySlot& s : role->Page(3).slots)
            if (s.item == wanted) feed->AddItem({s.item, s.value, s.uses});
    }
    SetRowCount();
}

void TB_DevilForm::SetGrowth(uint16_t growth) {
    frame = 0;
    animationTick = FrameTick;
    // The stage follows from growth / 6, rounded down: growth 0 to 143 is stage 0, 144 to 431
    // stage 1, 432 to 605 stage 2. From 606 on, stage, figure and labels stay as they were and
    // only the animation restarts.
    const int32_t s = growth / 6;
    if (s > 100) return;
    if (s <= 23) {
        stage = 0, figure = 10550;
        stageLabel = "魂胎期"_gbk;
        attackLabel = "特殊攻击:无"_gbk;
        skillLabel = "特殊技能:无"_gbk;
    } else if (s <= 71) {
        stage = 1, figure = 10551;
        stageLabel = "成长期"_gbk;
        attackLabel = "特殊攻击:小鬼噬人"_gbk;
        skillLabel = "特殊技能:无"_gbk;
    } else {
        // The skill label is left alone here, since in this stage its text comes from
        // SetSpecialSkill.
        stage = 2, figure = 10552;
        stageLabel = "成熟期"_gbk;
        attackLabel = "特殊攻击:小鬼噬人"_gbk;
    }
}

void TB_DevilForm::SetSpecialSkill(uint8_t kind) {
    switch (kind) {
        case 1: skillLabel = "特殊技能:万毒燎原"_gbk; break;
        case 2: skillLabel = "特殊技能:恶鬼噬人"_gbk; break;
        case 3: skillLabel = "特殊技能:疯鬼缠身"_gbk; break;
        // An unknown kind changes neither the label nor the stored skill.
        default: return;
    }
    specialSkill = kind;
}

int32_t TB_DevilForm::HungerFillWidth(int32_t h) {
    // The bar is as wide as its picture at 24: a larger value would reach past it.
    h = std::clamp(h, 0, HungerFull);
    const int32_t num = h * HungerBarWidth;
    int32_t q = num / HungerFull;
    const int32_t twice = 2 * (num % HungerFull);
    // Hunger 12 gives 2004 / 24 = 83 remainder 12, an exact half, and the odd 83 goes up to 84.
    // Hunger 4 gives 668 / 24 = 27 remainder 20, more than half, so 28.
    if (twice > HungerFull || (twice == HungerFull && q % 2 == 1)) ++q;
    return q;
}

void TB_DevilForm::SetHunger(uint8_t h) {
    hungerFill = HungerFillWidth(h);
    hunger = h;
    if (h == 0) {
        notices::Notice("饥饿度已达零，小鬼死亡"_gbk, 0);
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendDevilPetCommand();
        // Must stay the last step of this branch, as the window may already be deleted on return.
        Close();
    } else if (h <= 6) {
        notices::Notice(name + "\xBB\xA1\x5F" + "我饿扁了，快给我东西吃"_gbk, 0);
    }
}

void TB_DevilForm::UpdateHealthLabel() {
    healthLabel = "HP:" + std::to_string(health) + "/" + std::to_string(maxHealth);
}

void TB_DevilForm::SetHealth(int32_t value) {
    health = value;
    UpdateHealthLabel();
    // The label is updated before this, because the window may be gone afterwards.
    if (value == 0) Close();
}

void TB_DevilForm::SetMaxHealth(int32_t value) {
    maxHealth = value;
    UpdateHealthLabel();
}

void TB_DevilForm::SetExperience(int32_t value) {
    experience = value;
    experienceLabel = "经验值:"_gbk + std::to_string(value);
}

void TB_DevilForm::SetName(const std::string& text) {
    name = text.substr(0, NameBytes);
    nameLabel = text;
    // Centres the name in an 80 pixel field at 8 pixels a byte: 6 bytes start at 350 + (80 - 48) /
    // 2 = 366, and 10 bytes at 350.
    nameLeft = 350 + (80 - 8 * static_cast<int32_t>(text.size())) / 2;
    unnamed = 0;
    // The success notice appears only if NameEntered has sent a name that is still unanswered; a
    // name set without such a request is taken over silently.
    if (renamePending) notices::Notice("设定小鬼名字成功"_gbk, 0);
    renamePending = 0;
}

void TB_DevilForm::FeedCellClick(int32_t index) {
    if (index < 0 || index >= feed->Count()) return;
    // Copied out, because the values are still needed for the request while the bag changes.
    const TB_ItemGrid::Item cell = feed->GetItem(index);
    auto* role = find<Tzor_Role>();
    if (!role) return;
    int32_t taken = role->RemoveItem(cell.number, cell.value, 0, cell.uses);
    // The second attempt runs only when the first took nothing. If both fail, no request is sent
    // and the cell stays.
    if (taken == 0) taken = role->RemoveItem(cell.number, cell.value, 20, cell.uses);
    if (taken == 0) return;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendDevilPetItem(cell.number, cell.value, cell.uses);
    feed->RemoveAt(index);
    SetRowCount();
}

void TB_DevilForm::RenameClick() { AskName(); }

void TB_DevilForm::NameEntered(bool ok, const std::string& text) {
    renamePending = 0;
    // A refused or cancelled entry closes the window only while the devil has no name; a failed
    // rename leaves the window and the old name in place.
    const bool wasUnnamed = unnamed != 0;
    if (!ok) {
        if (wasUnnamed) Close();
        return;
    }
    // The limit counts bytes, and a Chinese character takes two in GBK, so five of them fill the
    // 10 bytes.
    if (text.empty() || text.size() > static_cast<size_t>(NameBytes)) {
        notices::Notice(text.empty() ? "请输入文字"_gbk : "文字长度超出限制"_gbk, 0);
        if (wasUnnamed) Close();
        return;
    }
    // The first naming goes out as 40, a rename as 42. The name and the unnamed flag change only
    // in SetName.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendDevilPetData(wasUnnamed ? 40 : 42, text);
    renamePending = 1;
}

void TB_DevilForm::DiscardClick() {
    if (auto* dialog = find<Tzor_OKCancelForm>())
        dialog->AskWithId(0, "确定要丢弃小鬼？"_gbk, [](bool ok, int32_t) {
            if (auto* w = find<TB_DevilForm>(); w && ok) w->DiscardConfirmed();
        });
}

void TB_DevilForm::DiscardConfirmed() {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendDevilPetCommand();
    Close();
}

void TB_DevilForm::Draw() { Painter().DrawPic(background_, left, top, true); }

void TB_DevilForm::DrawFigure() {
    // Steps through frames 0 to 7 and back to 0, one step whenever more than 150 ticks have
    // passed. The frame advances even while no figure is set.
    if (FrameTick - animationTick > 150) {
        animationTick = FrameTick;
        frame = frame >= 7 ? 0 : frame + 1;
    }
    if (figure == 0) return;
    DrawPetFigure(figure, frame, 4, 1, 540, 220);
}

void TB_DevilForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The grid counts its first row from 1, so scroll position 0 becomes 1. The clamp to 254 keeps
    // the sum within a byte.
    feed->FirstRow = static_cast<uint8_t>(std::clamp(scroll->position, 0, 254) + 1);
    Draw();
    UiPainter& paint = Painter();
    // The pictures lie beneath the labels, buttons and grid, the last made first: the name plate, the
    // hunger frame, the grid backdrop, then the hunger fill inside its frame and the portrait frame.
    paint.DrawPicRect(plate_, left + 303, top + 200, UiRect{0, 0, 172, 36}, true);
    paint.DrawPicRect(plate_, left + 106, top + 36, UiRect{0, 37, 175, 67}, true);
    paint.DrawPic(gridArt_, left + 45, top + 105, true);
    if (hungerFill > 0) paint.DrawPicRect(hungerArt_, left + 110, top + 40, UiRect{0, 0, hungerFill, 22}, true);
    paint.DrawPic(portrait_, left + 325, top + 40, true);
    // Offsets are relative to the window. The text box is at least 100 pixels wide and grows with
    // the measured text; empty labels are skipped.
    const auto label = [&](int32_t x, int32_t y, const std::string& s) {
        if (!s.empty()) paint.DrawText(0, left + x, top + y, 0, 0x0841, 0, std::max(100, paint.TextWidth(0, s, 0)), 12, s, true);
    };
    label(nameLeft, 210, nameLabel);
    label(45, 40, "饥饿度:"_gbk);
    label(365, 173, stageLabel);
    label(325, 260, attackLabel);
    label(325, 285, skillLabel);
    label(325, 310, healthLabel);
    label(325, 335, experienceLabel);
    RecordWhenUnderPointer(manager);
    // The children are painted over the pictures and labels, and the figure comes last, on top of
    // them all.
    UpdateChildren(manager);
    DrawFigure();
}
