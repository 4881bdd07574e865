/*
 * Draws a modal menu of buttons for the player's child, checks whether the chosen command is
 * allowed now, and passes it on to a window, a list, the cursor or the server. A click on the map
 * enters through ChildClicked, which shows the menu; later clicks go from MouseDown through
 * CommandAt to RunCommand. The child's state is read afresh from the child manager for each
 * command. Naming and nanny picking finish later, in NameEntered and NannyPicked, once the prompt
 * or the cursor has answered.
 */
#include "society/windows/dask_kidsmenu.h"

#include <cmath>

#include "account/list_fills.h"
#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "society/windows/dask_childmenu.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/children/child_manager.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"
#include "world/zor_scene.h"

KidsMenuHooks& TheKidsMenuHooks() {
    static KidsMenuHooks hooks;
    return hooks;
}

namespace {

void KidsSend(uint8_t sub, std::string_view payload) {
    if (auto* s = find<Tzor_MsgSender>()) s->SendChildCommand(sub, payload);
}

// Button box in window coordinates: commands 1 to 6 fill the left column, 7 to 12 the right one,
// 50 pixels apart. Command 8 gives i = 1 and x = 175, so its box is {175, 130, 268, 172}. Draw and
// CommandAt both use it, which keeps picture and click area together.
UiRect CommandBox(int32_t command) {
    const int32_t i = (command - 1) % 6;
    const int32_t x = command <= 6 ? 45 : 175;
    return {x, 80 + 50 * i, x + 93, 122 + 50 * i};
}

const TDask_ChildMan* OwnChild() {
    const auto* kids = find<TDask_ChildManager>();
    return kids ? kids->ownChild : nullptr;
}

}  // namespace

int32_t KidsMenuDistance(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    // Widened to double before subtracting, so far-apart coordinates cannot overflow. The cast
    // drops the fraction: offsets 150 and 17 give 150.96, thus 150, which still passes the
    // NannyReach test.
    const double dx = double(ax) - bx, dy = double(ay) - by;
    return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}

TDask_KidsMenu::TDask_KidsMenu() {
    SetBounds(280, 65, 317, 449);
    background = Painter().FindPic("lote04");
    titleBar = Painter().FindPic("Life01");
    buttonPicture = Painter().FindPic("Child01");
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 289, 12, 16, 16, "cls002", [this] { Close(); });
}

TDask_KidsMenu::~TDask_KidsMenu() { forget<TDask_KidsMenu>(this); }

void TDask_KidsMenu::ChildClicked(int32_t childId) {
    const auto* men = find<Tzor_ManManager>();
    auto* windows = find<Tzor_MenuHandler>();
    if (!men || !windows || windows->modal || find<TDask_KidsMenu>()) return;
    // A child's id is its owner's id plus IdOffset, so clicks on other players' children end here.
    if (childId != men->ownId + TDask_ChildMan::IdOffset) return;
    TDask_KidsMenu& menu = FormInstance<TDask_KidsMenu>();
    menu.Show();
    // Only a hint: the menu stays open, and RunCommand turns away the commands that state 7
    // blocks.
    if (const TDask_ChildMan* c = OwnChild(); c && c->state == 7) notices::Notice("请先停止小孩做技能状态"_gbk, 0);
}

void TDask_KidsMenu::Show() {
    labels.clear();
    for (int32_t i = 0; i < Commands; ++i) labels.push_back(KidsMenuLabel(i));
    SetVisible(true);
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
}

void TDask_KidsMenu::Close() { CloseFormLater(this); }

void TDask_KidsMenu::Draw() {
    UiPainter& paint = Painter();
    // The background goes on in two pieces that skip picture rows 350 to 398, which gives a window
    // 400 pixels tall.
    paint.DrawPicRect(background, left, top, UiRect{0, 0, 317, 350}, true);
    paint.DrawPicRect(background, left, top + 350, UiRect{0, 399, 317, 449}, true);
    paint.DrawPicRect(titleBar, left + 69, top + 27, UiRect{0, 0, 150, 34}, true);
    paint.DrawPicRect(titleBar, left + 219, top + 27, UiRect{300, 0, 323, 34}, true);
    paint.DrawText(0, left + 112, top + 37, 0, 0xFFE0, 0, 200, 18, "小孩功能表"_gbk, true);
    const auto* m = find<Tzor_MenuHandler>();
    const int32_t hot = m ? CommandAt(m->pointerX, m->pointerY) : 0;
    for (int32_t c = 1; c <= Commands && c <= static_cast<int32_t>(labels.size()); ++c) {
        const UiRect box = CommandBox(c);
        paint.DrawPicRect(buttonPicture, left + box.left, top + box.top, UiRect{0, 0, 93, 42}, true);
        paint.DrawText(0, left + box.left + 16, top + box.top + 13, 0, c == hot ? 0x001F : 0x07FF, 0, 120, 18,
                       labels[static_cast<size_t>(c - 1)], true);
    }
}

void TDask_KidsMenu::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

