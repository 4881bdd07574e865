#pragma once
// A plain Chinese chess move generator written from the rules of the game, sharing nothing with the
// client: the practice server plays and referees with it, and the client's move rules are counted
// against it. The own king's safety is tested by generating every reply (and the facing kings).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace chessplain {

// Squares 0..89 are points 1..90 in side 1's numbering (side 1 at the bottom). A square holds 0, or the
// piece kind positive for side 1 and negative for side 2.
enum PlainKind : int8_t { PlainKing = 1, PlainAdvisor, PlainElephant, PlainChariot, PlainHorse, PlainCannon, PlainSoldier };

struct RefPosition {
    std::array<int8_t, 90> sq{};
    int8_t toMove = 1;  // 1 side 1, -1 side 2
};
struct RefMove {
    int8_t from = 0, to = 0;
};

inline RefPosition RefStart() {
    RefPosition p;
    // Side 2's back row from the left, then its cannons and soldiers; side 1 is the same turned round.
    static constexpr int8_t Back[9] = {PlainChariot, PlainHorse, PlainElephant, PlainAdvisor, PlainKing,
                                       PlainAdvisor, PlainElephant, PlainHorse, PlainChariot};
    for (int32_t c = 0; c < 9; ++c) {
        p.sq[static_cast<size_t>(c)] = static_cast<int8_t>(-Back[c]);
        p.sq[static_cast<size_t>(81 + c)] = Back[c];
        if (c % 2 == 0) {
            p.sq[static_cast<size_t>(27 + c)] = -PlainSoldier;
            p.sq[static_cast<size_t>(54 + c)] = PlainSoldier;
        }
    }
    for (int32_t c : {1, 7}) {
        p.sq[static_cast<size_t>(18 + c)] = -PlainCannon;
        p.sq[static_cast<size_t>(63 + c)] = PlainCannon;
    }
    return p;
}

namespace detail {

inline bool RefInside(int32_t r, int32_t c) { return r >= 0 && r < 10 && c >= 0 && c < 9; }
inline bool RefInPalace(int32_t r, int32_t c, int8_t side) {
    return c >= 3 && c <= 5 && (side > 0 ? r >= 7 && r <= 9 : r >= 0 && r <= 2);
}
inline bool RefOwnHalf(int32_t r, int8_t side) { return side > 0 ? r >= 5 : r <= 4; }

// Every move of the side's pieces by their movement alone (own king safety not tested).
inline void RefPseudoMoves(const RefPosition& p, int8_t side, std::vector<RefMove>& out) {
    out.clear();
    const auto add = [&](int32_t from, int32_t r, int32_t c) {
        const int8_t t = p.sq[static_cast<size_t>(r * 9 + c)];
        if (t == 0 || (t > 0) != (side > 0)) out.push_back({static_cast<int8_t>(from), static_cast<int8_t>(r * 9 + c)});
    };
    for (int32_t s = 0; s < 90; ++s) {
        const int8_t v = p.sq[static_cast<size_t>(s)];
        if (v == 0 || (v > 0) != (side > 0)) continue;
        const int32_t kind = v > 0 ? v : -v, r = s / 9, c = s % 9;
        switch (kind) {
            case PlainKing:
                for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    if (RefInPalace(r + dr, c + dc, side)) add(s, r + dr, c + dc);
                break;
            case PlainAdvisor:
                for (auto [dr, dc] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}})
                    if (RefInPalace(r + dr, c + dc, side)) add(s, r + dr, c + dc);
                break;
            case PlainElephant:
                for (auto [dr, dc] : {std::pair{2, 2}, {2, -2}, {-2, 2}, {-2, -2}}) {
                    const int32_t nr = r + dr, nc = c + dc;
                    if (RefInside(nr, nc) && RefOwnHalf(nr, side) && p.sq[static_cast<size_t>((r + dr / 2) * 9 + c + dc / 2)] == 0)
                        add(s, nr, nc);
                }
                break;
            case PlainHorse:
                for (auto [dr, dc] : {std::pair{2, 1}, {2, -1}, {-2, 1}, {-2, -1}, {1, 2}, {1, -2}, {-1, 2}, {-1, -2}}) {
                    const int32_t nr = r + dr, nc = c + dc;
                    const int32_t lr = r + (dr == 2 || dr == -2 ? dr / 2 : 0), lc = c + (dc == 2 || dc == -2 ? dc / 2 : 0);
                    if (RefInside(nr, nc) && p.sq[static_cast<size_t>(lr * 9 + lc)] == 0) add(s, nr, nc);
                }
                break;
            case PlainChariot:
            case PlainCannon:
                for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    bool jumped = false;
                    for (int32_t nr = r + dr, nc = c + dc; RefInside(nr, nc); nr += dr, nc += dc) {
                        const int8_t t = p.sq[static_cast<size_t>(nr * 9 + nc)];
                        if (kind == PlainChariot) {
                            add(s, nr, nc);
                            if (t != 0) break;
                        } else if (!jumped) {
                            if (t == 0) add(s, nr, nc);
                            else jumped = true;
                        } else if (t != 0) {
                            add(s, nr, nc);
                            break;
                        }
                    }
                }
                break;
            case PlainSoldier: {
                const int32_t forward = side > 0 ? -1 : 1;
                if (RefInside(r + forward, c)) add(s, r + forward, c);
                if (!RefOwnHalf(r, side))
                    for (int32_t dc : {1, -1})
                        if (RefInside(r, c + dc)) add(s, r, c + dc);
                break;
            }
            default: break;
        }
    }
}

