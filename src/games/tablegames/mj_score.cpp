/*
 * Scores a winning mahjong hand as a list of fan codes and their summed tai. EvaluateWinningHand
 * picks the completing tile, checks that hand and melds make 14 tiles, and passes them to
 * ScoreMahjongHand unless a special win applies. That function puts the melds in the first group
 * slots, lets the recursive DecomposeMahjongHand fill the rest, and tests the resulting five
 * groups pattern by pattern. Hands that do not split can still win as seven pairs or orphans.
 * Tiles are 1..9, 11..19 and 21..29 for the suits and 31..37 for honours, so the gaps at 10 and 20
 * keep runs inside one suit.
 */
#include "games/tablegames/mj_score.h"

#include <algorithm>
#include <cstdio>

#include "base/gbk.h"

namespace {

struct MjFanRow {
    const std::string* text;
    int32_t tai;
};

// The row position is the fan code passed to Add, counted from 0: row 27 is 四暗刻. Inserting or
// moving a row therefore changes the meaning of every later code. The table is built on the first
// call.
const std::array<MjFanRow, MahjongFanCount>& MjFanRows() {
    static const std::array<MjFanRow, MahjongFanCount> rows = {{
        {&"庄  家    1台"_gbk, 1},  {&"自  摸    1台"_gbk, 1},  {&"风  牌    1台"_gbk, 1},
        {&"花  牌    1台"_gbk, 1},  {&"三元牌    1台"_gbk, 1},  {&"海底捞月  1台"_gbk, 1},
        {&"杠上开花  1台"_gbk, 1},  {&"断么九    1台"_gbk, 1},  {&"一杯口    1台"_gbk, 1},
        {&"三色同顺  1台"_gbk, 1},  {&"平  胡    2台"_gbk, 2},  {&"一条龙    2台"_gbk, 2},
        {&"三暗刻    2台"_gbk, 2},  {&"七对子    2台"_gbk, 2},  {&"混全带么  2台"_gbk, 2},
        {&"双杯口    2台"_gbk, 2},  {&"全求      2台"_gbk, 2},  {&"三色同刻  2台"_gbk, 2},
        {&"碰碰胡    4台"_gbk, 4},  {&"小三元    4台"_gbk, 4},  {&"混一色    4台"_gbk, 4},
        {&"纯全带么  4台"_gbk, 4},  {&"混老头    8台"_gbk, 8},  {&"清一色    8台"_gbk, 8},
        {&"大三元   13台"_gbk, 13}, {&"小四喜   13台"_gbk, 13}, {&"大花胡   13台"_gbk, 13},
        {&"四暗刻   13台"_gbk, 13}, {&"字一色   13台"_gbk, 13}, {&"国士无双 13台"_gbk, 13},
        {&"绿一色   13台"_gbk, 13}, {&"九莲宝灯 13台"_gbk, 13}, {&"清老头   13台"_gbk, 13},
        {&"大车轮   13台"_gbk, 13}, {&"地  胡   13台"_gbk, 13}, {&"天  胡   13台"_gbk, 13},
        {&"大四喜   13台"_gbk, 13}, {&"流  局       "_gbk, 0},  {&"门  清    1台"_gbk, 1},
    }};
    return rows;
}

bool MjTerminal(uint8_t t) { return t == 1 || t == 9 || t == 11 || t == 19 || t == 21 || t == 29; }
// Takes the lowest tile of a chow: 1 stands for 1-2-3 and 7 for 7-8-9, the two runs that contain a
// terminal.
bool MjEdgeChow(uint8_t t) { return t == 1 || t == 7 || t == 11 || t == 17 || t == 21 || t == 27; }
bool MjSetOfThree(uint8_t kind) {
    return kind == GroupPung || kind == GroupExposedKong || kind == GroupConcealedKong;
}

// Seven pairs over 14 sorted tiles.
bool MjSevenPairs(const uint8_t* t) {
    // Relies on the sort to bring equal tiles together. Four of a kind passes as two pairs.
    for (int32_t i = 0; i < 14; i += 2)
        if (t[i] != t[i + 1]) return false;
    return true;
}

// The 13-entry pattern with one of its tiles doubled, over 14 sorted tiles.
bool MjPatternPlusOne(const uint8_t* t, const std::array<uint8_t, 13>& p) {
    if (t[0] != p[0] || t[13] != p[12]) return false;
    bool met = false;
    // Until the doubled tile is met, hand and pattern run in step; from there the hand lags by one
    // entry. With 1, 9, 9, 11 against 1, 9, 11, position 2 holds 9 instead of 11, which equals the
    // previous entry, so the extra tile is found. If no mismatch occurs, the last entry is the
    // doubled one, already proved by the check of t[13].
    for (size_t k = 1; k <= 12; ++k) {
        if (!met) {
            if (t[k] == p[k]) continue;
            if (t[k] != p[k - 1]) return false;
            met = true;
        } else if (t[k] != p[k - 1]) {
            return false;
        }
    }
    return true;
}

constexpr std::array<uint8_t, 13> MjOrphans = {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37};
constexpr std::array<uint8_t, 13> MjNineGates = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9};

