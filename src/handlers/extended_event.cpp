/*
 * Routes the event messages by their first byte: sub-codes below 12 go to the challenge code and
 * the rest through one large switch. Small values are read here and stored on the role, a panel or
 * the handler host, while larger features receive the whole body, sub-code included, and read it
 * themselves. The move to a second server also runs through here: 67 stores the ticket and
 * address, locks input and begins the hand-over, 66 marks the second link and 69 unlocks input.
 */
#include "handlers/extended_event.h"

#include <algorithm>

#include "account/dask_form.h"
#include "account/list_actions.h"
#include "base/notices.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "handlers/challenge_messages.h"
#include "handlers/cross_server_messages.h"
#include "events/handlers/famous_sect_battle.h"
#include "handlers/flash_pictures.h"
#include "events/handlers/quiz_messages.h"
#include "handlers/handler_host.h"
#include "handlers/attribute_weapons.h"
#include "battle/handlers/battle_side_events.h"
#include "handlers/event_npcs.h"
#include "handlers/machine_messages.h"
#include "handlers/point_mall.h"
#include "handlers/martial_records.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "net/handover.h"
#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "player/zor_role.h"
#include "text/display.h"

namespace {

// 67: the ticket and the new address are stored before the first link closes, so its loss is read as
// the hand-over and not as the end of the game.
void AnnounceHandOver(bytes::Cursor& c) {
    auto notice = ReadHandOverNotice(c.Rest());
    if (!notice) throw RangeError();
    // Both checks come before the first change, so a bad notice leaves the ticket, the input lock
    // and the address as they were.
    if (notice->ticket < 0) throw RangeError();
    TheHandlerHost().SetHandOverTicket(notice->ticket);
    // Stays on until sub-code 69 takes it off in HandleExtendedEvent.
    TheHandlerHost().SetInputLock(true);
    TheHandlerHost().SetGatewayAddress(notice->address);
    the<Tzor_Commute>().BeginHandOver();
}

// A block the server sends whole: a short block is copied as far as it goes, the rest stays as it was.
template <size_t N> void CopyBlock(bytes::Cursor& c, std::array<uint8_t, N>& into) {
    if (c.Remaining() == 0) throw RangeError();
    // With an array of 8 and 5 bytes left, the first 5 are overwritten and the last 3 keep their
    // old values; with 12 left, only 8 are read. A completely empty block is an error rather than
    // a copy of nothing.
    const std::string_view block = c.Bytes(std::min(N, c.Remaining()));
    std::copy(block.begin(), block.end(), into.begin());
}

// The own character exists from the game stage on; a value that arrives before it has nowhere to go.
template <class F> void OnRole(F apply) {
    if (auto* role = find<Tzor_Role>()) apply(*role);
}

// 123: the date the character will be deleted, with the offer to cancel the deletion.
void ShowDeletionWarning(double date) {
    static const std::string Empty;
    auto* list = find<TDask_Form>();
    if (!list) return;
    // The form is a shared list used for other purposes too, so it is closed before its bounds,
    // texts and click action are replaced.
    list->CloseForRefill();
    constexpr int32_t Width = 326;
    list->SetBounds(280, 140, Width, 295);
    list->backgroundName = "cwugon2";
    list->title = "您的角色将于下列时间被删除"_gbk;
    list->titleColor = 2113;
    list->titleX = 60;
    // The short date: the day without its time.
    std::string day = DateTimeToDisplayText(date);
    // Cuts at the first space; a text without one is kept whole, because find then gives npos.
    day = day.substr(0, day.find(' '));
    list->subtitle = day;
    list->subtitleColor = 2113;
    list->subtitleY = 90;
    // Centres the date by taking 4 pixels off the middle per character: for ten characters 163 -
    // 40 = 123. The clamp is needed because subtitleX is a single byte and a negative or large
    // value would wrap.
    list->subtitleX = static_cast<uint8_t>(std::clamp<int32_t>(Width / 2 - 4 * static_cast<int32_t>(day.size()), 0, 255));
    list->lineColor = 31;
    // Line 4, "2.我要取消删角设定", asks the server to call the deletion off.
    list->onClick = [list](int32_t line) { ChooseDeletionAnswer(*list, line); };
    for (const std::string* text : {&Empty, &Empty, &"1.我已了解角色即将被删除"_gbk, &"2.我要取消删角设定"_gbk, &Empty, &Empty})
        list->AddLine(*text);
    list->ShowList(TDask_Form::FixedMode);
}

}  // namespace

// Builds the answer to probes 26..29 from the shared keys: a u16 for 26, 27 and 29, and for 28 the
// stored string as it is. Another sub-code gives an empty reply, but the switch below calls this
// for those four alone.
std::string ProbeReply(uint8_t subCode) {
    const SharedKeys& keys = TheSharedKeys();
    std::string reply;
    switch (subCode) {
        case 26: bytes::PutU16(reply, keys.eventProbeReply26); break;
        case 27: bytes::PutU16(reply, keys.eventProbeReply27); break;
        case 28: reply = keys.eventProbeReply28; break;
        case 29: bytes::PutU16(reply, keys.eventProbeReply29); break;
        default: break;
    }
    return reply;
}

