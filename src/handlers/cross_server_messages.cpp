/*
 * Applies cross-server lobby messages to the shared EventLobby state and to the characters on the
 * scene, then redraws the windows that show them. A list or creation message fills a free game
 * record, HandleLobbyOwnGame makes one of these records the own game and opens the camp window,
 * and leaving or closing brings the list back. Place messages write the game record through
 * OwnPlace and, mostly, the window's view through CampPlace; either may be absent. Record number 0
 * means none, and a creator id of 0 marks a free record.
 */
#include "handlers/cross_server_messages.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "events/cross_server_windows.h"
#include "events/event_lobby.h"
#include "handlers/handler_host.h"
#include "handlers/helpers.h"
#include "hud/zor_controlform.h"
#include "hud/zor_talkerpop.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

Tzor_Man* SceneMan(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(id) : nullptr;
}

int32_t OwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// A length byte and its text in a field of `width` bytes.
std::string ShortText(std::string_view field) {
    // The length byte is held to the bytes that follow it: a 16-byte field claiming 20 gives 15
    // bytes of text.
    if (field.empty()) return {};
    return std::string(field.substr(1, std::min<size_t>(static_cast<uint8_t>(field[0]), field.size() - 1)));
}

// The place 1..16 of the own game, or null: nothing is written outside the own game's places.
LobbyPlace* OwnPlace(uint8_t place) {
    LobbyGame* game = TheEventLobby().OwnGame();
    if (!game || place < 1 || place > LobbyGame::Places) return nullptr;
    return &game->places[place - 1u];
}

// The camp window's row for place 1..16, or null while the window is closed. Callers write the
// game record first and this view second, so the record is kept up even with no window on screen.
CampPlaceView* CampPlace(uint8_t place) {
    EventLobby& lobby = TheEventLobby();
    if (!lobby.campWindowOpen || place < 1 || place > LobbyGame::Places) return nullptr;
    return &lobby.campPlaces[place - 1u];
}

// Undoes the hiding done in HandleLobbyOwnGame. A list that has not been made yet is left alone.
void ShowLobbyListAgain() {
    EventLobby& lobby = TheEventLobby();
    if (!lobby.lobbyListMade) return;
    lobby.lobbyListVisible = true;
    RefreshLobbyList();
}

// Callers need not know whether the window is open: the flag falls on the first call and a further
// one returns at the top. ownGame is left as it is, so the callers set it to 0 themselves.
void CloseCampWindow() {
    EventLobby& lobby = TheEventLobby();
    if (!lobby.campWindowOpen) return;
    lobby.campWindowOpen = false;
    CloseCrossServerCampWindow();
}

void RefreshVisibleList() {
    if (TheEventLobby().lobbyListVisible) RefreshLobbyList();
}

// A history record of 59 bytes; a cut last record is filled with zeros.
std::string HistoryRecord(bytes::Cursor& in) {
    // The minimum keeps the read inside the body: a tail of 20 bytes is taken as it is and resize
    // adds 39 zeros, so stored records all have the same length.
    std::string r(in.Bytes(std::min(EventLobby::HistoryRecordBytes, in.Remaining())));
    r.resize(EventLobby::HistoryRecordBytes, '\0');
    return r;
}

// Guards what is indexed by server. The numbers run from 1, so 0 is refused like a number past the
// end.
bool KnownServer(int32_t server) { return server >= 1 && server <= EventLobby::ServerCount; }

}  // namespace

// The received game replaces a record the list already holds; an unknown creator is ignored. The
// first such message opens the camp window with blank places. A repeat while it is open keeps the
// names and values HandleLobbyJoined put there and refreshes only the closed flags of the view.
void HandleLobbyOwnGame(const std::string& body) {
    if (body.size() <= 1) throw RangeError();
    const LobbyGame received = LobbyGame::Read(std::string_view(body).substr(1));
    EventLobby& lobby = TheEventLobby();
    if (received.creatorId == 0) return;  // 0 marks the free records
    const int32_t number = lobby.FindGame(received.creatorId);
    if (number == 0) return;
    lobby.ownGame = static_cast<uint16_t>(number);
    lobby.games[static_cast<size_t>(number)] = received;
    if (!lobby.campWindowOpen) {
        if (auto* cursor = find<Tzor_Cursor>()) cursor->CancelAction();
        lobby.campWindowOpen = true;
        lobby.campPlaces = {};
        lobby.campStatusRule = received.statusRule;
    }
    for (int32_t k = 0; k < LobbyGame::Places; ++k)
        lobby.campPlaces[static_cast<size_t>(k)].closed = received.places[static_cast<size_t>(k)].closed;
    // While this is false, RefreshVisibleList draws nothing although the records go on changing;
    // ShowLobbyListAgain catches up on the way back.
    lobby.lobbyListVisible = false;
    ShowCampPlaces();
}

