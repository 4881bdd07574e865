/*
 * Shows five race rooms and lets the player join one or open a new one. Server messages enter
 * through HandleMessage, which updates rooms, a packed list, and cells, the drawn text whose row
 * index is the room number. A click turns the hovered row into selectedRow and SelectRow arms the
 * join button. JoinClick then sends a join request or starts the questions for player limit, stake
 * kind and stake, which end in a single request. The file-wide asking tells which question is
 * open, so that late answers are dropped.
 */
#include "pets/windows/bolk_sharkracemenu.h"

#include <algorithm>

#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/boardgames/bolk_selectform.h"
#include "hud/hud_button.h"
#include "net/msgsender.h"
#include "pets/windows/bolk_smallmenu.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"

namespace {

enum Asking : int32_t { NotAsking, AskingLimit, AskingKind, AskingStake };
// Each question's callback compares this with its own step and clears it before handling the
// answer, since the handler may ask again and set it anew.
int32_t asking = NotAsking;

const std::string& Numeral(int32_t n) {
    static const std::string none;
    const std::string* numerals[] = {&"一"_gbk, &"二"_gbk, &"三"_gbk, &"四"_gbk, &"五"_gbk};
    return n >= 1 && n <= 5 ? *numerals[n - 1] : none;
}

// Any kind but 1 gets the second name, so callers must rule out kinds other than 1 and 2 first.
const std::string& StakeName(uint8_t kind) { return kind == 1 ? "青岚币"_gbk : "娱乐币"_gbk; }

int32_t Width(const std::string& text) { return 8 * static_cast<int32_t>(text.size()); }

void Send(std::string_view bytes) {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSharkGameCommand(bytes);
}

}  // namespace

std::string SharkRaceOwnerName(int32_t id, bool& found) {
    found = false;
    auto* players = find<Tzor_PlayerManager>();
    if (!players || id == 0) return {};
    const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id));
    if (!p) return {};
    found = true;
    return p->GetName();
}

SharkRaceRoom SharkRaceRoom::Read(std::string_view body, size_t at) {
    bytes::Slice(body, at, Bytes);  // the whole record or RangeError
    SharkRaceRoom r;
    r.room = bytes::GetU16(body, at);
    r.running = bytes::At(body, at + 2);
    r.owner = bytes::GetI32(body, at + 3);
    r.players = bytes::At(body, at + 7);
    r.limit = bytes::At(body, at + 8);
    r.stakeKind = bytes::At(body, at + 9);
    r.stake = bytes::GetI32(body, at + 10);
    return r;
}

// FillRow uses room as an index into cells, where row 0 is the header, so a record must pass here
// before it reaches the table.
bool SharkRaceRoom::Fits() const {
    return room >= 1 && room <= TBolk_SharkRaceMenu::Rooms && limit <= TBolk_SharkRaceMenu::MaxPlayers;
}

TBolk_SharkRaceMenu::TBolk_SharkRaceMenu() {
    SetBounds(150, 35, 500, 400);
    UiPainter& paint = Painter();
    backgroundPicture = paint.FindPic("ash005");
    joinPicture = paint.FindPic("amuse04");
    joinBlinkPicture = paint.FindPic("amuse05");
    MakeHudButton(this, 470, 13, 16, 16, "cls002", [this] { Close(); })->cursorId = 9;
    joinButton = MakeHudButton(this, 192, 340, 48, 20, "amuse04", [this] { JoinClick(); });
    MakeHudButton(this, 260, 340, 48, 20, "amuse06", [this] { Close(); });
    ResetTable();
    visible = false;
}

TBolk_SharkRaceMenu::~TBolk_SharkRaceMenu() {
    if (table) {
        // The table was added to the manager in Table(), so it must be taken out there before it
        // is deleted.
        if (auto* manager = find<Tzor_MenuHandler>()) manager->RemoveForm(table);
        delete table;
    }
    forget<TBolk_SharkRaceMenu>(this);
}

TBolk_SmallMenu& TBolk_SharkRaceMenu::Table() {
    if (!table) {
        table = new TBolk_SmallMenu(this);
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(table);
    }
    return *table;
}

void TBolk_SharkRaceMenu::ResetTable() {
    const int32_t headerX[] = {20, 112, 244, 344}, rowX[] = {28, 120, 268, 408};
    const std::string* header[] = {&"场次"_gbk, &"桌长"_gbk, &"赌注大小"_gbk, &"目前人数/人数上限"_gbk};
    for (int32_t c = 0; c < 4; ++c) cells[0][static_cast<size_t>(c)] = {*header[c], headerX[c], 100, 0};
    // Room r sits at y 100 + 20 * r, the same band that Update tests against the pointer.
    for (int32_t r = 1; r <= Rooms; ++r) {
        const std::string texts[] = {Numeral(r), "无"_gbk, "无"_gbk, "/"};
        for (int32_t c = 0; c < 4; ++c)
            cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = {texts[c], rowX[c], 100 + 20 * r, 0};
    }
    // Cleared for each new showing, so that the next close by the player is sent to the server
    // again.
    closedByServer = false;
}

