/*
 * Lets the player preview and choose the background music from seven text rows. Open creates the
 * window and ShowModal then gives it the focus, so they are called in that order. A press on a row
 * goes through SelectRow, which only plays the piece and remembers the row; the lasting settings
 * CustomMusicOn and CustomMusicName change in Confirm and OnConfirmAnswer. Paths that do not keep
 * a fixed piece end in RestoreAndClose, which replaces the preview.
 */
#include "hud/b_setbackmusicform.h"

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/b_musicctrl.h"
#include "text/consttexts.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

namespace {

Tzor_Button* MakeButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* pictureName) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(x, y, w, h);
    b->picture = Painter().FindPic(pictureName);
    b->SetEnabled(true);
    b->SetVisible(true);
    return b;
}

}  // namespace

int32_t CurrentSceneMusicKind() {
    const Tzor_SceneCtrl* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->currentMusicKind : 0;
}

TB_SetBackMusicForm::TB_SetBackMusicForm() {
    SetBounds(300, 80, 295, 326);
    background = Painter().FindPic("Cwugon2");
    title = "请选择音乐类别"_gbk;
    closeButton = MakeButton(this, 268, 12, 16, 16, "cls002");
    closeButton->SetCursorId(9);
    closeButton->OnClick = [this] { RestoreAndClose(); };
    for (int32_t i = 0; i < RowCount; ++i) {
        Row& r = rows[static_cast<size_t>(i)];
        r.caption = MusicCategoryCaptions[i];
        // Rows hold screen coordinates worked out once here, because Holds compares them with the
        // pointer directly; moving the window later would leave them behind. With the top at 80,
        // row 0 starts at 155 and row 6 at 305.
        r.left = left + 70;
        r.top = top + 75 + 25 * i;
    }
    okButton = MakeButton(this, 50, 260, 48, 20, "yes001");
    okButton->OnClick = [this] { Confirm(); };
    cancelButton = MakeButton(this, 190, 260, 48, 20, "yes002");
    cancelButton->OnClick = [this] { RestoreAndClose(); };
}

TB_SetBackMusicForm::~TB_SetBackMusicForm() { forget<TB_SetBackMusicForm>(this); }

void TB_SetBackMusicForm::Open() {
    if (find<TB_SetBackMusicForm>()) return;
    auto* w = new TB_SetBackMusicForm;
    adopt<TB_SetBackMusicForm>(w);
    the<Tzor_MenuHandler>().AddForm(w);
}

// Does nothing unless Open has made the window.
void TB_SetBackMusicForm::ShowModal() {
    TB_SetBackMusicForm* w = find<TB_SetBackMusicForm>();
    if (!w) return;
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetFocus(w);
    manager.SetModal(true, w);
}

void TB_SetBackMusicForm::Close() {
    TB_SetBackMusicForm* w = find<TB_SetBackMusicForm>();
    if (!w) return;
    Tzor_MenuHandler& manager = the<Tzor_MenuHandler>();
    manager.SetModal(false, w);
    manager.SetFormVisible(w, false);
    forget<TB_SetBackMusicForm>(w);
    // Freed at the next queue pass (which also takes it off the window list): the handler that called
    // Close is still running on one of its buttons.
    manager.QueueFree(w);
}

void TB_SetBackMusicForm::Draw() {
    Painter().DrawPic(background, left, top, true);
    Painter().DrawText(2, left + 60, top + 40, 0, 0x0540, 0, 200, 20, title, true);
    for (const Row& r : rows) {
        // The highlight follows the pointer, not selectedRow, so the chosen row is not marked once
        // the pointer leaves it.
        const bool lit = r.Holds(pointerX_, pointerY_);
        Painter().DrawText(0, r.left, r.top, 0, lit ? 0x0841 : 0x001F, lit ? 0x07E0 : 0, 200, 20, r.caption, true);
    }
}

void TB_SetBackMusicForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // Kept for Draw, which has no access to the manager's pointer. The initial -1 lies outside the
    // rows, so nothing is lit before the first update.
    pointerX_ = manager.pointerX;
    pointerY_ = manager.pointerY;
    Tzor_Form::Update(manager);
}

// Rows are 20 high but 25 apart, so a press in the 5-pixel gap between two rows selects nothing
// and leaves the current preview playing.
void TB_SetBackMusicForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t i = 0; i < RowCount; ++i)
        if (rows[static_cast<size_t>(i)].Holds(x, y)) return SelectRow(i);
}

void TB_SetBackMusicForm::SelectRow(int32_t row) {
    if (row < 0 || row >= RowCount) return;
    selectedRow = row;
    // Row 6 has no fixed piece; its name depends on the scene's music kind at the moment of the
    // press.
    PlayMusicLogged(row == DefaultRow ? DefaultMusicName(CurrentSceneMusicKind()) : MusicCategoryNames[row].c_str());
}

void TB_SetBackMusicForm::Confirm() {
    // Nothing selected (-1) and the default row (6) both mean no custom piece, so no question is
    // asked. Rows 0 to 5 go to the dialog with the row number as its id.
    if (selectedRow < 0 || selectedRow >= DefaultRow) {
        CustomMusicOn = false;
        RestoreAndClose();
        return;
    }
    the<Tzor_OKCancelForm>().AskWithId(selectedRow, "现在选择的是"_gbk + rows[static_cast<size_t>(selectedRow)].caption,
                                      [](bool ok, int32_t row) {
                                          // The window is looked up again instead of being
                                          // captured, since it may have been closed by the time
                                          // the answer arrives.
                                          if (auto* w = find<TB_SetBackMusicForm>()) w->OnConfirmAnswer(ok, row);
                                      });
}

void TB_SetBackMusicForm::OnConfirmAnswer(bool ok, int32_t row) {
    CustomMusicOn = ok;
    if (!ok) return RestoreAndClose();
    // The row comes back through the dialog: only the six fixed pieces can be kept.
    if (row < 0 || row >= DefaultRow) {
        CustomMusicOn = false;
        return RestoreAndClose();
    }
    // Names longer than CustomMusicNameMax are cut to that length; shorter ones are stored whole.
    CustomMusicName = MusicCategoryNames[row].substr(0, CustomMusicNameMax);
    Close();  // the previewed piece keeps playing
}

// Leaves CustomMusicOn and CustomMusicName as they are, so callers that want custom music off
// clear the flag first.
void TB_SetBackMusicForm::RestoreAndClose() {
    PlayChosenMusic(CurrentSceneMusicKind());
    Close();
}
