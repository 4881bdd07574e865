/*
 * Runs the flower window: the phrase pop-up, the scrolling of the memo and the two ways of
 * sending. SendByClick and SendByName record their way in sendKind, hide the window and wait;
 * Picked or AnswerName then rebuilds message from the memo, finds the receiver and calls Deliver.
 * The window is hidden and not closed during the wait because the memo is read only when the
 * answer comes. Scroll position and thumb position are kept in step by pairs of inverse
 * conversions, one pair for the memo and one for the phrase list. The pop-up is a separate form
 * that has to be released along with the window.
 */
#include "hud/fyx_giveflower.h"

#include <algorithm>

#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/fyx_gift.h"
#include "hud/gift_texts.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

constexpr uint8_t LoveChannel = 11;
constexpr int32_t MemoRows = 4;
// The memo thumb's top runs from 100 to 152, the list thumb's below from 17 to 67. The same
// numbers limit the thumbs and convert between pixels and lines, so they must change together.
constexpr int32_t MemoThumbMin = 100, MemoThumbRange = 52;
constexpr int32_t ListThumbMin = 17, ListThumbRange = 50;
constexpr uint16_t Red = 0xF800, Green = 2016, Yellow = 0xFFE0;

Tzor_MenuHandler* Windows() { return find<Tzor_MenuHandler>(); }

Tzor_Button* PictureButton(Tzor_GrBasic* parent, int32_t l, int32_t t, int32_t w, int32_t h, const std::string& name) {
    auto* b = new Tzor_Button(parent);
    b->SetBounds(l, t, w, h);
    b->picture = Painter().FindPic(name);
    b->visible = b->enabled = true;
    return b;
}

bool Simplified() { return IsSimplifiedChinese(false); }

}  // namespace

LastFlowerGift& TheLastFlowerGift() {
    // One record for the whole program. It outlives the window and is overwritten by each Deliver.
    static LastFlowerGift gift;
    return gift;
}

// ---- memo ----

Tfyx_Memo::Tfyx_Memo(Tfyx_GiveFlowerForm& owner, Tzor_GrBasic* parent) : TVosk_Memo(parent), owner_(owner) {}

void Tfyx_Memo::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    TVosk_Memo::MouseDown(shift, x, y);
    // Clears the flag only, so the next press of the phrase button shows the list again instead of
    // hiding it.
    owner_.phraseListOpen = false;
}

// ---- phrase list ----

Tfyx_ListBox::Tfyx_ListBox(Tzor_GrBasic* parent) : Tzor_ListBox(parent) {
    autoSize = false;
    SetBounds(0, 0, Width, 50);
    visible = enabled = true;
}

// Only the text itself can be hit, at 12 pixels a byte, not the empty space to its right. A
// 10-byte phrase in the second row covers x from left + 20 to left + 140 and y from top + 28 to
// top + 46.
int32_t Tfyx_ListBox::RowAt(int32_t x, int32_t y) const {
    const UiRect r = ScreenRect();
    for (int32_t row = 0; row < Rows; ++row) {
        const int32_t index = firstVisible + row;
        if (index >= Count()) break;
        const auto bytes = static_cast<int32_t>(CutBytes(lines[static_cast<size_t>(index)], MaxBytes).size());
        const UiRect hit{r.left + 20, r.top + 10 + row * RowHeight, r.left + 20 + bytes * CharWidth,
                         r.top + 10 + (row + 1) * RowHeight};
        if (hit.Holds(x, y)) return index;
    }
    return -1;
}

void Tfyx_ListBox::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    const UiRect r = ScreenRect();
    // Uses the same test as MouseDown, so the highlighted row is the one a press would choose.
    const int32_t hovered = RowAt(manager.pointerX, manager.pointerY);
    for (int32_t row = 0; row < Rows && firstVisible + row < Count(); ++row) {
        const int32_t index = firstVisible + row;
        const bool lit = index == hovered;
        Painter().DrawText(0, r.left + 9, r.top + 10 + row * RowHeight, 0, lit ? Green : Red, lit ? Red : 0, Width,
                           RowHeight, CutBytes(lines[static_cast<size_t>(index)], MaxBytes), !lit);
    }
    // Uses a rectangle of its own, 72 pixels of rows plus 2 at either end, because the height set
    // in the constructor is only 50.
    if (UiRect{r.left, r.top - 2, r.left + Width, r.top + Rows * RowHeight + 2}.Holds(manager.pointerX, manager.pointerY))
        manager.SetUnderPointer(this);
}

