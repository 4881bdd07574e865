/*
 * Turns server messages about the camp battle into notices and changes to the match held in the
 * event lobby. An open result or a join view starts a match through OpenMatch; join results,
 * departures and battlefield changes act only while matchOpen is set, and the close message clears
 * it. Handlers that change the match update the lobby first and call Trald_FamousFight::OpenMatch
 * last. The battle mates are kept apart from the match and do not depend on matchOpen.
 */
#include "events/handlers/famous_sect_battle.h"

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "events/event_lobby.h"
#include "events/windows/rald_famousfight.h"
#include "events/windows/rald_selfamousfight.h"
#include "player/rule_tables.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// The name of the character with the id on the scene; empty for one who is not there.
std::string SceneName(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(id) : nullptr;
    return man ? man->GetName() : std::string();
}

bool OnScene(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    return men && men->FindMan(id);
}

int32_t OwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// A new match window: the state of a window just made.
FamousMatch& OpenMatch(uint8_t number, int32_t seconds) {
    EventLobby& lobby = TheEventLobby();
    lobby.matchOpen = true;
    // Assigning a fresh FamousMatch drops the seats, join buttons and battlefield of the match
    // before, so callers that must keep a running match check matchOpen first.
    lobby.match = FamousMatch{};
    lobby.match.matchNumber = number;
    lobby.match.countdownTick = FrameTick;
    lobby.match.countdownSeconds = seconds;
    return lobby.match;
}

// The first free place of the camp takes the player; false for a full camp or a number that is no camp.
bool TakePlace(FamousMatch& match, int32_t camp, int32_t id, std::string* name = nullptr) {
    // Camps count from 1 and the array from 0: camp 2 with free place 0 is camps[1][0]. The check
    // on place has to come before the indexing, because camp 0 would give index -1.
    const int32_t place = match.FreePlace(camp);
    if (place < 0) return false;
    FamousPlace& p = match.camps[static_cast<size_t>(camp - 1)][static_cast<size_t>(place)];
    p.id = id;
    // A player who is not on the scene still takes the place, with an empty name.
    p.name = CutGbkWhole(SceneName(id), FamousMatch::NameChars);
    if (name) *name = p.name;
    return true;
}

}  // namespace

void HandleFamousMatchList(const std::string& body) {
    if (FamousSlotWindowOpen()) return;
    // Drops the sub-code byte. An empty body has none to drop, and substr(1) on it would throw.
    OpenFamousSlotWindow(std::string_view(body).substr(body.empty() ? 0 : 1));
}

void HandleFamousOpenResult(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t result = in.U8();
    // The result is checked alone because the match number and seconds are read only for result 1.
    in.Require();
    if (result == 1) {
        // A second success message must not reset the match that is already open.
        if (TheEventLobby().matchOpen) return;
        const uint8_t number = in.U8();
        const uint16_t seconds = in.U16();
        in.Require();
        notices::Notice("名门之战成功开启"_gbk);
        OpenMatch(number, seconds).openerId = OwnId();
        Trald_FamousFight::OpenMatch();
        RemoveAllItemShortcuts();
    } else if (result == 2) {
        notices::Notice("名门之战场次已满"_gbk);
    } else if (result == 3) {
        notices::Notice("不合法"_gbk);
    }
}

void HandleFamousJoinView(const std::string& body) {
    if (TheEventLobby().matchOpen) return;
    bytes::Cursor in(body, 1);
    const uint8_t number = in.U8();
    const uint16_t seconds = in.U16();
    in.Require();
    notices::Notice("请选择欲加入的阵营"_gbk);
    FamousMatch& match = OpenMatch(number, seconds);
    // Each entry is five bytes, a four-byte id and a camp byte. With 12 bytes left, two entries
    // are read and the last two bytes are ignored.
    while (in.Remaining() >= 5) {
        const int32_t id = in.I32();
        const uint8_t camp = in.U8();
        TakePlace(match, camp, id);  // a full camp, or no camp at all, drops the entry
    }
    Trald_FamousFight::OpenMatch();
}