void MjInsertionSort(uint8_t* t, int32_t n) {
    for (int32_t i = 1; i < n; ++i) {
        const uint8_t v = t[i];
        int32_t j = i;
        for (; j > 0 && t[j - 1] > v; --j) t[j] = t[j - 1];
        t[j] = v;
    }
}

bool MjGreen(uint8_t t) {
    switch (t) {
    case 12: case 13: case 14: case 16: case 18: case 22: case 23: case 24: case 26: case 28: case 36: return true;
    default: return false;
    }
}

// Three groups of the given kinds at x, x + 10 and x + 20 (x in the first suit).
template <class KindTest>
bool MjSameInThreeSuits(const MahjongGroup* g, int32_t n, KindTest is) {
    // Only a group in the first suit can start a match: a chow at 3 needs chows at 13 and 23. The
    // group order does not matter.
    for (int32_t i = 0; i < n; ++i) {
        if (!is(g[i].kind) || g[i].tile >= 10) continue;
        bool second = false, third = false;
        for (int32_t j = 0; j < n; ++j) {
            if (!is(g[j].kind)) continue;
            second = second || g[j].tile == g[i].tile + 10;
            third = third || g[j].tile == g[i].tile + 20;
        }
        if (second && third) return true;
    }
    return false;
}

}  // namespace

std::string_view MahjongFanText(int32_t code) {
    if (code < 0 || code >= MahjongFanCount) return {};
    return *MjFanRows()[static_cast<size_t>(code)].text;
}

int32_t MahjongFanTai(int32_t code) {
    if (code < 0 || code >= MahjongFanCount) return 0;
    return MjFanRows()[static_cast<size_t>(code)].tai;
}

void MahjongFans::Add(int32_t code) {
    // A full list drops further codes, but their tai still count in the sum.
    if (count < list.size()) list[count++] = static_cast<uint8_t>(code);
    tai += MahjongFanTai(code);
}

std::vector<std::string> MahjongFans::Texts() const {
    std::vector<std::string> out;
    for (uint8_t i = 0; i < count; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "%.2d", list[i]);
        out.emplace_back(text);
    }
    return out;
}

void SortMahjongTiles(uint8_t* tiles, size_t count) {
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j)
            if (tiles[j] < tiles[i]) std::swap(tiles[i], tiles[j]);
}

namespace {

// The tiles without positions 0, i and j.
int32_t MjWithout(const uint8_t* t, int32_t n, int32_t i, int32_t j, uint8_t* out) {
    int32_t m = 0;
    for (int32_t k = 1; k < n; ++k)
        if (k != i && k != j) out[m++] = t[k];
    return m;
}

// Needs sorted tiles, so that three equal ones stand at the front. The group is stored only after
// the rest has been split, so a failed attempt leaves the groups untouched.
bool MjTryPung(const uint8_t* t, int32_t n, int32_t g, MahjongGroups& groups) {
    if (n < 3 || t[0] != t[1] || t[1] != t[2]) return false;
    if (!DecomposeMahjongHand(t + 3, n - 3, g + 1, groups)) return false;
    groups[static_cast<size_t>(g)] = {GroupPung, t[0]};
    return true;
}

// Builds a run on the lowest tile. That tile must belong to some group, so if neither a pung, a
// chow nor a pair can use it, the split fails. Honours, from 31 up, form no runs.
bool MjTryChow(const uint8_t* t, int32_t n, int32_t g, MahjongGroups& groups) {
    if (t[0] >= 30) return false;
    int32_t i = -1, j = -1;
    for (int32_t k = 1; k < n && t[k] <= t[0] + 1; ++k)
        if (t[k] == t[0] + 1) {
            i = k;
            break;
        }
    if (i < 0) return false;
    for (int32_t k = i + 1; k < n && t[k] <= t[0] + 2; ++k)
        if (t[k] == t[0] + 2) j = k;
    if (j < 0) return false;
    uint8_t rest[14];
    // Which copy of an equal tile is taken makes no difference, and the remaining tiles stay
    // sorted for the next step.
    const int32_t m = MjWithout(t, n, i, j, rest);
    if (!DecomposeMahjongHand(rest, m, g + 1, groups)) return false;
    groups[static_cast<size_t>(g)] = {GroupChow, t[0]};
    return true;
}

}  // namespace

