/*
 * Shows the selected guardian and turns button clicks into short byte messages for the server
 * link. The clicks and both Draw methods fetch the record through SelectedGuardian when they need
 * it; the point window copies just the free points, once, when it is made. Nothing here changes a
 * record: a request is queued and the window closes. While a window is visible, its Update takes
 * focus and modality again after the children have run, so a handler that closes or hides its
 * window must clear visible.
 */
#include "pets/windows/rald_godangel.h"

#include <algorithm>
#include <cstring>

#include "account/feature_choice_list.h"
#include "account/zor_dialogs.h"
#include "account/zor_newrole.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/events/stage_events.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "pets/windows/pet_figure_offsets.h"
#include "player/guardians.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"

namespace {

// Indexed by kind - 1, in the same order as the names in KindName; a new kind needs an entry in
// both.
constexpr int32_t Figures[] = {10786, 10789, 10792, 10787, 10785, 10793};

const std::string& KindName(uint8_t kind) {
    // Static because the function returns a reference; a local empty string would be gone by the
    // time the caller read it.
    static const std::string none;
    const std::string* names[] = {&"二郎神"_gbk, &"水  神"_gbk, &"哪  咤"_gbk, &"雷震子"_gbk, &"花  神"_gbk, &"土地公"_gbk};
    return kind >= 1 && kind <= 6 ? *names[kind - 1] : none;
}

// The effect number is 1-based and must be in range, as there is no fallback like the one in
// KindName. The Draw loops count from 1 for this reason.
const std::string& EffectLabel(int32_t effect) {
    const std::string* labels[] = {&"增加物理攻击力"_gbk, &"增加物理防御力"_gbk, &"增加反击率"_gbk,
                                   &"增加爆击率"_gbk,     &"提高合成率"_gbk,     &"合成物品变２倍"_gbk};
    return *labels[effect - 1];
}

// The own character's guardian marks: the kind that follows it (169/187) and the kind that possesses it.
uint8_t OwnFollowKind() {
    // The result is 0 both when the mark is unset and when there is no own character yet, and
    // FollowClick takes 0 as free to ask for a follower.
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->MarkB : 0;
}
uint8_t OwnPossessionKind() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->MarkC : 0;
}

void Text(int32_t size, int32_t x, int32_t y, uint16_t colour, uint16_t second, const std::string& text) {
    Painter().DrawText(size, x, y, 0, colour, second, 400, size == 2 ? 24 : 16, text, true);
}

}  // namespace

// Selections are 1-based, so guardian 2 is read from EventRecords[1]. The index is written before
// the checks, and the record may be filled in even when the result is false, so callers use the
// two only after a true result.
bool SelectedGuardian(GuardianRecord& out, uint8_t& index) {
    index = TheGuardians().current;
    const auto* events = find<StageEvents>();
    if (!events || (index != 1 && index != 2)) return false;
    out = GuardianRecord::Decode(events->EventRecords[index - 1]);
    return out.CanAct();
}

// Effects 1 and 2 are whole amounts: 5 points of effect 1 give "35". The others are counted in
// tenths of a percent with integers: 3 points of effect 3 make 12 tenths, shown as "1.2%", and 7
// points of effect 5 make 21, shown as "2.1%".
std::string GuardianEffectValue(int32_t effect, int32_t p) {
    if (effect == 1) return std::to_string(7 * p);
    if (effect == 2) return std::to_string(11 * p);
    if (p == 0) return "0%";
    const int32_t d = (effect == 3 || effect == 4 ? 4 : 3) * p;
    return std::to_string(d / 10) + "." + std::to_string(d % 10) + "%";
}

bool OpenGuardianForItem(uint16_t item) {
    const auto* events = find<StageEvents>();
    if (!events) return false;
    // The first match ends the search, so record 1 wins if both guardians are of the same kind.
    for (uint8_t index = 1; index <= 2; ++index) {
        const GuardianRecord r = GuardianRecord::Decode(events->EventRecords[index - 1]);
        // Kind 3 answers to item 37188. A record that cannot act is passed over, and its item may
        // still match the other one.
        if (!r.CanAct() || item != TRald_God_Angel::FirstGuardianItem + r.kind) continue;
        // The refusal also returns true: the item belongs to a guardian and has been dealt with,
        // which differs from no match at all.
        if (r.entrusted != 0) {
            notices::Notice("守护神寄祀中..."_gbk);
            return true;
        }
        // The selection is set before the window is shown, because its drawing and its buttons
        // find their guardian through it.
        TheGuardians().current = index;
        FormInstance<TRald_God_Angel>().ShowModal();
        return true;
    }
    return false;
}

