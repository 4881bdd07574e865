/*
 * Edits one rule in a small draggable modal window. ShowRule converts the text for display, splits
 * off what stands before the first dot and spreads the rest over memo lines; EditedText joins them
 * again and Ok converts the result back. Ok and Cancel both release the modal state, then call the
 * callback, then make the opener modal.
 */
#include "featurewin/zor_editorgrule.h"

#include "base/global.h"
#include "base/texthelpers.h"
#include "featurewin/sect_window_common.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "text/gbbig5.h"
#include "ui/dask_memo.h"
#include "ui/gbk_chars.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

bool Simplified() { return IsSimplifiedChinese(false); }

std::string PicName(const char* name, const char* simplified) { return Simplified() ? simplified : name; }

}  // namespace

Tzor_EditOrgRule::Tzor_EditOrgRule(uint8_t aTitleSwitch) : titleSwitch(aTitleSwitch) {
    SetBounds(214, 209, 353, 217);
    picture = Painter().FindPic(PicName("org016", "org016s"));
    titlePicture = Painter().FindPic(PicName("myteam07", "myteam08"));
    okButton = MakeHudButton<Tzor_ModalButton>(this, 120, 169, 48, 20, PicName("org007", "org007s").c_str(), [this] { Ok(); });
    cancelButton =
        MakeHudButton<Tzor_ModalButton>(this, 189, 169, 48, 20, PicName("org008", "org008s").c_str(), [this] { Cancel(); });
    memo = new TDask_Memo(this);
    memo->SetBounds(49, 57, 252, 100);
    memo->SetMaxLength(30);
    memo->visible = memo->enabled = true;
}

Tzor_EditOrgRule::~Tzor_EditOrgRule() = default;

void Tzor_EditOrgRule::ShowRule(const std::string& text, Callback aCallback, Tzor_GrBasic* anOpener) {
    callback = std::move(aCallback);
    opener = anOpener;
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(memo);
        m->SetModal(true, this);
    }
    const std::string shown = Simplified() ? Big5ToGb(text) : text;
    const size_t dot = shown.find('.');
    // "3.No fighting" gives prefix "3" and the body after the dot. Text without a dot becomes all
    // prefix with an empty body.
    prefix = dot == std::string::npos ? shown : shown.substr(0, dot);
    std::string_view body = dot == std::string::npos ? std::string_view() : std::string_view(shown).substr(dot + 1);
    memo->lines.clear();
    // Stops once 30 bytes or fewer remain. That rest is added even when empty, so the memo has at
    // least one line and back() below is valid.
    while (body.size() > 30) {
        const auto cut = static_cast<size_t>(gbkchars::PieceEnd(body, 0, 29));
        memo->lines.emplace_back(body.substr(0, cut));
        body.remove_prefix(cut);
    }
    memo->lines.emplace_back(body);
    // The last line becomes the one being edited. Index and editor text must name the same line,
    // because EditedText reads that line from the editor.
    memo->currentIndex = static_cast<int32_t>(memo->lines.size()) - 1;
    memo->topLine = 0;
    memo->SetText(memo->lines.back());
}

std::string Tzor_EditOrgRule::EditedText() const {
    std::string text = prefix + ".";
    for (size_t i = 0; i < memo->lines.size(); ++i) {
        // The line being edited is taken from currentLine, as its entry in lines may not hold the
        // latest typing.
        const std::string& line = static_cast<int32_t>(i) == memo->currentIndex ? memo->currentLine : memo->lines[i];
        text += sectwin::TrimControls(line);
    }
    return CutGbkWhole(text, RuleEditBytes);
}

void Tzor_EditOrgRule::Ok() {
    const std::string text = Simplified() ? GbToBig5(EditedText()) : EditedText();
    // The copy keeps the function alive while it runs, even if it assigns a new callback.
    const Callback cb = callback;
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(false, this);
    if (cb) cb(true, text);
    if (auto* m = find<Tzor_MenuHandler>(); m && opener) m->SetModal(true, opener);
}

void Tzor_EditOrgRule::Cancel() {
    const Callback cb = callback;
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(false, this);
    if (cb) cb(false, "");
    if (auto* m = find<Tzor_MenuHandler>(); m && opener) m->SetModal(true, opener);
}

void Tzor_EditOrgRule::Draw() {
    Painter().DrawPic(picture, left, top, true);
    if (titleSwitch == 1) Painter().DrawPicRect(titlePicture, left + 172, top + 17, {0, 0, 62, 40}, true);
}

void Tzor_EditOrgRule::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tzor_EditOrgRule::MouseDown(uint8_t, int32_t x, int32_t y) {
    dragging = 1;
    // Keeps the grab point, so the window follows the pointer without jumping its corner to it.
    dragX = x - left;
    dragY = y - top;
}

void Tzor_EditOrgRule::MouseDrag(uint8_t, int32_t x, int32_t y) {
    if (!dragging) return;
    SetLeft(x - dragX);
    SetTop(y - dragY);
}

void Tzor_EditOrgRule::MouseUp(uint8_t, int32_t, int32_t) {
    dragging = 0;
    // A window dropped outside 800 by 600 is pulled back until 20 pixels show: with width 353,
    // left = -400 becomes -333.
    if (left >= 800) left = 780;
    if (left <= -width) left = 20 - width;
    if (top >= 600) top = 580;
    if (top < -height) top = 20 - height;
}