// Splits sorted tiles into sets and, when n leaves remainder 2 on division by 3, one pair, writing
// from slot g on. Remainder 0 means that the pair is already taken, and remainder 1 can never
// split. The first split found wins, and pungs are tried before chows: 111222333 becomes three
// pungs, not three equal chows.
bool DecomposeMahjongHand(const uint8_t* t, int32_t n, int32_t g, MahjongGroups& groups) {
    if (n == 0) return true;
    // Seven groups at most: a split that would write past them fails.
    if (g < 0 || g >= static_cast<int32_t>(groups.size()) || n > 14) return false;
    if (n == 2) {
        if (t[0] != t[1]) return false;
        groups[static_cast<size_t>(g)] = {GroupPair, t[0]};
        return true;
    }
    if (n % 3 == 0) return MjTryPung(t, n, g, groups) || MjTryChow(t, n, g, groups);
    if (n % 3 == 2) {
        if (MjTryPung(t, n, g, groups) || MjTryChow(t, n, g, groups)) return true;
        if (t[0] == t[1] && DecomposeMahjongHand(t + 2, n - 2, g + 1, groups)) {
            groups[static_cast<size_t>(g)] = {GroupPair, t[0]};
            return true;
        }
    }
    return false;
}

bool ScoreMahjongHand(const MahjongMelds& melds, const uint8_t* tiles, int32_t count, uint8_t flags, MahjongFans& fans) {
    if (count < 1 || count > 14) return false;
    // Each declared set takes three tiles from the hand, a kong included: 8 hand tiles give w = 2,
    // so the melds fill slots 0 and 1 and the hand fills 2 to 4.
    const int32_t w = (14 - count) / 3;
    MahjongGroups g{};
    for (int32_t i = 0; i < w && i < static_cast<int32_t>(melds.kinds.size()); ++i)
        g[static_cast<size_t>(i)] = {melds.kinds[static_cast<size_t>(i)], melds.tiles[static_cast<size_t>(i)]};
    uint8_t t[14];
    std::copy(tiles, tiles + count, t);
    // The hand comes sorted but for its last tile: an insertion sort orders it in a few steps.
    MjInsertionSort(t, count);
    const bool decomposed = DecomposeMahjongHand(t, count, w, g);
    if (decomposed) {
        // Pungs count as concealed only from slot w on, where the hand's own groups begin; a
        // concealed kong counts although it is declared.
        int32_t c = 0;
        for (int32_t i = 0; i < 5; ++i)
            if ((g[static_cast<size_t>(i)].kind == GroupPung && i >= w) || g[static_cast<size_t>(i)].kind == GroupConcealedKong) ++c;
        if (c == 4) fans.Add(27);
        else if (c == 3) fans.Add(12);
    }
    // These two are added before the hand is known to win, so fans may hold entries even when
    // false is returned.
    if (flags & ScoreDealer) fans.Add(0);
    if (flags & ScoreOwnDraw) fans.Add(1);

    // Only a full hand of 14 without declared sets can win without a split.
    if (!decomposed) {
        if (count != 14) return false;
        if (MjSevenPairs(t)) {
            if (t[0] > 21 && t[13] <= 28) fans.Add(33);
            else fans.Add(13);
            return true;
        }
        if (t[0] == 1 && t[13] == 37 && MjPatternPlusOne(t, MjOrphans)) {
            fans.Add(29);
            return true;
        }
        return false;
    }

    // The full list: the hand tiles, then the declared sets' tiles; its first 14 sorted.
    uint8_t L[32] = {};
    // Kongs add three tiles, not four, which keeps the total at 14: 8 hand tiles and two melds
    // give 8 + 6.
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) L[n++] = t[i];
    for (int32_t i = 0; i < w; ++i) {
        const MahjongGroup& m = g[static_cast<size_t>(i)];
        if (m.kind == GroupPair) L[n++] = m.tile, L[n++] = m.tile;
        else if (m.kind == GroupChow) L[n++] = m.tile, L[n++] = uint8_t(m.tile + 1), L[n++] = uint8_t(m.tile + 2);
        else L[n++] = m.tile, L[n++] = m.tile, L[n++] = m.tile;
    }
    MjInsertionSort(L, std::min(n, 14));
    const MahjongGroup* G = g.data();
    constexpr int32_t N = 5;
    uint8_t pair = 0;
    for (int32_t i = 0; i < N; ++i)
        if (G[i].kind == GroupPair) pair = G[i].tile;
    // Dragons.
    int32_t d = 0;
    for (int32_t i = 0; i < N; ++i)
        if (MjSetOfThree(G[i].kind) && G[i].tile >= 35 && G[i].tile <= 37) ++d;
    // The larger dragon patterns replace the single dragon fans: two dragon sets with a dragon
    // pair give code 19 alone, while two sets with another pair give code 4 twice.
    if (d == 3) fans.Add(24);
    else if (pair >= 35 && pair <= 37 && d == 2) fans.Add(19);
    else
        for (int32_t i = 0; i < d; ++i) fans.Add(4);
    // All simples.
    bool simples = true;
    for (int32_t i = 0; i < N; ++i) {
        const MahjongGroup& x = G[i];
        if (x.kind == GroupChow ? MjEdgeChow(x.tile) : MjTerminal(x.tile)) simples = false;
        if (x.tile >= 31 && x.tile <= 39) simples = false;
    }
    if (simples) fans.Add(7);
    if (MjSameInThreeSuits(G, N, [](uint8_t k) { return k == GroupChow; })) fans.Add(9);
    if (MjSameInThreeSuits(G, N, MjSetOfThree)) fans.Add(17);
    // Terminals and honours in every set.
    {
        bool holds = true;
        // m counts chows with a terminal and h counts honour groups, the pair included. Terminal
        // pungs and pairs raise neither, so both at zero means that every group consists of
        // terminals only.
        int32_t m = 0, h = 0;
        for (int32_t i = 0; i < N && holds; ++i) {
            const MahjongGroup& x = G[i];
            if (x.kind == GroupChow) {
                if (MjEdgeChow(x.tile)) ++m;
                else holds = false;
            } else if (!MjTerminal(x.tile)) {
                if (x.tile >= 31) ++h;
                else holds = false;
            }
        }
        if (holds) {
            if (m > 0 && h > 0) fans.Add(14);
            else if (m > 0) fans.Add(21);
            else if (h > 0) fans.Add(22);
            else fans.Add(32);
        }
    }
    // Suits.
    {
        std::array<int32_t, 4> by{};
        // The tile's tens digit selects the suit, and honours fall into the last slot: 7 gives 0,
        // 15 gives 1, 34 gives 3.
        for (int32_t i = 0; i < N; ++i) ++by[static_cast<size_t>(std::min(G[i].tile / 10, 3))];
        // The narrow tests must come first, since a hand of one suit or of honours alone would
        // also satisfy the mixed test.
        if (by[3] == 5) fans.Add(28);
        else if (by[0] == 5 || by[1] == 5 || by[2] == 5) fans.Add(23);
        else if (by[0] + by[3] == 5 || by[1] + by[3] == 5 || by[2] + by[3] == 5) fans.Add(20);
    }
    if (std::all_of(L, L + 14, MjGreen)) fans.Add(30);
    // Winds.
    {
        int32_t r = 0;
        for (int32_t i = 0; i < N; ++i)
            if (MjSetOfThree(G[i].kind) && G[i].tile >= 31 && G[i].tile <= 34) ++r;
        if (r == 4) fans.Add(36);
        else if (pair >= 31 && pair <= 34 && r == 3) fans.Add(25);
    }
    const bool nineGates = L[0] == 1 && L[13] == 9 && MjPatternPlusOne(L, MjNineGates);
    if (nineGates) fans.Add(31);
    // Nine gates excludes the straight made of chows at 1, 4 and 7 of a suit.
    if (!nineGates)
        for (uint8_t suit = 0; suit < 30; suit += 10) {
            bool a = false, b = false, c = false;
            for (int32_t i = 0; i < N; ++i) {
                if (G[i].kind != GroupChow) continue;
                a = a || G[i].tile == suit + 1;
                b = b || G[i].tile == suit + 4;
                c = c || G[i].tile == suit + 7;
            }
            if (a && b && c) fans.Add(11);
        }
    // Seven pairs that also split into sets arrive here: 11223344556677 becomes chows 1, 1, 4, 4
    // and the pair 7, and earns this fan besides the one for two pairs of equal chows.
    if (count == 14 && MjSevenPairs(L)) fans.Add(13);
    // Identical chows, walking the groups from the first.
    {
        // Counts separate pairs of equal chows: each match skips both, so three equal chows count
        // once and four count twice.
        int32_t same = 0;
        for (int32_t i = 0; i < N;) {
            if (G[i].kind == GroupChow && i + 1 < N && G[i + 1].kind == GroupChow && G[i + 1].tile == G[i].tile) {
                ++same;
                i += 2;
            } else if (G[i].kind == GroupChow && i + 2 < N && G[i + 1].kind == GroupPung && G[i + 2].kind == GroupChow &&
                       G[i + 2].tile == G[i].tile) {
                ++same;
                i += 3;
            } else {
                ++i;
            }
        }
        if (same >= 2) fans.Add(15);
        else if (same == 1) fans.Add(8);
    }
    const int32_t chows =
        static_cast<int32_t>(std::count_if(G, G + N, [](const MahjongGroup& x) { return x.kind == GroupChow; }));
    if (chows == 0 && count < 14) fans.Add(18);
    if (chows == 4 && count == 14) fans.Add(10);
    return true;
}

