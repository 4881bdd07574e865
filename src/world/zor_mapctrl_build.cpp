// The map controller inside buildings: houses and headquarters walk on the building's own diamond
// cells, so the followers' and the own character's checks run on small windows of those cells instead
// of the walk grid.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "world/housing_services.h"
#include "world/zor_mapctrl.h"

const BuildingGrid* CurrentBuilding() {
    const uint8_t kind = CurrentSceneKind();
    if (kind != 6 && kind != 8) return nullptr;
    return TheHousingServices().InteriorBuilding(kind);
}

namespace {

// Straight steps come first, so in WalkToFreeNeighbour, where only a shorter distance replaces the
// best, they win ties against diagonals.
constexpr std::array<std::pair<int8_t, int8_t>, 8> BuildNeighbours{{
    {1, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1},
}};

// A square window of building cells with room for every cell of it in each wave list: a wave can never
// hold more cells than the window has.
template <int32_t N> struct BuildWindow {
    int32_t u0 = 0, v0 = 0;
    std::array<int16_t, N * N> cell{};
    std::array<BuildingCell, N * N> listA{}, listB{};
    bool Inside(int32_t u, int32_t v) const { return u >= u0 && v >= v0 && u < u0 + N && v < v0 + N; }
    // Does no range check: the cell must be known to lie in the window, by Inside or by how the
    // window was placed.
    int16_t& At(int32_t u, int32_t v) { return cell[static_cast<size_t>((v - v0) * N + (u - u0))]; }
    void Fill(const BuildingGrid& b) {
        for (int32_t dv = 0; dv < N; ++dv)
            for (int32_t du = 0; du < N; ++du) At(u0 + du, v0 + dv) = b.IsCellBlocked(u0 + du, v0 + dv) ? -1 : 0;
    }
};

// A point shifted below zero stops at 0; a plain cast would turn -20 into 65516.
uint16_t BuildClampWord(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 0xFFFF)); }

}  // namespace

bool Tzor_MapCtrl::KeepReachableInBuilding(uint16_t& x, uint16_t& y, uint16_t fromX, uint16_t fromY) const {
    const BuildingGrid* b = CurrentBuilding();
    if (!b) return false;
    const BuildingCell t = b->MapPosToCell(x, y), s = b->MapPosToCell(fromX, fromY);
    if (t == s) return true;
    if (std::abs(t.u - s.u) > 5 || std::abs(t.v - s.v) > 5) return false;
    static constexpr int32_t N = 6;
    BuildWindow<N> w;
    // The cells are at most five apart on each axis, so six cells from the smaller corner hold
    // both.
    w.u0 = std::min(t.u, s.u);
    w.v0 = std::min(t.v, s.v);
    w.At(t.u, t.v) = -2;
    w.At(s.u, s.v) = 1;
    // Blocked cells are written last and replace the marks. A blocked goal loses its -2, so no
    // wave reaches it and the nearest-cell search decides; a blocked start still sends out the
    // first wave but is no candidate itself.
    for (int32_t dv = 0; dv < N; ++dv)
        for (int32_t du = 0; du < N; ++du)
            if (b->IsCellBlocked(w.u0 + du, w.v0 + dv)) w.At(w.u0 + du, w.v0 + dv) = -1;

    auto* from = &w.listA;
    auto* to = &w.listB;
    size_t fromCount = 1, toCount = 0;
    (*from)[0] = s;
    // Wave k marks the free cells it enters with k + 1, so none is listed twice. A way round that
    // leaves the window is not found.
    for (int16_t k = 1; k <= 6 && fromCount > 0; ++k) {
        bool reached = false;
        toCount = 0;
        for (size_t i = 0; i < fromCount; ++i)
            for (auto [du, dv] : BuildNeighbours) {
                const int32_t u = (*from)[i].u + du, v = (*from)[i].v + dv;
                if (!w.Inside(u, v)) continue;
                int16_t& c = w.At(u, v);
                if (c == -2) reached = true;
                else if (c == 0) {
                    c = static_cast<int16_t>(k + 1);
                    (*to)[toCount++] = {u, v};
                }
            }
        if (reached) return true;
        std::swap(from, to);
        fromCount = toCount;
    }

    // Not reached: the nearest cell the follower can get to.
    int32_t best = -1, bestU = 0, bestV = 0;
    for (int32_t dv = 0; dv < N; ++dv)
        for (int32_t du = 0; du < N; ++du) {
            // Positive marks are the start and the cells the waves entered, so the point may end
            // up in the start's own cell.
            if (w.At(w.u0 + du, w.v0 + dv) <= 0) continue;
            const int32_t d = CellDistance(w.u0 + du, w.v0 + dv, t.u, t.v);
            if (best < 0 || d < best) {
                best = d;
                bestU = w.u0 + du;
                bestV = w.v0 + dv;
            }
        }
    if (best < 0) return false;
    const auto [tx, ty] = b->CellToMapPos(t.u, t.v);
    const auto [cx, cy] = b->CellToMapPos(bestU, bestV);
    // Adding the difference of the two reference points keeps the offset: if they lie at 480 and
    // 432, x 490 becomes 442.
    x = BuildClampWord(x + cx - tx);
    y = BuildClampWord(y + cy - ty);
    return true;
}

