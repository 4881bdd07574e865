/*
 * Shows one race table and turns clicks into short commands whose first byte is the command
 * number. Show stores the received block and works out from it whether the own player is the host,
 * who is ready and how many rows to draw. Update then draws, blinks the action button and finds
 * the row under the pointer, which a right click uses to pick the member to kick. Closing, the
 * action button and the kick read the room number from the stored block, so Show has to come
 * first.
 */
#include "pets/windows/bolk_smallmenu.h"

#include <algorithm>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_scene.h"


namespace {

// A number outside 1..5 gives the empty string, so a table with room 0 gets a title without a
// numeral. The string is static because a reference to it is returned.
const std::string& TableNumeral(int32_t n) {
    static const std::string none;
    const std::string* numerals[] = {&"一"_gbk, &"二"_gbk, &"三"_gbk, &"四"_gbk, &"五"_gbk};
    return n >= 1 && n <= 5 ? *numerals[n - 1] : none;
}

// Without a role the id is 0, which is also the id of an empty place, so callers must rule out 0
// before comparing.
int32_t OwnId() {
    const auto* role = find<Tzor_Role>();
    return role ? role->id : 0;
}

void Send(std::string_view bytes) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSharkGameCommand(bytes);
}

}  // namespace

SharkRaceTable SharkRaceTable::Read(std::string_view block) {
    bytes::Slice(block, 0, Bytes);  // the whole block or RangeError
    SharkRaceTable t;
    t.room = SharkRaceRoom::Read(block, 0);
    for (size_t i = 0; i < t.members.size(); ++i) {
        // The members follow the 14-byte room record, 26 bytes each: member 2 starts at 14 + 52 =
        // 66, and the fifth ends at 144.
        const size_t at = SharkRaceRoom::Bytes + SharkRaceMember::Bytes * i;
        SharkRaceMember& m = t.members[i];
        m.id = bytes::GetI32(block, at);
        // The name has 16 bytes after its length byte; the cap keeps a larger length from running
        // into the wins at offset 21.
        const size_t length = std::min<size_t>(bytes::At(block, at + 4), 16);
        m.sharkName = std::string(block.substr(at + 5, length));
        m.wins = bytes::GetU16(block, at + 21);
        m.losses = bytes::GetU16(block, at + 23);
        m.ready = bytes::At(block, at + 25);
    }
    return t;
}

TBolk_SmallMenu::TBolk_SmallMenu(TBolk_SharkRaceMenu* aOwner) : owner(aOwner) {
    SetBounds(250, 35, 300, 400);
    backgroundPicture = Painter().FindPic("ash004");
    MakeHudButton(this, 265, 13, 16, 16, "cls002", [this] { Close(); })->cursorId = 9;
    actionButton = MakeHudButton(this, 92, 340, 48, 20, "BolkCk1", [this] { ActionClick(); });
    MakeHudButton(this, 160, 340, 48, 20, "amuse06", [this] { Close(); });
    visible = false;
}

TBolk_SmallMenu::~TBolk_SmallMenu() {
    // The room's pointer is cleared only while it still names this window, so a newer table window
    // would not be lost.
    if (owner && owner->table == this) owner->table = nullptr;
}

// The host flag selects the pair of pictures and `second` the one within it, so the flag must be
// settled before the call.
void TBolk_SmallMenu::SetActionPicture(bool second) {
    const bool simplified = IsSimplifiedChinese(false);
    const char* name = host ? (simplified ? (second ? "amuse10" : "amuse09") : (second ? "amuse08" : "amuse07"))
                            : (simplified ? (second ? "BolkCk2s" : "BolkCk1s") : (second ? "BolkCk2" : "BolkCk1"));
    if (actionButton) actionButton->picture = Painter().FindPic(name);
}

void TBolk_SmallMenu::Show(const SharkRaceTable& block) {
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetFocus(this);
    allReady = false;
    // Each row starts from placeholder texts, which stay when the member's name is not found. Row
    // 2 has its first line at 80 + 80 = 160 and the second at 180.
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t y = 80 + 40 * static_cast<int32_t>(i);
        rows[i] = {SharkRaceCell{TableNumeral(static_cast<int32_t>(i) + 1), 50, y, 0},
                   SharkRaceCell{"无"_gbk, 50, y + 20, 0}, SharkRaceCell{"无"_gbk, 198, y + 20, 0}};
    }
    hoveredRow = -1;
    closedByServer = false;
    table = block;
    // The stake reaches the scene before the room check below, so a block with room 0 overwrites
    // the earlier stake too.
    if (auto* scene = find<Tzor_SceneCtrl>()) {
        scene->raceStakeKind = block.room.stakeKind;
        scene->raceStake = block.room.stake;
    }
    host = ownNotReady = false;
    rowsShown = 0;
    if (block.room.room == 0) return SetActionPicture(false);
    for (size_t i = 0; i < table.members.size(); ++i) {
        const SharkRaceMember& m = table.members[i];
        bool found = false;
        const std::string name = SharkRaceOwnerName(m.id, found);
        if (!found) continue;
        rows[i][0].text = i == 0 ? name + "(" + "桌长"_gbk + ")" : name;
        rows[i][1].text = m.sharkName;
        rows[i][2].text = std::to_string(m.wins) + "胜"_gbk + std::to_string(m.losses) + "负"_gbk;
    }
    const int32_t own = OwnId();
    // The test for 0 keeps a missing role from matching an empty first place and passing as host.
    host = own != 0 && own == table.members[0].id;
    if (host) {
        allReady = CheckAllReady();
    } else {
        for (size_t i = 1; i < table.members.size(); ++i)
            if (table.members[i].id == own && own != 0) ownNotReady = table.members[i].ready != 1;
    }
    // This is the last taken place plus one, not a count of members: with places 0 and 3 taken it
    // is 4, and the gap rows are drawn with their placeholders.
    for (size_t i = 0; i < table.members.size(); ++i)
        if (table.members[i].id != 0) rowsShown = static_cast<int32_t>(i) + 1;
    SetActionPicture(false);
}

