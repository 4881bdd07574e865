#include "battle/team_fighters.h"

#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh.h"
#include "battle/kesh_fight.h"
#include "features/teambattle/team_player_table.h"
#include "media/zor_graph.h"

namespace {

constexpr int32_t OverlaySize = 290;
constexpr uint16_t HiddenBlue = 0x001F;
constexpr int32_t HiddenRecolour = 10;
// TKesh's team counters start at counter 68.
constexpr size_t Counter70 = 2, Counter71 = 3, Counter72 = 4;

// What an item does to its carrier's look.
enum class TeamLook : uint8_t { Overlay, StandIn, Hidden, Aura };
// The look decides which of the last two fields counts; rows of the other kinds leave both at
// their defaults.
struct TeamItemLook {
    uint16_t item;
    TeamLook look;
    TeamPictureCall::Picture overlay;  // for Overlay
    int32_t figure;                    // for StandIn
};
// Items missing from this table do not change the carrier's look. Several items may share one
// look, and an item should appear once, because the search stops at the first match.
constexpr TeamItemLook ItemLooks[] = {
    {4082, TeamLook::Overlay, TeamPictureCall::Overlay52, 0}, {4102, TeamLook::Overlay, TeamPictureCall::Overlay52, 0},
    {4111, TeamLook::Overlay, TeamPictureCall::Overlay52, 0}, {4213, TeamLook::Overlay, TeamPictureCall::Overlay52, 0},
    {4228, TeamLook::Overlay, TeamPictureCall::Overlay52, 0}, {4087, TeamLook::Overlay, TeamPictureCall::Overlay53, 0},
    {4104, TeamLook::Overlay, TeamPictureCall::Overlay53, 0}, {4121, TeamLook::Overlay, TeamPictureCall::Overlay51, 0},
    {4123, TeamLook::Overlay, TeamPictureCall::Overlay51, 0}, {4110, TeamLook::StandIn, {}, 10686},
    {4126, TeamLook::StandIn, {}, 10681},                     {4167, TeamLook::Hidden, {}, 0},
    {4222, TeamLook::Hidden, {}, 0},                          {4153, TeamLook::Aura, {}, 0},
    {4159, TeamLook::Aura, {}, 0},                            {4164, TeamLook::Aura, {}, 0},
    {4171, TeamLook::Aura, {}, 0},                            {4176, TeamLook::Aura, {}, 0},
    {4177, TeamLook::Aura, {}, 0},                            {4192, TeamLook::Aura, {}, 0},
    {4201, TeamLook::Aura, {}, 0},                            {4220, TeamLook::Aura, {}, 0},
    {4221, TeamLook::Aura, {}, 0},                            {4245, TeamLook::Aura, {}, 0},
};

const TeamItemLook* LookOf(uint16_t item) {
    for (const TeamItemLook& l : ItemLooks)
        if (l.item == item) return &l;
    return nullptr;
}

// The mode's own maps, where the body takes the status colours and nothing is hidden from its owner.
bool IsTeamHomeMap(int32_t map) { return map >= 17011 && map <= 17090; }

// The merged table has priority, and the fighters table answers only for an index beyond its end.
// With 4 merged entries and 10 fighters, index 3 comes from merged, 7 from fighters, and 10 gives
// null.
const Human* Record(const TKesh_Fight& fight, int32_t merged) {
    if (merged < 0) return nullptr;
    if (static_cast<size_t>(merged) < fight.merged.size()) return &fight.merged[static_cast<size_t>(merged)];
    if (static_cast<size_t>(merged) < fight.fighters.size()) return &fight.fighters[static_cast<size_t>(merged)];
    return nullptr;
}

// The renderer draws a kind-0 fighter from the fighters table at its index.
const Human* FighterRecord(const TKesh_Fight& fight, int32_t merged) {
    if (merged < 0 || static_cast<size_t>(merged) >= fight.fighters.size()) return nullptr;
    return &fight.fighters[static_cast<size_t>(merged)];
}

// Looks up the composer and the screen on each call instead of keeping them, so a missing one
// makes a draw do nothing and a query return 0.
class SceneTeamCanvas final : public TeamFighterCanvas {
  public:
    void DrawFigure(const BattleFigureCall& c) override {
        if (BattleSpriteComposer* out = CurrentBattleSpriteComposer()) out->DrawFigure(c);
    }
    void DrawPicture(const TeamPictureCall& c) override {
        const TKesh* screen = find<TKesh>();
        const Tzor_Mem8bit* pic = screen ? Picture(*screen, c.picture) : nullptr;
        // A picture set may lack this picture or not have it loaded, and the frame may not exist
        // yet; in each case the draw is skipped.
        if (!pic || !pic->Loaded || !SceneFramePic.Loaded) return;
        // The rectangle is given by its corners, so a 290-wide frame starting at 580 runs to 870.
        const PicRect rect{c.sourceX, c.sourceY, c.sourceX + c.width, c.sourceY + c.height};
        // The whole flag is tested first: such a picture is always drawn additively and its source
        // rectangle is not used.
        if (c.whole) SceneFramePic.DrawAdditive(c.x, c.y, *pic, true);
        else if (c.additive) SceneFramePic.DrawRectAdditive(c.x, c.y, *pic, rect, true);
        else SceneFramePic.DrawRect(c.x, c.y, *pic, rect, true);
    }
    void DrawText(int32_t x, int32_t y, uint16_t colour, const std::string& text) override {
        if (TKesh* screen = find<TKesh>()) screen->DrawBattleText(1, x, colour, 16, text, y);
    }
    int32_t OwnCharacterId() override {
        BattleSpriteComposer* out = CurrentBattleSpriteComposer();
        return out ? out->OwnCharacterId() : 0;
    }
    int32_t SceneMap() override {
        BattleSpriteComposer* out = CurrentBattleSpriteComposer();
        // The fallback 0 lies outside the home map range, so without a composer the drawing takes
        // the branch for other maps.
        return out ? out->SceneMap() : 0;
    }

