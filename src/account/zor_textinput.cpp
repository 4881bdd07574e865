/*
 * Builds the modal dialogs that ask the player for a text, number or password, with the drop-down
 * and picker lists that fill their editors, and two organisation commands that use them. An Ask
 * call stores a callback, resets the editor and makes the window modal; OK or Cancel ends the
 * modal state before that callback runs, so the callback may open another window. The plain dialog
 * and the one with the picker are hidden and used again, while the drop-down dialog closes and
 * queues itself for freeing after one answer. Names for the lists come from directories, data
 * files or the shared source functions, and a list whose source is absent stays empty. The digit
 * editor at the end keeps a parsed number in step with its text.
 */
#include "account/zor_textinput.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "account/account_hooks.h"
#include "account/friend_picker_file.h"
#include "account/zor_dialogs.h"
#include "base/gbk.h"
#include "base/notices.h"
#include "base/global.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/role_lookups.h"
#include "text/gbbig5.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/trade_services.h"

namespace {

constexpr int32_t PromptLineStep = 18;
constexpr uint16_t EditorColour = 0xFFE0;
constexpr int32_t PickerRows = 16;

// Looked up on each call and null while no menu handler is registered, so callers test the result
// before using it.
Tzor_MenuHandler* Manager() { return find<Tzor_MenuHandler>(); }

template <class B> B* MakeButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* pic) {
    auto* b = new B(parent);
    b->SetBounds(x, y, w, h);
    b->picture = Painter().FindPic(pic);
    b->SetFontColor(EditorColour);
    return b;
}

// Layout runs last, once the bounds, font colour, length and pictures are set. A null caret name
// leaves the editor's caret picture as it was constructed.
Tzor_Editor* MakeEditor(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, int32_t maxLength,
                        const char* caret) {
    auto* e = new Tzor_Editor(parent);
    e->SetBounds(x, y, w, h);
    e->SetFontColor(EditorColour);
    e->picture = Painter().FindPic("crt007");
    e->SetMaxLength(maxLength);
    if (caret) e->caretPicture = Painter().FindPic(caret);
    e->Layout();
    return e;
}

// The plain callback of the dialog's mode, through a copy: a callback that asks again replaces it.
template <class Form> void AnswerCancel(const Form& form) {
    // Tagged questions null the plain callback of their mode, so cancelling one calls nothing.
    // Code that asks with a tag hears about OK alone.
    if (form.numberMode) {
        auto callback = form.numberCallback;
        if (callback) callback(false, -1);
    } else {
        auto callback = form.textCallback;
        if (callback) callback(false, std::string());
    }
}

// The text as a decimal integer, -1 when it is not one (the empty text included).
int32_t DecimalOrMinusOne(const std::string& text) {
    // strtoll accepts an empty string as 0 with the end pointer on the terminator, so the later
    // check would let it through as a number.
    if (text.empty()) return -1;
    // strtoll sets errno on overflow but does not clear it on success; a value left by an earlier
    // call would reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be consumed and fit 32 bits: "12a" stops at the a and gives -1, and
    // "3000000000" fits a long long but not an int32_t, so it gives -1 too. A typed "-1" cannot be
    // told from a failure.
    if (errno != 0 || !end || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return -1;
    return static_cast<int32_t>(v);
}

void DrawPrompt(const Tzor_Form& form, const std::string& text, int32_t wrap) {
    Painter().DrawText(0, form.left + form.captionX, form.top + form.captionY, 0, 0x0841, 0, wrap, PromptLineStep,
                       text, true);
}

// The place depends on the text, so this has to run again whenever the prompt changes. The result
// is an offset from the window's corner, to which DrawPrompt adds left and top.
void PlacePrompt(Tzor_Form& form, const std::string& text) {
    const UiPoint at = PromptPlace(text);
    form.captionX = at.x;
    form.captionY = at.y;
}

// The literals are UTF-8 while the dialogs show and return GBK, so the names are converted here,
// keeping their order.
std::vector<std::string> Gbk(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(platform::Utf8ToGbk(n));
    return out;
}

}  // namespace

// One shared set, made on first use. Its functions may be unset, so the code here tests each
// before calling it.
TextInputSources& TheTextInputSources() {
    static TextInputSources sources;
    return sources;
}

// ---- Tzor_TextInputForm -------------------------------------------------------------------------------