// ---- the guardian window ----

TRald_God_Angel::TRald_God_Angel() {
    SetBounds(250, 60, 445, 410);
    SetBorderWidth(8);
    UiPainter& paint = Painter();
    backgroundPicture = paint.FindPic("m9_005");
    lifePicture = paint.FindPic("Life07");
    const bool simplified = IsSimplifiedChinese(false);
    MakeHudButton(this, 415, 5, 16, 16, "cls002", [this] { Close(); });
    MakeHudButton(this, 30, 280, 77, 29, "m9_006", [this] { OfferClick(); });
    MakeHudButton(this, 110, 280, 77, 29, "m9_007", [this] { FlowerClick(); });
    MakeHudButton(this, 30, 312, 77, 29, "m9_008", [this] { FollowClick(); });
    MakeHudButton(this, 110, 312, 77, 29, simplified ? "m9_010" : "m9_009", [this] { DismissClick(); });
    MakeHudButton(this, 30, 344, 77, 29, simplified ? "m9_012" : "m9_011", [this] { PossessClick(); });
    MakeHudButton(this, 110, 344, 77, 29, "m9_013", [this] { CancelPossessClick(); });
    MakeHudButton(this, 332, 282, 50, 29, simplified ? "m9_015" : "m9_014", [this] { PointsClick(); });
    visible = true;
}

TRald_God_Angel::~TRald_God_Angel() { forget<TRald_God_Angel>(this); }

void TRald_God_Angel::ShowModal() {
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

// The free is queued and not done on the spot, since Close is run by the window's own buttons,
// whose handlers are still executing at that point.
void TRald_God_Angel::Close() {
    visible = false;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->QueueFree(this);
    }
}

// Without a link the bytes are dropped without a notice, and the click handlers close the window
// all the same.
void TRald_God_Angel::Queue(std::string bytes) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(bytes);
}

void TRald_God_Angel::OfferClick() {
    GuardianRecord r;
    uint8_t index = 0;
    if (!SelectedGuardian(r, index)) return;
    const auto* role = find<Tzor_Role>();
    // One of the two offering items is enough; the notice appears only when both are absent.
    if (!role || (role->CountItemSlots(OfferingA) == 0 && role->CountItemSlots(OfferingB) == 0))
        return notices::Notice("无物品可供奉"_gbk);
    ShowFeatureChoiceList(1, 32, {});
    Close();
}

void TRald_God_Angel::FlowerClick() {
    GuardianRecord r;
    uint8_t index = 0;
    if (!SelectedGuardian(r, index)) return;
    // Eight offerings still let the click through, nine do not. This is tested before the flower
    // item is looked for, so its notice comes first.
    if (r.offerings >= 9) return notices::Notice("已超过供奉次数"_gbk);
    const auto* role = find<Tzor_Role>();
    if (!role || role->CountItemSlots(FlowerItem) == 0) return notices::Notice("无物品可供花"_gbk);
    ShowFeatureChoiceList(1, 33, {});
    Close();
}

void TRald_God_Angel::FollowClick() {
    GuardianRecord r;
    uint8_t index = 0;
    if (!SelectedGuardian(r, index)) return;
    // Any follower blocks the request, whichever guardian it is, this one included.
    if (OwnFollowKind() != 0) return notices::Notice("已有守护神跟随中"_gbk);
    // Three bytes: 49, 143 and the record index, 1 or 2. The explicit char conversions are needed
    // because 143 does not fit a signed char, and brace initialization rejects narrowing.
    Queue({char(49), char(143), static_cast<char>(index)});
    Close();
}

void TRald_God_Angel::DismissClick() {
    GuardianRecord r;
    uint8_t index = 0;
    if (!SelectedGuardian(r, index)) return;
    // The match is by kind, since the character's mark holds a kind and not a record index.
    if (r.kind != OwnFollowKind()) return notices::Notice("非跟随之守护神"_gbk);
    Queue({char(49), char(144), static_cast<char>(index)});
    Close();
}

void TRald_God_Angel::PossessClick() {
    GuardianRecord r;
    uint8_t index = 0;
    if (!SelectedGuardian(r, index)) return;
    // Piety 80 is enough and 79 is refused with a notice. A guardian that already possesses is
    // ignored silently, and the window stays open.
    if (r.piety < 80) return notices::Notice("虔诚度不足，神力附体失败。"_gbk);
    if (r.possession != 0) return;
    Queue({char(49), char(145), static_cast<char>(index)});
    Close();
}