  private:
    // "twelve31".."twelve62" are slots 0..31, "twelve_1".."twelve_9" slots 0..8, "dotaqex1" slot 0.
    static const Tzor_Mem8bit* Picture(const TKesh& s, TeamPictureCall::Picture p) {
        // The slots count from zero while the names do not: "twelve51" is 51 - 31 = slot 20, and
        // "twelve_8" is slot 7.
        switch (p) {
        case TeamPictureCall::Overlay51: return s.twelvePics[20].get();
        case TeamPictureCall::Overlay52: return s.twelvePics[21].get();
        case TeamPictureCall::Overlay53: return s.twelvePics[22].get();
        case TeamPictureCall::Blink: return s.twelvePics[31].get();
        case TeamPictureCall::Under8: return s.twelveUnderPics[7].get();
        case TeamPictureCall::Under9: return s.twelveUnderPics[8].get();
        case TeamPictureCall::Aura: return s.dotaPics[0].get();
        }
        return nullptr;
    }
};

// Returned by reference so that SetTeamFighterCanvas can write what Canvas reads. The pointer is
// not owned: a canvas that is set must outlive its use or be replaced by null first.
TeamFighterCanvas*& CanvasSlot() {
    static TeamFighterCanvas* canvas = nullptr;
    return canvas;
}

TeamFighterCanvas& Canvas() {
    static SceneTeamCanvas scene;
    TeamFighterCanvas* set = CanvasSlot();
    return set ? *set : scene;
}

// One frame of a horizontal strip (frames of w x h; frame n starts at column w n).
TeamPictureCall StripFrame(TeamPictureCall::Picture p, bool additive, int32_t frame, int32_t w, int32_t h,
                           int32_t x, int32_t y) {
    // Frame 3 of a 290-wide strip starts at column 870; the row is always 0.
    return {p, additive, false, w * frame, 0, w, h, x, y};
}

}  // namespace

void SetTeamFighterCanvas(TeamFighterCanvas* canvas) { CanvasSlot() = canvas; }