// Checks the places up to the player limit, the host's own included: a limit of 3 covers members
// 0..2. A place without a member counts as well, so its ready byte must also be 1.
bool TBolk_SmallMenu::CheckAllReady() const {
    const size_t limit = std::min<size_t>(table.room.limit, table.members.size());
    for (size_t i = 0; i < limit; ++i)
        if (table.members[i].ready != 1) return false;
    return true;
}

void TBolk_SmallMenu::Close() {
    visible = false;
    auto* manager = find<Tzor_MenuHandler>();
    if (manager) manager->SetModal(false, this);
    if (owner) {
        owner->visible = true;
        if (owner->joinButton) owner->joinButton->picture = owner->joinPicture;
    }
    // A close flagged this way sends no request. The flag is used up here, so the next close by
    // hand reports to the server again.
    if (closedByServer) {
        closedByServer = false;
        return;
    }
    std::string request;
    // The host sends 22 with the room number, another member just 26.
    if (host) {
        request.push_back(char(22));
        bytes::PutU16(request, table.room.room);
    } else {
        request.push_back(char(26));
    }
    Send(request);
}

void TBolk_SmallMenu::ActionClick() {
    std::string request;
    if (host) {
        // Until the members are ready, a host's click sends nothing.
        if (!allReady) return;
        request.push_back(char(24));
        bytes::PutU16(request, table.room.room);
    } else {
        request.push_back(char(23));
        bytes::PutU16(request, table.room.room);
        // The byte asks for the opposite of the present state: 1 while not ready, 2 once ready.
        // The local flag is left alone here; Show sets it from the next block.
        request.push_back(ownNotReady ? char(1) : char(2));
    }
    Send(request);
}

void TBolk_SmallMenu::RightMouseDown(uint8_t, int32_t, int32_t) {
    // Row 0 is the host, who cannot be kicked. The hovered row is the one the last Update found.
    if (!host || hoveredRow < 1 || hoveredRow > 4) return;
    const SharkRaceMember& m = table.members[static_cast<size_t>(hoveredRow)];
    bool found = false;
    const std::string name = SharkRaceOwnerName(m.id, found);
    if (!found) return;
    // The answer comes through a callback, and Update resets the hovered row, so the chosen row is
    // copied now.
    const int32_t member = hoveredRow;
    if (auto* dialog = find<Tzor_OKCancelForm>())
        dialog->AskWithId(0, "确定是踢除"_gbk + name + "?", [this, member](bool ok, int32_t) {
            if (owner && owner->table == this) KickConfirmed(ok, member);
        });
}

void TBolk_SmallMenu::KickConfirmed(bool ok, int32_t member) {
    // Modal state and focus return to this window before the answer is looked at, so a refusal
    // restores them too.
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetModal(true, this);
        manager->SetFocus(this);
    }
    if (!ok || member < 1 || member > 4) return;
    std::string request(1, char(27));
    bytes::PutU16(request, table.room.room);
    bytes::PutI32(request, table.members[static_cast<size_t>(member)].id);
    Send(request);
}

void TBolk_SmallMenu::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(backgroundPicture, left, top, true);
    paint.DrawText(2, left + 114, top + 40, 0, 31, 0, 120, 24, "第"_gbk + TableNumeral(table.room.room) + "桌"_gbk, true);
    for (int32_t i = 0; i < rowsShown && i < 5; ++i) {
        const bool hovered = i == hoveredRow;
        for (const SharkRaceCell& c : rows[static_cast<size_t>(i)])
            paint.DrawText(0, left + c.x, top + c.y, 0, hovered ? 0x07E0 : 0x0841, hovered ? 0xF800 : 0, 128, 20, c.text, true);
        if (i >= 1)
            paint.DrawText(0, left + 25, top + 90 + 40 * i, 0, 0xFFE0, 0xF800, 16, 16,
                           table.members[static_cast<size_t>(i)].ready == 1 ? "√"_gbk : std::string("  "), true);
    }
}

void TBolk_SmallMenu::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // The button blinks while a click is awaited: from the host once the members are ready, from a
    // member who is not ready yet.
    if ((host && allReady) || (!host && ownNotReady)) {
        if (FrameTick - blinkTick >= 250) {
            blinkTick = FrameTick;
            blinkPhase = !blinkPhase;
            SetActionPicture(blinkPhase);
        }
    }
    // The row is found after drawing, so its highlight appears with the next update. The search
    // starts at row 1, leaving the host's row out; row 2 covers y 160 to 199.
    hoveredRow = -1;
    const int32_t x = manager.pointerX - left, y = manager.pointerY - top;
    for (int32_t i = 1; i < rowsShown && hoveredRow < 0; ++i)
        if (x >= 50 && x < 550 && y >= 80 + 40 * i && y < 120 + 40 * i) hoveredRow = i;
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
