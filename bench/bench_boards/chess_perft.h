#pragma once
// Counting Chinese chess move trees two ways: over the client's own move rules (mirvchess::ChessBoard,
// turned round between plies so that the mover always sits at the bottom, with a self-check filter made
// of the rules' test tries) and over the plain generator of the practice server, which knows nothing of
// the client. The tests compare the two; the benchmark times them side by side.
#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "games/tablegames/mirv_chess_rules.h"
#include "devserver/practice_chess_rules.h"

namespace chessperft {

using chessplain::RefLegalMoves;
using chessplain::RefMove;
using chessplain::RefPerft;
using chessplain::RefPlay;
using chessplain::RefPosition;
using chessplain::RefRandomGame;
using chessplain::RefStart;


// ---- over the client's rules ----
// The board with the mover at the bottom, and the kind of the piece on each point.
struct OursPosition {
    mirvchess::ChessBoard board;
    std::array<uint8_t, 91> kind{};
};

inline OursPosition OursFrom(const RefPosition& p) {
    OursPosition o;
    const uint8_t mover = p.toMove > 0 ? 1 : 2;
    o.board.SetOwnSide(mover);
    for (int32_t s = 0; s < 90; ++s) {
        const int8_t v = p.sq[static_cast<size_t>(s)];
        if (v == 0) continue;
        const int32_t point = mover == 1 ? s + 1 : 90 - s;
        o.board.Put(point, v > 0 ? 1 : 2, v == mirvchess::King || v == -mirvchess::King);
        o.kind[static_cast<size_t>(point)] = static_cast<uint8_t>(v > 0 ? v : -v);
    }
    return o;
}

inline OursPosition OursTurned(const OursPosition& o) {
    // The other side's view: every point turned (91 - point), the own side swapped.
    OursPosition t;
    t.board.SetOwnSide(o.board.OwnSide() == 1 ? 2 : 1);
    for (int32_t p = 1; p <= 90; ++p) {
        const auto& spot = o.board.At(p);
        if (spot.Side != 0) t.board.Put(91 - p, spot.Side, spot.HasKing != 0);
        t.kind[static_cast<size_t>(91 - p)] = o.kind[static_cast<size_t>(p)];
    }
    return t;
}

// True when the side at the top of the turned board (the one that just moved) can have its king taken by
// one of the bottom side's chariots, horses, cannons or soldiers: the test tries of the check report.
inline bool OursKingTakeable(OursPosition& turned) {
    const uint8_t attacker = turned.board.OwnSide();
    const int32_t king = turned.board.KingPointOf(attacker == 1 ? 2 : 1);
    if (king == 0) return true;
    for (int32_t p = 1; p <= 90; ++p) {
        if (turned.board.At(p).Side != attacker) continue;
        const auto kind = static_cast<mirvchess::PieceKind>(turned.kind[static_cast<size_t>(p)]);
        if (kind != mirvchess::Chariot && kind != mirvchess::Horse && kind != mirvchess::Cannon && kind != mirvchess::Soldier)
            continue;
        if (turned.board.TryMove(kind, p, king, true)) return true;
    }
    return false;
}

// The targets worth trying for a piece: the rules decide, this only skips points no rule could allow.
inline int32_t OursCandidates(uint8_t kind, int32_t from, std::array<int32_t, 24>& out) {
    int32_t n = 0;
    const auto offsets = [&](std::initializer_list<int32_t> list) {
        for (int32_t d : list)
            if (mirvchess::OnBoard(from + d)) out[static_cast<size_t>(n++)] = from + d;
    };
    switch (kind) {
        case mirvchess::King: offsets({-9, -1, 1, 9}); break;
        case mirvchess::Advisor: offsets({-10, -8, 8, 10}); break;
        case mirvchess::Elephant: offsets({-20, -16, 16, 20}); break;
        case mirvchess::Horse: offsets({-19, -17, -11, -7, 7, 11, 17, 19}); break;
        case mirvchess::Soldier: offsets({-9, -1, 1}); break;
        case mirvchess::Chariot:
        case mirvchess::Cannon: {
            const int32_t row = mirvchess::RowOf(from), column = mirvchess::ColumnOf(from);
            for (int32_t c = 1; c <= 9; ++c)
                if (c != column) out[static_cast<size_t>(n++)] = (row - 1) * 9 + c;
            for (int32_t r = 1; r <= 10; ++r)
                if (r != row) out[static_cast<size_t>(n++)] = (r - 1) * 9 + column;
            break;
        }
        default: break;
    }
    return n;
}

inline uint64_t OursPerft(const OursPosition& o, int32_t depth) {
    if (depth == 0) return 1;
    const uint8_t mover = o.board.OwnSide();
    uint64_t n = 0;
    std::array<int32_t, 24> targets{};
    for (int32_t from = 1; from <= 90; ++from) {
        if (o.board.At(from).Side != mover) continue;
        const uint8_t kind = o.kind[static_cast<size_t>(from)];
        const int32_t count = OursCandidates(kind, from, targets);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t to = targets[static_cast<size_t>(i)];
            OursPosition next = o;
            if (!next.board.TryMove(static_cast<mirvchess::PieceKind>(kind), from, to)) continue;
            next.kind[static_cast<size_t>(to)] = kind;
            next.kind[static_cast<size_t>(from)] = 0;
            OursPosition turned = OursTurned(next);
            if (OursKingTakeable(turned)) continue;
            n += depth == 1 ? 1 : OursPerft(turned, depth - 1);
        }
    }
    return n;
}

}  // namespace chessperft
