/*
 * Runs a small question-and-answers dialogue with an NPC, drawn over the scene and driven by the
 * mouse. TKesh_Handle keeps the latest point, button and key and passes TKesh_Menu a signal
 * without arguments; the list and the dialogue read the point back from the handle. Opening a
 * TTalk raises the window manager's modal flag and the owner's open mark, which KeshMenuOpen
 * reports, and closing takes them back. The close after an answer is timed inside Draw, so an
 * answered dialogue goes away only while it is still being drawn.
 */
#include "battle/kesh_menu.h"

#include <string_view>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "media/mainrole.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "platform/codepage.h"
#include "platform/surface.h"
#include "player/npc_data.h"
#include "text/gbbig5.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_scene.h"

// ---- TKesh_Handle ----

void TKesh_Handle::MouseDown(int32_t px, int32_t py, uint8_t pressed) {
    // Stored before the menu is told: its handlers get no arguments and find the point here.
    x = px;
    y = py;
    button = pressed;
    if (auto* menu = find<TKesh_Menu>()) menu->MouseDown();
}

void TKesh_Handle::MouseUp(int32_t px, int32_t py, uint8_t released) {
    x = px;
    y = py;
    button = released;
    if (auto* menu = find<TKesh_Menu>()) menu->MouseUp();
}

void TKesh_Handle::MouseMove(int32_t px, int32_t py) {
    // A move to the point already held is no move and is not passed on.
    if (px == x && py == y) return;
    if (auto* menu = find<TKesh_Menu>()) menu->MouseMove();
    x = px;
    y = py;
}

void TKesh_Handle::KeyDown(uint16_t code) {
    constexpr uint16_t Keypad0 = 96, Keypad9 = 105;
    // Keypad digits become the codes of the main row, so that both give the same key: 98 turns
    // into 98 - 96 + 48 = 50, which is '2'.
    key = code >= Keypad0 && code <= Keypad9 ? static_cast<uint16_t>(code - Keypad0 + '0') : code;
    if (auto* menu = find<TKesh_Menu>()) menu->KeyDown();
}

// ---- TKesh_ListBox ----

namespace {

// The shared pointer point; without the input object the pointer is nowhere.
bool PointerAt(int32_t& px, int32_t& py) {
    const auto* handle = find<TKesh_Handle>();
    if (!handle) return false;
    px = handle->x;
    py = handle->y;
    return true;
}

// Text in the kit's colours: a back colour of 0 leaves the background as it is (colour 0 is the
// transparent colour throughout the client).
void KeshText(platform::Surface& target, int32_t x, int32_t y, std::string_view text, int32_t lineStep,
              int32_t wrapWidth, uint16_t backColour, uint16_t textColour) {
    auto* chinese = find<Tzor_Chinese>();
    if (!chinese || text.empty()) return;
    chinese->DrawTextToSurface(x, y, 0, textColour, backColour, wrapWidth, lineStep, text, target, backColour == 0);
}

}  // namespace

void TKesh_ListBox::SetBounds(int32_t left, int32_t top, int32_t w, int32_t h) {
    x = left;
    y = top;
    width = w;
    height = h;
}

bool TKesh_ListBox::AddItem(std::string text) {
    // A full list refuses the text and keeps its count, so the index below stays inside the array.
    if (itemCount < 0 || itemCount >= MaxItems) return false;
    items[static_cast<size_t>(itemCount++)] = std::move(text);
    return true;
}

void TKesh_ListBox::Show() {
    visible = 1;
    // A list shown again starts with no row lit and no answer taken over from its last showing.
    hoverIndex = -1;
    chosenIndex = -1;
}

bool TKesh_ListBox::HitTest() const {
    int32_t px = 0, py = 0;
    if (!PointerAt(px, py)) return false;
    // The border itself does not count: at x = 205 and width 343 the columns 206 to 547 hit.
    return x < px && px < x + width && y < py && py < y + height;
}

int32_t TKesh_ListBox::ItemAt() const {
    int32_t px = 0, py = 0;
    if (!PointerAt(px, py) || !(x < px && px < x + width)) return -1;
    const int32_t count = itemCount < 0 ? 0 : itemCount > MaxItems ? MaxItems : itemCount;
    // Rows are tested five pixels higher than their text is placed, with both edges excluded. With
    // a height of 18, row 0 takes y - 4 to y + 12 and row 1 takes y + 14 to y + 30; y + 13 belongs
    // to neither and gives -1.
    for (int32_t a = 0; a < count; ++a)
        if (y + a * itemHeight - 5 < py && py < y + (a + 1) * itemHeight - 5) return a;
    return -1;
}

bool TKesh_ListBox::Click() {
    if (!HitTest()) return false;
    // A click inside the box but on no row clears the earlier choice; one outside the box leaves
    // it alone.
    chosenIndex = ItemAt();
    return chosenIndex != -1;
}

void TKesh_ListBox::TrackHover() {
    if (!visible) return;
    hoverIndex = HitTest() ? ItemAt() : -1;
}

void TKesh_ListBox::FitItems() {
    // Counts eight pixels to a byte and leaves one byte spare: 343 / 8 - 1 = 41. Longer texts are
    // cut to that length and shorter ones filled with spaces, so this has to follow the last
    // AddItem.
    const int32_t fitted = width / 8 - 1;
    const size_t length = fitted > 0 ? static_cast<size_t>(fitted) : 0;
    for (std::string& item : items) item.resize(length, ' ');
}

