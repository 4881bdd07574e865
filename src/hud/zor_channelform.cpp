/*
 * Runs four settings windows for chat: channel switches, channel-switch participation, the eight
 * text colours and a picker for one of them. The two switch windows load a copy of the stored
 * options when opened, flip the copy on a press and write it back from their OK button. The colour
 * windows share the option colours directly: the list opens the picker with a slot number, and the
 * picker holds its value in picked until Accept writes it into that slot. Opening the picker makes
 * it modal, and its Close makes the list modal again, so the list should stay registered beneath
 * it.
 */
#include "hud/zor_channelform.h"

#include <algorithm>
#include <functional>

#include "base/gbk.h"
#include "base/global.h"
#include "hud/chat_options.h"
#include "account/zor_dialogs.h"
#include "hud/hud_button.h"
#include "media/mmxutil.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_graph.h"
#include "net/msgsender.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"

namespace {

// Element of channel c (1..13) in the channel switches (the channel window's order).
constexpr std::array<int32_t, 13> ChannelElements = {0, 7, 1, 3, 4, 5, 2, 6, 8, 9, 10, 11, 12};

// Precondition: channel is 1..13, since the subtraction is not range-checked. The second index
// picks the state, so channel 3 switched on reads labels[2][1]. Draw reaches this through
// ChannelOfEntry, which steps over channel 9.
const std::string& ChannelLabel(int32_t channel, bool on) {
    static const std::array<std::array<const std::string*, 2>, 13> labels = {{
        {&"千里传音 关"_gbk, &"千里传音 开"_gbk}, {&"天外飞仙 关"_gbk, &"天外飞仙 开"_gbk},
        {&"传音入密 关"_gbk, &"传音入密 开"_gbk}, {&"门派交谈 关"_gbk, &"门派交谈 开"_gbk},
        {&"组织交谈 关"_gbk, &"组织交谈 开"_gbk}, {&"队伍交谈 关"_gbk, &"队伍交谈 开"_gbk},
        {&"轻声细语 关"_gbk, &"轻声细语 开"_gbk}, {&"拍卖资讯 关"_gbk, &"拍卖资讯 开"_gbk},
        {&""_gbk, &""_gbk},                       {&"字花频道 关"_gbk, &"字花频道 开"_gbk},
        {&"情話綿綿 關"_gbk, &"情话绵绵 开"_gbk}, {&"好友交谈 关"_gbk, &"好友交谈 开"_gbk},
        {&"祈愿天灯 关"_gbk, &"祈愿天灯 开"_gbk},
    }};
    return *labels[static_cast<size_t>(channel - 1)][on ? 1 : 0];
}

// Indexed by the talk channel number 0..7, which is a different numbering from the 1..13 of
// ChannelLabel: team talk is 5 here and 6 there.
const std::string& TalkChannelName(int32_t i) {
    static const std::array<const std::string*, 8> names = {&"千里传音"_gbk, &"传音入密"_gbk, &"轻声细语"_gbk,
                                                             &"门派交谈"_gbk, &"组织交谈"_gbk, &"队伍交谈"_gbk,
                                                             &"好友交谈"_gbk, &"客服中心"_gbk};
    return *names[static_cast<size_t>(i)];
}

// Matches TalkChannelName for 0..6 but not for 7, where the colours have the auction channel and
// the talk channels have customer service. The two tables therefore cannot be merged.
const std::string& ColourSlotName(int32_t i) {
    static const std::array<const std::string*, 8> names = {&"千里传音"_gbk, &"传音入密"_gbk, &"轻声细语"_gbk,
                                                             &"门派交谈"_gbk, &"组织交谈"_gbk, &"队伍交谈"_gbk,
                                                             &"好友交谈"_gbk, &"拍卖资讯"_gbk};
    return *names[static_cast<size_t>(i)];
}

// Position is the colour slot, and the values use the 5-6-5 layout that ShowComponents splits.
// Order and length must stay in step with ColourSlotName.
constexpr std::array<uint16_t, 8> ResetValues = {0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04, 0xF01F, 0xFFE0, 0xF816};

Tzor_ModalButton* OkCancel(Tzor_Form& form, int32_t x, const char* picture, Tzor_GrBasic::Event onClick) {
    return MakeHudButton<Tzor_ModalButton>(&form, x, 165, 48, 20, picture, std::move(onClick));
}

// An on/off entry: lit under the pointer, else in the colour of its state.
void DrawSwitch(const UiRect& r, const std::string& text, bool on, int32_t px, int32_t py) {
    // The lit colours take precedence over the state colours, so under the pointer only the
    // wording of the text tells on from off.
    const bool lit = r.Holds(px, py);
    Painter().DrawText(0, r.left, r.top, 0, lit ? 0x001F : on ? 0x0841 : 0xF800, lit ? 0x07E0 : 0, 128, 18, text, !lit);
}

void Focus(Tzor_GrBasic* control) {
    if (auto* m = find<Tzor_MenuHandler>()) m->SetFocus(control);
}

void Modal(Tzor_GrBasic* w, bool on) {
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(on, w);
}

// Without a menu handler the point (-1, -1) stands for no pointer, which keeps the entries of a
// window on the screen unlit.
UiPoint Pointer() {
    auto* m = find<Tzor_MenuHandler>();
    return m ? UiPoint{m->pointerX, m->pointerY} : UiPoint{-1, -1};
}

}  // namespace

