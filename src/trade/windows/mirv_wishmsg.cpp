/*
 * Lets a player write a wish and send it with the number of the offered lantern, and shows the
 * wish of a chosen lantern. Neither window keeps lantern data: both ask the lantern handler when
 * they need it and cope with its absence. Both open modal and leave through a deferred close.
 */
#include "trade/windows/mirv_wishmsg.h"

#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "featurewin/org_window_kit.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "media/zor_tpu_chin.h"
#include "ui/dask_memo.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/wish_lanterns.h"

namespace {

bool Simplified() { return IsSimplifiedChinese(false); }

}  // namespace

// ---- the editor ----

Tmirv_EditWishMsg::Tmirv_EditWishMsg() {
    SetBounds(214, 209, 353, 217);
    picture = orgwin::Pic("org016", "org016s");
    sendButton = MakeHudButton<Tzor_ModalButton>(this, 154, 169, 48, 20, orgwin::PicName("org007", "org007s"), [this] { Send(); });
    memo = new TDask_Memo(this);
    memo->SetBounds(49, 57, 252, 100);
    memo->SetMaxLength(30);
    memo->visible = memo->enabled = true;
}

Tmirv_EditWishMsg::~Tmirv_EditWishMsg() { forget<Tmirv_EditWishMsg>(this); }

void Tmirv_EditWishMsg::Show() {
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(memo);
        m->SetModal(true, this);
    }
}

// The line being edited lives apart from the stored lines, so it replaces its stored copy here:
// lines "ab" and "cd" with index 1 and current line "ce" give "abce". If the index points at no
// stored line, a current line with text is added at the end. The work is done on a copy, and the
// memo stays as it is.
std::string Tmirv_EditWishMsg::WishText() const {
    std::vector<std::string> lines = memo->lines;
    if (memo->currentIndex >= 0 && static_cast<size_t>(memo->currentIndex) < lines.size())
        lines[static_cast<size_t>(memo->currentIndex)] = memo->currentLine;
    else if (!memo->currentLine.empty())
        lines.push_back(memo->currentLine);
    std::string text;
    for (const std::string& line : lines) text += line;
    return CutGbkWhole(text, MaxWishBytes);
}

void Tmirv_EditWishMsg::Send() {
    const std::string text = WishText();
    if (text.empty()) return orgwin::Notice("你还没许愿啊"_gbk);
    // Lanterns renewed while the wish was being written offer nothing to wish on any more.
    const auto* lanterns = find<Tmirv_WhishLightHandler>();
    // Read at sending time, not when the window opened. Zero stands for no offer; then nothing is
    // sent, but the window closes all the same.
    const uint8_t number = lanterns ? lanterns->offeredLantern : 0;
    if (auto* sender = find<Tzor_MsgSender>(); sender && number >= 1 && number <= Tmirv_WhishLightHandler::LanternCount)
        sender->SendWishText(std::string(1, static_cast<char>(number)) + text);
    // Deferred because this runs inside the click handler of a button that belongs to this window.
    CloseFormLater(this);
}

void Tmirv_EditWishMsg::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    // The simplified client has one picture where the other draws two.
    if (Simplified()) {
        p.DrawPic(p.FindPic("wish3"), left + 98, top + 17, true);
    } else {
        p.DrawPic(p.FindPic("wish1"), left + 18, top + 18, true);
        p.DrawPic(p.FindPic("wish2"), left + 98, top + 17, true);
    }
}

void Tmirv_EditWishMsg::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- the reader ----

Tmirv_ReadWishMsg::Tmirv_ReadWishMsg() {
    SetBounds(250, 140, 376, 251);
    picture = orgwin::Pic("Beatify");
}

Tmirv_ReadWishMsg::~Tmirv_ReadWishMsg() { forget<Tmirv_ReadWishMsg>(this); }

void Tmirv_ReadWishMsg::Show(int32_t aLantern) {
    lantern = aLantern;
    orgwin::ShowModal(this);
}

std::string Tmirv_ReadWishMsg::WishText() const {
    auto* lanterns = find<Tmirv_WhishLightHandler>();
    // Looked up on each draw, so the window follows a change of the lantern's text and turns blank
    // if the lantern can no longer be found.
    const Tmirv_WishLight* l = lanterns ? lanterns->At(lantern) : nullptr;
    return l ? l->wishText : std::string();
}

void Tmirv_ReadWishMsg::Close() { CloseFormLater(this); }

void Tmirv_ReadWishMsg::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    p.DrawText(0, left + 55, top + 40, 0, 0xFFF2, 0, 270, 20, WishText(), true);
}

void Tmirv_ReadWishMsg::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
}

// The window has no close button; a press on it is the way out.
void Tmirv_ReadWishMsg::MouseDown(uint8_t, int32_t, int32_t) { Close(); }
