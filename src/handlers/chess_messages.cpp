// The Chinese chess game's messages (type 184, sub-codes 70..78), disguises of characters (150) and
// children (181), the fast point-spending state (170..172), the rising number over a fighter (173) and
// the end of self-castration (16).
#include <algorithm>

#include "account/list_actions.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/kesh.h"
#include "games/tablegames/mirv_chessman.h"
#include "handlers/child_messages.h"
#include "handlers/disguise_figures.h"
#include "handlers/point_reset.h"
#include "games/handlers/table_game_messages.h"
#include "hud/panel_looks.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/table_players.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

// Maps a wire code to the figure to draw, for characters and children alike. A code of 0 matches
// no rule and comes back as 0, which the callers treat as the end of a disguise. The folding to
// 41087 has to come first, because the result then still goes through the NPC lookup below.
uint16_t DisguiseFigure(uint16_t code) {
    switch (code) {
        case 40022:
        case 41011:
        case 41012:
        case 41028:
        case 41038:
        case 41051: code = 41087; break;
        default: break;
    }
    static constexpr uint16_t Small[] = {1, 2, 3, 4, 6, 7, 8, 128, 129, 130, 132, 133, 134};
    // The upper bound must equal the length of Small, as the code minus one is the index: code 5
    // gives 6, code 8 gives 128 and code 13 gives 134, while 14 is already returned unchanged by
    // the next line.
    if (code >= 1 && code <= 13) return Small[code - 1];
    if (code <= 10000) return code;
    // Above 10000 the code is an NPC number and the disguise shows that NPC's figure.
    const auto* npcs = find<Tzor_NpcData>();
    const Tzor_NpcData::Face face = npcs ? npcs->FaceOf(code) : Tzor_NpcData::Face{};
    // Without an NPC table, or for an NPC that has no face in it, the code itself serves as the
    // figure.
    return face.found ? face.figure : code;
}