Tzor_TextInputForm::Tzor_TextInputForm() {
    SetBounds(300, 200, 194, 195);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add001");
    // Both editors start at the same spot, so just one of them may be visible at a time; OK takes
    // its text from the visible one.
    editor = MakeEditor(this, 20, 107, 140, 32, 16, "yes003");
    passwordEditor = new Tzor_PasswdEditor(this);
    passwordEditor->SetBounds(20, 107, 140, 26);
    passwordEditor->SetFontColor(EditorColour);
    passwordEditor->picture = Painter().FindPic("crt007");
    passwordEditor->SetMaxLength(10);
    passwordEditor->SetFontSize(2);
    passwordEditor->SetBackColor(0);
    passwordEditor->caretPicture = Painter().FindPic("yes003");
    passwordEditor->Layout();
    okButton = MakeButton<Tzor_ModalButton>(this, 30, 149, 48, 20, "yes001");
    okButton->OnClick = [this] { OK(); };
    cancelButton = MakeButton<Tzor_ModalButton>(this, 112, 149, 48, 20, "yes002");
    cancelButton->OnClick = [this] { Cancel(); };
    // Enter is routed through the button's own mouse handling instead of calling OK directly.
    editor->OnEnterKey = [this] { okButton->MouseDown(0, 0, 0); };
    passwordEditor->OnEnterKey = [this] { okButton->MouseDown(0, 0, 0); };
}

Tzor_TextInputForm::~Tzor_TextInputForm() {
    WipeEditor(*passwordEditor);
    forget<Tzor_TextInputForm>(this);
}

void Tzor_TextInputForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    DrawPrompt(*this, prompt, 160);
}

// Hiding the window empties both editors, so nothing typed, a password above all, outlives the
// dialog on screen.
void Tzor_TextInputForm::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    if (!on) {
        WipeEditor(*passwordEditor);
        WipeEditor(*editor);
    }
}

void Tzor_TextInputForm::SetPrompt(const std::string& text) {
    prompt = text;
    PlacePrompt(*this, prompt);
}

void Tzor_TextInputForm::Open() {
    WipeEditor(*editor);
    WipeEditor(*passwordEditor);
    if (auto* manager = Manager()) {
        // GiveWayToModal may have queued a hide that has not happened yet; without this the newly
        // asked question would vanish when the queue is worked off.
        manager->UnqueueHide(this);
        manager->SetFocus(editor);
        manager->SetModal(true, this);
    }
    // Has to follow SetFocus, which shows the whole dialog with both editors. Hidden any earlier,
    // the password editor would come back on top of the plain one.
    passwordEditor->SetVisible(false);
}

void Tzor_TextInputForm::AskNumber(const std::string& aPrompt, int32_t maximum, NumberCallback callback) {
    editor->SetAlignment(2);
    // OK decides between text and number by the editor's numericOnly, Cancel by numberMode. Each
    // Ask method must set the two to agree, or the wrong kind of callback would be answered.
    editor->SetNumericOnly(true);
    numberMode = true;
    editor->numericMax = maximum;
    Open();
    numberCallback = std::move(callback);
    // OK calls both the plain and the tagged callback of its kind if they are set, so each Ask
    // method clears the one it does not use. Otherwise an earlier question would be answered
    // again.
    taggedNumberCallback = nullptr;
    SetPrompt(aPrompt);
    okButton->pressed = 0;
}

void Tzor_TextInputForm::AskText(const std::string& aPrompt, TextCallback callback) {
    editor->SetAlignment(0);
    editor->SetNumericOnly(false);
    numberMode = false;
    Open();
    textCallback = std::move(callback);
    taggedTextCallback = nullptr;
    SetPrompt(aPrompt);
    okButton->pressed = 0;
}

// The tag is handed back unchanged with the answer, so one callback can serve several questions.
// Cancel does not reach it.
void Tzor_TextInputForm::AskTextTagged(int32_t aTag, const std::string& aPrompt, TaggedTextCallback callback) {
    textCallback = nullptr;
    taggedTextCallback = std::move(callback);
    tag = aTag;
    editor->SetNumericOnly(false);
    numberMode = false;
    editor->SetAlignment(0);
    Open();
    SetPrompt(aPrompt);
    okButton->pressed = 0;
}

// Sets both ends of the editor's range, where AskNumber sets just the maximum.
void Tzor_TextInputForm::AskNumberTagged(int32_t aTag, const std::string& aPrompt, int32_t minimum, int32_t maximum,
                                         TaggedNumberCallback callback) {
    numberCallback = nullptr;
    taggedNumberCallback = std::move(callback);
    tag = aTag;
    editor->SetNumericOnly(true);
    numberMode = true;
    editor->numericMin = minimum;
    editor->numericMax = maximum;
    editor->SetAlignment(0);
    Open();
    SetPrompt(aPrompt);
    okButton->pressed = 0;
}

void Tzor_TextInputForm::UsePasswordEditor() {
    // Focusing shows the whole dialog: the editors' visibility is set afterwards.
    if (auto* manager = Manager()) manager->SetFocus(passwordEditor);
    editor->SetVisible(false);
    // OK reads numericOnly from whichever editor supplies the text, so the password editor has to
    // take over the setting that the Ask method made on the plain one.
    passwordEditor->SetNumericOnly(editor->numericOnly != 0);
    passwordEditor->SetVisible(true);
}