// ---- channel window ----------------------------------------------------------------------------------

Tzor_ChannelForm::Tzor_ChannelForm() {
    SetBounds(290, 200, 238, 210);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add005");
    okButton = OkCancel(*this, 50, "yes001", [this] { SendSwitches(); });
    // Cancel has no handler of its own. Presses change only the switches array, and ShowChannels
    // reloads that array at the next opening, so an unconfirmed change is dropped.
    OkCancel(*this, 135, "yes002", nullptr);
}

Tzor_ChannelForm::~Tzor_ChannelForm() { forget<Tzor_ChannelForm>(this); }

// Translates rather than subtracts: channel 2 gives element 7, and channel 8 gives element 6. A
// channel outside 1..13 gives -1, which callers must not add to an option base.
int32_t Tzor_ChannelForm::ElementOf(int32_t channel) {
    return channel >= 1 && channel <= ChannelCount ? ChannelElements[static_cast<size_t>(channel - 1)] : -1;
}

// Entries count from 1 and run across two columns, odd ones on the left. Entry 4 lies at left +
// 130, top + 45; entry 9, which shows channel 10, lies at left + 20, top + 105.
UiRect Tzor_ChannelForm::EntryRect(int32_t entry) const {
    const int32_t x = left + 20 + (entry % 2 == 1 ? 0 : 110);
    const int32_t y = top + 25 + 20 * ((entry - 1) / 2);
    return {x, y, x + 96, y + 16};
}

void Tzor_ChannelForm::ShowChannels() {
    LoadSwitches();
    visible = true;
    Focus(okButton);
    Modal(this, true);
}

void Tzor_ChannelForm::LoadSwitches() {
    const ChatOptions& o = TheChatOptions();
    for (int32_t c = 1; c <= ChannelCount; ++c) switches[static_cast<size_t>(c - 1)] = o.ChannelSwitch(ElementOf(c)) ? 1 : 0;
}

void Tzor_ChannelForm::StoreSwitches() {
    ChatOptions& o = TheChatOptions();
    // The options keep the switches twice, in the window's order and in channel order: both change.
    for (int32_t c = 1; c <= ChannelCount; ++c) {
        // For channel 2 this writes ChannelSwitchBase + 7 and then ChannelOrderBase + 2.
        // LoadSwitches goes through ElementOf too, so both directions must use the same mapping.
        o.SetOption(ChatOptions::ChannelSwitchBase + ElementOf(c), switches[static_cast<size_t>(c - 1)]);
        o.SetOption(ChatOptions::ChannelOrderBase + c, switches[static_cast<size_t>(c - 1)]);
    }
}

// Channel 9 is included although it has no entry, with the value LoadSwitches found. The list
// holds zero bytes for channels that are off, so it has to be handled by length and not as a
// terminated string.
std::string Tzor_ChannelForm::SwitchList() const {
    std::string list;
    for (int32_t c = 1; c <= ChannelCount; ++c) {
        list.push_back(static_cast<char>(c));
        list.push_back(static_cast<char>(switches[static_cast<size_t>(c - 1)] ? 1 : 0));
    }
    return list;
}

// Storing comes first and does not depend on the sender, so the choice is kept in the options even
// when no message can go out.
void Tzor_ChannelForm::SendSwitches() {
    StoreSwitches();
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendChannelSwitches(SwitchList());
}

