#include "battle/unit_renderer.h"

#include <algorithm>

#include "base/global.h"
#include "battle/kesh_fight.h"

namespace {

BattleSpriteComposer*& Composer() {
    static BattleSpriteComposer* composer = nullptr;
    return composer;
}

constexpr int32_t UnitIdFloor = 100000000;
constexpr int32_t NoItem = -2;

// The record a merged index names; the merged table when it holds the index, else the fighters table
// (for kind 0 the merged index is the fighter's index).
Human* Record(TKesh_Fight& fight, int32_t merged) {
    if (merged < 0) return nullptr;
    if (static_cast<size_t>(merged) < fight.merged.size()) return &fight.merged[static_cast<size_t>(merged)];
    if (static_cast<size_t>(merged) < fight.fighters.size()) return &fight.fighters[static_cast<size_t>(merged)];
    return nullptr;
}

bool AttackState(int32_t s) { return s == 3 || s == 17 || s == 19 || s == 20 || (s >= 171 && s <= 176); }

// Player-type action row of an action state; an attack takes its row from the attack style.
struct StyleRow {
    uint8_t style;
    int32_t row;
};
constexpr StyleRow AttackRows[] = {{1, 2}, {2, 4}, {3, 3}};
struct StateRow {
    int32_t first, last, row;
};
constexpr StateRow PlayerRows[] = {{0, 0, 7}, {1, 1, 1}, {2, 2, 5}, {4, 6, 4}};
constexpr StateRow FigureRows[] = {{0, 0, 2}, {1, 1, 1}, {2, 6, 3}};

int32_t PlayerAction(const Human& h, int32_t& frame) {
    if (AttackState(h.actionState)) {
        for (const StyleRow& r : AttackRows)
            if (r.style == h.attackStyle) {
                if (r.style == 2) frame = ((h.actionValue % 12) + 12) % 12;
                return r.row;
            }
        return 7;
    }
    for (const StateRow& r : PlayerRows)
        if (h.actionState >= r.first && h.actionState <= r.last) return r.row;
    return 7;
}

int32_t FigureStyleAction(const Human& h, int32_t& frame) {
    if (h.actionState == 0) frame = ((frame % 4) + 4) % 4;
    for (const StateRow& r : FigureRows)
        if (h.actionState >= r.first && h.actionState <= r.last) return r.row;
    return 2;
}

// Status types in the order they decide the recolour, with the code each gives.
struct StatusColour {
    uint8_t type;
    int32_t code;
};
constexpr StatusColour StatusColours[] = {
    {21, 28}, {22, 24}, {23, 7}, {24, 1}, {25, 26}, {26, 27}, {27, 25}, {5, 2}, {11, 4}, {12, 4}, {13, 4},
    {16, 4},  {9, 7},   {6, 7},  {3, 7},  {7, 3},   {4, 5},   {2, 6},   {10, 9}, {8, 1}, {15, 21}, {19, 22}};
// Team-battle flags (index into t1..t6) in the order they override, with their code.
constexpr StatusColour TeamColours[] = {{2, 7}, {1, 2}, {3, 5}, {0, 21}, {4, 3}, {5, 7}};

int32_t StatusRecolour(const Human& h) {
    for (const StatusColour& s : StatusColours)
        if (h.statusSlots[s.type] != 0) return s.code;
    return 0;
}

bool Jumping(const Human& h) { return h.arcKind != 0; }

struct Scene {
    TKesh_Fight& fight;
    BattleSpriteComposer& out;
    Human& h;
    int32_t x, y, frame, facing;
    int32_t requested = 7;
    std::array<int32_t, 3> looks{};
};

void RoleFull(Scene& s, int32_t x, int32_t y, int32_t recolour, int32_t action, int32_t model) {
    s.out.DrawRole({x, y, 0, true, true, recolour, s.frame, s.facing, action, model, s.looks});
}

void JumpLabel(Scene& s, bool own, int32_t y) {
    s.out.DrawLabel({s.x - 30, y - 60, own ? s.out.OwnLightnessName() : std::string("轻功跳跃")});
}

void Companion(Scene& s) {
    const Human& h = s.h;
    const bool jumping = Jumping(h);
    if (h.companionCode >= 1 && h.companionCode <= 65534 && h.companionMount != 0 && h.companionStrength > 0) {
        const int32_t figure = s.out.NpcFigure(h.companionCode);
        if (figure == 0) return;
        if (!jumping) {
            s.out.DrawFigure({s.x + 10, s.y + 25, 0, true, 8, s.frame, s.facing, 1, figure});
        } else {
            const int32_t r = s.requested == 1 ? 1 : 2;
            s.out.DrawFigure({s.x + 10, s.y + 35, 1, true, 8, s.frame, s.facing,
                              BattleFigureAction(r, static_cast<int32_t>(&h - s.fight.fighters.data())), figure});
        }
    } else if (h.companionCode == 65535 && h.companionDouble != 0) {
        const int32_t index = static_cast<int32_t>(&h - s.fight.fighters.data());
        const int32_t action = BattleFigureAction(s.requested == 1 ? 1 : 7, index);
        const int32_t model = static_cast<uint16_t>(h.figure);
        if (!jumping) {
            RoleFull(s, s.x + 10, s.y + 25, 8, action, model);
        } else {
            s.out.DrawRole({s.x + 10, s.y + 35, 4, false, false, 8, s.frame, s.facing, action, model, s.looks});
            s.out.DrawRole({s.x + 10, s.y - h.lift + 25, -1, true, true, 8, s.frame, s.facing, action, model, s.looks});
        }
    }
}

// The scene character's weapon goes into the entry; a change tells the battle tick the commands changed.
void CompareWeapon(Scene& s, bool store) {
    const int32_t weapon = s.looks[2];
    if (weapon != s.h.weapon) {
        s.fight.commandsChanged = true;
        if (store) s.h.weapon = static_cast<uint16_t>(weapon);
    }
}

bool TakeLooks(Scene& s) {
    auto looks = s.out.SceneLooks(s.h.id);
    if (!looks) return false;
    s.looks = *looks;
    return true;
}

void DefaultPath(Scene& s, int32_t index, bool own) {
    Human& h = s.h;
    s.requested = PlayerAction(h, s.frame);
    if (!TakeLooks(s)) return;
    CompareWeapon(s, true);
    const int32_t model = static_cast<uint16_t>(h.figure);
    if (model == 0) return;
    const bool jumping = Jumping(h);
    if (!own && (h.invisible != 0 || h.hiddenNpc != 0) && s.fight.fighters[0].seeHidden != 1) {
        bool drawn = false;
        if (!jumping) {
            Human& entry = s.fight.fighters[static_cast<size_t>(index)];
            if (entry.blinkCounter != 0) entry.blinkCounter = entry.blinkCounter >= 4 ? 0 : entry.blinkCounter + 1;
            h.blinkStep = entry.blinkCounter;
            drawn = h.blinkStep >= 2 && h.blinkStep <= 4;
        }
        if (!drawn) {
            if (h.invisible == 2)
                s.out.DrawRole({s.x, s.y, 0, false, false, 0, s.frame, s.facing, s.requested, model, {NoItem, 0, 0}});
            Companion(s);
            return;
        }
    }
    const int32_t action = BattleFigureAction(s.requested, index);
    if (jumping) {
        const int32_t recolour = BattleUnitRecolour(0, index);
        s.out.DrawRole({s.x, s.y + 10, 4, false, false, recolour, s.frame, s.facing, action, model, s.looks});
        s.out.DrawRole({s.x, s.y - h.lift, -1, true, true, recolour, s.frame, s.facing, action, model, s.looks});
        Companion(s);
        JumpLabel(s, own, s.y - h.lift);
        return;
    }
    if (s.fight.battleKind == 5 && (h.siegeRole == 1 || h.siegeRole == 2)) {
        s.out.DrawFigure({s.x, s.y, 0, true, 0, s.frame, s.facing, action, 42014 + h.siegeRole});
    } else if (s.fight.battleKind != 19) {
        RoleFull(s, s.x, s.y, BattleUnitRecolour(0, index), action, model);
    }
    Companion(s);
}

void HeroPath(Scene& s, int32_t index, bool own) {
    Human& h = s.h;
    s.requested = FigureStyleAction(h, s.frame);
    if (!TakeLooks(s)) return;
    CompareWeapon(s, true);
    const int32_t model = s.fight.battleKind == 15 ? (h.figure != 0 ? 42103 : 0) : static_cast<uint16_t>(h.figure);
    if (model == 0) return;
    const int32_t action = BattleFigureAction(s.requested, index);
    if (s.fight.battleKind == 15) {
        s.out.DrawFigure({s.x, s.y, 0, true, 0, s.frame, s.facing, action, model});
        return;
    }
    if (!Jumping(h)) {
        s.out.DrawFigure({s.x, s.y, 0, true, BattleUnitRecolour(0, index), s.frame, s.facing, action, model});
    } else {
        s.out.DrawFigure({s.x, s.y + 10, 1, true, BattleUnitRecolour(0, index), s.frame, s.facing, action, model});
        JumpLabel(s, own, s.y - h.lift);
    }
}

}  // namespace

