/*
 * Shows a six-line service menu for a headquarters building and turns a press on a line into a
 * window or a server request. OpenForBuilding makes the menu and gives it the focus; each frame
 * Update draws it and lights the line under the pointer, and MouseDown passes the pressed line to
 * Choose. Both take the line from LineAt, so the lit line is the one a press picks. The own map
 * number and the hooks' beast record decide what the beast and ring lines do.
 */
#include "featurewin/hq_building_menu.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "featurewin/rald_holygrowitem.h"
#include "featurewin/rald_newholy.h"
#include "featurewin/rald_zonecompound.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/crafts_services.h"
#include "world/housing_services.h"
#include "world/org_state.h"
#include "world/zor_manmanager.h"
#include "world/trade_services.h"

namespace {

// The background is kept in two slices so the menu can be shorter than the picture.
constexpr int32_t HqMenuPictureHeight = 240;

void HqMenuNotice(const std::string& text) { notices::Notice(text, 0); }

void HqQueue(std::initializer_list<uint8_t> message) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendRawMessage(std::string(message.begin(), message.end()));
}

}  // namespace

// The 0 lies outside the headquarters map ranges tested below, so those tests also cover the time
// before an own character exists.
int32_t OwnMapNumber() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return own ? own->mapNumber : 0;
}

HqMenuHooks& TheHqMenuHooks() {
    static HqMenuHooks hooks;
    return hooks;
}

// An id outside 1..8 or an unset hook gives the default record, whose branch 0 reads as a beast
// never upgraded.
HqBeastRecord HqRecordOf(int32_t id) {
    const auto& h = TheHqMenuHooks();
    if (id < 1 || id > 8 || !h.beastRecord) return {};
    return h.beastRecord(id);
}

// ---- the menu ----

const std::string& Trald_ZoneCompound_Pop::LineText(int32_t line) {
    static const std::array<const std::string*, LineCount> Lines = {&"1. 制作武器装备"_gbk, &"2. 升级装备"_gbk,
                                                                   &"3. 圣兽升级"_gbk,     &"4. 圣兽养成"_gbk,
                                                                   &"5. 领取总坛戒指"_gbk, &"6. 属性提升"_gbk};
    return *Lines[static_cast<size_t>(std::clamp(line, 1, LineCount) - 1)];
}

// Row 0 is filler so that the id indexes the table directly. For id 1 the result is {23057,
// 23060}, or {23060, 0} once the beast is at level 5; a 0 means no ring and AskRing skips it.
std::array<uint16_t, 2> Trald_ZoneCompound_Pop::RingsOf(int32_t id) {
    static constexpr std::array<std::array<uint16_t, 2>, 9> Rings = {{{0, 0},
                                                                      {23057, 23060},
                                                                      {23055, 23062},
                                                                      {23058, 23059},
                                                                      {23056, 23063},
                                                                      {23054, 23061},
                                                                      {23104, 23107},
                                                                      {23105, 23108},
                                                                      {23106, 23109}}};
    if (id < 1 || id > 8) return {0, 0};
    const auto rings = Rings[static_cast<size_t>(id)];
    if (HqRecordOf(id).level == 5) return {rings[1], 0};
    return rings;
}

bool Trald_ZoneCompound_Pop::OpenForBuilding(int32_t kind) {
    if (!IsMenuBuilding(kind) || find<Trald_ZoneCompound_Pop>() || find<Trald_HolyGrowItem>()) return false;
    auto& menu = FormInstance<Trald_ZoneCompound_Pop>(kind);
    // The menu takes the focus and the modal state when it opens, not again every frame, so a window
    // it opens can hold them.
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(&menu);
        m->SetModal(true, &menu);
    }
    return true;
}

Trald_ZoneCompound_Pop::Trald_ZoneCompound_Pop(int32_t kind) : buildingKind(kind) {
    SetBounds(300, 200, 254, 240);
    SetBorderWidth(8);
    background = Painter().FindPic("ash002");
    closeButton = MakeHudButton(this, 223, 5, 16, 16, "cls002", [this] { Close(); });
    visible = true;
}

Trald_ZoneCompound_Pop::~Trald_ZoneCompound_Pop() { forget<Trald_ZoneCompound_Pop>(this); }