void Tfyx_ListBox::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_ListBox::MouseDown(shift, x, y);
    const int32_t index = RowAt(x, y);
    // OnChoose is set by the window after the list is built, so it may still be empty. The upper
    // limit keeps a line beyond the phrase table from being reported.
    if (index >= 0 && index < LovePhraseCount && OnChoose) OnChoose(index);
}

void Tfyx_ListBox::ScrollUp() { firstVisible = std::max(firstVisible - 1, 0); }

void Tfyx_ListBox::ScrollDown() {
    // Count() - 3 is the last scroll position; ThumbTop and ThumbMoved divide and multiply by the
    // same number, so the three have to agree.
    if (firstVisible < Count() - 3 && firstVisible < Count()) ++firstVisible;
}

int32_t Tfyx_ListBox::ThumbTop() const {
    // Besides giving the top position, the early return keeps the division below from meeting a
    // zero at exactly three lines.
    if (firstVisible == 0 || Count() <= 3) return ListThumbMin;
    return ListThumbMin + firstVisible * ListThumbRange / (Count() - 3);
}

void Tfyx_ListBox::ThumbMoved(int32_t thumbTop) {
    firstVisible = Count() > 3 ? std::clamp((thumbTop - ListThumbMin) * (Count() - 3) / ListThumbRange, 0, Count() - 3) : 0;
}

Tfyx_ListBoxForm::Tfyx_ListBoxForm() {
    SetBounds(218, 241, 452, 95);
    picture = Painter().FindPic("lvr007");
    list = new Tfyx_ListBox(this);
    upButton = PictureButton(this, 433, 6, 12, 12, "lvr008");
    downButton = PictureButton(this, 433, 77, 12, 12, "lvr009");
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 435, 17, 10, 10, ListThumbMin,
                           ListThumbMin + ListThumbRange, "scr005");
    upButton->OnClick = [this] {
        list->ScrollUp();
        PlaceThumb();
    };
    downButton->OnClick = [this] {
        list->ScrollDown();
        PlaceThumb();
    };
    // During a drag only the list follows. Several lines can share one pixel, so placing the thumb
    // from the rounded line would pull it away from the pointer; it is aligned on release.
    thumb->OnMove = [this] { list->ThumbMoved(thumb->top); };
    thumb->OnRelease = [this] { PlaceThumb(); };
}

void Tfyx_ListBoxForm::PlaceThumb() { thumb->top = list->ThumbTop(); }

void Tfyx_ListBoxForm::Draw() { Painter().DrawPic(picture, left, top, true); }

void Tfyx_ListBoxForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

// ---- the window ----

Tfyx_GiveFlowerForm::Tfyx_GiveFlowerForm() {
    SetBounds(100, 160, 613, 237);
    const bool simplified = Simplified();
    background_ = Painter().FindPic(simplified ? "lvr001s" : "lvr001");
    closeButton = PictureButton(this, 576, 21, 16, 16, "cls002");
    closeButton->OnClick = [this] { Close(); };
    label = new Tzor_Label(this);
    label->MoveTo(122, 63);
    label->SetFontColor(Red);
    label->SetBackColor(0);
    label->visible = true;
    phraseButton = PictureButton(this, 569, 60, 16, 20, "lvr006");
    phraseButton->OnClick = [this] { TogglePhrases(); };
    memo = new Tfyx_Memo(*this, this);
    memo->SetFontSize(0);
    memo->SetBounds(30, 90, 540, 100);
    memo->visible = memo->enabled = true;
    auto* up = PictureButton(this, 573, 90, 13, 13, "lvr004");
    up->OnClick = [this] { ScrollMemo(-1); };
    auto* down = PictureButton(this, 573, 162, 13, 13, "lvr005");
    down->OnClick = [this] { ScrollMemo(1); };
    thumb = MakeShownThumb(this, Tzor_ScrollButton::Vertical, 574, MemoThumbMin, 10, 10, MemoThumbMin,
                           MemoThumbMin + MemoThumbRange, "scr005");
    thumb->OnMove = [this] { MemoThumbMoved(); };
    clickButton = PictureButton(this, 184, 184, 90, 25, simplified ? "lvr002s" : "lvr002");
    clickButton->SetFontColor(Yellow);
    clickButton->OnClick = [this] { SendByClick(); };
    nameButton = PictureButton(this, 358, 184, 90, 25, simplified ? "lvr003s" : "lvr003");
    nameButton->SetFontColor(Yellow);
    nameButton->OnClick = [this] { SendByName(); };
    // Starts hidden; Open queues it to be shown.
    visible = false;
}