void Tzor_TextInputForm::AskPassword(const std::string& aPrompt, TextCallback callback) {
    // Runs as an ordinary text question whose callback is wrapped: on OK and on Cancel alike the
    // wrapper puts the plain editor back before passing the answer on. The swap to the password
    // editor comes after AskText, because Open hides that editor.
    AskText(aPrompt, [this, callback = std::move(callback)](bool ok, const std::string& text) {
        // Shows the plain editor only if the dialog itself is still visible, so a hidden dialog
        // does not get a visible editor.
        editor->SetVisible(visible);
        passwordEditor->SetVisible(false);
        // The text arrives as const and cannot be wiped, so the callback gets a local copy that is
        // wiped on return. A callback that needs the password later must copy it and wipe that
        // copy itself.
        std::string copy = text;
        const WipeOnExit wipe(copy);
        if (callback) callback(ok, copy);
    });
    UsePasswordEditor();
}

void Tzor_TextInputForm::OK() {
    // The modal state ends before the callbacks run. Ended afterwards, it would undo the state of
    // a question that a callback has just asked on this same dialog.
    if (auto* manager = Manager()) manager->SetModal(false, this);
    // With neither editor visible there is nothing to answer from, and no callback is called.
    Tzor_Editor* source = editor->visible ? editor : passwordEditor->visible ? passwordEditor : nullptr;
    if (!source) return;
    std::string text = source->Text();
    const WipeOnExit wipe(text);
    // A password is handed on once; the dialog keeps no copy of it.
    if (source == passwordEditor) WipeEditor(*passwordEditor);
    // Tag and callbacks are copied out before the first call, since a callback that asks again
    // overwrites these members.
    const int32_t answeredTag = tag;
    if (source->numericOnly == 0) {
        auto plain = textCallback;
        auto tagged = taggedTextCallback;
        if (plain) plain(true, text);
        if (tagged) tagged(true, text, answeredTag);
    } else {
        // The flag says just that OK was pressed: an empty field arrives as true with -1, so
        // callbacks have to check the number as well.
        const int32_t number = DecimalOrMinusOne(text);
        auto plain = numberCallback;
        auto tagged = taggedNumberCallback;
        if (plain) plain(true, number);
        if (tagged) tagged(true, number, answeredTag);
    }
}

void Tzor_TextInputForm::Cancel() {
    if (auto* manager = Manager()) manager->SetModal(false, this);
    WipeEditor(*passwordEditor);
    AnswerCancel(*this);
}

void Tzor_TextInputForm::GiveWayToModal(Tzor_MenuHandler& manager) {
    // Queued before Cancel on purpose: the cancel callback may ask again, and Open then takes this
    // hide back off the queue. The other way round, the new question would be hidden.
    manager.QueueHide(this);
    Cancel();
}

// ---- TDask_TextInputForm ------------------------------------------------------------------------------

const TDask_TextInputForm::Category TDask_TextInputForm::Categories[CategoryCount] = {
    {"城镇", 327, 226}, {"门派", 370, 226}, {"总坛", 413, 226},
    {"练功山洞", 456, 226}, {"著名地点", 350, 256}, {"(不分类)", 456, 256},
};

// The numbers are indexes into Categories, so both must be reordered together. An index outside
// the table gives an empty list.
std::vector<std::string> TDask_TextInputForm::PlaceNames(int32_t category) {
    switch (category) {
        case 0:
            return Gbk({"西夏", "大理", "京城", "扬州", "西夏镇", "大理镇", "京城小镇", "扬州小镇", "百花村", "雁阳村", "绿柳村",
                        "剑芫村", "怀湘村", "天禄村", "梅村", "欣合村", "沁扬村", "青郎村", "莞香镇", "外国市集", "苗族市集",
                        "回族市集"});
        case 1:
            return Gbk({"少林", "武当", "峨嵋", "华山", "恒山", "终南山", "丐帮", "血刀", "星宿", "灵鹫", "青城派", "雪山派",
                        "崆峒派", "衡山", "嵩山", "泰山", "明教", "桃花岛", "大理段氏", "昆仑", "逍遥"});
        case 2: return Gbk({"破军", "贪狼", "天魁", "艮山", "巽风", "光明顶", "大燕城", "五毒城"});
        case 3: return Gbk({"血刀洞", "马洞", "大理洞", "逍遥洞", "丐帮洞", "天禄洞", "梅庄洞", "扬州洞", "大兴安岭"});
        case 4:
            return Gbk({"比武场", "扬州码头", "蝴蝶谷", "百花谷", "绝情谷", "黑龙潭", "黑木崖", "剑冢", "五毒教", "高昌迷宫",
                        "光明顶", "天鹰教", "摩天崖", "梅庄", "药王庄"});
        case 5: return {FamousPlaceNames().begin(), FamousPlaceNames().end()};
        default: return {};
    }
}