// The place record is filled even if the player is not on the scene. The view takes its name,
// values and home server from the scene character, so without that character or an open window the
// join passes with no notice.
void HandleLobbyJoined(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t member = in.I32();
    const uint8_t place = in.U8();
    in.Require();
    LobbyPlace* p = OwnPlace(place);
    if (!p) return;
    p->memberId = member;
    // A new member starts in camp 1 until HandleLobbyCamp assigns another.
    p->camp = 1;
    Tzor_Man* man = SceneMan(member);
    CampPlaceView* view = CampPlace(place);
    if (!man || !view) return;
    view->name = man->GetName();
    notices::Notice(view->name + "加入了此桌"_gbk);
    view->values = man->crossServerValues;
    view->server = ShortenName(man->homeServer);
    ShowCampPlaces();
}

// Both copies of the place are emptied but keep their closed flag: leaving frees the seat and does
// not open or close it.
void HandleLobbyLeft(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    const int32_t member = in.I32();
    const uint8_t place = in.U8();
    in.Require();
    LobbyPlace* p = OwnPlace(place);
    if (!p) return;
    EventLobby& lobby = TheEventLobby();
    *p = LobbyPlace{0, 1, 0, p->closed};
    if (CampPlaceView* view = CampPlace(place)) {
        // Takes the name from the view, so it has to come before the view is reset below.
        notices::Notice(view->name + (sub == 52 ? "已被逐出此桌"_gbk : "已离开此桌"_gbk));
        const uint8_t closed = view->closed;
        *view = CampPlaceView{};
        view->closed = closed;
        // The creator's client gives the expelled player's place back to the table.
        if (sub == 52 && lobby.OwnGame()->creatorId == OwnId() && closed == 0)
            if (auto* link = find<Tzor_Commute>()) link->QueueMessage(bytes::Of({49, 36, 2, place}));
        ShowCampPlaces();
    }
    // Comes last, because OwnPlace and CampPlace work only while ownGame is set and the window is
    // open. The game's record itself stays for the list that is shown again.
    if (member == OwnId()) {
        CloseCampWindow();
        lobby.ownGame = 0;
        ShowLobbyListAgain();
    }
}

void HandleLobbyCamp(const std::string& body) {
    // Starts at 5, past the sub-code and four bytes this handler does not use.
    bytes::Cursor in(body, 5);
    const uint8_t place = in.U8(), camp = in.U8();
    in.Require();
    if (LobbyPlace* p = OwnPlace(place)) p->camp = camp;
}

void HandleLobbyPlaceClosed(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t place = in.U8(), how = in.U8();
    in.Require();
    // 1 opens the place and 2 closes it, so 2 becomes a closed flag of 1 and 1 becomes 0; other
    // values change nothing.
    if (how != 1 && how != 2) return;
    const uint8_t closed = how == 2 ? 1 : 0;
    if (LobbyPlace* p = OwnPlace(place)) p->closed = closed;
    if (CampPlaceView* view = CampPlace(place)) {
        view->closed = closed;
        ShowCampPlaces();
    }
}

void HandleLobbyStatusRule(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t rule = in.U8();
    in.Require();
    EventLobby& lobby = TheEventLobby();
    if (LobbyGame* game = lobby.OwnGame()) game->statusRule = rule;
    if (lobby.campWindowOpen) {
        lobby.campStatusRule = rule;
        ShowCampPlaces();
    }
}

void HandleLobbyGameCreated(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t creator = in.I32();
    const uint8_t result = in.U8();
    in.Require();
    if (result == 2) return notices::Notice("创立游戏失败..."_gbk);
    if (result != 1) return;
    // The home server's name comes from the scene character, so a creator who is not on the scene
    // gets no list entry.
    const Tzor_Man* man = SceneMan(creator);
    if (!man || creator == 0) return;
    EventLobby& lobby = TheEventLobby();
    // Looking for creator 0 finds a free record; the answer 0 means the table is full.
    const int32_t number = lobby.FindGame(0);
    if (number == 0) return;
    LobbyGame& g = lobby.games[static_cast<size_t>(number)];
    // Reset first, so that places left from an earlier use of the record do not show through. The
    // creator then takes place 1, index 0, and the limit of 16 stands until a later message brings
    // another.
    g = LobbyGame{};
    g.creatorId = creator;
    g.gameName = CutGbkWhole(in.Rest(), LobbyGame::GameChars);
    g.serverName = CutGbkWhole(man->homeServer, LobbyGame::ServerChars);
    g.playerCount = 1;
    g.maxPlayers = 16;
    g.places[0].memberId = creator;
    RefreshVisibleList();
}