int32_t TDask_KidsMenu::CommandAt(int32_t x, int32_t y) const {
    for (int32_t c = 1; c <= Commands; ++c)
        if (CommandBox(c).Holds(x - left, y - top)) return c;
    return 0;
}

void TDask_KidsMenu::MouseDown(uint8_t, int32_t x, int32_t y) {
    if (const int32_t c = CommandAt(x, y); c != 0) RunCommand(c);
}

void TDask_KidsMenu::RunCommand(int32_t c) {
    if (c < 1 || c > Commands) return;
    const TDask_ChildMan* child = OwnChild();
    // The child may have left while the menu stood open: nothing is asked of a child that is not there.
    if (!child) return Close();
    const auto* scene = find<Tzor_SceneCtrl>();
    const bool riding = child->cart != 0 || child->boat != 0;
    // While riding, or in scene 1802, only commands 1, 2, 6 and 7 pass. Command 2 must still get
    // through the state test below.
    if ((riding || (scene && scene->sceneNumber == 1802)) && c != 1 && c != 2 && c != 6 && c != 7) {
        notices::Notice("目前状态，无法使用此指令"_gbk, 0);
        return Close();
    }
    if (c == 2 || c == 3 || c == 5 || c == 8 || c == 11 || c == 12) {
        if (child->state >= 1 && child->state <= 6) {
            notices::Notice("目前状态，无法使用此指令"_gbk, 0);
            return Close();
        }
        if (child->state == 7) {
            notices::Notice("请先停止小孩做技能状态"_gbk, 0);
            return Close();
        }
    }
    // Command 6 keeps the menu registered, because the prompt's answer looks it up again. The
    // others need nothing more from it.
    if (c != 6) Close();
    auto* kids = find<TDask_ChildManager>();
    auto page = [](uint8_t p) { TDask_ChildMenu::Open(p); };
    switch (c) {
        case 1: return page(TDask_ChildMenu::StatusPage);
        case 2:
            if (kids && !find<TDask_ChildMenu>()) kids->CompactItems();
            return page(TDask_ChildMenu::EquipPage);
        case 3:
            if (kids && !find<TDask_ChildMenu>()) kids->CompactItems();
            return page(TDask_ChildMenu::SalePage);
        case 4: return FillListWindow(255, 112, {});
        case 5: return page(TDask_ChildMenu::DepositPage);
        case 6:
            // Hidden rather than closed while the name is typed; NameEntered closes it. Without an
            // input form no answer would come, so it closes at once.
            SetVisible(false);
            if (auto* input = find<Tzor_TextInputForm>())
                input->AskText("请输入小孩的名字"_gbk, [](bool ok, const std::string& text) {
                    if (auto* menu = find<TDask_KidsMenu>()) menu->NameEntered(ok, text);
                });
            else Close();
            return;
        case 7: return KidsSend(13, {});
        case 8: return FillListWindow(255, 111, {});
        case 9: return FillListWindow(255, 113, {});
        case 10: return page(TDask_ChildMenu::KeepPage);
        case 11:
            if (kids && !find<TDask_ChildMenu>()) kids->CompactItems();
            return page(TDask_ChildMenu::WithdrawPage);
        case 12:
            // The menu is already closing here, so the pick is answered by a static function that
            // needs no instance.
            if (auto* cursor = find<Tzor_Cursor>()) {
                cursor->SetMode(6);
                cursor->BeginPickTarget(NannyPicked);
            }
            return;
        default: return;
    }
}

// A cancelled or empty entry sends nothing and gives no notice. An unset acceptableName hook
// counts as a refusal, so no untested name goes out. The menu closes on each path.
void TDask_KidsMenu::NameEntered(bool ok, const std::string& text) {
    if (ok && !text.empty()) {
        const auto& acceptable = TheKidsMenuHooks().acceptableName;
        if (acceptable && acceptable(text)) KidsSend(12, text);
        else notices::Notice("请输入适当的文字"_gbk, 0);
    }
    Close();
}

void TDask_KidsMenu::NannyPicked() {
    auto* windows = find<Tzor_MenuHandler>();
    auto* object = windows ? dynamic_cast<Tzor_MapObject*>(windows->UnderPointer()) : nullptr;
    const auto* men = find<Tzor_ManManager>();
    if (!object || object->kind != Tzor_MapObject::Kind::Character || !men) return;
    const auto* role = find<Tzor_Role>();
    const int32_t spouse = role ? role->SpouseId() : 0;
    const Tzor_Man* man = men->FindMan(object->characterId);
    const Tzor_Man* own = men->OwnCharacter();
    if (!man || !own) return;
    // Spouse 0 means none is known and is refused explicitly, so a character with id 0 cannot
    // match it.
    if (spouse == 0 || object->characterId != spouse) return notices::Notice("对方不是你的配偶"_gbk, 0);
    if (KidsMenuDistance(man->x, man->y, own->x, own->y) > NannyReach) return notices::Notice("距离太远"_gbk, 0);
    std::string m;
    // The id goes out as four bytes, lowest first: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i) m += static_cast<char>((static_cast<uint32_t>(spouse) >> (8 * i)) & 0xFF);
    KidsSend(22, m);
}