namespace {

int32_t ChOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

// Points count from 1, so 0 is refused just like a value above Points. ChPiece applies the same
// rule to pieces.
uint8_t ChPoint(bytes::Cursor& in) {
    const uint8_t p = in.U8();
    in.Require();
    if (p < 1 || p > Tmirv_ChessMan::Points) throw RangeError();
    return p;
}

uint8_t ChPiece(bytes::Cursor& in) {
    const uint8_t p = in.U8();
    in.Require();
    if (p < 1 || p > Tmirv_ChessMan::Pieces) throw RangeError();
    return p;
}

// All fields are read and checked before the game is touched, so a malformed move leaves the board
// as it was.
void ChessMove(Tmirv_ChessMan& game, bytes::Cursor& in) {
    const uint8_t piece = ChPiece(in);
    const uint8_t from = ChPoint(in);
    const uint8_t to = ChPoint(in);
    uint8_t captured = 0;
    // The captured piece is optional. A message that ends here means 0, no capture, and an
    // explicit 0 passes too, which is why ChPiece can't be used for this field.
    if (!in.AtEnd()) {
        captured = in.U8();
        if (captured > Tmirv_ChessMan::Pieces) throw RangeError();
    }
    game.ApplyOpponentMove(piece, from, to, captured);
}

void ChessResult(Tmirv_ChessMan& game, bytes::Cursor& in) {
    const int32_t id = in.I32();
    const uint8_t reason = in.U8();
    in.Require();
    if (id < 0) throw RangeError();
    game.ApplyResult(id, reason);
}

void ChessClocks(Tmirv_ChessMan& game, bytes::Cursor& in) {
    const uint16_t oneSeconds = in.U16();
    const uint8_t oneMoves = in.U8();
    const uint16_t twoSeconds = in.U16();
    const uint8_t twoMoves = in.U8();
    in.Require();
    game.SetClocks(oneSeconds, oneMoves, twoSeconds, twoMoves);
}

// A new game: the first mover and the two seats' scores. A negative value in any field drops the message.
void ChessStart(Tmirv_ChessMan& game, bytes::Cursor& in) {
    const int32_t first = in.I32(), seatZero = in.I32(), seatOne = in.I32();
    in.Require();
    if (first < 0 || seatZero < 0 || seatOne < 0) throw RangeError();
    const std::vector<int32_t>& seats = MiniGamePlayers();
    // The message lists the scores in seat order, but StartGame gets the own side's score first.
    // With scores 10 and 20, a player in the front seat passes 10, 20 and any other passes 20, 10;
    // an empty seat list counts as not being in front.
    const bool ownSeatZero = !seats.empty() && seats.front() == ChOwnId();
    if (ownSeatZero) game.StartGame(first, seatZero, seatOne);
    else game.StartGame(first, seatOne, seatZero);
}

void HandleChessEvent(uint8_t sub, const std::string& rest) {
    Tmirv_ChessMan* game = find<Tmirv_ChessMan>();
    // With no chess game present the message is dropped before any of its fields are read or
    // checked.
    if (!game) return;
    bytes::Cursor in(rest);
    switch (sub) {
        case 70: return ChessMove(*game, in);
        case 71: return game->ShowLostBanner();
        case 72: return game->ShowDrawOffer();
        case 73: {
            const uint8_t answer = in.U8();
            in.Require();
            return game->ShowDrawAnswer(answer);
        }
        case 74: return ChessResult(*game, in);
        case 75: return ChessClocks(*game, in);
        case 76: return ChessStart(*game, in);
        case 77: return game->AskPlayAgain();
        case 78: return game->ShowCheck();
        default: return;
    }
}

void ApplyManDisguise(Tzor_Man& man, uint16_t figure) {
    if (figure == 0) {
        const auto* scene = find<Tzor_SceneCtrl>();
        // The masquerade map keeps everyone in its one costume.
        if (scene && scene->sceneNumber == 3345) {
            man.SetItemEffect(10102);
        } else {
            man.effectFlag = 0;
            man.effectItem = 0;
        }
        return;
    }
    man.SetItemEffect(figure);
    // These three figures also record the current frame under the man's id; other figures leave an
    // existing record alone.
    if (figure == 41107 || figure == 41109 || figure == 41111) DisguiseTicks()[man.id] = FrameTick;
}

// Walks entries of six bytes, an i32 id and a u16 code, and applies each as it is read. A negative
// id therefore stops the message but doesn't undo the entries before it.
void HandleDisguise(const std::string& rest) {
    bytes::Cursor in(rest);
    const int32_t own = ChOwnId();
    while (!in.AtEnd()) {
        const int32_t id = in.I32();
        const uint16_t code = in.U16();
        in.Require();
        if (id < 0) throw RangeError();
        // One leftover byte can't start another entry, so it is a flag belonging to the entry just
        // read. Of 13 bytes, twelve are two entries and the last flags the second; reading it also
        // lets the loop end.
        const bool extra = in.Remaining() == 1;
        const uint8_t extraByte = extra ? in.U8() : 0;
        const uint16_t figure = DisguiseFigure(code);
        if (id == own && extra && extraByte == 1) {
            // A guessing round: the own character changes only when the pointer's time runs out.
            if (auto* cursor = find<Tzor_Cursor>()) {
                cursor->LoadModeCursor(0, 103, "cursor\\cur40_02.ani");
                // The action runs after this handler has returned, so it captures its values by
                // copy and looks up the own character again, which may be gone by then.
                cursor->StartTimedAction(5000, [figure, code](uint32_t) {
                    auto* men = find<Tzor_ManManager>();
                    Tzor_Man* me = men ? men->OwnCharacter() : nullptr;
                    if (!me) return notices::Notice("猜错了"_gbk);
                    me->SetItemEffect(figure);
                    // The answer uses the low byte of the raw code, not the mapped figure: code
                    // 300 would send 44.
                    AnswerWrongGuess(*me, static_cast<uint8_t>(code));
                });
            }
            return;
        }
        // The panel state follows the message even when the own character can't be found on the
        // scene.
        if (id == own) {
            ThePanelLooks().disguiseFigure = figure;
            ThePanelLooks().disguised = figure != 0;
        }
        auto* men = find<Tzor_ManManager>();
        if (Tzor_Man* man = men ? men->FindMan(id) : nullptr) ApplyManDisguise(*man, figure);
    }
}

// The learning points a player gained: the battle screen's overlay shows them over that player.
void HandleLearnPointNote(const std::string& rest) {
    bytes::Cursor in(rest);
    const int32_t player = in.I32();
    const uint16_t points = in.U16();
    in.Require();
    TKesh* screen = find<TKesh>();
    if (!screen) return;
    // The screen holds a single note, so new points replace one still showing and restart its
    // time.
    TKesh::LearnPointNote& note = screen->learnPointNote;
    note.playerId = player;
    note.text = std::to_string(points);
    note.startTick = FrameTick;
    note.active = 1;
}

void HandleCastrationDone() {
    notices::Notice("自宫成功"_gbk);
    if (auto* role = find<Tzor_Role>()) role->StoreAttr(37, 1);
}

}  // namespace

// The sub-code arrives separately from the rest of the body. HandlePointReset and
// HandleChildDisguise expect a whole body, so it is put back in front for them; the latter skips
// that byte again.
void HandleChessAndLookEvent(uint8_t sub, const std::string& rest) {
    if (sub >= 70 && sub <= 78) return HandleChessEvent(sub, rest);
    if (IsPointResetSubCode(sub)) return HandlePointReset(static_cast<char>(sub) + rest);
    switch (sub) {
        case 16: return HandleCastrationDone();
        case 150: return HandleDisguise(rest);
        case 173: return HandleLearnPointNote(rest);
        case 181: return HandleChildDisguise(static_cast<char>(sub) + rest);
        default: return;
    }
}