void SetBattleSpriteComposer(BattleSpriteComposer* composer) { Composer() = composer; }

void BattleDrawField(int32_t kind, int32_t merged, int32_t x, int32_t y, int32_t frame, int32_t facing) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    BattleSpriteComposer* out = Composer();
    if (!fight || !out || kind != 0) return;  // kinds 1 and 2 are drawn by the figure and giant unit code
    if (merged < 0 || static_cast<size_t>(merged) >= fight->fighters.size()) return;
    Human& h = fight->fighters[static_cast<size_t>(merged)];
    if (h.unlabelled != 0) return;
    const bool own = h.id == out->OwnCharacterId();
    Scene s{*fight, *out, h, x, y, frame, facing};
    if (fight->battleKind == 11 || fight->battleKind == 13 || fight->battleKind == 15)
        HeroPath(s, merged, own);
    else
        DefaultPath(s, merged, own);
    const bool shown = own || (h.defeated != 1 && h.invisible != 1);
    if (shown) out->SceneEffects(h.id, x, Jumping(h) ? y - h.lift : y);
}

int32_t BattleFigureAction(int32_t requested, int32_t merged) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    const Human* h = fight ? Record(*fight, merged) : nullptr;
    if (!h) return requested;
    if (h->actionKind == 8) return 1;
    const uint8_t mode = fight->battleKind;
    if (mode == 11 || mode == 13 || mode == 15) return requested;
    if (mode == 19) {
        if (h->actionState == 1) return 1;
        return (h->actionState >= 2 && h->actionState <= 6) || AttackState(h->actionState) ? 3 : 2;
    }
    if (mode == 5 && (h->siegeRole == 1 || h->siegeRole == 2)) return requested >= 2 && requested <= 4 ? 3 : 1;
    return requested;
}

int32_t BattleUnitRecolour(int32_t mode, int32_t merged) {
    TKesh_Fight* fight = find<TKesh_Fight>();
    const Human* h = fight ? Record(*fight, merged) : nullptr;
    if (!h) return 0;
    const bool pointed = h->underPointer != 0 || h->inTargetRange != 0;
    if (mode == 1) return pointed ? 8 : 0;
    if (mode == 2) {
        if (h->actionKind == 8) return 10;
        if (pointed) return 8;
        const Human* owner = Record(*fight, h->ownerIndex);
        return owner ? StatusRecolour(*owner) : 0;
    }
    int32_t code = 0;
    if (h->actionKind == 8) code = 10;
    else if (h->inTargetRange != 0) code = 8;
    else if (h->underPointer != 0 && (h->kind < 50000 || h->kind > 50005)) code = 8;
    else code = StatusRecolour(*h);
    if (fight->battleKind == 19)
        for (const StatusColour& t : TeamColours)
            if (h->teamFlags[t.type] == 1) {
                code = t.code;
                break;
            }
    if (h->id > UnitIdFloor && h->kind == 60399 && h->life <= 1000000) code = 1;
    return code;
}