void TKesh_ListBox::Draw(platform::Surface& target) const {
    if (!visible) return;
    const int32_t count = itemCount < 0 ? 0 : itemCount > MaxItems ? MaxItems : itemCount;
    for (int32_t i = 0; i < count; ++i) {
        const bool hovered = i == hoverIndex;
        KeshText(target, x, y + i * itemHeight, items[static_cast<size_t>(i)], itemHeight, width,
                 hovered ? hoverBackColour : 0, hovered ? hoverTextColour : textColour);
    }
}

// ---- TTalk ----

namespace {

// The prompt as the window keeps it: Big5.
std::string TalkPrompt() {
    // Converted from UTF-8 (65001) to Big5 (950) once, at the first call; Draw turns it to GB
    // again each time.
    static const std::string big5 = platform::ConvertCodePage(
        "請選擇:adfsdfdfadfdfasdfadsfdasfasdfsdfasdf234234234234234234234242342342342342", 65001, 950);
    return big5;
}

Tzor_NpcData::Face FindTalkNpc(uint16_t number) {
    const auto* data = find<Tzor_NpcData>();
    return data ? data->FaceOf(number) : Tzor_NpcData::Face{};
}

int32_t CurrentMap() {
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

}  // namespace

TTalk::TTalk(TKesh_Menu& owner) : prompt(TalkPrompt()), owner_(owner) {
    // Placed from the dialogue's position at construction; a later change of x or y would not move
    // the answers along.
    answers.SetBounds(x + 205, y + 235, 343, 108);
    answers.itemHeight = 18;
    answers.textColour = 0xFFFF;
    // With a back colour of 0 the row under the pointer changes only its text colour.
    answers.hoverBackColour = 0;
    answers.hoverTextColour = 0xF800;
    answers.AddItem("1.我选择佣兵全自动"_gbk);
    answers.AddItem("2.我选择回避23456sfadfdsfadfasdfadsfadsfadfds7890123343434"_gbk);
    answers.AddItem("3.我选择逃离战场"_gbk);
    answers.AddItem("4.取消"_gbk);
    answers.FitItems();
}

TTalk::~TTalk() {
    // Destroyed while open, the dialogue would leave the modal flag set; Close also writes to the
    // owner, which must therefore still exist here.
    if (visible) Close();
}

void TTalk::Open(int32_t number) {
    // Only one NPC on one map has this dialogue; any other request changes nothing.
    if (CurrentMap() != DialogueMap || number != DialogueNpc) return;
    if (auto* windows = find<Tzor_MenuHandler>()) windows->modal = true;
    owner_.open = 1;
    visible = 1;
    closing = 0;
    npcNumber = static_cast<uint16_t>(number);
    answers.Show();
}

void TTalk::MouseDown() {
    if (!visible) return;
    const auto* handle = find<TKesh_Handle>();
    if (!handle) return;
    const bool inside = x < handle->x && handle->x < x + width && y < handle->y && handle->y < y + height;
    if (!inside || !answers.Click()) return;
    // The answer only starts the delay, and the dialogue stays visible meanwhile. Another hit on a
    // row before it runs out starts the delay anew.
    closing = 1;
    closingSince = FrameTick;
}

void TTalk::Close() {
    // The flag is the dialogue's only while no window of the window manager holds the modal state.
    if (auto* windows = find<Tzor_MenuHandler>(); windows && !windows->modalWindow) windows->modal = false;
    owner_.open = 0;
    visible = 0;
    closing = 0;
    answers.Hide();
}

void TTalk::Draw(platform::Surface& target) {
    if (!visible) return;
    if (auto* pictures = find<Tzor_CachePicDB>()) {
        const int32_t background = pictures->FindPic("tlk002");
        if (background >= 0) pictures->DrawPicRect(background, target, x, y, source, false);
    }
    KeshText(target, x + 207, y + 50, Big5ToGb(prompt), 20, 320, 0, 0xFFFF);
    answers.Draw(target);
    const Tzor_NpcData::Face npc = FindTalkNpc(npcNumber);
    if (npc.found) {
        // Centres the name on x + 107 at eight pixels a byte, thus four to each side: a name of
        // six bytes starts at x + 83.
        KeshText(target, x - 4 * static_cast<int32_t>(npc.name.size()) + 107, y + 211, npc.name, 20, 128, 0, 0xFFFF);
        auto* pictures = find<Tzor_CachePicDB>();
        const int32_t portrait = npc.portrait != 0 && pictures ? pictures->FindPic("s" + std::to_string(npc.portrait)) : -1;
        // An NPC with a portrait number shows that picture, or nothing if it is not found; the
        // composed figure is for number 0 alone. A portrait index of 0 or more also implies that
        // the picture store exists.
        if (npc.portrait != 0) {
            if (portrait >= 0) pictures->DrawPic(portrait, target, x + 50, y + 58, true);
        } else if (auto* composer = find<Tmainrole>()) {
            composer->DrawFigureToSurface(x + 110, y + 158, 0, PicRect{x + 48, y + 56, x + 172, y + 180}, target.View(),
                                          0, 5, 2, npc.figure);
        }
    }
    // Checked last, so the frame that ends the delay still shows the whole dialogue.
    if (closing && FrameTick - closingSince > CloseDelayMs) Close();
}

// ---- TKesh_Menu ----

TKesh_Menu::TKesh_Menu() : dialogue(std::make_unique<TTalk>(*this)) {}

TKesh_Menu::~TKesh_Menu() = default;

bool KeshMenuOpen() {
    const auto* menu = find<TKesh_Menu>();
    return menu && menu->open;
}
