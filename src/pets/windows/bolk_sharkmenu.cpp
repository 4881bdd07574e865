/*
 * Runs the shark window: it shows the shark's values, lists the bag items that can be used on it
 * and sends the player's commands. Show copies the shared shark record into texts and gathers the
 * bag page into records, and RefreshCells maps the scrolled part of them onto a fixed grid of
 * cells. A clicked item is marked in use both in its record and in the bag until HandleItemResult
 * removes or releases it. One item waits at a time, because the answer does not name it. Update
 * draws each frame, with the feeding animation on top.
 */
#include "pets/windows/bolk_sharkmenu.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/tablegames/bolk_scroll.h"
#include "features/tablegames/bolk_unit.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "pets/windows/bolk_sharkpoint.h"
#include "pets/windows/bolk_sharkrecord.h"
#include "pets/windows/fyx_petform.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t SharkPage = 3;
// Cells stand 40 pixels apart, so neighbours overlap by two.
constexpr int32_t CellSize = 42;
constexpr int32_t ThumbTop = 240, ThumbBottom = 308;

// Five bytes, low byte first: item 0x0102 with value 5 and 3 uses gives 02 01 05 00 03. The bag
// slot is not part of it.
std::string Descriptor(const SharkItemRecord& r) {
    std::string d;
    d.push_back(static_cast<char>(r.item & 0xFF));
    d.push_back(static_cast<char>(r.item >> 8));
    d.push_back(static_cast<char>(r.value & 0xFF));
    d.push_back(static_cast<char>(r.value >> 8));
    d.push_back(static_cast<char>(r.uses));
    return d;
}

// Returns a pointer into the role's own bag, so a write through it changes the bag itself. Null
// means no role or a slot outside the page.
InventorySlot* BagSlot(int32_t slot) {
    auto* role = find<Tzor_Role>();
    if (!role || slot < 0 || slot >= BagPage::Slots) return nullptr;
    return &role->Slot(SharkPage, slot);
}

}  // namespace

// ---- the window ----

TBolk_SharkMenu::TBolk_SharkMenu() {
    SetBounds(133, 90, 534, 420);
    UiPainter& paint = Painter();
    background = paint.FindPic("BolkF005");
    animationPicture = paint.FindPic("BolkSAni1");
    animationBackdrop = paint.FindPic("BolkSF1");
    sharkPicture = paint.FindPic("BolkS1");
    MakeHudButton(this, 505, 13, 16, 16, "cls002", [this] { Close(); })->cursorId = 9;
    const char* pictures[] = {"BolkB011", "BolkB012", "BolkB013", "BolkB014", "BolkB015", "BolkB016"};
    const std::function<void()> actions[] = {[this] { TrainClick(); }, [this] { FeedClick(); },
                                             [this] { GameClick(); },  [this] { PointsClick(); },
                                             [this] { RenameClick(); }, [this] { AbandonClick(); }};
    // Pictures and actions are paired by index, so both lists must keep the same order. The
    // buttons start at x 28, 109, 190 and so on to 433.
    for (int32_t i = 0; i < 6; ++i) MakeHudButton(this, 28 + 81 * i, 367, 72, 28, pictures[i], actions[i]);
    // One position is one row of four; the thumb travels over 240..308 whatever its height.
    scroll = std::make_unique<TBolk_Scroll>(this, 1);
    scroll->UpButton->SetBounds(252, 217, 20, 18);
    scroll->UpButton->picture = paint.FindPic("BolkB017U");
    scroll->DownButton->SetBounds(252, 332, 20, 18);
    scroll->DownButton->picture = paint.FindPic("BolkB017D");
    scroll->Thumb->SetBounds(248, 235, 24, 100);
    scroll->Thumb->picture = paint.FindPic("Scr003");
    scroll->Thumb->SetMinPos(ThumbTop);
    scroll->Thumb->SetMaxPos(ThumbBottom);
    scroll->SetPageSize(Columns);
    // Scrolling moves no cells; it gives the same cells other records.
    scroll->OnChange = [this] { RefreshCells(); };
    scroll->SetMaxPosition(0);
    for (int32_t r = 0; r < Rows; ++r)
        for (int32_t c = 0; c < Columns; ++c) {
            auto* cell = new TBolk_ItemImage(this);
            // Ids count from 1, row by row: row 1, column 2 is 1 * 4 + 2 + 1 = 7. ItemCellClick
            // takes the 1 off again.
            cell->id = r * Columns + c + 1;
            cell->SetBounds(75 + 40 * c, 226 + 40 * r, CellSize, CellSize);
            cell->OnClick = [this](int32_t n) { ItemCellClick(n); };
            cells[static_cast<size_t>(r * Columns + c)] = cell;
        }
    visible = false;
}