TDask_TextInputForm::TDask_TextInputForm(uint8_t aSource) : source(aSource) {
    SetBounds(300, 170, 254, 240);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("ash002");
    frame = Painter().FindPic("yes003");
    dropButton = MakeButton<Tzor_Button>(this, 182, 126, 17, 20, "ivt005");
    dropButton->OnClick = [this] { DropDownClick(); };
    // Source 4 allows 30 bytes, the same length to which FillSuggestions cuts the lines of its
    // file; the other sources allow 16.
    editor = MakeEditor(this, 43, 120, 150, 32, source == 4 ? 30 : 16, nullptr);
    okButton = MakeButton<Tzor_ModalButton>(this, 55, 180, 48, 20, "yes001");
    okButton->OnClick = [this] { OKClick(); };
    cancelButton = MakeButton<Tzor_ModalButton>(this, 137, 180, 48, 20, "yes002");
    cancelButton->OnClick = [this] { CancelClick(); };
    editor->OnEnterKey = [this] { okButton->MouseDown(0, 0, 0); };
    dropDown = new TDask_TextInputPop(*this);
    // The list is a form of its own in the menu handler, not a child of this window, so Close and
    // the destructor have to remove it separately.
    if (auto* manager = Manager()) manager->AddForm(dropDown);
    FillSuggestions();
    dropDown->SetItemCount(static_cast<int32_t>(suggestions.size()));
}

TDask_TextInputForm::~TDask_TextInputForm() {
    // After Close the list is already queued for freeing, and deleting it here as well would free
    // it twice. This branch serves a window destroyed without having been answered.
    if (!closed_ && dropDown) {
        if (auto* manager = Manager()) manager->RemoveForm(dropDown);
        delete dropDown;
    }
    forget<TDask_TextInputForm>(this);
}

// The window queues its own free once it is answered, so callers may use the reference to ask but
// must not keep it beyond the callback.
TDask_TextInputForm& TDask_TextInputForm::Open(uint8_t aSource) {
    auto& w = make<TDask_TextInputForm>(aSource);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(&w);
    return w;
}

// Rebuilds the names for the source chosen at construction; an unknown source gives none. It does
// not touch the drop-down's row count, so SetItemCount has to follow each call.
void TDask_TextInputForm::FillSuggestions() {
    suggestions.clear();
    TextInputSources& s = TheTextInputSources();
    switch (source) {
        case 1:
            if (auto* orgs = find<Tzor_OrgManager>())
                for (const auto& org : orgs->orgs) suggestions.push_back(org.name);
            break;
        case 2:
            if (s.friendNames) suggestions = s.friendNames();
            break;
        case 3:
            // The players near the own character whose names the player directory holds.
            if (auto* men = find<Tzor_ManManager>(); auto* players = find<Tzor_PlayerManager>())
                for (int32_t id : men ? men->ListNearbyIds() : std::vector<int32_t>{}) {
                    const int32_t index = players->IndexOfId(id);
                    if (const Tzor_Player* p = index >= 0 ? players->GetPlayer(index) : nullptr) suggestions.push_back(p->name);
                }
            break;
        case 4:
            if (auto path = ResolveDataPath("prlfile\\LookUpItem.txt")) {
                std::ifstream in(*path, std::ios::binary);
                std::string line;
                while (std::getline(in, line)) {
                    // The file is opened in binary mode, which leaves the carriage return of a
                    // CRLF line in place. Empty lines are kept as entries.
                    if (!line.empty() && line.back() == '\r') line.pop_back();
                    suggestions.push_back(line.substr(0, 30));
                }
            }
            break;
        case 5: suggestions = PlaceNames(category); break;
        case 6:
            // The mode is read once, when the window is made, because source 5 is the only one
            // refilled later.
            if (TheTradeServices().LogisticsListMode() == 1) {
                if (s.friendNames) suggestions = s.friendNames();
            } else {
                suggestions = TheTradeServices().AuthorisedNames();
            }
            break;
        default: break;
    }
}

void TDask_TextInputForm::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    // The field's frame is joined from two cuts of one picture: 130 pixels from its left edge,
    // then 40 from column 118 on, placed at 43 + 130 = 173. Together they make it 170 wide.
    p.DrawPicRect(frame, left + 43, top + 128, {0, 0, 130, 32}, true);
    p.DrawPicRect(frame, left + 173, top + 128, {118, 0, 158, 32}, true);
    if (source == 5) {
        auto* manager = Manager();
        for (int32_t i = 0; i < CategoryCount; ++i) {
            const std::string label = platform::Utf8ToGbk(Categories[i].label);
            // The width counts 8 pixels for each GBK byte, so a label of two Chinese characters
            // has 4 bytes and is 32 wide. Measured in UTF-8 it would come to 48.
            const int32_t w = 8 * static_cast<int32_t>(label.size());
            // The table holds screen positions, not offsets: 327,226 lies 27,56 inside a window
            // placed at 300,170. Moving the window's bounds means changing the table too.
            const UiRect r{Categories[i].x, Categories[i].y, Categories[i].x + w, Categories[i].y + 14};
            uint16_t back = 0, text = 0x0841;
            // The chosen category is tested first, so it keeps its own colours while the pointer
            // is over it.
            if (i == category) {
                back = 0x07E0;
                text = 0x001F;
            } else if (manager && r.Holds(manager->pointerX, manager->pointerY)) {
                back = 0xFFE0;
                text = 0x001F;
            }
            p.DrawText(0, r.left, r.top, 0, text, back, w, 14, label, true);
        }
    }
    DrawPrompt(*this, prompt, 208);
}