Tfyx_GiveFlowerForm::~Tfyx_GiveFlowerForm() {
    // Close may already have handed over the pop-up and set the pointer to null, in which case
    // there is nothing left to delete here.
    if (phrasePop) {
        if (auto* windows = Windows()) windows->RemoveForm(phrasePop);
        delete phrasePop;
    }
    forget<Tfyx_GiveFlowerForm>(this);
}

void Tfyx_GiveFlowerForm::Draw() {
    Painter().DrawPic(background_, left, top, true);
    // Set again at each draw, so the memo stays marked as focused after another control of the
    // window has been pressed.
    memo->focused = true;
}

void Tfyx_GiveFlowerForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tfyx_GiveFlowerForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    phraseListOpen = false;
}

void Tfyx_GiveFlowerForm::Open() {
    label->SetCaption("点选右边箭头按钮可挑选经典情话"_gbk);
    memo->Clear();
    // After the clear, since the thumb is worked out from the number of memo lines.
    PlaceMemoThumb();
    if (auto* windows = Windows()) {
        windows->QueueShow(this);
        windows->SetFocus(memo);
    }
}

void Tfyx_GiveFlowerForm::Close() {
    auto* windows = Windows();
    if (phrasePop && windows) {
        windows->RemoveForm(phrasePop);
        windows->QueueFree(phrasePop);
        phrasePop = nullptr;
    }
    // Unregistered before it is freed: a late pick or name answer then finds no form, and
    // OpenFlowerWindow makes a new one instead of reusing one that waits to be freed.
    forget<Tfyx_GiveFlowerForm>(this);
    // Queued because Close runs inside the click handler of a button this form owns; deleting the
    // form here would destroy that button during its own call.
    if (windows) windows->QueueFree(this);
}

void Tfyx_GiveFlowerForm::TogglePhrases() {
    auto* windows = Windows();
    phraseListOpen = !phraseListOpen;
    if (!phraseListOpen) {
        if (phrasePop && windows) windows->QueueHide(phrasePop);
        return;
    }
    if (!phrasePop) {
        // Built and filled once, at the first opening, then only hidden and shown.
        phrasePop = new Tfyx_ListBoxForm;
        phrasePop->list->Clear();
        for (int32_t i = 0; i < LovePhraseCount; ++i) phrasePop->list->AddLine(LovePhrase(i));
        // Holds a pointer to this window, so the pop-up must not be used after it; both Close and
        // the destructor release the pop-up first.
        phrasePop->list->OnChoose = [this](int32_t index) { ChoosePhrase(index); };
        if (windows) windows->AddForm(phrasePop);
    }
    if (windows) windows->QueueShow(phrasePop);
}

void Tfyx_GiveFlowerForm::ChoosePhrase(int32_t index) {
    if (index < 0 || index >= LovePhraseCount) return;
    phraseListOpen = false;
    // The caption is cut to the 52 bytes of a list row, while the memo below receives the whole
    // phrase.
    label->SetCaption(CutBytes(LovePhrase(index), Tfyx_ListBox::MaxBytes));
    memo->Clear();
    memo->SetText(LovePhrase(index) + " ");
    // The new text can have a different number of lines, so the thumb is placed again.
    PlaceMemoThumb();
    if (auto* windows = Windows(); windows && phrasePop) windows->QueueHide(phrasePop);
}

// Only the sign of by counts; each call moves one line. topLine and caretRow change in opposite
// directions so that their sum, the line the caret is on, stays the same: 2 and 1 become 3 and 0.
// topLine stays between 0 and the line count less MemoRows.
void Tfyx_GiveFlowerForm::ScrollMemo(int32_t by) {
    const int32_t count = static_cast<int32_t>(memo->lines.size());
    if (by < 0 && memo->topLine > 0) {
        --memo->topLine;
        ++memo->caretRow;
    } else if (by > 0 && memo->topLine < count - MemoRows) {
        ++memo->topLine;
        --memo->caretRow;
    }
    PlaceMemoThumb();
}

void Tfyx_GiveFlowerForm::PlaceMemoThumb() {
    const int32_t count = static_cast<int32_t>(memo->lines.size());
    // Everything fits, so the view returns to the top. The return also keeps the division below
    // from meeting a zero at four lines.
    if (count <= MemoRows) {
        memo->topLine = 0;
        thumb->top = MemoThumbMin;
        return;
    }
    // With 10 lines and topLine 3 the thumb goes to 100 + 3 * 52 / 6 = 126.
    thumb->top = MemoThumbMin + memo->topLine * MemoThumbRange / (count - MemoRows);
}