void TRald_God_Angel::CancelPossessClick() {
    GuardianRecord r;
    uint8_t index = 0;
    if (!SelectedGuardian(r, index)) return;
    if (r.kind != OwnPossessionKind() || r.possession == 0) return;
    // This request carries no index, unlike the other three.
    Queue({char(49), char(146)});
    Close();
}

void TRald_God_Angel::PointsClick() {
    GuardianRecord r;
    uint8_t index = 0;
    if (!SelectedGuardian(r, index)) return;
    // The selection lives in TheGuardians and not in this window, so the point window can still
    // read it after this one closes.
    FormInstance<TRald_God_Angel_Point>().ShowModal();
    Close();
}

void TRald_God_Angel::Draw() {
    UiPainter& paint = Painter();
    // Only the background follows left and top. The text, bar and figure use fixed screen
    // positions that fit the bounds set in the constructor, so moving the window means changing
    // them too.
    paint.DrawPic(backgroundPicture, left, top, true);
    GuardianRecord r;
    uint8_t index = 0;
    if (!SelectedGuardian(r, index)) return;
    Text(2, 483, 120, 0x07E0, 0, "效果"_gbk);
    Text(2, 590, 120, 0x07E0, 0, "影响"_gbk);
    for (int32_t i = 1; i <= GuardianRecord::Effects; ++i) {
        Text(0, 483, 140 + 24 * i, 0xFFFF, 0xF800, EffectLabel(i));
        Text(0, 610, 140 + 24 * i, 0xFFFF, 0xF800, GuardianEffectValue(i, r.points[static_cast<size_t>(i - 1)]));
    }
    Text(0, 483, 356, 0xFFFF, 0xF800, "经验值"_gbk);
    Text(0, 535, 356, 0xFFFF, 0xF800, std::to_string(r.experience) + "/100");
    Text(0, 483, 395, 0xFFFF, 0xF800, "虔诚度"_gbk);
    Text(0, 586, 395, 0xFFFF, 0xF800, std::to_string(r.piety) + "/100");
    // Multiplying before dividing keeps small values visible: 1 gives a width of 1, 50 gives 76
    // and 100 gives 152.
    if (r.experience > 0) {
        // The bar is the picture's width at 100; more never draws past it.
        const int32_t w = std::min<int32_t>(r.experience, 100) * 152 / 100;
        paint.DrawPicRect(lifePicture, 485, 330, {0, 0, w, 33}, true);
        paint.DrawPicRect(lifePicture, 485, 332, {0, 0, w, 33}, true);
    }
    // The figure steps through frames 0 to 6, at most one step per draw, and starts over after 6.
    if (FrameTick - frameTick >= 150) {
        frameTick = FrameTick;
        frame = frame >= 6 ? 0 : frame + 1;
    }
    // Kind 6 is drawn 30 lower than the others.
    DrawPetFigure(Figures[r.kind - 1], frame, 4, 1, 380, r.kind == 6 ? 275 : 245);
    Text(2, 306, 313, 0xFE04, 0, KindName(r.kind));
    Text(2, 416, 313, 0xFE04, 0, std::to_string(r.level));
}

void TRald_God_Angel::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    // A button may have closed the window during UpdateChildren. Without this test ShowModal would
    // make a window already queued for freeing visible and modal again.
    if (visible) ShowModal();
}

// ---- the point window ----

TRald_God_Angel_Point::TRald_God_Angel_Point() {
    SetBounds(300, 60, 298, 354);
    SetBorderWidth(8);
    UiPainter& paint = Painter();
    backgroundPicture = paint.FindPic("m9_022");
    lifePicture = paint.FindPic("Life07");
    MakeHudButton(this, 260, 5, 16, 16, "cls002", [this] { Close(); });
    MakeHudButton(this, 110, 277, 56, 30, "saf001", [this] { OkClick(); });
    // Each lambda captures i by value, so every button keeps its own effect number after the loop
    // has moved on.
    for (int32_t i = 1; i <= GuardianRecord::Effects; ++i) {
        // Every press counts, also one inside the pressed look of the last.
        MakeHudButton<Tzor_AddButton>(this, 198, 74 + 24 * i, 11, 11, "lottery2")->OnPress = [this, i](int32_t) {
            IncreaseClick(i);
        };
        MakeHudButton<Tzor_AddButton>(this, 236, 74 + 24 * i, 11, 11, "lottery3")->OnPress = [this, i](int32_t) {
            DecreaseClick(i);
        };
    }
    GuardianRecord r;
    uint8_t index = 0;
    // From here on the count is kept locally: the two click handlers move points between
    // freePoints and added, and their sum stays the same.
    if (SelectedGuardian(r, index)) freePoints = r.freePoints;
    visible = true;
}