void TDask_TextInputForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (source != 5) return;
    for (int32_t i = 0; i < CategoryCount; ++i) {
        const int32_t w = 8 * static_cast<int32_t>(platform::Utf8ToGbk(Categories[i].label).size());
        // Must stay the same rectangle that Draw uses, or clicks would miss the labels shown.
        if (UiRect{Categories[i].x, Categories[i].y, Categories[i].x + w, Categories[i].y + 14}.Holds(x, y)) {
            // Set before DropDownClick, which refills the list from it.
            category = static_cast<uint8_t>(i);
            DropDownClick();
            return;
        }
    }
}

void TDask_TextInputForm::AskText(const std::string& aPrompt, TextCallback callback) {
    editor->SetAlignment(0);
    editor->SetNumericOnly(false);
    numberMode = false;
    editor->Clear();
    if (auto* manager = Manager()) manager->SetFocus(editor);
    textCallback = std::move(callback);
    prompt = aPrompt;
    PlacePrompt(*this, prompt);
    okButton->pressed = 0;
    if (auto* manager = Manager()) manager->SetModal(true, this);
}

void TDask_TextInputForm::Select(int32_t index) {
    // Also covers an empty list, for which DropDownClick still asks for entry 0; the editor then
    // keeps its text.
    if (index < 0 || index >= static_cast<int32_t>(suggestions.size())) return;
    editor->SetText(suggestions[static_cast<size_t>(index)]);
}

void TDask_TextInputForm::DropDownClick() {
    dropDown->Popup(left + 51, top + 153);
    if (source == 5) {
        // Reset before SetItemCount, which works out the visible rows from the offset. One left
        // over from a longer category could point past the end of a shorter one.
        dropDown->offset = 0;
        FillSuggestions();
        Select(0);
        dropDown->SetItemCount(static_cast<int32_t>(suggestions.size()));
    }
}

void TDask_TextInputForm::OKClick() {
    // The window stays alive for a while after Close, so a second click or Enter can still arrive;
    // closed_ keeps the callback from being called twice.
    if (closed_) return;
    const std::string text = editor->Text();
    if (numberMode) {
        auto callback = numberCallback;
        if (!callback) return;
        Close();
        callback(true, DecimalOrMinusOne(text));
        return;
    }
    auto callback = textCallback;
    // Without a callback the window stays open. The text and the callback are held in locals, so
    // nothing is read from the window after Close.
    if (!callback) return;
    Close();
    callback(true, text);
}

void TDask_TextInputForm::CancelClick() {
    if (closed_) return;
    // Closed before the answer: a callback that opens another modal window (a message, say) would
    // otherwise come back here through the hand-over without end, and the close after it would end that
    // window's modal state.
    Close();
    AnswerCancel(*this);
}

void TDask_TextInputForm::Close() {
    if (closed_) return;
    closed_ = true;
    // Unregistered at once and not when the queue frees it, so that a callback opening the same
    // kind of dialog does not find this closed one.
    forget<TDask_TextInputForm>(this);
    if (auto* manager = Manager()) {
        manager->SetModal(false, this);
        // The handler must let go of the popup before the list is removed and freed, or it would
        // keep a pointer to a dead form.
        if (manager->activePopup == dropDown) manager->OpenPopup(nullptr);
        manager->RemoveForm(dropDown);
        manager->QueueFree(dropDown);
        manager->RemoveForm(this);
        // Queued instead of deleted because Close runs inside this window's own button handlers,
        // and CancelClick still reads the callbacks after it.
        manager->QueueFree(this);
    }
}

void TDask_TextInputForm::GiveWayToModal(Tzor_MenuHandler&) { CancelClick(); }

// ---- TDask_TextInputPop -------------------------------------------------------------------------------

TDask_TextInputPop::TDask_TextInputPop(TDask_TextInputForm& owner) : owner_(owner) {
    SetBounds(90, 50, 140, 199);
    picture = Painter().FindPic("hsu001");
    track = Painter().FindPic("ash011");
    upButton = MakeButton<Tzor_Button>(this, 122, 4, 15, 15, "npg001");
    upButton->OnClick = [this] { ScrollUp(); };
    downButton = MakeButton<Tzor_Button>(this, 122, 180, 15, 15, "npg002");
    downButton->OnClick = [this] { ScrollDown(); };
    thumb = new Tzor_ScrollButton(this);
    thumb->SetBounds(125, ThumbTop, 10, 10);
    thumb->picture = Painter().FindPic("scr005");
    thumb->orientation = Tzor_ScrollButton::Vertical;
    thumb->SetMinPos(ThumbTop);
    thumb->SetMaxPos(ThumbBottom);
    // Dragging changes the offset and leaves the thumb under the pointer; on release PlaceThumb
    // snaps it to the exact place of the row reached.
    thumb->OnMove = [this] { ThumbMoved(); };
    thumb->OnRelease = [this] { PlaceThumb(); };
    SetVisible(false);
}