// The parameters come v first, while the building and window calls take u first. Equal cells
// answer true before the building is looked up.
bool Tzor_MapCtrl::CanReachInBuilding(int32_t sv, int32_t su, int32_t gv, int32_t gu) const {
    if (sv == gv && su == gu) return true;
    const BuildingGrid* b = CurrentBuilding();
    if (!b || b->IsCellBlocked(su, sv) || b->IsCellBlocked(gu, gv)) return false;
    static constexpr int32_t N = 28;
    const int32_t dv = std::abs(sv - gv), du = std::abs(su - gu);
    if (dv > N - 1 || du > N - 1) return false;
    BuildWindow<N> w;
    // The spare room is split between both sides: v 10 and 14 leave 24 spare cells, 12 of them in
    // front, so the window runs from -2 to 25.
    w.v0 = std::min(sv, gv) - (N - dv) / 2;
    w.u0 = std::min(su, gu) - (N - du) / 2;
    w.Fill(*b);
    // The marks must follow Fill, which writes every cell of the window.
    w.At(su, sv) = 1;
    w.At(gu, gv) = 2;
    auto* from = &w.listA;
    auto* to = &w.listB;
    size_t fromCount = 1;
    (*from)[0] = {su, sv};
    // There is no step limit; the loop ends because each free cell turns from 0 to 1 only once, so
    // the waves run dry.
    while (fromCount > 0) {
        size_t toCount = 0;
        for (size_t i = 0; i < fromCount; ++i)
            for (auto [ddu, ddv] : BuildNeighbours) {
                const int32_t u = (*from)[i].u + ddu, v = (*from)[i].v + ddv;
                if (!w.Inside(u, v)) continue;
                int16_t& c = w.At(u, v);
                if (c == 2) return true;
                if (c == 0) {
                    c = 1;
                    (*to)[toCount++] = {u, v};
                }
            }
        std::swap(from, to);
        fromCount = toCount;
    }
    return false;
}

void Tzor_MapCtrl::WalkToFreeNeighbour(int32_t& x, int32_t& y) const {
    const BuildingGrid* b = CurrentBuilding();
    if (!b) return;
    const BuildingCell at = b->MapPosToCell(x, y);
    if (!b->IsCellBlocked(at.u, at.v)) return;
    int32_t best = 1000, bestX = x, bestY = y;
    for (auto [du, dv] : BuildNeighbours) {
        if (b->IsCellBlocked(at.u + du, at.v + dv)) continue;
        const auto [nx, ny] = b->CellToMapPos(at.u + du, at.v + dv);
        // Measured in map pixels from the point itself, not from its cell, so the side of the cell
        // it stands on can decide the neighbour.
        const int32_t d = CellDistance(nx, ny, x, y);
        if (d < best) {
            best = d;
            bestX = nx;
            bestY = ny;
        }
    }
    x = bestX;
    y = bestY;
}