void Trald_ZoneCompound_Pop::Close() { CloseFormLater(this); }

int32_t Trald_ZoneCompound_Pop::LineAt(int32_t x, int32_t y) const {
    int32_t found = 0;
    for (int32_t i = 0; i < LineCount; ++i) {
        const auto bytes = static_cast<int32_t>(LineText(i + 1).size());
        const UiRect box{left + 18, top + 42 + 25 * i, left + 12 * bytes, top + 61 + 25 * i};
        if (box.Holds(x, y)) found = i + 1;
    }
    return found;
}

void Trald_ZoneCompound_Pop::Choose(int32_t line) {
    switch (line) {
        case 1: {
            const int32_t kind = buildingKind;
            Close();
            TheCraftsServices().OpenModalRecipeWindow(static_cast<uint16_t>(kind));
            return;
        }
        case 2:
            Close();
            if (!find<Trald_ZoneCompound>()) Trald_ZoneCompound::Open();
            return;
        case 3:
            if (OwnOrgRank() == 1) return HqQueue({155, 31, 3});
            HqMenuNotice("您不是帮主,无法使用此指令"_gbk);
            return Close();
        case 4:
            if (!IsHeadquartersMap(OwnMapNumber())) return;
            OpenHolyBeast();
            return Close();
        case 5:
            AskRing();
            return Close();
        case 6:
            TheTradeServices().OpenWeaponPowerAdd();
            return Close();
        default:
            return Close();
    }
}

void Trald_ZoneCompound_Pop::OpenHolyBeast() {
    const int32_t id = HeadquartersOfMap(OwnMapNumber());
    if (HqRecordOf(id).branch == 0) return HqMenuNotice("圣兽尚未升级"_gbk);
    HqQueue({155, 33});
    if (!find<Trald_NewHoly>()) Trald_NewHoly::Open(id);
}

void Trald_ZoneCompound_Pop::AskRing() {
    const auto& hooks = TheHqMenuHooks();
    if (hooks.battleRunning && hooks.battleRunning()) return;
    if (TheHousingServices().HeadquartersToolbarOpen()) return;
    const int32_t map = OwnMapNumber();
    // Maps 9606..9613 give ids 1..8, so map 9608 looks up RingsOf(3). IsHeadquartersMap also
    // accepts 9601..9605, which have no rings here.
    if (map < 9606 || map > 9613) return;
    const auto* role = find<Tzor_Role>();
    // Holding one of the listed rings stops the request. At beast level 5 only the second ring is
    // listed, so a character who has just the first may still ask.
    for (uint16_t ring : RingsOf(map - 9605))
        if (ring != 0 && role && role->CompareItemCount(ring, 0, 1)) return HqMenuNotice("已领过总坛戒指"_gbk);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendMiscRequest(20, 0, 0, {});
}

void Trald_ZoneCompound_Pop::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    if (closeButton && closeButton->ScreenRect().Holds(x, y)) return Tzor_Form::MouseDown(shift, x, y);
    Choose(LineAt(x, y));
}

// The two slices are equally high and the picture rows between them are left out. At 110, rows
// 0..110 go to the top and rows 130..240 below them, which makes a menu 220 high.
void Trald_ZoneCompound_Pop::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPicRect(background, left, top, {0, 0, width, topPieceHeight}, true);
    paint.DrawPicRect(background, left, top + topPieceHeight,
                      {0, HqMenuPictureHeight - topPieceHeight, width, HqMenuPictureHeight}, true);
}

// The background goes first, the line texts over it and the children last, so the close button
// isn't painted over.
void Trald_ZoneCompound_Pop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UiPainter& paint = Painter();
    const int32_t hovered = LineAt(manager.pointerX, manager.pointerY);
    for (int32_t i = 0; i < LineCount; ++i) {
        const std::string& text = LineText(i + 1);
        const bool lit = hovered == i + 1;
        paint.DrawText(0, left + 18, top + 45 + 25 * i, 0, lit ? 0x001F : 0x0841, lit ? 0x07E0 : 0,
                       12 * static_cast<int32_t>(text.size()), 16, text, true);
    }
    UpdateChildren(manager);
}