MahjongEvaluation EvaluateWinningHand(const MahjongHandView& v) {
    MahjongEvaluation out;
    uint8_t tiles[16];
    const int32_t n = static_cast<int32_t>(v.hand.size());
    const int32_t sets = 3 * v.melds.count;
    uint8_t extra = 0;
    // The completing tile is the drawn one if present, else the offered one; otherwise the hand
    // must already hold it. With one meld and a drawn tile, the hand must have 10 tiles, as 10 + 3
    // = 13. A wrong total returns with sized still false.
    if (v.drawnTile != 0) {
        if (n + sets != 13) return out;
        extra = v.drawnTile;
    } else if (v.offerPending) {
        if (n + sets + 1 != 14 || v.offeredTile == 0) return out;
        extra = v.offeredTile;
    } else if (n + sets != 14) {
        return out;
    }
    if (n + (extra != 0) > 14) return out;
    out.sized = true;
    std::copy(v.hand.begin(), v.hand.end(), tiles);
    if (extra != 0) tiles[n] = extra;
    uint8_t flags = 0;
    if (v.dealer) flags |= ScoreDealer;
    // A tile from the wall (a draw or a replacement), not another player's discard.
    if (!v.offerPending && v.drawCount > 0) flags |= ScoreOwnDraw;
    MahjongFans& fans = out.fans;
    const auto flowers = std::count_if(v.exposed.begin(), v.exposed.end(), [](uint8_t e) { return e >= 41 && e <= 49; });
    bool concealedKong = false;
    for (uint8_t i = 0; i < v.melds.count && i < v.melds.kinds.size(); ++i)
        concealedKong = concealedKong || v.melds.kinds[i] == GroupConcealedKong;
    // Eight flowers win whatever the hand holds; it is not split, so the dealer and own-draw fans
    // are not added either.
    if (flowers == 8) {
        fans.Add(26);
    } else if (n > 1 || concealedKong) {
        // On failure sized stays true and winning false; the fans are meaningful only when winning
        // is set.
        if (!ScoreMahjongHand(v.melds, tiles, n + (extra != 0), flags, fans)) return out;
    } else {
        // A single tile left, with no concealed kong declared, wins by matching the drawn tile or
        // the last discard.
        if (n != 1 || (v.hand[0] != v.drawnTile && v.hand[0] != v.lastDiscardCode)) return out;
        fans.Add(16);
    }
    out.winning = true;
    // Zero entries and codes 40 to 50 do not count as exposed sets here.
    if (std::none_of(v.exposed.begin(), v.exposed.end(), [](uint8_t e) { return e != 0 && (e < 40 || e > 50); }))
        fans.Add(38);
    if (v.drawCount == 0 && v.firstDiscardEmpty && v.ownTurn) fans.Add(35);
    else if (v.drawCount == 0 && v.pungCount == 0 && v.eighthDiscardEmpty && v.ownTurn) fans.Add(34);
    // Winds 1 to 4 map to tiles 31 to 34; other values add nothing.
    const uint8_t wind = static_cast<uint8_t>(v.prevailingWind + 30);
    if (wind >= 31 && wind <= 34) {
        if (std::find(v.exposed.begin(), v.exposed.end(), wind) != v.exposed.end()) fans.Add(2);
        // Finds only adjacent copies, so the hand must be sorted. The break keeps four copies from
        // counting twice.
        for (size_t i = 0; i + 2 < v.hand.size(); ++i)
            if (v.hand[i] == wind && v.hand[i + 1] == wind && v.hand[i + 2] == wind) {
                fans.Add(2);
                break;
            }
    }
    return out;
}