void Tzor_ChannelForm::Draw() {
    Painter().DrawPic(picture, left, top, true);
    const UiPoint p = Pointer();
    for (int32_t k = 1; k <= EntryCount; ++k) {
        // The entry number is turned into a channel before indexing. Entry 9 is channel 10, held
        // in switches[9]; using the entry number directly would shift everything from there on by
        // one.
        const int32_t c = ChannelOfEntry(k);
        const bool on = switches[static_cast<size_t>(c - 1)] != 0;
        DrawSwitch(EntryRect(k), ChannelLabel(c, on), on, p.x, p.y);
    }
}

void Tzor_ChannelForm::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t k = 1; k <= EntryCount; ++k) {
        if (!EntryRect(k).Holds(x, y)) continue;
        uint8_t& s = switches[static_cast<size_t>(ChannelOfEntry(k) - 1)];
        s = s ? 0 : 1;
        return;
    }
}

// ---- hot-key window ----------------------------------------------------------------------------------

TDask_ChannelHotKey::TDask_ChannelHotKey() {
    SetBounds(290, 170, 238, 210);
    SetBorderWidth(8);
    UseFrameStyle3();
    picture = Painter().FindPic("add005");
    okButton = OkCancel(*this, 50, "yes001", [this] { StoreFlags(); });
    OkCancel(*this, 135, "yes002", nullptr);
}

TDask_ChannelHotKey::~TDask_ChannelHotKey() { forget<TDask_ChannelHotKey>(this); }

void TDask_ChannelHotKey::Open() {
    LoadFlags();
    visible = true;
    Focus(okButton);
    Modal(this, true);
}

void TDask_ChannelHotKey::LoadFlags() {
    for (int32_t i = 0; i < EntryCount; ++i) flags[static_cast<size_t>(i)] = TheChatOptions().Option(ChatOptions::HotKeyBase + i, 1);
}

void TDask_ChannelHotKey::StoreFlags() {
    for (int32_t i = 0; i < EntryCount; ++i) TheChatOptions().SetOption(ChatOptions::HotKeyBase + i, flags[static_cast<size_t>(i)]);
}

// Entries count from 0 here, unlike the channel window, so even ones stand on the left. The rows
// start at top + 50 to leave room for the heading: entry 5 lies at left + 130, top + 90.
UiRect TDask_ChannelHotKey::EntryRect(int32_t i) const {
    const int32_t x = left + 20 + (i % 2 == 0 ? 0 : 110);
    const int32_t y = top + 50 + 20 * (i / 2);
    return {x, y, x + 96, y + 16};
}

void TDask_ChannelHotKey::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    paint.DrawText(2, left + 48, top + 15, 0, 0x001F, 0x07E0, 192, 18, "设定切换频道"_gbk, false);
    const UiPoint p = Pointer();
    for (int32_t i = 0; i < EntryCount; ++i) {
        const bool on = flags[static_cast<size_t>(i)] != 0;
        DrawSwitch(EntryRect(i), TalkChannelName(i) + (on ? " 开"_gbk : " 关"_gbk), on, p.x, p.y);
    }
}

void TDask_ChannelHotKey::MouseDown(uint8_t, int32_t x, int32_t y) {
    for (int32_t i = 0; i < EntryCount; ++i) {
        if (!EntryRect(i).Holds(x, y)) continue;
        uint8_t& f = flags[static_cast<size_t>(i)];
        f = f ? 0 : 1;
        return;
    }
}

// ---- colour list -------------------------------------------------------------------------------------

TDask_SetNoteColor::TDask_SetNoteColor() {
    SetBounds(290, 110, 260, 350);
    picture = Painter().FindPic("add011");
    MakeHudButton<Tzor_CloseButton>(this, 264, 10, 16, 16, "cls002", [this] { Close(); });
}

TDask_SetNoteColor::~TDask_SetNoteColor() { forget<TDask_SetNoteColor>(this); }

// Registration happens only together with creation, so a list that is already open is not added to
// the menu handler twice; it is just opened again.
void TDask_SetNoteColor::OpenNew() {
    auto* list = find<TDask_SetNoteColor>();
    if (!list) {
        list = &make<TDask_SetNoteColor>();
        if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(list);
    }
    list->Open();
}

void TDask_SetNoteColor::Open() {
    visible = true;
    Focus(this);
    Modal(this, true);
}

// This runs from the list's own close button, so the form is queued for freeing and not deleted in
// the middle of the click. Forgetting the global first lets the next OpenNew build a fresh list
// while this one waits.
void TDask_SetNoteColor::Close() {
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetModal(false, this);
        m->RemoveForm(this);
        forget<TDask_SetNoteColor>(this);
        m->QueueFree(this);
    } else {
        destroy<TDask_SetNoteColor>();
    }
}