TRald_God_Angel_Point::~TRald_God_Angel_Point() { forget<TRald_God_Angel_Point>(this); }

void TRald_God_Angel_Point::ShowModal() {
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

void TRald_God_Angel_Point::Close() {
    visible = false;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(false, this);
        manager->QueueFree(this);
    }
}

void TRald_God_Angel_Point::IncreaseClick(int32_t effect) {
    GuardianRecord r;
    uint8_t index = 0;
    if (effect < 1 || effect > GuardianRecord::Effects || !SelectedGuardian(r, index)) return;
    const size_t e = static_cast<size_t>(effect - 1);
    // Points already held and points added here count together: 60 held and 9 added make 69, so
    // the next press is refused. The ceiling is tested before the free points, so its notice
    // appears even when none are left; running out of free points is silent.
    if (r.points[e] + added[e] >= Ceiling) return notices::Notice("已达投点上限.."_gbk);
    if (freePoints <= 0) return;
    ++added[e];
    --freePoints;
}

void TRald_God_Angel_Point::DecreaseClick(int32_t effect) {
    if (effect < 1 || effect > GuardianRecord::Effects) return;
    const size_t e = static_cast<size_t>(effect - 1);
    // Only points added in this window can be taken back; those in the record cannot be lowered.
    if (added[e] <= 0) return;
    --added[e];
    ++freePoints;
}

void TRald_God_Angel_Point::OkClick() {
    GuardianRecord r;
    uint8_t index = 0;
    if (!SelectedGuardian(r, index)) return;
    std::string request{char(49), char(147), static_cast<char>(index)};
    bool any = false;
    // One byte per effect follows the three leading bytes, zeros included, because the position
    // tells the effect. Two points on effect 1 and one on effect 3 append 2, 0, 1 and then zeros.
    for (int32_t a : added) {
        request.push_back(static_cast<char>(a));
        any = any || a != 0;
    }
    // With nothing added there is nothing to confirm, so the window closes without a question or a
    // message.
    if (!any) return Close();
    auto* dialog = find<Tzor_OKCancelForm>();
    if (!dialog) return;
    // Hidden while the question is open; a visible window would take focus and modality back from
    // the dialog at its next Update.
    visible = false;
    // The request travels through the dialog as its key and comes back with the answer. By then
    // this window may be gone, so the lambda compares the registered instance with its pointer
    // before touching any member.
    dialog->AskWithKey(request, "确定点数分配？"_gbk, [this](bool ok, const std::string& key) {
        if (find<TRald_God_Angel_Point>() == this) OkConfirmed(ok, key);
    });
}

void TRald_God_Angel_Point::OkConfirmed(bool ok, const std::string& key) {
    // The window comes back whatever the answer, so after a cancel the points added so far are
    // still there to edit.
    ShowModal();
    if (!ok || key.empty()) return;
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(key);
    Close();
}

void TRald_God_Angel_Point::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(backgroundPicture, left, top, true);
    paint.DrawPicRect(backgroundPicture, left + 200, top, {150, 0, 248, 354}, true);
    paint.DrawPicRect(lifePicture, 350, 308, {0, 0, 200, 3}, true);
    GuardianRecord r;
    uint8_t index = 0;
    if (!SelectedGuardian(r, index)) return;
    Text(2, 350, 120, 0x07E0, 0, "效果"_gbk);
    Text(2, 488, 120, 0x07E0, 0, "配点"_gbk);
    for (int32_t i = 1; i <= GuardianRecord::Effects; ++i) {
        const size_t e = static_cast<size_t>(i - 1);
        Text(0, 350, 140 + 24 * i, 0xFFFF, 0xF800, EffectLabel(i));
        // Held and newly added points are shown in separate columns, as the record does not
        // include the added ones.
        Text(0, 480, 140 + 24 * i, 0xFFFF, 0xF800, std::to_string(r.points[e]));
        Text(0, 521, 140 + 24 * i, 0, 0xFFFF, std::to_string(added[e]));
    }
    Text(0, 350, 318, 0xFFFF, 0xF800, "可分配点数"_gbk);
    Text(2, 520, 318, 0xFE04, 0, std::to_string(freePoints));
}

void TRald_God_Angel_Point::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
    // OkClick hides the window during UpdateChildren; showing it again here would undo that while
    // the dialog waits.
    if (visible) ShowModal();
}
