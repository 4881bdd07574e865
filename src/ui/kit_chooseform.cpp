/*
 * Builds a modal chooser and delivers one answer through a callback. The order of calls matters:
 * Open finds or makes the form, ShowChoice empties the list and hides the name controls, and only
 * then may AddChoice or SetupRecordMode fill it. Both buttons end in Answer, which closes the form
 * before it reports. The form is found by its type, so closing must also forget it.
 */
#include "ui/kit_chooseform.h"

#include "base/gbk.h"
#include "base/global.h"
#include "media/zor_tpu_chin.h"
#include "text/gbbig5.h"
#include "ui/kit_image.h"
#include "ui/kit_selectform.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"

namespace {
Tzor_Label* ChooseLabel(Tzor_GrBasic* parent, uint16_t back, uint16_t text) {
    auto* label = new Tzor_Label(parent);
    label->SetAutoSize(false);
    label->SetBackColor(back);
    label->SetFontColor(text);
    return label;
}
Tzor_Button* ChooseButton(Tzor_GrBasic* parent, int32_t x, std::string_view picture) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(x, 149, 48, 20);
    b->picture = Painter().FindPic(picture);
    b->enabled = true;
    b->visible = true;
    return b;
}
}  // namespace

TB_ChooseForm& TB_ChooseForm::Open() {
    // An open form is returned as it stands, with its entries and callbacks; ShowChoice is what
    // resets the list and the result event.
    if (TB_ChooseForm* open = find<TB_ChooseForm>()) return *open;
    auto* form = new TB_ChooseForm;
    adopt<TB_ChooseForm>(form);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(form);
    return *form;
}

void TB_ChooseForm::CloseInstance() {
    TB_ChooseForm* form = find<TB_ChooseForm>();
    if (!form) return;
    if (auto* manager = find<Tzor_MenuHandler>()) {
        // The modal state is ended only if this form holds it, so another modal window keeps its
        // own.
        if (manager->modalWindow == form) manager->SetModal(false, form);
        manager->SetFormVisible(form, false);
        manager->QueueFree(form);
    }
    // Forgotten at once although the freeing is queued, so an Open made before the queue is
    // emptied gets a new form.
    forget<TB_ChooseForm>(form);
}

TB_ChooseForm::TB_ChooseForm() {
    SetBounds(300, 170, 254, 240);
    picture = Painter().FindPic("ash002");
    enabled = true;
    ChoiceBox = new TB_ComboBox(this);
    ChoiceBox->MoveBy(50, 70);
    TitleLabel = ChooseLabel(this, 0, 0x001F);
    OkButton = ChooseButton(this, 50, "yes001");
    OkButton->OnClick = [this] { Confirm(); };
    CancelButton = ChooseButton(this, 150, "yes002");
    CancelButton->OnClick = [this] { Cancel(); };
    NameEditor = new Tzor_Editor(this);
    NameEditor->SetFontColor(0xFFE0);
    NameEditor->SetMaxLength(16);
    NameEditor->caretPicture = Painter().FindPic("crt007");
    NameEditor->picture = Painter().FindPic("yes003");
    NameEditor->SetVisible(false);
    NameCaption = ChooseLabel(this, 0, 0x001F);
    NameBox = ChooseLabel(this, 0x001F, 0xF800);
}

TB_ChooseForm::~TB_ChooseForm() { forget<TB_ChooseForm>(this); }

void TB_ChooseForm::ShowChoice(std::string_view title, ResultEvent onResult) {
    ChoiceBox->Clear();
    OnResult = std::move(onResult);
    TitleLabel->SetCaption(title.empty() ? std::string() : "《"_gbk + std::string(title) + "》"_gbk);
    // Each byte takes 8 pixels and the two brackets take 32 together: a title of 8 bytes is 96
    // wide and starts at (254 - 96) / 2 = 79.
    const int32_t w = static_cast<int32_t>(title.size()) * 8 + 32;
    TitleLabel->SetBounds((width - w) / 2, 25, w, 20);
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFormVisible(this, true);
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
    NameEditor->SetVisible(false);
    NameBox->SetVisible(false);
    NameCaption->SetVisible(false);
}

void TB_ChooseForm::AddChoice(std::string text) { ChoiceBox->AddItem(std::move(text)); }

void TB_ChooseForm::Answer(uint8_t confirmed) {
    // The index is looked up from the text in the box and must be read before closing. OnResult is
    // still used after CloseInstance, which relies on the form being queued for freeing and not
    // deleted there.
    ResultIndex = ChoiceBox->IndexOf(ChoiceBox->GetText());
    // Closed first, so that the answer may open the next chooser.
    CloseInstance();
    if (OnResult) OnResult(confirmed, ResultIndex);
}

void TB_ChooseForm::RecordChosen() {
    TB_SelectForm* list = ChoiceBox->List;
    // With nothing selected the box keeps its text and no event is raised.
    if (list->SelectedIndex == -1) return;
    const std::string& text = list->SelectedText;
    ChoiceBox->SetText(IsSimplifiedChinese(false) ? Big5ToGb(text) : text);
    if (OnChoice) OnChoice(list->SelectedIndex);
}

// Call it once per form and after ShowChoice, which would clear the groups and hide the name
// controls again. MoveBy is relative, so a second call would shift the box further and add the
// groups twice. Mode 1 shows the editor for typing a name; other modes show NameBox in its place.
void TB_ChooseForm::SetupRecordMode(uint8_t mode, std::function<void(int32_t choice)> onChoice) {
    OnChoice = std::move(onChoice);
    TB_SelectForm* list = ChoiceBox->List;
    list->OnSelect = [this] { RecordChosen(); };
    // The group names are kept as Big5 texts, as the layout records store them.
    for (const std::string* g : {&"第1組"_gbk, &"第2組"_gbk, &"第3組"_gbk, &"第4組"_gbk, &"第5組"_gbk})
        AddChoice(GbToBig5(*g));
    TitleLabel->top = 5;
    NameCaption->SetCaption("纪录名称"_gbk);
    NameCaption->SetVisible(true);
    const bool typed = mode == 1;
    ChoiceBox->MoveBy(0, typed ? -10 : 50);
    // The list's place includes the form's own corner, while the box is placed relative to the
    // form. The offsets agree with the box: 70 from the constructor less 10 is 60, and 70 plus 50
    // is 120.
    list->SetBounds(left + 50, top + (typed ? 60 : 120), list->width, 120);
    list->SetTrackLength(106);
    NameCaption->SetBounds(95, typed ? 103 : 63, 256, 24);
    if (typed) {
        NameEditor->SetBounds(55, 125, 150, 32);
        NameEditor->SetVisible(true);
    } else {
        NameBox->SetBounds(57, 90, 150, 32);
        NameBox->SetVisible(true);
    }
    list->SelectIndex(0);
    // The thumb can no longer be dragged; the list still scrolls with its buttons.
    list->Thumb->OnClick = nullptr;
    list->Thumb->OnMouseUp = nullptr;
    // Moved down from 149, because the editor reaches from 125 to 157 and would overlap the usual
    // button row.
    OkButton->SetBounds(50, 179, 48, 20);
    CancelButton->SetBounds(150, 179, 48, 20);
    TitleLabel->top += 30;
}

void TB_ChooseForm::Draw() { Painter().DrawPic(picture, left, top, true); }