void TDask_SetNoteColor::ResetColours() {
    ChatOptions& o = TheChatOptions();
    if (!o.chatColours) return;
    // Copies all eight values, so chatColours must have at least eight elements. The change is
    // immediate: there is no confirming step as in the picker.
    std::copy(ResetValues.begin(), ResetValues.end(), o.chatColours->begin());
}

UiRect TDask_SetNoteColor::EntryRect(int32_t i) const {
    return {left + 110, top + 72 + 20 * i, left + 206, top + 92 + 20 * i};
}

void TDask_SetNoteColor::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    paint.DrawText(2, left + 45, top + 25, 0, 0xFFE0, 0, 256, 18, "设定频道字型颜色"_gbk, true);
    const UiPoint p = Pointer();
    for (int32_t i = 0; i < 8; ++i) {
        const UiRect r = EntryRect(i);
        const uint16_t colour = TheChatOptions().ChatColour(i);
        const bool lit = r.Holds(p.x, p.y);
        // A lit row swaps its colours, with the slot's own colour moving to the other argument, so
        // the entry still shows the colour being set.
        paint.DrawText(0, r.left, r.top, 0, lit ? 0x0000 : colour, lit ? colour : 0, 256, 18, ColourSlotName(i), !lit);
    }
    const bool lit = ResetRect().Holds(p.x, p.y);
    paint.DrawText(0, left + 240, top + 55, 0, lit ? 0x0000 : 0xFFFF, lit ? 0xFFFF : 0, 32, 18, "重设"_gbk, !lit);
}

void TDask_SetNoteColor::MouseDown(uint8_t, int32_t x, int32_t y) {
    int32_t hit = -1;
    // The rows touch: row 0 ends at top + 92, where row 1 begins. The loop does not stop at a hit,
    // so a point held by two rows goes to the lower one.
    for (int32_t i = 0; i < 8; ++i)
        if (EntryRect(i).Holds(x, y)) hit = i;
    if (hit >= 0) {
        chosen = hit;
        auto& picker = find<TDask_SelectColor>() ? the<TDask_SelectColor>() : make<TDask_SelectColor>();
        // The picker may already exist as the global, so registration is tested separately from
        // creation.
        if (auto* m = find<Tzor_MenuHandler>(); m && !m->IsRegistered(&picker)) m->AddForm(&picker);
        picker.OpenFor(hit);
        return;
    }
    if (ResetRect().Holds(x, y)) ResetColours();
}

// ---- colour picker -----------------------------------------------------------------------------------

TDask_SelectColor::TDask_SelectColor() {
    SetBounds(150, 70, 577, 412);
    picture = Painter().FindPic("clr001");
    const int32_t rows[3] = {251, 275, 300};
    for (size_t i = 0; i < boxes.size(); ++i) {
        auto* box = new Tzor_Editor(this);
        box->SetBounds(225, rows[i], 65, 18);
        box->fontColor = 0x001F;
        box->caretPicture = Painter().FindPic("crt005");
        // Two characters are enough for the largest component, 63, and keep std::stoi in the
        // checks below far from overflow.
        box->SetMaxLength(2);
        box->SetNumericOnly(true);
        box->visible = box->enabled = true;
        boxes[i] = box;
    }
    MakeHudButton(this, 132, 332, 97, 30, "clr002", [this] { Accept(); });
    MakeHudButton(this, 347, 332, 97, 30, "clr003", [this] { Close(); });
}

TDask_SelectColor::~TDask_SelectColor() { forget<TDask_SelectColor>(this); }

// The index is clamped to 0..7, so Accept and ColourSlotName can use slot without a check.
// ShowComponents must follow the load of picked, or the boxes would still hold the previous slot's
// numbers.
void TDask_SelectColor::OpenFor(int32_t index) {
    slot = std::clamp(index, 0, 7);
    picked = TheChatOptions().ChatColour(slot);
    ShowComponents();
    visible = true;
    Focus(this);
    Modal(this, true);
}

// The only place where the picker changes the options; leaving through Close alone keeps the
// slot's old colour. Without a colour table the choice is dropped and the window still closes.
void TDask_SelectColor::Accept() {
    ChatOptions& o = TheChatOptions();
    if (o.chatColours) (*o.chatColours)[static_cast<size_t>(slot)] = picked;
    Close();
}

