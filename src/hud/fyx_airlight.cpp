/*
 * Runs the sky-lantern window from opening to sending. OpenSkyLanternWindow resets the form, then
 * stores the item number, then opens it; the order matters because Reset zeroes the item. Both
 * send buttons drop the lists, queue the window to hide and wait for an answer, which comes back
 * through Picked for a map click or AnswerName for a typed name. Both ends meet in Deliver, which
 * reads theme and wish from the hidden form's controls, so the form has to outlive the wait. The
 * two lists are forms of their own, owned through themeList and wishList and built again after
 * CloseLists has dropped them.
 */
#include "hud/fyx_airlight.h"

#include <algorithm>
#include <array>

#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/fyx_gift.h"
#include "hud/gift_texts.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "platform/codepage.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"

namespace {

constexpr uint8_t WishChannel = 13;
constexpr int32_t LanternListRows = 6;
constexpr size_t WishListBytes = 56;
constexpr uint16_t Yellow = 0xFFE0, Green = 2016;

Tzor_MenuHandler* Windows() { return find<Tzor_MenuHandler>(); }

// Takes a button that already exists, so a subclass such as Tzor_ModalButton can be set up the
// same way as a plain one. The parent must already have been given to the button's constructor; it
// is not used here.
Tzor_Button* PictureButton(Tzor_GrBasic* parent, Tzor_Button* b, int32_t l, int32_t t, int32_t w, int32_t h,
                           const std::string& name) {
    b->SetBounds(l, t, w, h);
    b->picture = Painter().FindPic(name);
    b->visible = b->enabled = true;
    (void)parent;
    return b;
}

Tzor_Button* PictureButton(Tzor_GrBasic* parent, int32_t l, int32_t t, int32_t w, int32_t h, const std::string& name) {
    return PictureButton(parent, new Tzor_Button(parent), l, t, w, h, name);
}

Tzor_Label* GreenLabel(Tzor_GrBasic* parent, int32_t x, int32_t y) {
    auto* label = new Tzor_Label(parent);
    label->MoveTo(x, y);
    label->SetFontColor(Green);
    label->SetBackColor(0);
    label->visible = true;
    return label;
}

// Both hints go into label captions only. Deliver reads the editor and the memo, so a hint is not
// sent as theme or wish.
const std::string& ThemeHint() { return "主题范例"_gbk; }
const std::string& WishHint() { return "点选右边箭头按钮可挑选经典愿望"_gbk; }

}  // namespace

// The table is converted to GBK once, on the first call, and the returned references stay valid
// until the program ends. Each entry has at most four Chinese characters of two GBK bytes, so it
// fits the 8 of ThemeBytes; keep new entries within that.
const std::string& LanternTheme(int32_t index) {
    static const char* const themes[LanternThemeCount] = {
        "恭喜",     "祝福",     "爱情",     "友情",     "克薄",     "新年快乐", "恭贺新禧", "红包多多", "恭喜发财",
        "年年有余", "世界和平", "国泰民安", "永保安康", "开拓未来", "事事如意", "爱情顺利", "早生贵子", "永远幸福",
        "永浴爱河", "天下无敌", "青岚制霸", "笑傲天下", "学业第一", "考试顺利", "追分成功", "金榜题名"};
    static const std::array<std::string, LanternThemeCount> converted = [] {
        std::array<std::string, LanternThemeCount> out;
        for (size_t i = 0; i < out.size(); ++i) out[i] = platform::Utf8ToGbk(themes[i]);
        return out;
    }();
    static const std::string none;
    return index >= 0 && index < LanternThemeCount ? converted[static_cast<size_t>(index)] : none;
}

// ---- the window ----

Tfyx_AirLightForm::Tfyx_AirLightForm() {
    SetBounds(80, 100, 400, 300);
    const bool simplified = IsSimplifiedChinese(false);
    background_ = Painter().FindPic(simplified ? "tnd001s" : "tnd001");
    if (simplified) {
        overlay1_ = Painter().FindPic("tnd001s1");
        overlay2_ = Painter().FindPic("tnd001s2");
    }
    auto* close = PictureButton(this, new Tzor_ModalButton(this), 600, 25, 16, 16, "cls002");
    close->OnClick = [this] { CloseLists(); };
    themeLabel = GreenLabel(this, 127, 71);
    themeEditor = new Tzor_Editor(this);
    themeEditor->SetBounds(237, 66, 100, 26);
    themeEditor->SetFontSize(0);
    themeEditor->picture = Painter().FindPic("crt007");
    themeEditor->SetFontColor(Yellow);
    themeEditor->SetBackColor(0);
    themeEditor->SetMaxLength(ThemeBytes);
    themeEditor->visible = themeEditor->enabled = true;
    auto* themeArrow = PictureButton(this, 210, 70, 16, 18, "tnd004");
    themeArrow->OnClick = [this] { ToggleThemes(); };
    wishLabel = GreenLabel(this, 127, 95);
    auto* wishArrow = PictureButton(this, 599, 94, 16, 18, "tnd004");
    wishArrow->OnClick = [this] { ToggleWishes(); };
    memo = new Tfyx_AirLightMemo(this);
    memo->SetFontSize(0);
    memo->SetBounds(31, 119, 570, 80);
    memo->visible = memo->enabled = true;
    // Clears the flags only. Toggle flips the flag first, so after this the next arrow press shows
    // a list instead of hiding it.
    memo->OnEnter = [this] { themeListOpen = wishListOpen = false; };
    PictureButton(this, 601, 124, 13, 12, "tnd002");
    PictureButton(this, 601, 195, 13, 12, "tnd003");
    MakeShownThumb(this, Tzor_ScrollButton::Vertical, 603, 134, 10, 10, 134, 185, "scr005");
    clickButton = PictureButton(this, 184, 215, 90, 25, simplified ? "lvr002s" : "lvr002");
    clickButton->OnClick = [this] { SendByClick(); };
    nameButton = PictureButton(this, 358, 215, 90, 25, simplified ? "lvr003s" : "lvr003");
    nameButton->OnClick = [this] { SendByName(); };
    visible = true;
}

