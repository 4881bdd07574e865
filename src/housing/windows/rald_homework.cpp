#include "housing/windows/rald_homework.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/global.h"
#include "housing/house_editor.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "ui/bound_listbox.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"

namespace {

const char* HomeWorkPic(const char* traditional, const char* simplified) {
    return IsSimplifiedChinese(false) ? simplified : traditional;
}

}  // namespace

TRALD_HomeWorkForm::TRALD_HomeWorkForm() {
    SetBounds(Left, Top, Width, Height);
    background_ = Painter().FindPic("Mirv001");
    categoryList = new TVosk_ListBox5(this);
    categoryList->SetBounds(10, 0, 250, 180);
    categoryList->SetRowHeight(18);
    categoryList->SetAutoSize(false);
    categoryList->visible = categoryList->enabled = true;
    categoryList->pageOf = [this] { return page; };
    categoryList->stateValue = [this]() -> int32_t& { return pickState_; };
    categoryList->pickEntry = [this](int32_t row) {
        pickState_ = 2;
        if (KHouseEditor* editor = Editor()) editor->ChooseHouseCategory(row);
        Refresh();
    };
    MakeHudButton(this, 119, 200, 17, 20, "Scr001", [this] { PageUp(); });
    MakeHudButton(this, 119, 220, 17, 20, "Scr002", [this] { PageDown(); });
    MakeHudButton(this, 5, 200, 57, 20, HomeWorkPic("Mirv002", "Mirv002s"), [this] { FinishClick(); });
    MakeHudButton(this, 62, 200, 57, 20, HomeWorkPic("Mirv003", "Mirv003s"), [this] {
        if (KHouseEditor* editor = Editor()) editor->Undo();
    });
    MakeHudButton(this, 5, 220, 57, 20, HomeWorkPic("Mirv004", "Mirv004s"), [this] {
        if (KHouseEditor* editor = Editor()) editor->StartDelete();
    });
    MakeHudButton(this, 62, 220, 57, 20, HomeWorkPic("Mirv005", "Mirv005s"), [this] {
        if (KHouseEditor* editor = Editor()) editor->StartMove();
    });
    MakeHudButton(this, 5, 240, 130, 20, HomeWorkPic("Mirv006", "Mirv006s"), [this] {
        if (KHouseEditor* editor = Editor()) editor->ToggleOverlay();
    });
    MakeHudButton(this, 123, 0, 17, 17, "cls002", [this] { Close(); });
    visible = true;
    Refresh();
}

TRALD_HomeWorkForm::~TRALD_HomeWorkForm() { forget<TRALD_HomeWorkForm>(this); }

KHouseEditor* TRALD_HomeWorkForm::Editor() const { return find<KHouseEditor>(); }

void TRALD_HomeWorkForm::Refresh() {
    if (!categoryList) return;
    const KHouseEditor* editor = Editor();
    std::vector<std::string> lines = editor ? editor->CategoryLines() : std::vector<std::string>{};
    if (lines != categoryList->lines) categoryList->lines = std::move(lines);
}

void TRALD_HomeWorkForm::PageUp() { page = std::max(page - 1, 0); }

void TRALD_HomeWorkForm::PageDown() {
    // A page past the last line would show nothing.
    const int32_t last = categoryList ? std::max(categoryList->Count() - 1, 0) / TVosk_ListBox5::PerPage : 0;
    page = std::min(page + 1, last);
}

void TRALD_HomeWorkForm::FinishClick() {
    auto* ask = find<Tzor_OKCancelForm>();
    if (!ask) return Finish();
    ask->AskWithId(0, "警告!重新布置或搬移,家俱授权使用名单需重新设定,是否确定？"_gbk, [](bool ok, int32_t) {
        if (!ok) return;
        if (auto* form = find<TRALD_HomeWorkForm>()) form->Finish();
    });
}

void TRALD_HomeWorkForm::Finish() {
    KHouseEditor* editor = Editor();
    if (editor && !editor->Finish()) return;
    CloseFormLater(this);
}

void TRALD_HomeWorkForm::Close() {
    if (KHouseEditor* editor = Editor()) editor->Close();
    CloseFormLater(this);
}

void TRALD_HomeWorkForm::Draw() { Painter().DrawPic(background_, left, top, true); }

void TRALD_HomeWorkForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Refresh();
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

TRALD_HomeWorkForm& ShowHouseWorkForm() {
    TRALD_HomeWorkForm& form = FormInstance<TRALD_HomeWorkForm>();
    form.visible = true;
    form.Refresh();
    return form;
}