void Tfyx_GiveFlowerForm::MemoThumbMoved() {
    const int32_t count = static_cast<int32_t>(memo->lines.size());
    if (count <= MemoRows) return;
    // Inverse of PlaceMemoThumb: a thumb at 126 with 10 lines gives 26 * 6 / 52 = 3.
    const int32_t first = std::clamp((thumb->top - MemoThumbMin) * (count - MemoRows) / MemoThumbRange, 0, count - MemoRows);
    // Must come before topLine is overwritten, as it needs the old value to keep the caret on its
    // line.
    memo->caretRow -= first - memo->topLine;
    memo->topLine = first;
}

namespace {
void FlowerPicked() {
    if (auto* form = find<Tfyx_GiveFlowerForm>()) form->Picked();
}
}  // namespace

void Tfyx_GiveFlowerForm::SendByClick() {
    sendKind = ByClick;
    if (auto* windows = Windows()) {
        if (phrasePop) windows->QueueHide(phrasePop);
        windows->QueueHide(this);
    }
    phraseListOpen = false;
    gifts::BeginPick(FlowerPicked);
}

void Tfyx_GiveFlowerForm::Picked() {
    // Ignores a pick still armed from an earlier click if the player has since switched to sending
    // by name.
    if (sendKind != ByClick) return;
    const gifts::Receiver r = gifts::PickedCharacter();
    // Returns before EndPick, so a miss does not end the pick from here.
    if (r.id <= 0) return gifts::Notice("欲送花请点选玩家!"_gbk);
    message = gifts::MemoMessage(*memo);
    Deliver(r.id, r.name);
    gifts::EndPick();
}

void Tfyx_GiveFlowerForm::SendByName() {
    sendKind = ByName;
    if (auto* windows = Windows()) {
        if (phrasePop) windows->QueueHide(phrasePop);
        windows->QueueHide(this);
    }
    phraseListOpen = false;
    if (auto* ask = find<Tfyx_TextInputForm>())
        ask->AskText("请输入收花的玩家姓名(可点选下拉按钮使用玩家名单)"_gbk, 0,
                     [](bool ok, const std::string& name) {
                         // Looks the form up at answer time because it may have been closed since;
                         // the lambda holds no pointer to it.
                         if (auto* form = find<Tfyx_GiveFlowerForm>()) form->AnswerName(ok, name);
                     });
}

void Tfyx_GiveFlowerForm::AnswerName(bool ok, const std::string& name) {
    // Rebuilt before the checks, so message changes on a cancelled dialog too, though nothing is
    // sent then.
    message = gifts::MemoMessage(*memo);
    if (sendKind != ByName || !ok) return;
    const gifts::Receiver r = gifts::PlayerNamed(name);
    if (r.id <= 0) return gifts::Notice("无此玩家或玩家未上线，所以无法送花"_gbk);
    Deliver(r.id, r.name);
}

// Expects message to be rebuilt already and receiverId to be above 0; both callers see to that.
void Tfyx_GiveFlowerForm::Deliver(int32_t receiverId, const std::string& receiverName) {
    LastFlowerGift& last = TheLastFlowerGift();
    // The same id and text that end the broadcast line, kept together in one string.
    last.idAndMessage = Tzor_MsgSender::PackDWord(static_cast<uint32_t>(receiverId)) + message;
    last.receiverName = receiverName;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendFlowerToPlayer(flowerItem, 0, 200, receiverId);
    // The message goes out with the blank MemoMessage puts after each line, and also when nothing
    // was written. The name is trimmed for the echo only; the stored one stays as given.
    gifts::Broadcast(LoveChannel, receiverId, message);
    gifts::Echo("<情>"_gbk + gifts::OwnName() + ": " + gifts::Trim(receiverName) + "," + message);
}

void OpenFlowerWindow(uint16_t itemNumber) {
    auto& form = FormInstance<Tfyx_GiveFlowerForm>();
    // Open leaves flowerItem alone but clears the memo, so using another flower while the window
    // is up discards the draft.
    form.flowerItem = itemNumber;
    form.Open();
}

void HideFlowerWindow() {
    auto* form = find<Tfyx_GiveFlowerForm>();
    auto* windows = Windows();
    if (!form || !form->visible || !windows) return;
    // Cleared together with the hide, so the next press of the phrase button opens the list again.
    form->phraseListOpen = false;
    if (form->phrasePop) windows->QueueHide(form->phrasePop);
    windows->QueueHide(form);
}