Tfyx_AirLightForm::~Tfyx_AirLightForm() {
    // The lists are not children of this form, so they are released here. Each is taken out of the
    // window manager before the delete, or the manager would keep a pointer to a dead form.
    for (Tfyx_AirLightList* list : {themeList, wishList}) {
        if (!list) continue;
        if (auto* windows = Windows()) windows->RemoveForm(list);
        delete list;
    }
    forget<Tfyx_AirLightForm>(this);
}

void Tfyx_AirLightForm::Draw() {
    Painter().DrawPic(background_, left, top, true);
    // -1 means the overlay was not loaded, which is the case unless the constructor found
    // simplified Chinese in use.
    if (overlay1_ != -1) Painter().DrawPic(overlay1_, left + 239, top + 27, true);
    if (overlay2_ != -1) Painter().DrawPic(overlay2_, left + 27, top + 65, true);
}

void Tfyx_AirLightForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tfyx_AirLightForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    Tzor_Form::MouseDown(shift, x, y);
    themeListOpen = wishListOpen = false;
}

// Empties the controls as well as the stored strings, since Deliver rebuilds theme and wish from
// the controls and an old draft would otherwise go out with the next lantern.
void Tfyx_AirLightForm::Reset() {
    themeLabel->SetCaption(ThemeHint());
    themeEditor->Clear();
    wishLabel->SetCaption(WishHint());
    memo->Clear();
    receiverName.clear();
    theme.clear();
    wish.clear();
    lanternItem = 0;
}

void Tfyx_AirLightForm::Open() {
    clickButton->SetBounds(184, 215, 90, 25);
    clickButton->visible = nameButton->visible = true;
    if (auto* windows = Windows()) {
        windows->SetFocus(this);
        // Released again by CloseLists, which both send paths and HideSkyLanternWindow call before
        // they queue the window to hide.
        windows->SetModal(true, this);
    }
}

void Tfyx_AirLightForm::CloseLists() {
    auto* windows = Windows();
    // Works on the addresses of the members so that they can be set to null; Toggle takes null as
    // the sign to build a new list.
    for (Tfyx_AirLightList** list : {&themeList, &wishList}) {
        if (!*list) continue;
        // With a manager the list is unregistered and put on its free queue instead of being
        // deleted during the current event. Without one it is deleted directly.
        if (windows) {
            windows->RemoveForm(*list);
            windows->QueueFree(*list);
        } else {
            delete *list;
        }
        *list = nullptr;
    }
    themeListOpen = wishListOpen = false;
    // Done even when no list was open, because callers rely on this method to end the modal state.
    if (windows) windows->SetModal(false, this);
}

// Serves both lists: flag and list are references to the members of the one being toggled. The
// flag decides between showing and hiding, not whether the list exists, as a hidden list is kept
// for reuse.
void Tfyx_AirLightForm::Toggle(bool& flag, Tfyx_AirLightList*& list, const char* picture, int32_t dy, uint8_t listMode) {
    flag = !flag;
    if (!flag) {
        if (list) list->Hide();
        return;
    }
    if (!list) {
        list = new Tfyx_AirLightList(picture);
        list->OnChoose = [this, listMode](int32_t line) {
            listMode == Tfyx_AirLightList::Theme ? ChooseTheme(line) : ChooseWish(line);
        };
        if (auto* windows = Windows()) windows->AddForm(list);
    }
    // Placed anew at each opening, relative to where the window is now. With the window at 80, 100
    // the theme list (dy 87) lands at 203, 187.
    list->left = left + 123;
    list->top = top + dy;
    // Refilled at each opening. Wishes are cut to WishListBytes for display only; a choice comes
    // back as an index, so ChooseWish still fetches the whole text.
    list->lines.clear();
    if (listMode == Tfyx_AirLightList::Theme)
        for (int32_t i = 0; i < LanternThemeCount; ++i) list->lines.push_back(LanternTheme(i));
    else
        for (int32_t i = 0; i < LanternWishCount; ++i) list->lines.push_back(CutBytes(LanternWish(i), WishListBytes));
    list->rowsWanted = LanternListRows;
    list->ShowList(listMode);
}