// A list record leaves the text set by ResetTable where the owner or stake is unknown. An update
// writes the placeholder itself, because the row may still show an earlier owner or stake. The
// offsets centre each text by its width: a name of 4 bytes is 32 wide and so moves by (16 - 32) /
// 2 = -8.
void TBolk_SharkRaceMenu::FillRow(const SharkRaceRoom& r, bool fromList) {
    if (!r.Fits()) return;
    auto& row = cells[r.room];
    bool found = false;
    const std::string owner = SharkRaceOwnerName(r.owner, found);
    if (found) row[1].text = owner;
    else if (!fromList) row[1].text = "无"_gbk;
    row[1].offset = (16 - Width(row[1].text)) / 2;
    if (r.stakeKind == 1 || r.stakeKind == 2) row[2].text = StakeName(r.stakeKind) + std::to_string(r.stake);
    else if (!fromList) row[2].text = "无"_gbk;
    row[2].offset = fromList ? -Width(row[2].text) / 2 : (16 - Width(row[2].text)) / 2;
    if (r.players == 0 && !fromList) row[3].text = "/";
    else row[3].text = std::to_string(r.players) + "/" + std::to_string(r.limit);
    row[3].offset = (8 - Width(row[3].text)) / 2;
}

void TBolk_SharkRaceMenu::Show(std::string_view list) {
    visible = true;
    if (auto* manager = find<Tzor_MenuHandler>()) manager->SetFocus(this);
    hoveredRow = selectedRow = 0;
    armed = false;
    selectedRoom = -1;
    if (joinButton) joinButton->picture = joinPicture;
    ResetTable();
    rooms.fill({});
    roomCount = 0;
    if (list.size() < 2) return;
    const uint16_t count = bytes::GetU16(list, 0);
    // Whole records only; rooms without a row (outside 1..5, a limit above 5) and repeats are dropped,
    // and the table holds five.
    for (size_t i = 0; i < count && 2 + SharkRaceRoom::Bytes * (i + 1) <= list.size() && roomCount < Rooms; ++i) {
        const SharkRaceRoom r = SharkRaceRoom::Read(list, 2 + SharkRaceRoom::Bytes * i);
        if (!r.Fits() || FindRoom(r.room) >= 0) continue;
        rooms[static_cast<size_t>(roomCount++)] = r;
        FillRow(r, true);
    }
}

// Gives the position in rooms, not the table row. An owner of 0 marks a room that is not open, so
// such an entry is never found.
int32_t TBolk_SharkRaceMenu::FindRoom(uint16_t room) const {
    for (int32_t i = 0; i < roomCount; ++i)
        if (rooms[static_cast<size_t>(i)].room == room && rooms[static_cast<size_t>(i)].owner != 0) return i;
    return -1;
}

void TBolk_SharkRaceMenu::UpdateRoom(const SharkRaceRoom& record) {
    if (!record.Fits()) return;
    const int32_t at = FindRoom(record.room);
    if (at < 0) {
        // A closed room that is not listed has nothing to add; a sixth room has no place.
        if (record.owner == 0 || roomCount >= Rooms) {
            if (record.owner == 0) FillRow(record, false);
            return;
        }
        rooms[static_cast<size_t>(roomCount++)] = record;
    } else if (record.owner == 0) {
        // Closes the gap so that the entries below roomCount stay packed: with four rooms and at =
        // 1, entries 2 and 3 move to 1 and 2, and entry 3 is cleared.
        std::copy(rooms.begin() + at + 1, rooms.begin() + roomCount, rooms.begin() + at);
        rooms[static_cast<size_t>(--roomCount)] = {};
    } else {
        rooms[static_cast<size_t>(at)] = record;
    }
    FillRow(record, false);
}

void TBolk_SharkRaceMenu::Close() {
    if (table && table->visible) table->Close();
    auto* manager = find<Tzor_MenuHandler>();
    // An unfinished table opening ends without a request.
    const int32_t step = asking;
    // Cleared before the question forms are shut, so a callback run by that finds NotAsking and
    // neither handles the answer nor asks again.
    asking = NotAsking;
    if (step == AskingLimit || step == AskingStake) {
        if (auto* input = find<Tzor_TextInputForm>(); input && input->visible) {
            input->Cancel();
            if (manager) manager->QueueHide(input);
        }
    } else if (step == AskingKind) {
        if (auto* choices = find<TBolk_SelectForm>(); choices && choices->Shown) {
            choices->Shown = false;
            choices->SetVisible(false);
            if (manager) manager->SetModal(false, choices);
        }
    }
    visible = false;
    armed = false;
    if (manager) manager->SetModal(false, this);
    if (!closedByServer) Send(std::string(1, char(20)));
}