TBolk_SharkMenu::~TBolk_SharkMenu() {
    // The scroll's children call into it: it goes before the window frees them.
    scroll.reset();
    // After this find no longer returns the window, and the dialog callbacks rely on that to
    // notice it is gone.
    forget<TBolk_SharkMenu>(this);
}

void TBolk_SharkMenu::Request(std::string_view bytes) {
    // The first byte of the text is the command. Without a sender the request is dropped and the
    // caller is not told.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSharkGameCommand(bytes);
}

void TBolk_SharkMenu::Show() {
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(true, this);
        manager->SetFocus(this);
    }
    const SharkRecord& s = TheSharkRecord();
    RefreshAttributes();
    // RefreshAttributes leaves out training and satiety, which arrive in messages of their own, so
    // they are filled here.
    texts[Training] = std::to_string(s.Training());
    texts[Satiety] = std::to_string(s.Byte(SharkRecord::SatietyAt));
    static const char* kinds[] = {"BolkS2", "BolkS3", "BolkS1", "BolkS4"};
    const uint8_t kind = s.Byte(SharkRecord::KindAt);
    // Kinds count from 1, so kind 3 takes entry 2, BolkS1. Any other kind keeps the picture
    // already set.
    if (kind >= 1 && kind <= 4) sharkPicture = Painter().FindPic(kinds[kind - 1]);
    // The records must be gathered before the cells are filled from them.
    CollectItems();
    RefreshCells();
}

void TBolk_SharkMenu::Close() {
    // The window object stays alive, so a feeding animation would go on at the next Show if it
    // were not stopped here.
    animating = false;
    visible = false;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(false, this);
}

void TBolk_SharkMenu::RefreshAttributes() {
    const SharkRecord& s = TheSharkRecord();
    texts[Strength] = std::to_string(s.Byte(SharkRecord::StrengthAt));
    texts[Speed] = std::to_string(s.Byte(SharkRecord::SpeedAt));
    texts[Stamina] = std::to_string(s.Byte(SharkRecord::StaminaAt));
    texts[Burst] = std::to_string(s.Byte(SharkRecord::BurstAt));
    texts[Points] = std::to_string(s.Byte(SharkRecord::PointsAt));
}

void TBolk_SharkMenu::CollectItems() {
    // The selected index is not adjusted to the new list, so a caller that still needs the old
    // record must finish with it first.
    records.fill({});
    count = 0;
    if (const auto* role = find<Tzor_Role>()) {
        // Each item number walks the whole page, which gives the grouping without a sort. The
        // counter is a uint16_t, so LastItem has to stay below 65535 or the loop would wrap and
        // not end.
        const BagPage& page = role->Page(SharkPage);
        // Grouped by item number, then by slot; the first hundred are kept.
        for (uint16_t item = FirstItem; item <= LastItem; ++item)
            for (int32_t slot = 0; slot < BagPage::Slots && count < MaxRecords; ++slot) {
                const InventorySlot& s = page.slots[static_cast<size_t>(slot)];
                if (s.item != item) continue;
                // A slot still marked in use keeps its mark, so it is not offered a second time.
                const uint8_t state = s.state == InUse ? InUse : 0;
                // The slot number ties the record to its place in the bag; the in-use mark and the
                // removal find the item by it.
                records[static_cast<size_t>(count++)] = {s.item, s.value, s.uses, 0, state, slot};
            }
    }
    // A shorter list keeps the view on its last row.
    const int32_t highest = count == 0 ? 0 : (count - 1) / Columns;
    // Nine records give (9 - 1) / 4 = 2, so the last position shows the ninth record alone in the
    // top row.
    scroll->SetMaxPosition(highest);
    // Setting the present position again pulls it into the new range and puts the thumb in its
    // place.
    ScrollTo(ScrollPosition());
}