void TDask_TextInputPop::SetItemCount(int32_t n) {
    count = n;
    rowsShown = count < offset + Rows ? count : Rows;
}

void TDask_TextInputPop::ScrollUp() {
    if (offset >= 1) {
        --offset;
        PlaceThumb();
    }
}

void TDask_TextInputPop::ScrollDown() {
    // The last offset is count - Rows, which puts the final entry on the bottom row. A list that
    // fits gives zero or less here and does not scroll.
    if (offset < count - Rows) {
        ++offset;
        PlaceThumb();
    }
}

void TDask_TextInputPop::PlaceThumb() {
    // Offset 0 maps to ThumbTop and count - Rows to ThumbBottom. The first test also prevents a
    // division by zero when the list just fits, and multiplying before dividing keeps the integer
    // result from collapsing to 0.
    thumb->top = count <= Rows ? ThumbTop : ThumbTop + (ThumbBottom - ThumbTop) * offset / (count - Rows);
}

void TDask_TextInputPop::ThumbMoved() {
    // The inverse of PlaceThumb, rounded down, so the last offset is reached only with the thumb
    // at the very bottom.
    if (count > Rows) offset = (count - Rows) * (thumb->top - ThumbTop) / (ThumbBottom - ThumbTop);
}

UiRect TDask_TextInputPop::RowRect(int32_t i) const {
    // Rows lie 20 pixels apart but are 16 high: row 2 runs from top + 62 to top + 78. A pointer in
    // the gap between two rows lights neither.
    return {left + 5, top + 22 + 20 * i, left + 132, top + 38 + 20 * i};
}

void TDask_TextInputPop::Draw() {
    UiPainter& p = Painter();
    p.DrawPicRect(picture, left, top, {0, 0, 140, 199}, true);
    // The track is cut from a taller picture: its first 150 rows, then rows 286 to 296 as the
    // lower end, 160 high together.
    p.DrawPicRect(track, left + 125, top + 20, {0, 0, 10, 150}, true);
    p.DrawPicRect(track, left + 125, top + 170, {0, 286, 10, 296}, true);
    auto* manager = Manager();
    for (int32_t i = 0; i < rowsShown; ++i) {
        const size_t at = static_cast<size_t>(offset + i);
        // The row count is stored apart from the owner's list, so this stops drawing when the list
        // is shorter than the count says.
        if (at >= owner_.suggestions.size()) break;
        const bool hot = manager && RowRect(i).Holds(manager->pointerX, manager->pointerY);
        p.DrawText(0, left + 5, top + 22 + 20 * i, 0, hot ? 0x07E0 : 0x001F, hot ? 0xF800 : 0, 128, 15,
                   owner_.suggestions[at], true);
    }
}

void TDask_TextInputPop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void TDask_TextInputPop::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t i = 0; i < rowsShown; ++i) {
        const UiRect r{left + 4, top + 22 + 20 * i, left + 132, top + 38 + 20 * i};
        if (r.Holds(x, y)) {
            // The clicked row is relative to the scroll offset: the third row at offset 5 is entry
            // 5 + 2 = 7.
            owner_.Select(offset + i);
            return;
        }
    }
}

// ---- Tfyx_TextInputForm -------------------------------------------------------------------------------

Tfyx_TextInputForm::Tfyx_TextInputForm() {
    SetBounds(300, 200, 194, 195);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add001");
    editor = MakeEditor(this, 20, 107, 140, 32, 16, "yes003");
    okButton = MakeButton<Tzor_ModalButton>(this, 30, 149, 48, 20, "yes001");
    okButton->OnClick = [this] { OKClick(); };
    cancelButton = MakeButton<Tzor_ModalButton>(this, 112, 149, 48, 20, "yes002");
    cancelButton->OnClick = [this] { CancelClick(); };
    pickerButton = MakeButton<Tzor_Button>(this, 161, 114, 16, 20, "lvr006");
    pickerButton->OnClick = [this] { PickerClick(); };
    editor->OnEnterKey = [this] { okButton->MouseDown(0, 0, 0); };
}

Tfyx_TextInputForm::~Tfyx_TextInputForm() {
    // The picker exists only once it has been opened. It is a form of its own, so the handler must
    // drop it before it is deleted.
    if (picker) {
        if (auto* manager = Manager()) manager->RemoveForm(picker);
        delete picker;
    }
    forget<Tfyx_TextInputForm>(this);
}

void Tfyx_TextInputForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    DrawPrompt(*this, prompt, 160);
}