// The sub-code is at offset 0 of body, so records and room numbers start at offset 1.
void TBolk_SharkRaceMenu::HandleMessage(uint8_t sub, std::string_view body) {
    switch (sub) {
        case 23: return Show(body.substr(std::min<size_t>(1, body.size())));
        case 24:
            if (!visible) return;
            // Must be set before Close, which would otherwise send request 20 to the server.
            closedByServer = true;
            return Close();
        case 25: return UpdateRoom(SharkRaceRoom::Read(body, 1));
        case 26:
            if (!table || !table->visible) return;
            table->closedByServer = true;
            return table->Close();
        case 29: {
            const SharkRaceTable block = SharkRaceTable::Read(body.substr(1));
            // A table with no row or more places than the window holds is not shown.
            if (block.room.room != 0 && !block.room.Fits()) return;
            Table().Show(block);
            // Hidden by the flag alone: Close would shut the table just shown and could send
            // request 20.
            visible = false;
            return;
        }
        case 30:
            if (!table) return;
            table->closedByServer = true;
            return table->Close();
        case 34: {
            const uint16_t room = bytes::GetU16(body, 1);
            if (room >= 1 && room <= Rooms) notices::Notice("你成功开启"_gbk + "第"_gbk + Numeral(room) + "桌"_gbk);
            return;
        }
        case 35: {
            const uint16_t room = bytes::GetU16(body, 1);
            if (!table || table->table.room.room != room) return;
            table->closedByServer = true;
            return table->Close();
        }
        default: return;
    }
}

// Rows are room numbers, looked up in rooms. armed falls first, so every early return leaves the
// join button without effect. A running room gives a notice, and a full one (3 of 3) does nothing.
// A room with space sets selectedRoom, while a row without a room arms with selectedRoom at -1,
// which JoinClick takes as opening a new room there.
void TBolk_SharkRaceMenu::SelectRow(int32_t row) {
    armed = false;
    selectedRoom = -1;
    if (row <= 0 || row > Rooms) return;
    if (const int32_t at = FindRoom(static_cast<uint16_t>(row)); at >= 0) {
        const SharkRaceRoom& r = rooms[static_cast<size_t>(at)];
        if (r.running != 0) return notices::Notice("比赛尚在进行中，无法加入..."_gbk);
        if (r.players >= r.limit) return;
        selectedRoom = at;
    }
    armed = true;
    blinkTick = FrameTick;
}

// A click off the rows finds hoveredRow at 0 and keeps the former selection, which is then checked
// again against the present state of its room.
void TBolk_SharkRaceMenu::MouseDown(uint8_t, int32_t, int32_t) {
    if (hoveredRow > 0) selectedRow = hoveredRow;
    SelectRow(selectedRow);
}

void TBolk_SharkRaceMenu::JoinClick() {
    if (!armed) return;
    armed = false;
    if (joinButton) joinButton->picture = joinPicture;
    if (selectedRoom < 0) {
        // Kept in newRoom because the row selection is cleared before the answers arrive;
        // StakeEntered puts it in the request.
        newRoom = static_cast<uint16_t>(selectedRow);
        selectedRow = 0;
        return AskPlayerLimit();
    }
    const SharkRaceRoom& r = rooms[static_cast<size_t>(selectedRoom)];
    const auto* role = find<Tzor_Role>();
    const int64_t money = role ? role->Money() : 0, coins = role ? role->entertainmentCoins : 0;
    if (r.stakeKind == 1 && money < r.stake) return notices::Notice(StakeName(1) + "筹码不足，无法加入游戏"_gbk);
    if (r.stakeKind == 2 && coins < r.stake) return notices::Notice(StakeName(2) + "筹码不足，无法加入游戏"_gbk);
    std::string request(1, char(25));
    bytes::PutU16(request, r.room);
    Send(request);
}

void TBolk_SharkRaceMenu::AskPlayerLimit() {
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    asking = AskingLimit;
    input->AskNumber("请输入人数上限(2~5人)"_gbk, 0, [this](bool ok, int32_t n) {
        // Neither test reads a member, so a callback that outlives the window returns before it
        // uses this.
        if (find<TBolk_SharkRaceMenu>() != this || asking != AskingLimit) return;
        asking = NotAsking;
        PlayerLimitEntered(ok, n);
    });
}

// A cancel ends the whole chain; nothing has been sent yet, so nothing has to be undone. A number
// outside 2 to MaxPlayers asks again.
void TBolk_SharkRaceMenu::PlayerLimitEntered(bool ok, int32_t n) {
    if (!ok) return;
    if (n < 2 || n > MaxPlayers) return AskPlayerLimit();
    newLimit = static_cast<uint8_t>(n);
    AskStakeKind();
}