void TBolk_SharkMenu::RefreshCells() {
    for (int32_t r = 0; r < Rows; ++r)
        for (int32_t c = 0; c < Columns; ++c) {
            TBolk_ItemImage* cell = cells[static_cast<size_t>(r * Columns + c)];
            // At position 2 the cell in row 1, column 3 shows record 4 * (2 + 1) + 3 = 15.
            const int32_t k = Columns * (ScrollPosition() + r) + c;
            if (k < count && records[static_cast<size_t>(k)].item != 0) {
                const SharkItemRecord& rec = records[static_cast<size_t>(k)];
                cell->SetItem(rec.item, rec.value, rec.uses, rec.spare, rec.state);
                cell->visible = true;
            } else {
                // Emptied as well as hidden, so the cell keeps nothing of the item it showed
                // before.
                cell->SetItem(0, 0, 0, 0, 0);
                cell->visible = false;
            }
        }
}

void TBolk_SharkMenu::ScrollTo(int32_t position) {
    scroll->SetPosition(std::clamp(position, 0, ScrollMax()));
    scroll->PlaceThumb();
}

int32_t TBolk_SharkMenu::ScrollPosition() const { return scroll->Position; }

int32_t TBolk_SharkMenu::ScrollMax() const { return scroll->MaxPosition; }

// The record takes the state in any case, the bag slot just while it still holds the same item, so
// an item that moved in meanwhile is not marked.
void TBolk_SharkMenu::SetInUse(SharkItemRecord& r, uint8_t state) {
    r.state = state;
    if (InventorySlot* slot = BagSlot(r.slot); slot && slot->item == r.item) slot->state = state;
}

void TBolk_SharkMenu::ItemCellClick(int32_t cell) {
    // One answer is awaited at a time: the answer carries no item, so it applies to the selected one.
    if (selected >= 0 && selected < count && records[static_cast<size_t>(selected)].state == InUse) return;
    // Dropped before the checks below, so a refused click ends with nothing selected.
    selected = -1;
    if (cell < 1 || cell > Cells) return;
    // The record the cell shows (row by row from the first shown row).
    const int32_t k = Columns * ScrollPosition() + (cell - 1);
    if (k >= count) return;
    SharkItemRecord& rec = records[static_cast<size_t>(k)];
    if (rec.item == 0 || rec.state == InUse) return;
    const SharkRecord& s = TheSharkRecord();
    const std::string descriptor = Descriptor(rec);
    if (rec.item == ResetPill) {
        if (s.Byte(SharkRecord::ResetPillAt) == 1) {
            notices::Notice("你的鲨鱼已经服用过"_gbk + "属性重整丹"_gbk);
            return;
        }
        // For both pills the descriptor goes to the point window instead of being sent at once;
        // the item is still marked below, as with the direct request.
        FormInstance<TBolk_SharkPoint>().Open(2, 0, descriptor);
    } else if (rec.item == MoveStonePill) {
        if (s.Byte(SharkRecord::PillsAt) >= SharkRecord::PillLimit) {
            notices::Notice("你的鲨鱼已经吃过10颗鲨鱼乾坤丹..."_gbk);
            return;
        }
        FormInstance<TBolk_SharkPoint>().Open(1, 1, descriptor);
    } else {
        Request(std::string(1, char(28)) + descriptor);
    }
    // Reached just when the item was sent or handed on, so the earlier returns leave no mark
    // behind.
    selected = k;
    SetInUse(rec, InUse);
    // The cells are not refreshed here, so the clicked one is switched by hand.
    cells[static_cast<size_t>(cell - 1)]->TooltipMode = TBolk_ItemImage::NoIcon;
}

void TBolk_SharkMenu::ReleaseSelected() {
    // The selection itself is kept. With the mark gone it no longer blocks ItemCellClick.
    if (selected < 0 || selected >= count) return;
    SetInUse(records[static_cast<size_t>(selected)], 0);
    RefreshCells();
}