// The side's king is taken by some pseudo move of the other side, or the two kings face each other.
inline bool RefInCheck(const RefPosition& p, int8_t side) {
    int32_t own = -1, other = -1;
    for (int32_t s = 0; s < 90; ++s) {
        if (p.sq[static_cast<size_t>(s)] == side * PlainKing) own = s;
        if (p.sq[static_cast<size_t>(s)] == -side * PlainKing) other = s;
    }
    if (own < 0) return true;
    if (other >= 0 && own % 9 == other % 9) {
        bool clear = true;
        for (int32_t s = std::min(own, other) + 9; s < std::max(own, other); s += 9) clear &= p.sq[static_cast<size_t>(s)] == 0;
        if (clear) return true;
    }
    std::vector<RefMove> replies;
    RefPseudoMoves(p, static_cast<int8_t>(-side), replies);
    for (const RefMove& m : replies)
        if (m.to == own) return true;
    return false;
}

}  // namespace detail

// The two kings in one column with nothing between them.
inline bool RefKingsFace(const RefPosition& p) {
    int32_t one = -1, two = -1;
    for (int32_t s = 0; s < 90; ++s) {
        if (p.sq[static_cast<size_t>(s)] == PlainKing) one = s;
        if (p.sq[static_cast<size_t>(s)] == -PlainKing) two = s;
    }
    if (one < 0 || two < 0 || one % 9 != two % 9) return false;
    for (int32_t s = std::min(one, two) + 9; s < std::max(one, two); s += 9)
        if (p.sq[static_cast<size_t>(s)] != 0) return false;
    return true;
}

// The moves a referee lets the side to move make: what the pieces allow, leaving the kings apart unless
// the move takes a king. Leaving the own king open to capture is the mover's risk, not a fault.
inline std::vector<RefMove> RefAllowedMoves(const RefPosition& p) {
    std::vector<RefMove> pseudo, allowed;
    detail::RefPseudoMoves(p, p.toMove, pseudo);
    for (const RefMove& m : pseudo) {
        const int8_t taken = p.sq[static_cast<size_t>(m.to)];
        RefPosition next = p;
        next.sq[static_cast<size_t>(m.to)] = next.sq[static_cast<size_t>(m.from)];
        next.sq[static_cast<size_t>(m.from)] = 0;
        if (taken == PlainKing || taken == -PlainKing || !RefKingsFace(next)) allowed.push_back(m);
    }
    return allowed;
}

inline std::vector<RefMove> RefLegalMoves(const RefPosition& p) {
    std::vector<RefMove> pseudo, legal;
    detail::RefPseudoMoves(p, p.toMove, pseudo);
    for (const RefMove& m : pseudo) {
        RefPosition next = p;
        next.sq[static_cast<size_t>(m.to)] = next.sq[static_cast<size_t>(m.from)];
        next.sq[static_cast<size_t>(m.from)] = 0;
        if (!detail::RefInCheck(next, p.toMove)) legal.push_back(m);
    }
    return legal;
}

inline RefPosition RefPlay(RefPosition p, RefMove m) {
    p.sq[static_cast<size_t>(m.to)] = p.sq[static_cast<size_t>(m.from)];
    p.sq[static_cast<size_t>(m.from)] = 0;
    p.toMove = static_cast<int8_t>(-p.toMove);
    return p;
}

inline uint64_t RefPerft(const RefPosition& p, int32_t depth) {
    if (depth == 0) return 1;
    const std::vector<RefMove> moves = RefLegalMoves(p);
    if (depth == 1) return moves.size();
    uint64_t n = 0;
    for (const RefMove& m : moves) n += RefPerft(RefPlay(p, m), depth - 1);
    return n;
}

// A middle game: `plies` random legal moves from the start (fewer when a side has none).
inline RefPosition RefRandomGame(uint32_t seed, int32_t plies) {
    std::mt19937 rng(seed);
    RefPosition p = RefStart();
    for (int32_t i = 0; i < plies; ++i) {
        const std::vector<RefMove> moves = RefLegalMoves(p);
        if (moves.empty()) break;
        p = RefPlay(p, moves[rng() % moves.size()]);
    }
    return p;
}

}  // namespace chessplain