void TBolk_SharkRaceMenu::AskStakeKind() {
    auto* choices = find<TBolk_SelectForm>();
    if (!choices) return;
    asking = AskingKind;
    choices->Open({"选择筹码类型"_gbk, StakeName(1), StakeName(2)}, [this](uint8_t chosen, uint8_t index) {
        if (find<TBolk_SharkRaceMenu>() != this || asking != AskingKind) return;
        asking = NotAsking;
        StakeKindChosen(chosen != 0, index);
    });
}

void TBolk_SharkRaceMenu::StakeKindChosen(bool ok, int32_t kind) {
    if (!ok) return;
    // The index goes out as the stake kind, so the order of the two names in AskStakeKind matters.
    if (kind != 1 && kind != 2) return AskStakeKind();
    newStakeKind = static_cast<uint8_t>(kind);
    AskStake();
}

void TBolk_SharkRaceMenu::AskStake() {
    auto* input = find<Tzor_TextInputForm>();
    if (!input) return;
    asking = AskingStake;
    const std::string& prompt =
        newStakeKind == 1 ? "  请输入此局筹码      0~6000000两"_gbk : "  请输入此局筹码       0~6000两"_gbk;
    input->AskNumber(prompt, 0, [this](bool ok, int32_t v) {
        if (find<TBolk_SharkRaceMenu>() != this || asking != AskingStake) return;
        asking = NotAsking;
        StakeEntered(ok, v);
    });
}

// A stake above the fixed maximum or above the balance gives the same notice and asks again: with
// 500 coins, 600 is refused and 500 passes. Zero is accepted. Without a role both balances count
// as 0, so only zero passes.
void TBolk_SharkRaceMenu::StakeEntered(bool ok, int64_t value) {
    if (!ok) return;
    const auto* role = find<Tzor_Role>();
    const int64_t money = role ? role->Money() : 0, coins = role ? role->entertainmentCoins : 0;
    if (value < 0) return AskStake();
    if (newStakeKind == 1 && (value > MaxMoneyStake || value > money)) {
        notices::Notice("金钱不足！"_gbk);
        return AskStake();
    }
    if (newStakeKind == 2 && (value > MaxCoinStake || value > coins)) {
        notices::Notice("你没这么多娱乐币喔!"_gbk);
        return AskStake();
    }
    // Code 21, then room (u16), limit (u8), stake kind (u8) and stake (u32), 9 bytes in all.
    // Negative values have been turned away by now, so the cast keeps the number.
    std::string request(1, char(21));
    bytes::PutU16(request, newRoom);
    bytes::PutU8(request, newLimit);
    bytes::PutU8(request, newStakeKind);
    bytes::PutU32(request, static_cast<uint32_t>(value));
    newStake = static_cast<uint32_t>(value);
    Send(request);
}

void TBolk_SharkRaceMenu::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(backgroundPicture, left, top, true);
    paint.DrawText(2, left + 190, top + 45, 0, 31, 0, 240, 24, "斗鱼场比赛"_gbk, true);
    for (int32_t r = 0; r <= Rooms; ++r) {
        uint16_t colour = 0x0841, second = 0;
        // Row 0, the header, is left out because 0 in selectedRow or hoveredRow means no row. The
        // colour of the selection wins over that of the hover.
        if (r > 0 && r == selectedRow) colour = 0xF800;
        else if (r > 0 && r == hoveredRow) colour = 0x07E0, second = 0xF800;
        for (const SharkRaceCell& c : cells[static_cast<size_t>(r)])
            paint.DrawText(0, left + c.x + c.offset, top + c.y, 0, colour, second, 400, 16, c.text, true);
    }
}

void TBolk_SharkRaceMenu::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // Found after Draw, so the hover colour follows the pointer one frame late. A pointer 145
    // below top gives row 2, whose band is 140 to 159.
    hoveredRow = 0;
    const int32_t x = manager.pointerX - left, y = manager.pointerY - top;
    for (int32_t r = 1; r <= Rooms && hoveredRow == 0; ++r)
        if (x >= 20 && x < 520 && y >= 100 + 20 * r && y < 120 + 20 * r) hoveredRow = r;
    RecordWhenUnderPointer(manager);
    // SelectRow sets blinkTick when it arms, so the first change of picture comes at least 250
    // ticks after the click.
    if (armed && FrameTick - blinkTick >= 250) {
        blinkTick = FrameTick;
        blinkPhase = !blinkPhase;
        if (joinButton) joinButton->picture = blinkPhase ? joinBlinkPicture : joinPicture;
    }
    UpdateChildren(manager);
}