void Tfyx_TextInputForm::AskText(const std::string& aPrompt, uint8_t mode, TextCallback callback) {
    pickerOpen = 0;
    // The picker is kept between questions, so its scroll position and selection from the last one
    // are cleared here.
    if (picker) {
        picker->firstShown = 0;
        picker->selected = 0;
        picker->PlaceThumb();
    }
    editor->SetAlignment(0);
    editor->SetNumericOnly(false);
    numberMode = false;
    editor->Clear();
    if (auto* manager = Manager()) {
        manager->UnqueueHide(this);
        manager->SetFocus(editor);
        manager->SetModal(true, this);
    }
    textCallback = std::move(callback);
    prompt = aPrompt;
    PlacePrompt(*this, prompt);
    okButton->pressed = 0;
    // Mode 1 has no picker button. In the other modes the editor moves 8 pixels left, so it ends
    // at 12 + 140 = 152 and leaves room for the button at 161.
    if (mode == 1) {
        editor->SetLeft(20);
        pickerButton->SetVisible(false);
    } else {
        editor->SetLeft(12);
        pickerButton->SetVisible(true);
    }
    pickerMode = mode;
}

void Tfyx_TextInputForm::OKClick() {
    auto* manager = Manager();
    if (manager) manager->SetModal(false, this);
    std::string text = editor->Text();
    // In simplified mode the editor shows a converted name, while the directories hold the
    // original bytes. The callback therefore gets the name as it stood in the list.
    if (IsSimplifiedChinese(false) && !pickedName.empty()) {
        text = pickedName;
        pickedName.clear();
    }
    if (numberMode) {
        auto callback = numberCallback;
        if (callback) callback(true, DecimalOrMinusOne(text));
    } else {
        auto callback = textCallback;
        if (callback) callback(true, text);
    }
    if (picker && manager) manager->QueueHide(picker);
    pickerOpen = 0;
}

void Tfyx_TextInputForm::CancelClick() {
    auto* manager = Manager();
    if (manager) manager->SetModal(false, this);
    AnswerCancel(*this);
    if (picker && manager) manager->QueueHide(picker);
    pickerOpen = 0;
}

void Tfyx_TextInputForm::PickerClick() {
    // Switches between 0 and 1, so a second click closes the list. OK, Cancel, Pick and AskText
    // put it back to 0, which makes the next click open it.
    pickerOpen ^= 1;
    auto* manager = Manager();
    if (!pickerOpen) {
        if (picker && manager) manager->QueueHide(picker);
        return;
    }
    if (!picker) {
        picker = new Tfyx_AirLightList("add007");
        picker->secondColumnOn = true;
        picker->OnChoose = [this](int32_t line) {
            // The lines are rebuilt on each opening, so the index is checked against the current
            // list.
            if (line >= 0 && line < static_cast<int32_t>(picker->lines.size())) Pick(picker->lines[static_cast<size_t>(line)]);
        };
        if (manager) manager->AddForm(picker);
    }
    // Set at each opening so that the list follows the window: from 300,200 it appears at 500,100.
    picker->left = left + 200;
    picker->top = top - 100;
    picker->lines.clear();
    picker->secondColumn.clear();
    if (pickerMode == 2) {
        // Empty slots are skipped, so a line number is not an organisation index; that is why Pick
        // works with the name.
        if (auto* orgs = find<Tzor_OrgManager>())
            for (size_t i = 0; i < orgs->orgs.size() && i < Tzor_OrgManager::Capacity; ++i)
                if (!orgs->orgs[i].name.empty()) picker->lines.push_back(orgs->orgs[i].name);
    } else {
        FillFromFriendFile();
    }
    picker->rowsWanted = PickerRows;
    picker->ShowList(Tfyx_AirLightList::FriendPicker);
}

void Tfyx_TextInputForm::Pick(const std::string& name) {
    // Cleared in both language modes, so OK cannot send a name from an earlier pick.
    pickedName.clear();
    if (IsSimplifiedChinese(false)) {
        editor->SetText(Big5ToGb(name));
        pickedName = name;
    } else {
        editor->SetText(name);
    }
    pickerOpen = 0;
    if (auto* manager = Manager(); manager && picker) manager->QueueHide(picker);
}

