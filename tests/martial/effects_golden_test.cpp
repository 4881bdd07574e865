#include "kf_fixture.h"
#include "support/golden.h"

using KfGolden = KfTest;

// Effects frozen at fixed pages over a dark backdrop: at the caster, at the target, along a path and a
// self-created art built from its layer codes.
TEST_F(KfGolden, EffectsAtFixedPages) {
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x)
            scene.Row(y)[x] = static_cast<uint16_t>(((y / 40) << 11) | (((x + y) / 50 % 8) << 5) | (x / 100 + 2));
    AddOwnSelfCreated(10001, 0, {1, 90, 16, 5}, "self");
    TestKongFuFSPLV = 0;
    int32_t kind = 0;
    const int32_t atCaster = kf().LoadSkillEffect(801001, kind, 0, 0);
    const int32_t atTarget = kf().LoadSkillEffect(600101, kind, 0, 0);
    const int32_t path = kf().LoadSkillEffect(102701, kind, 0, 0);
    const int32_t self = kf().LoadSkillEffect(1000101, kind, 0, 0);
    // Each effect advances to its own page before the frame that is kept.
    const struct {
        int32_t slot, cx, cy, tx, ty, calls;
    } plays[] = {{self, 80, 80, 560, 330, 9},
                 {atCaster, 120, 480, 600, 100, 3},
                 {atTarget, 120, 480, 700, 110, 4},
                 {path, 100, 300, 740, 300, 14}};
    for (const auto& p : plays) {
        Tzor_PlainPic backup(800, 600);
        backup.Draw(0, 0, scene, false);
        for (int32_t i = 0; i < p.calls; ++i) {
            scene.Draw(0, 0, backup, false);  // only the last call's picture stays
            kf().PlaySkillEffect(p.cx, p.cy, p.tx, p.ty, p.slot);
        }
    }
    auto r = fixtures::CompareToGolden("martial_effects", scene);
    EXPECT_TRUE(r.ok) << r.message;
}