void TBolk_SharkMenu::HandleItemResult(uint8_t sub, std::string_view body) {
    SharkRecord& s = TheSharkRecord();
    if (sub == 39 || sub == 40) {
        // The sub-code and eight bytes of value; these two answers have nothing to do with the
        // selected item.
        if (body.size() < 9) return;
        s.SetRaw(sub == 39 ? SharkRecord::Value39At : SharkRecord::Value40At, body.substr(1, 8));
        return;
    }
    if (sub != 38 || body.size() < 2) return;
    const uint8_t result = static_cast<uint8_t>(body[1]);
    // Without a selection there is no telling which item is meant, so the answer is dropped.
    if (selected < 0 || selected >= count) return;
    // A reference into records, which CollectItems refills: the removal and the pill counters must
    // be done with it before that call.
    SharkItemRecord& rec = records[static_cast<size_t>(selected)];
    if (result == 0) {
        // The slot that was marked goes; should it have moved, the first marked slot with the same item.
        InventorySlot* slot = BagSlot(rec.slot);
        if (slot && slot->item == rec.item && slot->value == rec.value && slot->state == InUse) {
            slot->state = 0;
            // The role needs no check here, since BagSlot gives a slot only when there is one.
            find<Tzor_Role>()->RemoveItemAtSlot(SharkPage, rec.slot);
        } else if (auto* role = find<Tzor_Role>()) {
            role->RemoveItem(rec.item, rec.value, InUse, rec.uses);
        }
        // Counted locally, so the next click on such a pill is checked against the new value:
        // after the first reset pill 0 becomes 1 and ItemCellClick refuses another.
        if (rec.item == ResetPill) s.SetByte(SharkRecord::ResetPillAt, static_cast<uint8_t>(s.Byte(SharkRecord::ResetPillAt) + 1));
        if (rec.item == MoveStonePill) s.SetByte(SharkRecord::PillsAt, static_cast<uint8_t>(s.Byte(SharkRecord::PillsAt) + 1));
        selected = -1;
        CollectItems();
        RefreshCells();
        return;
    }
    const std::string* refusals[] = {&"目前鲨鱼还不饿"_gbk,       &"已经有强化丹的药效"_gbk, &"已有服用大补丸"_gbk,
                                     &"不可与敏捷丹同时使用"_gbk, &"已有服用敏捷丹"_gbk,     &"不可与大补丸同时使用"_gbk};
    // Must come before the lookup: results 1 to 6 use entries 0 to 5, and a larger one would read
    // past the table.
    if (result > 6) return;
    notices::Notice(*refusals[result - 1]);
    // ReleaseSelected works on the selected index, so that is cleared afterwards.
    ReleaseSelected();
    selected = -1;
}

// Shared by training and play, which differ in the request byte, the mini game, the daily counter
// and the text for a tired shark. The counter is just read here; messages 15 and 19 write it.
void TBolk_SharkMenu::StartTraining(uint8_t request, int32_t miniGame, size_t counterAt, const std::string& tired) {
    const SharkRecord& s = TheSharkRecord();
    // A satiety of 9 is refused and 10 is enough. Both checks come before the request, so a
    // refusal leaves the window open.
    if (s.Byte(SharkRecord::SatietyAt) <= 9) return notices::Notice("鲨鱼肚子饿了，无法进行！"_gbk);
    if (s.Byte(counterAt) >= SharkRecord::DailyLimit) return notices::Notice(tired);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->QueueHide(this);
    Request(std::string(1, static_cast<char>(request)));
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->StartMiniGame(miniGame);
    Close();
}

void TBolk_SharkMenu::TrainClick() {
    StartTraining(9, 57, SharkRecord::TrainedTodayAt, "鲨鱼今天已经很累了，不适宜再训练！"_gbk);
}

void TBolk_SharkMenu::GameClick() {
    StartTraining(13, 58, SharkRecord::PlayedTodayAt, "鲨鱼今天已经很累了，不适宜再玩游戏！"_gbk);
}

void TBolk_SharkMenu::FeedClick() {
    // A click during the feeding animation is ignored, so one feeding ends on screen before the
    // next is asked for.
    if (Animating()) return;
    if (auto* dialog = find<Tzor_OKCancelForm>())
        dialog->AskWithKey({}, "喂食一次需花费10000两。"_gbk, [this](bool ok, const std::string&) {
            // The answer may come after this window was destroyed, so the pointer is compared with
            // the live window before any member is used.
            if (ok && find<TBolk_SharkMenu>() == this) FeedConfirmed();
        });
}