void HandleFamousJoinResult(const std::string& body) {
    EventLobby& lobby = TheEventLobby();
    if (!lobby.matchOpen) return;
    bytes::Cursor in(body, 1);
    const uint8_t result = in.U8();
    in.Require();
    if (result == 2) return notices::Notice("此阵营人数已满"_gbk);
    if (result == 3) return notices::Notice("此场次已开战"_gbk);
    if (result != 1) return;
    const int32_t id = in.I32();
    const uint8_t camp = in.U8();
    in.Require();
    FamousMatch& match = lobby.match;
    // The notice appears only when TakePlace found a seat, and name is filled only in that case.
    if (std::string name; TakePlace(match, camp, id, &name)) notices::Notice(CutGbkWhole(name + "已加入"_gbk, 36));
    // Once the own player has joined, the buttons of the other camps and the common button go off;
    // the joined camp's button keeps its state.
    if (id == OwnId()) {
        for (int32_t k = 1; k <= FamousMatch::Camps; ++k)
            if (k != camp) match.joinButtons[static_cast<size_t>(k - 1)] = false;
        match.commonButton = false;
        RemoveAllItemShortcuts();
    }
    Trald_FamousFight::OpenMatch();
}

void HandleFamousPlayerLeft(const std::string& body) {
    EventLobby& lobby = TheEventLobby();
    if (!lobby.matchOpen) return;
    bytes::Cursor in(body, 1);
    const int32_t id = in.I32();
    in.Require();
    if (id == 0) return;  // 0 marks the free places
    for (auto& camp : lobby.match.camps)
        for (FamousPlace& place : camp)
            if (place.id == id) {
                // Uses the name stored when the seat was taken, so the player need not be on the
                // scene any more. It must be read before the place is reset below.
                notices::Notice(place.name + "已离开"_gbk);
                place = FamousPlace{};
            }
    Trald_FamousFight::OpenMatch();
}

void HandleFamousBattlefield(const std::string& body) {
    EventLobby& lobby = TheEventLobby();
    if (!lobby.matchOpen) return;
    bytes::Cursor in(body, 1);
    const uint16_t field = in.U16();
    in.Require();
    if (field == 1750) {
        notices::Notice("开启人将战场变更为三叉林"_gbk);
        lobby.match.battlefield = 1;
    } else if (field == 1751) {
        notices::Notice("开启人将战场变更为冰 原"_gbk);
        lobby.match.battlefield = 2;
    } else {
        // An unknown field number leaves the battlefield and the window as they are.
        return;
    }
    Trald_FamousFight::OpenMatch();
}

void HandleFamousMatchClosed(const std::string&) {
    notices::Notice("场次关闭"_gbk);
    EventLobby& lobby = TheEventLobby();
    if (!lobby.matchOpen) return;
    // With the flag down, later join, departure and battlefield messages are ignored until a new
    // match opens.
    lobby.matchOpen = false;
    // The match is over on the server's word: the window still says goodbye the way its leave button does.
    if (auto* w = find<Trald_FamousFight>()) w->Leave();
}

void HandleFamousBattleMates(const std::string& body) {
    auto& mates = TheEventLobby().battleMates;
    // Six bytes an entry, id then value: a 13-byte body has entries at offsets 1 and 7. A cut last
    // entry is skipped.
    for (size_t at = 1; at + 6 <= body.size(); at += 6) {
        const int32_t id = bytes::GetI32(body, at);
        const uint16_t value = bytes::GetU16(body, at + 4);
        BattleMate* place = nullptr;
        // A mate already listed keeps the same place and only gets the new value; a new id goes to
        // the first place whose id is 0.
        for (BattleMate& m : mates)
            if (m.id == id) place = &m;
        if (!place)
            for (BattleMate& m : mates)
                if (!place && m.id == 0) place = &m;
        if (!place) continue;  // eight mates already
        place->id = id;
        place->value = value;
        // A mate who is off the scene keeps the name stored earlier instead of having it
        // overwritten with an empty one.
        if (OnScene(id)) place->name = CutGbkWhole(SceneName(id), FamousMatch::NameChars);
    }
}

void HandleFamousLeftBattle(const std::string& body) {
    bytes::Cursor in(body, 1);
    const int32_t id = in.I32();
    in.Require();
    // Off the scene there is no name to show, so the departure passes silently.
    if (OnScene(id)) notices::Notice(SceneName(id) + "离开战斗"_gbk);
}

void HandleFamousRefusal(const std::string&) { notices::Notice("人数不足，或不合理"_gbk); }

void HandleFamousFull(const std::string& body) {
    const uint8_t reason = bytes::At(body, 1);
    if (reason == 1) notices::Notice("此战役上限人数已满"_gbk);
    else if (reason == 2) notices::Notice("此场次已开战"_gbk);
}
