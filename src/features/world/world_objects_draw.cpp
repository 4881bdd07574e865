// World objects animate themselves once a frame and are drawn in the map's three passes.
#include "features/world/world_objects.h"

#include "base/global.h"

namespace {

// With four frames the sequence is 0, 1, 2, 3, 0. A frame count of 0 leaves the frame at 0.
void WoStep(TDask_ItemNpc& o) {
    ++o.Frame;
    if (o.Frame >= o.FrameCount) o.Frame = 0;
}

// Two strips run on one clock, each wrapping at its own length, so they can drift against each
// other.
void WoAnimateCampfire(TDask_ItemNpc& o, uint32_t now) {
    if (now - o.LastFrameTick > o.FrameInterval) {
        WoStep(o);
        ++o.SubFrame;
        if (o.SubFrame >= o.SubFrameCount) o.SubFrame = 0;
        o.LastFrameTick = now;
    }
    // Done on every call, not just after a step, so a change of State shows at once. Above 2 the
    // old rectangles stay. In State 0, frame 3 cuts 288 to 384 at full height 96; States 1 and 2
    // use 48.
    if (o.State <= 2) {
        const int32_t h = o.State == 0 ? 96 : 48;
        o.SourceRect = {o.Frame * 96, 0, o.Frame * 96 + 96, h};
        o.SourceRect2 = {o.SubFrame * 144, 0, o.SubFrame * 144 + 144, 144};
    }
}

void WoAnimateWishTree(TDask_ItemNpc& o, uint32_t now) {
    // ShownNumber counts seconds, so the lights run for about five minutes and then freeze.
    if (o.ShownNumber >= 300) return;
    if (now - o.LastFrameTick > o.FrameInterval) {
        WoStep(o);
        // The light pattern changes once per full cycle: 40 ms steps while a chase runs, 150 ms
        // after a new pattern.
        if (o.Frame == 0) {
            if (auto* table = find<TDask_ItemNpcManager>()) {
                if (table->ChaseRunning) {
                    table->StepLightChase();
                    o.FrameInterval = 40;
                } else {
                    table->NewLightPattern();
                    o.FrameInterval = 150;
                }
            }
        }
        o.LastFrameTick = now;
    }
    if (now - o.LastSecondTick > 1000) {
        ++o.ShownNumber;
        o.LastSecondTick = now;
    }
}

void WoAnimateSandcastle(TDask_ItemNpc& o, uint32_t now) {
    // The tick is renewed only when something moves, so an idle castle reacts on the next call.
    if (now - o.LastFrameTick < 81) return;
    if (o.Busy) {
        WoStep(o);
        // Serves as a step counter while the castle is Busy: counted from 0, the 22nd step removes
        // it.
        ++o.SubFrameCount;
        if (o.SubFrameCount > 21) {
            o.Busy = false;
            o.Frame = 0;
            o.FrameCount = 15;
            o.SubFrameCount = 0;
            // The castle goes with its last step; nothing of it may be touched after this.
            if (auto* table = find<TDask_ItemNpcManager>()) table->RemoveObject(o.Id, TDask_ItemNpc::Sandcastle);
            return;
        }
        o.SourceRect = {0, o.Frame * 150, 150, o.Frame * 150 + 150};
        o.LastFrameTick = now;
    }
    // RiseOffset climbs one per step up to 40; the next step resets it and clears ShownNumber,
    // which ends the movement.
    if (o.ShownNumber != 0) {
        ++o.RiseOffset;
        o.LastFrameTick = now;
        if (o.RiseOffset > 40) o.RiseOffset = 0, o.ShownNumber = 0;
    }
}

}  // namespace

void AnimateWorldObject(TDask_ItemNpc& o, uint32_t now) {
    switch (o.Kind) {
        case TDask_ItemNpc::Campfire: return WoAnimateCampfire(o, now);
        case TDask_ItemNpc::WishTree: return WoAnimateWishTree(o, now);
        case TDask_ItemNpc::Sandcastle: return WoAnimateSandcastle(o, now);
        case TDask_ItemNpc::WorkArea:
            // Work areas change only their frame here; no source rectangle is computed.
            if (now - o.LastFrameTick > o.FrameInterval) {
                WoStep(o);
                o.LastFrameTick = now;
            }
            return;
        default: return;
    }
}

void DrawWorldObject(TDask_ItemNpc&, int32_t, int32_t) {}
void DrawWorldObjectOverlay(TDask_ItemNpc&, int32_t, int32_t) {}
void DrawWorldObjectHoverText(TDask_ItemNpc&, int32_t, int32_t) {}