void TBolk_SharkMenu::FeedConfirmed() {
    // The animation starts with the request and does not wait for the answer. The satiety is not
    // changed here.
    animating = true;
    animationStart = FrameTick;
    // The place is taken from the window once, at the start.
    animationX = left + 97;
    animationY = top + 80;
    Request(std::string(1, char(12)));
}

bool TBolk_SharkMenu::Animating() const {
    // True for AnimationFrames times AnimationFrameMs ticks after the start. The flag may still be
    // set after that, until Update clears it.
    return animating && FrameTick - animationStart < static_cast<uint32_t>(AnimationFrames * AnimationFrameMs);
}

// Opened without an item, so the descriptor is empty, unlike for the two pills.
void TBolk_SharkMenu::PointsClick() { FormInstance<TBolk_SharkPoint>().Open(0, 0, {}); }

void TBolk_SharkMenu::RenameClick() {
    if (auto* input = find<Tzor_TextInputForm>())
        input->AskText("请输入新的名字"_gbk, [this](bool ok, const std::string& text) {
            if (ok && find<TBolk_SharkMenu>() == this) RenameEntered(text);
        });
}

void TBolk_SharkMenu::RenameEntered(const std::string& text) {
    auto& forbidden = ThePetWindowHooks().hasForbiddenWord;
    // The hook may be unset, and then no word is forbidden. It runs before the empty check, so it
    // has to accept an empty text.
    if (forbidden && forbidden(text)) {
        if (auto* box = find<Tzor_MessageForm>()) box->ShowMessage("请输入正确名称"_gbk);
        return;
    }
    if (text.empty()) return notices::Notice("输入错误"_gbk);
    // The name fills the rest of the request with no length byte. The record keeps the old name
    // until message 20 brings the new one.
    Request(std::string(1, char(16)) + text);
}

void TBolk_SharkMenu::AbandonClick() {
    if (auto* dialog = find<Tzor_OKCancelForm>())
        dialog->AskWithKey({}, "确定要抛弃鲨鱼"_gbk, [this](bool ok, const std::string&) {
            if (ok && find<TBolk_SharkMenu>() == this) AbandonConfirmed();
        });
}

void TBolk_SharkMenu::AbandonConfirmed() {
    Request(std::string(1, char(17)));
    // Closes without waiting; the record is cleared when message 17 or 21 arrives.
    Close();
}

void TBolk_SharkMenu::Draw() {
    UiPainter& paint = Painter();
    // The background goes first, as it would cover everything drawn before it.
    paint.DrawPic(background, left, top, true);
    paint.DrawText(0, left + 66, top + 180, 0, 0xFFFF, 0, 200, 16, TheSharkRecord().Name(), true);
    paint.DrawPic(sharkPicture, left + 139, top + 45, true);
    // The labels are matched to texts by index, so their order must follow the text constants.
    // Rows are 23 pixels apart: the first at 189, the seventh at 189 + 6 * 23 = 327.
    const std::string* labels[] = {&"力量:"_gbk,   &"速度:"_gbk,   &"体力:"_gbk, &"爆发力:"_gbk,
                                   &"训练度:"_gbk, &"饱食度:"_gbk, &"点数:"_gbk};
    for (size_t i = 0; i < TextCount; ++i)
        paint.DrawText(0, left + 309, top + 189 + 23 * static_cast<int32_t>(i), 0, 0xFFFF, 0, 220, 16,
                       *labels[i] + texts[i], true);
}

void TBolk_SharkMenu::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    // Children are drawn over the window's own picture, and the animation below over both.
    UpdateChildren(manager);
    if (!animating) return;
    // Ending here also keeps the frame number below AnimationFrames, so the cut stays inside the
    // strip.
    if (!Animating()) {
        animating = false;
        return;
    }
    UiPainter& paint = Painter();
    paint.DrawPic(animationBackdrop, left + 92, top + 75, true);
    const int32_t frame = static_cast<int32_t>((FrameTick - animationStart) / AnimationFrameMs);
    // The frames lie side by side in one picture: frame 3 is cut from 3 to 4 times AnimationWidth.
    paint.DrawPicRect(animationPicture, animationX, animationY,
                      {frame * AnimationWidth, 0, (frame + 1) * AnimationWidth, AnimationHeight}, true);
}
