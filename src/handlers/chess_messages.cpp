// The Chinese chess game's messages (type 184, sub-codes 70..78), disguises of characters (150) and
// children (181), the fast point-spending state (170..172), the rising number over a fighter (173) and
// the end of self-castration (16).
#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "battle/fighter_bonus.h"
#include "battle/kesh.h"
#include "features/tablegames/mirv_chessman.h"
#include "handlers/child_messages.h"
#include "handlers/disguise_figures.h"
#include "handlers/point_reset.h"
#include "handlers/table_game_messages.h"
#include "hud/panel_looks.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "world/table_players.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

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
    if (code >= 1 && code <= 13) return Small[code - 1];
    if (code <= 10000) return code;
    // Above 10000 the code is an NPC number and the disguise shows that NPC's figure.
    const auto* npcs = find<Tzor_NpcData>();
    const Tzor_NpcData::Face face = npcs ? npcs->FaceOf(code) : Tzor_NpcData::Face{};
    return face.found ? face.figure : code;
}

namespace {

int32_t ChOwnId() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->ownId : 0;
}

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

void ChessMove(Tmirv_ChessMan& game, bytes::Cursor& in) {
    const uint8_t piece = ChPiece(in);
    uint8_t from = ChPoint(in);
    uint8_t to = ChPoint(in);
    uint8_t captured = 0;
    if (!in.AtEnd()) {
        captured = in.U8();
        if (captured > Tmirv_ChessMan::Pieces) throw RangeError();
    }
    if (!game.firstSide) {
        from = Tmirv_ChessMan::MirrorPoint(from);
        to = Tmirv_ChessMan::MirrorPoint(to);
    }
    Tmirv_ChessMan::BoardPoint& a = game.PointAt(from);
    Tmirv_ChessMan::BoardPoint& b = game.PointAt(to);
    b.piece = a.piece;
    b.second = a.second;
    a.piece = a.second = 0;
    if (game.selectedPiece >= 1 && game.selectedPiece <= Tmirv_ChessMan::Pieces)
        game.PieceAt(game.selectedPiece).selected = false;
    Tmirv_ChessMan::Piece& moving = game.PieceAt(piece);
    moving.selected = true;
    moving.point = to;
    moving.x = b.x;
    moving.y = b.y;
    moving.hit = {b.x, b.y, b.x + Tmirv_ChessMan::PieceWidth, b.y + Tmirv_ChessMan::PieceHeight};
    game.selectedPiece = piece;
    if (captured != 0) {
        Tmirv_ChessMan::Piece& lost = game.PieceAt(captured);
        lost.captured = true;
        lost.hit = {};
        lost.selected = false;
        lost.point = 0;
        lost.x = lost.y = -100;
    }
    game.moved = true;
}

void ChessResult(Tmirv_ChessMan& game, bytes::Cursor& in) {
    const int32_t id = in.I32();
    const uint8_t kind = in.U8();
    in.Require();
    if (id < 0) throw RangeError();
    game.winnerId = id;
    game.resultKind = kind;
    game.gameOver = true;
    game.gameOverTick = FrameTick;
    game.ownResult = {};
    game.opponentResult = {};
    game.offerFirst = false;
    auto& flags = id == ChOwnId() ? game.ownResult : game.opponentResult;
    if (kind >= 1 && kind <= 4) flags[kind] = true;
    if (kind == 2) game.flag77 = false;
}

void ChessClocks(Tmirv_ChessMan& game, bytes::Cursor& in) {
    std::array<Tmirv_ChessMan::Clock, 2> entries{};
    for (auto& e : entries) {
        const uint16_t seconds = in.U16();
        e.state = in.U8();
        e.start = FrameTick - static_cast<uint32_t>(seconds) * 1000u;
    }
    in.Require();
    game.clocks[game.firstSide ? 0 : 1] = entries[0];
    game.clocks[game.firstSide ? 1 : 0] = entries[1];
    // The side whose turn it is has the running clock.
    const auto& running = game.clocks[1].state != 0 && game.clocks[0].state == 0 ? game.clocks[1] : game.clocks[0];
    game.clockText = Tmirv_ChessMan::FormatClock(static_cast<int64_t>(FrameTick - running.start), running.state);
}