void HandleLobbyGameClosed(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t creator = in.I32();
    in.Require();
    if (creator == 0) return;
    EventLobby& lobby = TheEventLobby();
    const int32_t number = lobby.FindGame(creator);
    if (number == 0) return;
    LobbyGame& g = lobby.games[static_cast<size_t>(number)];
    // number is not 0 here, so an ownGame of 0, meaning none, cannot match.
    if (number == lobby.ownGame) {
        const Tzor_Man* man = SceneMan(creator);
        // Built before the record is cleared, since the server name is read from it. Without the
        // creator on the scene a general text is shown.
        notices::Notice(man ? g.serverName + "-" + man->GetName() + "关闭了此桌或战役已开始"_gbk : "此战役已关闭"_gbk);
        CloseCampWindow();
        g = LobbyGame{};
        lobby.ownGame = 0;
        ShowLobbyListAgain();
    } else {
        g = LobbyGame{};
    }
}

void HandleLobbyGameList(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t count = in.U16();
    in.Require();
    EventLobby& lobby = TheEventLobby();
    for (uint16_t k = 0; k < count; ++k) {
        // The creator's id is at 0, the server name in 16 bytes at 4, the game name in 17 bytes at
        // 20, the player count at 37 and the limit at 38. Both names start with a length byte,
        // which leaves 15 and 16 bytes of text.
        const std::string_view entry = in.Bytes(39);
        in.Require();
        const int32_t creator = bytes::GetI32(entry, 0);
        if (creator == 0) continue;  // it would read as a free record
        const int32_t number = lobby.FindGame(0);
        // With no free record left the message ends here, and the entries already stored stay.
        if (number == 0) return;
        LobbyGame& g = lobby.games[static_cast<size_t>(number)];
        g = LobbyGame{};
        g.creatorId = creator;
        g.serverName = ShortText(entry.substr(4, 16));
        g.gameName = ShortText(entry.substr(20, 17));
        g.playerCount = static_cast<uint8_t>(entry[37]);
        g.maxPlayers = static_cast<uint8_t>(entry[38]);
    }
    if (count) RefreshVisibleList();
}

void HandleLobbyConfirmed(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    in.Skip(4);
    const uint8_t place = in.U8();
    in.Require();
    // 60 sets the mark and 61 takes it back.
    if (LobbyPlace* p = OwnPlace(place)) p->confirmed = sub == 60 ? 1 : 0;
}

void HandleLobbyGameCounts(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t creator = in.I32();
    const uint8_t players = in.U8(), most = in.U8();
    in.Require();
    if (creator == 0) return;
    EventLobby& lobby = TheEventLobby();
    const int32_t number = lobby.FindGame(creator);
    if (number == 0) return;
    lobby.games[static_cast<size_t>(number)].playerCount = players;
    lobby.games[static_cast<size_t>(number)].maxPlayers = most;
    RefreshVisibleList();
}

void HandleCrossServerCharacters(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t count = in.U16();
    in.Require();
    for (uint16_t k = 0; k < count; ++k) {
        // The id is at 0, three 32-bit values at 4, 8 and 12, the server number at 16 and its name
        // field at 18. The cursor is past the record before the character is looked up, so
        // skipping an absent one keeps the next record aligned.
        const std::string_view r = in.Bytes(34);
        in.Require();
        Tzor_Man* man = SceneMan(bytes::GetI32(r, 0));
        if (!man) continue;
        man->crossServerValues = {bytes::GetI32(r, 4), bytes::GetI32(r, 8), bytes::GetI32(r, 12)};
        const uint16_t server = bytes::GetU16(r, 16);
        // An unlisted server number leaves the old row in place, while the name below is taken in
        // either case.
        if (KnownServer(server)) man->crossServerRow = server;
        man->homeServer = ShortText(r.substr(18, 16));
    }
}

void HandleCrossServerValues(const std::string& body) {
    // No count comes first; the body's length decides. In 30 bytes, records start at 1 and 15, and
    // the odd byte at 29 is ignored. The third value has 16 bits here, against 32 in
    // HandleCrossServerCharacters.
    for (size_t at = 1; at + 14 <= body.size(); at += 14) {
        Tzor_Man* man = SceneMan(bytes::GetI32(body, at));
        if (!man) continue;
        man->crossServerValues = {bytes::GetI32(body, at + 4), bytes::GetI32(body, at + 8), bytes::GetU16(body, at + 12)};
    }
}