void Tfyx_TextInputForm::FillFromFriendFile() {
    if (!picker) return;
    picker->lines.clear();
    picker->secondColumn.clear();
    TextInputSources& s = TheTextInputSources();
    char base[40];
    // The id is padded to eleven digits: 1234 gives "xan00000001234". Without an id source, 0 is
    // used.
    std::snprintf(base, sizeof base, "xan%.11d", s.ownCharacterId ? s.ownCharacterId() : 0);
    auto file = [&](const char* extension) -> std::filesystem::path {
        const std::string name = std::string(base) + extension;
        if (auto folder = ResolveDataPath("prlfile")) return *folder / name;
        return std::filesystem::path(".") / name;
    };
    // Both columns grow together, because a line and its mark are matched by index. A name unknown
    // to the directory gets an empty mark; one found with an id of 300 or less is not listed.
    auto add = [&](const std::string& name) {
        auto* players = find<Tzor_PlayerManager>();
        const int32_t index = players ? players->IndexOfName(name) : -1;
        if (index < 0) {
            picker->lines.push_back(name);
            picker->secondColumn.emplace_back();
        } else if (players->GetPlayer(index)->id > 300) {
            picker->lines.push_back(name);
            picker->secondColumn.push_back("[上线中]"_gbk);
        }
    };
    // Hands over whatever could be read and reports false only if the stream itself went bad; an
    // empty file counts as read.
    auto readWhole = [](std::ifstream& in, std::string& out) {
        std::ostringstream whole;
        whole << in.rdbuf();
        out = whole.str();
        return !in.bad();
    };
    std::string bytes;
    // The .frd file takes precedence: once it opens, the .txt file is not looked at, even if no
    // names come out of it.
    if (std::ifstream frd(file(".frd"), std::ios::binary); frd) {
        readWhole(frd, bytes);
        for (const std::string& name : FriendNamesFromFrd(bytes)) add(name);
        return;
    }
    std::ifstream txt(file(".txt"), std::ios::binary);
    if (!txt) return;
    const bool whole = readWhole(txt, bytes);
    for (const std::string& name : FriendNamesFromText(bytes)) add(name);
    // The notice comes after the names are added, so a partly read file still fills the list with
    // what it gave.
    if (!whole) notices::Notice("读档不完整"_gbk, 0);
}

// ---- organisation commands ----------------------------------------------------------------------------

void AskDissolveOrganisation() {
    auto* dialog = find<Tzor_TextInputForm>();
    if (!dialog) return;
    // The password is wiped when this callback returns, so it is passed to the sender within the
    // call.
    dialog->AskPassword("欲解散组织请输入密码"_gbk, [](bool ok, const std::string& password) {
        if (!ok) return;
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendDissolveOrganisation(password);
    });
}

void AskMergeOrganisation(uint16_t ownOrganisationId) {
    auto* dialog = find<Tfyx_TextInputForm>();
    if (!dialog) return;
    // Mode 2 makes the picker list organisations. The id is captured by value because the answer
    // comes after this function has returned.
    dialog->AskText("请输入欲合并组织的名称(可点选下拉按钮看组织清单)"_gbk, 2, [ownOrganisationId](bool ok, const std::string& name) {
        if (!ok) return;
        std::string own;
        if (auto* orgs = find<Tzor_OrgManager>()) {
            // Looked up when the answer arrives and not when the question is asked, so a name
            // changed in between is compared in its current form.
            const int32_t index = orgs->IndexOfId(ownOrganisationId);
            if (Tzor_Organization* org = index >= 0 ? orgs->GetOrg(index) : nullptr) own = org->name;
        }
        if (name == own) {
            notices::Notice("你耍我呀,自己的组织怎么合并?!"_gbk, 0);
            return;
        }
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendOrgMergeCommand(4, name, 0);
    });
}

// ---- TDask_Editor -------------------------------------------------------------------------------------

Hook<int32_t*()> TDask_Editor::seaSupplyCurrentField{"TDask_Editor.seaSupplyCurrentField"};
// Either hook may be unset: without seaSupplyCurrentField a click does nothing, and without this
// one the field changes unchecked.
Hook<void(int32_t field)> TDask_Editor::seaSupplyCheckField{"TDask_Editor.seaSupplyCheckField"};

// Keeps value at zero or above: " 12 " gives 12, while an empty, negative, malformed or too large
// text gives 0.
void TDask_Editor::Recompute() {
    std::string t = Text();
    size_t a = 0, b = t.size();
    while (a < b && t[a] == ' ') ++a;
    while (b > a && t[b - 1] == ' ') --b;
    const std::string trimmed = t.substr(a, b - a);
    if (trimmed.empty()) {
        value = 0;
        return;
    }
    const int32_t v = DecimalOrMinusOne(trimmed);
    value = v < 0 ? 0 : v;
}

void TDask_Editor::InsertChar(uint8_t c) {
    // Other characters are dropped before they reach the text.
    if (c >= '0' && c <= '9') Tzor_Editor::InsertChar(c);
    Recompute();
}

void TDask_Editor::KeyDown(uint16_t& key, uint8_t shift) {
    // The base class may change the text, by a deletion for instance, so value is worked out
    // afterwards.
    Tzor_Editor::KeyDown(key, shift);
    Recompute();
}

void TDask_Editor::MouseDown(uint8_t, int32_t, int32_t) {
    if (!seaSupplyCurrentField) return;
    int32_t* current = seaSupplyCurrentField();
    if (!current || *current == id) return;
    // The field being left is checked before the new one is stored; 0 means that none was current.
    // The pointer is written after the check returns, so it must stay valid across that call.
    if (*current != 0 && seaSupplyCheckField) seaSupplyCheckField(*current);
    *current = id;
}