bool TKesh::HasTeamBattleItem(int32_t merged, int32_t item) const {
    const TKesh_Fight* fight = find<TKesh_Fight>();
    if (!fight || fight->battleKind != 19) return false;
    const Human* h = Record(*fight, merged);
    const TeamBattlePlayer* p = h ? TeamBattlePlayers().Slot(h->teamSlot) : nullptr;
    if (!p) return false;
    // An entry counts only while it is active, so an item that is present but switched off is
    // reported as missing.
    for (const TeamBattleItemEntry& e : p->items)
        if (e.active != 0 && e.item == item) return true;
    return false;
}

bool TeamBattleHasFreeSlot(int32_t characterId) { return TeamBattlePlayers().HasFreeItemSlot(characterId); }

void BattleDrawTeamFighter(int32_t x, int32_t y, int32_t frame, int32_t facing, int32_t requested, int32_t merged) {
    const TKesh_Fight* fight = find<TKesh_Fight>();
    const TKesh* screen = find<TKesh>();
    const Human* h = fight ? FighterRecord(*fight, merged) : nullptr;
    if (!h || !screen) return;
    TeamFighterCanvas& out = Canvas();
    const int32_t action = BattleFigureAction(requested, merged);
    // Only the low 16 bits of the figure number are used as the model.
    const int32_t model = static_cast<uint16_t>(h->figure);

    // The items, in entry order: overlays and stand-in figures are drawn as they come.
    bool hidden = false, aura = false;
    // A fighter without a team record gets no looks and is drawn with its plain body.
    if (const TeamBattlePlayer* p = TeamBattlePlayers().Slot(h->teamSlot)) {
        const int32_t overlayFrame = screen->teamCounters[Counter72];
        for (const TeamBattleItemEntry& e : p->items) {
            const TeamItemLook* look = e.active != 0 ? LookOf(e.item) : nullptr;
            if (!look) continue;
            switch (look->look) {
            case TeamLook::Overlay:
                // Drawn at once, before the body, so the body covers it. Two active overlay items
                // give two pictures, all at the same frame.
                out.DrawPicture(StripFrame(look->overlay, true, overlayFrame, OverlaySize, OverlaySize, x - 150, y - 190));
                break;
            case TeamLook::StandIn:
                // Takes the figure from the table but keeps the fighter's own frame, facing and
                // action. Setting hidden as well keeps the normal figure from being drawn over it,
                // except for the own fighter away from the home maps.
                out.DrawFigure({x, y, 0, true, 0, frame, facing, action, look->figure});
                hidden = true;
                break;
            case TeamLook::Hidden: hidden = true; break;
            // Only noted here, because the aura goes on top of the body and is drawn once however
            // many aura items are active.
            case TeamLook::Aura: aura = true; break;
            }
        }
    }

    // The body.
    const bool own = h->kind == out.OwnCharacterId();
    // On the home maps a hidden body is left out even for its owner, and no aura is drawn.
    if (IsTeamHomeMap(out.SceneMap())) {
        if (!hidden) out.DrawFigure({x, y, 0, true, BattleUnitRecolour(0, merged), frame, facing, action, model});
    } else if (!hidden) {
        out.DrawFigure({x, y, 0, true, 0, frame, facing, action, model});
        if (aura) out.DrawPicture({TeamPictureCall::Aura, true, true, 0, 0, 0, 0, x - 162, y - 240});
    } else if (own) {
        static const std::string hiding = "隐身中"_gbk;
        out.DrawFigure({x, y, 0, true, HiddenRecolour, frame, facing, action, model});
        out.DrawText(x - 20, y - 35, HiddenBlue, hiding);
    }

    // The mode's full-screen pictures come with every team fighter drawn.
    if (const int32_t n = screen->teamCounters[Counter70]; n > 0)
        out.DrawPicture(StripFrame(TeamPictureCall::Under8, false, n - 1, 640, 480, 0, 0));
    if (const int32_t n = screen->teamBlink; n > 0)
        out.DrawPicture(StripFrame(TeamPictureCall::Blink, true, n - 1, 500, 400, 210, 50));
    // Unlike the two pictures above, this one is placed relative to the foot point and drawn only
    // with the own fighter.
    if (const int32_t n = screen->teamCounters[Counter71]; n > 0 && own)
        out.DrawPicture(StripFrame(TeamPictureCall::Under9, true, n - 1, 250, 390, x - 130, y - 330));
}