void HandleCrossServerHistory(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t count = in.U16();
    in.Require();
    EventLobby& lobby = TheEventLobby();
    lobby.history.clear();
    // Past the body, or past the table's 1000 records: the records so far stand and nothing is shown.
    for (uint16_t k = 0; k < count; ++k) {
        if (in.AtEnd() || k == EventLobby::HistoryCapacity) throw RangeError();
        lobby.history.push_back(HistoryRecord(in));
    }
    // Goes by the count in the message: 199 leads to (0, 100) and 200 to (1, 1000).
    if (count > 199) ShowHistoryRanking(1, 1000);
    else ShowHistoryRanking(0, 100);
}

void HandleCrossServerRecords(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t count = in.U16();
    in.Require();
    EventLobby& lobby = TheEventLobby();
    lobby.history.clear();
    // Unlike HandleCrossServerHistory, a count beyond the body or the capacity just ends the loop,
    // and the number passed on is what was stored: a count of 50 over 118 bytes of records gives
    // 2.
    for (uint16_t k = 0; k < count && k < EventLobby::HistoryCapacity && !in.AtEnd(); ++k)
        lobby.history.push_back(HistoryRecord(in));
    ShowHistoryRecords(static_cast<int32_t>(lobby.history.size()));
}

// The own message, an unlisted channel, a sender missing from the directory and a blocked sender
// all end this without a line. Senders 1..400 count as game masters: they need no directory entry
// and are not checked against the block list.
void HandleLobbyChat(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t sender = in.I32();
    const uint8_t channel = in.U8();
    in.Require();
    if (sender < 0) throw RangeError();
    const std::string rest(in.Rest());
    if (sender == OwnId()) return;
    const std::string* const Tags[] = {&"<全>"_gbk, &"<桌>"_gbk, &"<队>"_gbk, &"<密>"_gbk};
    static constexpr int32_t Kinds[] = {1, 7, 5, 3};
    // Has to precede the use of the two tables above: channels 1..4 pick entries 0..3, so channel
    // 2 gives the second tag and kind 7.
    if (channel < 1 || channel > 4) return;
    const bool master = sender >= 1 && sender <= 400;
    std::string name;
    if (master) {
        name = "GM" + std::to_string(sender);
    } else {
        auto* directory = find<Tzor_PlayerManager>();
        Tzor_Player* player = directory ? directory->GetPlayer(directory->IndexOfId(sender)) : nullptr;
        if (!player || TheHandlerHost().IsBlocked(sender)) return;
        name = player->GetDisplayName();
    }
    name = TheHandlerHost().MaskName(name);
    std::string speaker;
    if (const auto* role = find<Tzor_Role>(); role && role->gameMaster)
        speaker = OwnId() <= 1100 ? std::to_string(sender) + " " + name : name;
    const std::string text = Tzor_ControlForm::FilterDirtyWords(rest, UpperCaseAscii(rest));
    const std::string& tag = *Tags[channel - 1];
    std::string line;
    if (master) {
        line = tag + "GM:" + speaker + ": " + text;
    } else {
        const Tzor_Man* man = SceneMan(sender);
        if (!man) throw RangeError();  // the server name belongs to a character on the scene
        line = tag + ShortenName(man->homeServer) + " " + speaker + ": " + text;
    }
    // Only channel 4 enters the sender in the talker list, under the masked name.
    if (channel == 4)
        if (auto* talkers = find<Tzor_TalkerPop>()) talkers->AddTalker(sender, name);
    notices::ChatLine(line, Kinds[channel - 1], sender, 1);
}

void HandleServerSectNames(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t server = in.U16();
    in.Skip(2);
    in.Require();
    if (!KnownServer(server)) return;
    auto& names = TheEventLobby().serverSectNames[server];
    // A field of 9 bytes gives a name of at most 8. A cut last field is left out, and slots for
    // which nothing came keep their earlier names.
    for (size_t slot = 0; slot < names.size() && in.Remaining() >= 9; ++slot) names[slot] = ShortText(in.Bytes(9));
}

void HandleServerSkills(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t server = in.U16();
    in.Skip(2);
    in.Require();
    if (!KnownServer(server)) return;
    EventLobby& lobby = TheEventLobby();
    while (in.Remaining() >= EventLobby::SkillRecordBytes) {
        const std::string_view record = in.Bytes(EventLobby::SkillRecordBytes);
        const uint16_t art = bytes::GetU16(record, 0);
        // The slot is the art number less FirstNumber, so a number outside the PerPlayer range
        // would index outside the table. The record is already consumed, and the loop goes on with
        // the next.
        if (art < PlayerSelfCreatedTables::FirstNumber ||
            art >= PlayerSelfCreatedTables::FirstNumber + PlayerSelfCreatedTables::PerPlayer)
            continue;
        if (SelfCreatedArt* table = lobby.serverArts.Table(server))
            table[art - PlayerSelfCreatedTables::FirstNumber] = SelfCreatedArt::Parse(record);
    }
}