void ChessTimes(Tmirv_ChessMan& game, bytes::Cursor& in) {
    const int32_t a = in.I32(), b = in.I32(), c = in.I32();
    in.Require();
    if (a < 0 || b < 0 || c < 0) throw RangeError();
    const auto* scene = find<Tzor_SceneCtrl>();
    const std::vector<int32_t>& players = MiniGamePlayers();
    const bool ownFirst = scene && !players.empty() && players.front() == ChOwnId();
    if (ownFirst) game.SetTimes(a, c, b);
    else game.SetTimes(a, b, c);
}

void HandleChessEvent(uint8_t sub, const std::string& rest) {
    Tmirv_ChessMan* game = find<Tmirv_ChessMan>();
    if (!game) return;
    bytes::Cursor in(rest);
    switch (sub) {
        case 70: return ChessMove(*game, in);
        case 71: game->flag71 = true; return;
        case 72: game->flag72 = true; return;
        case 73: {
            const uint8_t v = in.U8();
            in.Require();
            if (v == 1) game->offerFirst = true;
            else if (v == 2) game->offerSecond = true;
            else return;
            game->offerTick = FrameTick;
            return;
        }
        case 74: return ChessResult(*game, in);
        case 75: return ChessClocks(*game, in);
        case 76: return ChessTimes(*game, in);
        case 77: game->flag77 = true; return;
        case 78: game->flag78 = true; return;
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
    if (figure == 41107 || figure == 41109 || figure == 41111) DisguiseTicks()[man.id] = FrameTick;
}

void HandleDisguise(const std::string& rest) {
    bytes::Cursor in(rest);
    const int32_t own = ChOwnId();
    while (!in.AtEnd()) {
        const int32_t id = in.I32();
        const uint16_t code = in.U16();
        in.Require();
        if (id < 0) throw RangeError();
        const bool extra = in.Remaining() == 1;
        const uint8_t extraByte = extra ? in.U8() : 0;
        const uint16_t figure = DisguiseFigure(code);
        if (id == own && extra && extraByte == 1) {
            // A guessing round: the own character changes only when the pointer's time runs out.
            if (auto* cursor = find<Tzor_Cursor>()) {
                cursor->LoadModeCursor(0, 103, "cursor\\cur40_02.ani");
                cursor->StartTimedAction(5000, [figure](uint32_t) {
                    auto* men = find<Tzor_ManManager>();
                    if (Tzor_Man* me = men ? men->OwnCharacter() : nullptr) me->SetItemEffect(figure);
                    notices::Notice("猜错了"_gbk);
                });
            }
            return;
        }
        if (id == own) {
            ThePanelLooks().disguiseFigure = figure;
            ThePanelLooks().disguised = figure != 0;
        }
        auto* men = find<Tzor_ManManager>();
        if (Tzor_Man* man = men ? men->FindMan(id) : nullptr) ApplyManDisguise(*man, figure);
    }
}

void HandleFighterBonus(const std::string& rest) {
    bytes::Cursor in(rest);
    const int32_t fighter = in.I32();
    const uint16_t value = in.U16();
    in.Require();
    if (!find<TKesh>()) return;
    FighterBonus& bonus = TheFighterBonus();
    bonus.fighterId = fighter;
    bonus.text = std::to_string(value);
    bonus.shown = true;
    bonus.tick = FrameTick;
}

void HandleCastrationDone() {
    notices::Notice("自宫成功"_gbk);
    if (auto* role = find<Tzor_Role>()) role->StoreAttr(37, 1);
}

}  // namespace

void HandleChessAndLookEvent(uint8_t sub, const std::string& rest) {
    if (sub >= 70 && sub <= 78) return HandleChessEvent(sub, rest);
    if (IsPointResetSubCode(sub)) return HandlePointReset(static_cast<char>(sub) + rest);
    switch (sub) {
        case 16: return HandleCastrationDone();
        case 150: return HandleDisguise(rest);
        case 173: return HandleFighterBonus(rest);
        case 181: return HandleChildDisguise(static_cast<char>(sub) + rest);
        default: return;
    }
}