void TDask_SelectColor::Close() {
    auto* m = find<Tzor_MenuHandler>();
    if (m) {
        m->SetModal(false, this);
        m->RemoveForm(this);
        forget<TDask_SelectColor>(this);
        m->QueueFree(this);
    } else {
        destroy<TDask_SelectColor>();
    }
    // Comes after the picker has given up its own modal state, so the list is the window left
    // modal. After destroy the picker no longer exists, which is why this line uses the local m
    // and a fresh lookup but no member.
    if (auto* list = find<TDask_SetNoteColor>(); list && m) m->SetModal(true, list);
}

// Splits the 5-6-5 value: 0xFE04 gives red 31, green 48 and blue 4. Setting components together
// with the texts matters, because CheckBoxes compares the two and would otherwise take the new
// texts for typed input.
void TDask_SelectColor::ShowComponents() {
    components = {static_cast<uint8_t>(picked >> 11), static_cast<uint8_t>((picked >> 5) & 63), static_cast<uint8_t>(picked & 31)};
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]) boxes[i]->SetText(std::to_string(components[i]));
}

void TDask_SelectColor::ReadComponents() {
    int32_t v[3] = {0, 0, 0};
    for (size_t i = 0; i < boxes.size(); ++i) {
        const std::string& t = boxes[i] ? boxes[i]->Text() : std::string();
        // Only digits reach the boxes; anything else counts as an empty box.
        if (!t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) v[i] = std::stoi(t);
    }
    // The reverse of ShowComponents: 31, 48 and 4 give 63488 + 1536 + 4 = 65028, which is 0xFE04
    // again.
    picked = static_cast<uint16_t>(v[0] * 2048 + v[1] * 32 + v[2]);
    components = {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2])};
}

// Typed numbers take effect here without a confirming key. An empty box is passed over, so
// clearing one to retype it leaves picked alone until some box holds a number that differs from
// components; ReadComponents then counts the empty box as 0.
void TDask_SelectColor::CheckBoxes() {
    static constexpr int32_t Limits[3] = {32, 64, 32};
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i]) continue;
        const std::string t = boxes[i]->Text();
        if (t.empty()) continue;
        const bool digits = std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
        // The limits are exclusive: green 63 stays and 64 empties the box. The digit test has to
        // come first, since std::stoi throws on text without a number.
        if (!digits || std::stoi(t) >= Limits[i]) {
            boxes[i]->Clear();
            continue;
        }
        if (t != std::to_string(components[i])) ReadComponents();
    }
}

// Two areas of the picture yield a colour: the large field, and a grid of 5 by 6 swatches, each 33
// pixels wide at a spacing of 40. The last swatch spans left + 470 to left + 503 and top + 270 to
// top + 303; the gaps between swatches do not count.
void TDask_SelectColor::PickAt(int32_t x, int32_t y) {
    const UiRect field{left + 75, top + 71, left + 277, top + 230};
    bool hit = field.Holds(x, y);
    for (int32_t c = 0; c < 5 && !hit; ++c)
        for (int32_t r = 0; r < 6 && !hit; ++r)
            hit = UiRect{left + 310 + 40 * c, top + 70 + 40 * r, left + 343 + 40 * c, top + 103 + 40 * r}.Holds(x, y);
    // The colour is read from the window's own picture at window-relative coordinates, which works
    // because Draw puts that picture at left, top. The areas above must follow the artwork if it
    // changes.
    if (const auto* pictures = find<Tzor_CachePicDB>(); hit && pictures) picked = pictures->GetPixel(picture, x - left, y - top);
    // Runs after a miss as well, which puts the numbers of the current colour back into boxes left
    // empty.
    ShowComponents();
}

void TDask_SelectColor::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    paint.DrawText(2, left + 135, top + 30, 0, 0x0841, 0, 150, 15, ColourSlotName(slot), true);
    paint.DrawText(0, left + 165, top + 251, 0, 0xF800, 0, 72, 15, "红0-31"_gbk, true);
    paint.DrawText(0, left + 165, top + 275, 0, 0x0540, 0, 72, 15, "綠0-63"_gbk, true);
    paint.DrawText(0, left + 165, top + 300, 0, 0x001F, 0, 72, 15, "藍0-31"_gbk, true);
    // The preview is filled straight into the surface: a 15-bit display takes the colour converted.
    paint.FillRect({left + 72, top + 255, left + 150, top + 309}, Rgb555Display ? To555(picked) : picked);
}

void TDask_SelectColor::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    // The boxes are read only while the picker is visible, and before the base update.
    CheckBoxes();
    Tzor_Form::Update(manager);
}

void TDask_SelectColor::MouseDown(uint8_t, int32_t x, int32_t y) { PickAt(x, y); }