void Tfyx_AirLightForm::ToggleThemes() { Toggle(themeListOpen, themeList, "tnd005", 87, Tfyx_AirLightList::Theme); }
void Tfyx_AirLightForm::ToggleWishes() { Toggle(wishListOpen, wishList, "tnd006", 112, Tfyx_AirLightList::Wish); }

// The chosen texts are GBK already: no Big5 conversion, whatever the display setting.
void Tfyx_AirLightForm::ChooseTheme(int32_t index) {
    const std::string& chosen = LanternTheme(index);
    // An index outside the table gives an empty text, and the choice is then ignored with the list
    // left open.
    if (chosen.empty()) return;
    themeLabel->SetCaption(chosen);
    // The editor is what Deliver reads; the label above only shows the choice.
    themeEditor->SetText(chosen);
    themeListOpen = false;
    if (themeList) themeList->Hide();
    if (auto* windows = Windows()) windows->SetFocus(themeEditor);
}

void Tfyx_AirLightForm::ChooseWish(int32_t index) {
    const std::string& chosen = LanternWish(index);
    if (chosen.empty()) return;
    // Only the caption is cut to 56 bytes; the memo gets the full wish. The blank added after it
    // is trimmed off again by MemoWish.
    wishLabel->SetCaption(CutBytes(chosen, WishListBytes));
    memo->Clear();
    memo->SetText(chosen + " ");
    wishListOpen = false;
    if (wishList) wishList->Hide();
    if (auto* windows = Windows()) windows->SetFocus(memo);
}

std::string Tfyx_AirLightForm::MemoWish() const { return gifts::Trim(gifts::MemoMessage(*memo)); }

namespace {
// A free function because BeginPick takes a plain function pointer. The form is looked up when the
// pick happens, so a form destroyed in the meantime is simply not found.
void LanternPicked() {
    if (auto* form = find<Tfyx_AirLightForm>()) form->Picked();
}
}  // namespace

void Tfyx_AirLightForm::SendByClick() {
    CloseLists();
    if (auto* windows = Windows()) windows->QueueHide(this);
    gifts::BeginPick(LanternPicked);
}

void Tfyx_AirLightForm::Picked() {
    const gifts::Receiver r = gifts::PickedCharacter();
    // A miss returns before EndPick, so only a hit ends the pick from here.
    if (r.id <= 0) return gifts::Notice("赠送天灯请点选玩家"_gbk);
    Deliver(r.id, r.name);
    gifts::EndPick();
}

void Tfyx_AirLightForm::SendByName() {
    CloseLists();
    if (auto* windows = Windows()) windows->QueueHide(this);
    if (auto* ask = find<Tfyx_TextInputForm>())
        ask->AskText("请输入接收天灯的玩家姓名(可点选下拉按钮使用玩家名单)"_gbk, 0, [](bool ok, const std::string& name) {
            // Captures nothing and finds the form again, since the answer arrives after this
            // method has returned.
            if (auto* form = find<Tfyx_AirLightForm>()) form->AnswerName(ok, name);
        });
}

void Tfyx_AirLightForm::AnswerName(bool ok, const std::string& name) {
    if (!ok) return;
    const gifts::Receiver r = gifts::PlayerNamed(name);
    if (r.id <= 0) return gifts::Notice("无此玩家或玩家未上线，所以无法送天灯"_gbk);
    Deliver(r.id, r.name);
}

// Common end of both send paths; receiverId must already be checked to be above 0. The request,
// the chat line and the echo are independent, so a missing sender does not stop the other two.
void Tfyx_AirLightForm::Deliver(int32_t receiverId, const std::string& name) {
    receiverName = name;
    // Caps the theme at 8 bytes, whatever length the editor hands back.
    theme = themeEditor->Text().substr(0, ThemeBytes);
    wish = MemoWish();
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSkyLantern(receiverId, lanternItem, theme);
    // Sent for an empty wish too; the line then ends after the receiver's id.
    gifts::Broadcast(WishChannel, receiverId, wish);
    const auto* role = find<Tzor_Role>();
    // Matters only when the wish is empty: the echo then says the lantern went silently to the
    // player's own character or to the named one. Without a role the named form is used.
    const bool toSelf = role && role->id == receiverId;
    if (!wish.empty())
        gifts::Echo("<愿>"_gbk + gifts::OwnName() + ": " + receiverName + "," + wish);
    else if (toSelf)
        gifts::Echo("<愿>你默然不语地送了一个天灯给自己"_gbk);
    else
        gifts::Echo("<愿>你默然不语地送了一个天灯给"_gbk + receiverName);
}

void OpenSkyLanternWindow(uint16_t itemNumber) {
    auto& form = FormInstance<Tfyx_AirLightForm>();
    form.Reset();
    form.lanternItem = itemNumber;
    form.Open();
}

void HideSkyLanternWindow() {
    auto* form = find<Tfyx_AirLightForm>();
    if (!form || !form->visible) return;
    // Comes before the hide so that the modal state is released along with the lists.
    form->CloseLists();
    if (auto* windows = Windows()) windows->QueueHide(form);
}