void HandleEventMessage(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    // The sub-code is only looked at, not removed, since both receivers expect it at offset 0.
    if (sub < 12) return HandleChallengeEntry(body);
    HandleExtendedEvent(body);
}

void HandleExtendedEvent(const std::string& body) {
    // The cursor serves the cases that read their values here. The handlers that are given body
    // start again from its first byte, so moving a case from one kind to the other changes where
    // its reading begins.
    bytes::Cursor c(body);
    const uint8_t sub = c.U8();
    c.Require();
    switch (sub) {
        case 24:
            // Tested outside OnRole, so an empty block is an error even while there is no role to
            // store it.
            if (c.Remaining() == 0) throw RangeError();
            // Takes no more than stateRecords can hold and no more than the message has; a longer
            // block is cut at that size.
            OnRole([&](Tzor_Role& r) { r.SetStateRecords(c.Bytes(std::min(r.stateRecords.size(), c.Remaining()))); });
            break;
        case 25: {
            const uint16_t v = c.U16();
            // Values are checked before OnRole is called, here and in the similar cases. A cut
            // message thus raises an error whether or not the role exists, and the role never
            // receives a half-read value.
            c.Require();
            OnRole([&](Tzor_Role& r) { r.SetBattleCounter(v); });
            break;
        }
        // --- practice caps ---
        case 23: HandlePracticeCaps(body); break;
        case 26:
        case 27:
        case 28:
        // The only cases here that answer the server directly; the reply is queued on the
        // connection and nothing is stored.
        case 29: the<Tzor_Commute>().QueueMessage(ProbeReply(sub)); break;
        case 39: {
            const uint16_t v = c.U16();
            c.Require();
            OnRole([&](Tzor_Role& r) { r.SetEventWord(v); });
            break;
        }
        // Carries no value: its arrival is the whole message.
        case 42: OnRole([&](Tzor_Role& r) { r.MarkEvent(); }); break;
        case 43: {
            // A fixed block of five bytes, handed to the role as a view into body, so it is only
            // valid during this call.
            const std::string_view five = c.Bytes(5);
            c.Require();
            OnRole([&](Tzor_Role& r) { r.SetStuntPoints(five); });
            break;
        }
        case 44: {
            const uint16_t v = c.U16();
            c.Require();
            OnRole([&](Tzor_Role& r) { r.SetPanelWord(v); });
            break;
        }
        case 66:
            // The link is marked first, then the timers are cleared. Without a skills object there
            // are no timers to clear and the mark alone is enough.
            the<Tzor_Commute>().SetOnSecondLink();
            // The advanced life skills' timed effects do not carry over to the second server.
            if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->pills = {};
            break;
        case 67: AnnounceHandOver(c); break;
        // Ends the input lock that the hand-over of sub-code 67 set.
        case 69: TheHandlerHost().SetInputLock(false); break;
        case 70: {
            const uint16_t v = c.U16();
            c.Require();
            if (auto* panel = find<Tzor_ControlForm>()) panel->skillCapacity = v;
            break;
        }
        case 93:
            // CopyBlock raises the error for an empty block itself; the else branch repeats that
            // test for when there is no panel, so the same body is judged alike in both cases.
            if (auto* panel = find<Tzor_ControlForm>()) CopyBlock(c, panel->serverBlock);
            else if (c.Remaining() == 0) throw RangeError();
            break;
        case 111: {
            const int32_t points = c.I32();
            c.Require();
            OnRole([&](Tzor_Role& r) { r.SetPoints(points); });
            // Written to the chat even when no role exists to store the points.
            notices::ChatLine("系统讯息: 剩下点数:"_gbk + std::to_string(points) + "    可玩期限：永久免费"_gbk, 12, -1, 1);
            break;
        }
        case 71: {
            const uint8_t v = c.U8();
            c.Require();
            // 1 locks and 2 unlocks; another value leaves the lock as it is instead of counting as
            // an unlock.
            if (v == 1 || v == 2) TheHandlerHost().SetDropLocked(v == 1);
            break;
        }
        case 121: {
            const uint8_t v = c.U8();
            c.Require();
            OnRole([&](Tzor_Role& r) { r.SetCombatExperienceOverflow(v); });
            break;
        }
        case 123: {
            // The deletion warning: the date is kept and, when there is one, shown with the offer to
            // cancel the deletion.
            const std::string_view date = c.Bytes(8);
            c.Require();
            const double when = ReadDouble(date);
            // A date of 0 is stored as well, so a later message can take back an earlier date;
            // only the warning is skipped for it.
            if (auto* panel = find<Tzor_CommandForm>()) panel->deletionDate = when;
            if (when != 0) ShowDeletionWarning(when);
            break;
        }
        // --- quiz contest ---
        case 12: HandleQuizQuestion(body); break;
        case 13: HandleQuizAnswerResult(body); break;
        case 14: HandleQuizSummary(body); break;
        case 15: HandleQuizScore(body); break;
        case 16: HandleQuizExchanged(body); break;
        case 17: HandleQuizSignUp(body); break;
        case 72: HandleQuizPrizeClaim(body); break;
        case 94: HandleQuizExchangeList(body); break;
        case 125: HandleQuizExchangeResult(body); break;
        // --- famous-sect battle ---
        case 31: HandleFamousMatchList(body); break;
        case 32: HandleFamousOpenResult(body); break;
        case 33: HandleFamousJoinView(body); break;
        case 34: HandleFamousJoinResult(body); break;
        case 35: HandleFamousPlayerLeft(body); break;
        case 36: HandleFamousBattlefield(body); break;
        case 37: HandleFamousMatchClosed(body); break;
        case 38: HandleFamousBattleMates(body); break;
        case 40: HandleFamousLeftBattle(body); break;
        case 41: HandleFamousRefusal(body); break;
        case 46: HandleFamousFull(body); break;
        // --- cross-server lobby, players and tables ---
        case 47: HandleLobbyOwnGame(body); break;
        case 48: HandleLobbyJoined(body); break;
        // 49 and 52 share one handler, as do 60 and 61 further down. The body still carries the
        // sub-code, so the handler can tell them apart if it has to.
        case 49: HandleLobbyLeft(body); break;
        case 50: HandleLobbyCamp(body); break;
        case 51: HandleLobbyPlaceClosed(body); break;
        case 52: HandleLobbyLeft(body); break;
        case 53: HandleLobbyStatusRule(body); break;
        case 54: HandleLobbyGameCreated(body); break;
        case 55: HandleLobbyGameClosed(body); break;
        case 56: HandleCrossServerCharacters(body); break;
        case 57: HandleLobbyGameList(body); break;
        case 58: HandleCrossServerValues(body); break;
        case 59: HandleCrossServerHistory(body); break;
        case 60: HandleLobbyConfirmed(body); break;
        case 61: HandleLobbyConfirmed(body); break;
        case 62: HandleLobbyChat(body); break;
        case 63: HandleServerSectNames(body); break;
        case 64: HandleServerSkills(body); break;
        case 65: HandleLobbyGameCounts(body); break;
        case 68: HandleCrossServerRecords(body); break;
        // --- conference window, arts gained, flash pictures ---
        case 86: HandleConferenceWindow(body); break;
        case 117: HandleArtGained(body); break;
        case 118: HandleArtExperience(body); break;
        case 130: HandleFlashPictures(body); break;
        // --- event NPCs, battle-side events, attribute weapons, point mall ---
        case 18: HandleEventNpcPoints(body); break;
        // HandleCityNpcSwitch reads the sub-code again and takes 20 as on and 19 as off, so both
        // must arrive with the first byte in place.
        case 19:
        case 20: HandleCityNpcSwitch(body); break;
        case 21: HandleMap2885Points(body); break;
        case 90: HandleEventNpcNotice(body); break;
        case 92: HandleWanderingNpc(body); break;
        case 22: HandleEventFight(body); break;
        case 45: HandleFightZone(body); break;
        case 79: HandleStatusMarksSet(body); break;
        case 81: HandlePoolValue(body); break;
        case 82: HandleEffectItemState(body); break;
        case 84: HandleTargetMarks(body); break;
        case 85: HandleStatusMarksCleared(body); break;
        case 87: HandleFighterBytes(body); break;
        case 88: HandleBattleByte(body); break;
        case 91: HandleScreenFlag(body); break;
        // The weapon messages come in pairs that share a handler: 74 with 105, 75 with 106, 77
        // with 107 and 83 with 108. The result, 78, has a single number.
        case 74:
        case 105: HandleWeaponGained(body); break;
        case 75:
        case 106: HandleWeaponRecords(body); break;
        case 77:
        case 107: HandleWeaponValues(body); break;
        case 83:
        case 108: HandleWeaponRemoved(body); break;
        case 78: HandleWeaponResult(body); break;
        case 109:
        case 110: HandleWeaponEffects(body); break;
        case 95: HandleMallPurchase(body); break;
        // Groups of neighbouring sub-codes belong to one machine or board each, and its handler
        // separates the steps by the first byte of the body.
        case 96:
        case 97:
        case 98:
        case 99: HandleSlotMachine(body); break;
        case 100:
        case 101:
        case 102:
        case 103:
        case 104: HandlePokeBoard(body); break;
        case 112:
        case 113:
        case 114: HandleTreasureMachine(body); break;
        case 115:
        case 116:
        case 119: HandleKeyBoxes(body); break;
        case 120: HandleKeyBoxRanking(body); break;
        // The other sub-codes belong to the features' own handlers, not built yet: dropped.
        default: break;
    }
}
