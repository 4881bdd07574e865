/*
 * Moves up to five bees over the meadow and turns mouse presses and releases into catches and
 * deliveries. Update runs three paces from the millisecond clock: picture change, flight, and a
 * one-second step that spawns a bee and counts down to the end. The Cursor value decides what a
 * press or release means, so it must change through SetCursor, which keeps the shown pointer in
 * step. A slot with State -1 is free, whether its bee was netted or flew out.
 */
#include "games/minigames/ozt_bee.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/global.h"
#include "base/nowms.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "games/minigames/game_cursor.h"
#include "media/zor_tpu_chin.h"
#include "world/games_services.h"

const MiniGameClass BeeClass = MiniGameClassOf<CBee>("CBee");

CBee::CBee(const MiniGameArgs&) : Random(ClientRandom) {
    dask::LoadBackground(BackgroundArchive, "bee", Background);
    dask::LoadSprite(SpriteArchive, "bee", BeePic);
    // The files go into consecutive slots from EmptyNet on, so their order must match EmptyNet,
    // MissedSwing and BeeInNet.
    for (size_t i = 0; i < CursorFiles.size(); ++i) LoadGameCursor(EmptyNet + static_cast<int32_t>(i), CursorFiles[i]);
    TargetJar = static_cast<int32_t>(Random(3));
    SetCursor(EmptyNet);
}

CBee::~CBee() {
    RestoreDefaultCursor();
}

void CBee::SetCursor(int32_t slot) {
    Cursor = slot;
    ShowGameCursor(slot);
}

CBee::Point CBee::RandomBeePoint() {
    Point p;
    // With draws from 0 to n - 1, X runs from 80 to 679 and Y from 200 to 459. A target below 440
    // lies past the limit in CheckBee, so a bee heading there leaves the game.
    p.X = static_cast<int32_t>(Random(600)) + 80;
    p.Y = static_cast<int32_t>(Random(260)) + 200;
    return p;
}

void CBee::Update(const MiniGamePointer&) {
    const uint32_t t = static_cast<uint32_t>(NowMs());
    if (t - BeeFrameAt > 180) {
        BeeFrameAt = t;
        JarFrame ^= 1;
        // The bees also move at this slower pace, in addition to the 100 ms steps below.
        MoveBees();
    }
    if (t - BeeMoveAt > 100) {
        BeeMoveAt = t;
        MoveBees();
    }
    if (t - BeeSecondAt > 1000) {
        BeeSecondAt = t;
        SpawnBee();
        if (--SecondsLeft == 0) {
            // The result must be stored before the host is told to end the game.
            MiniGameResult = Score;
            // The host frees the game after this call returns.
            GamesServicesSlot().Get().EndMiniGame();
            return;
        }
    }
}

void CBee::SpawnBee() {
    auto free = std::find_if(Bees.begin(), Bees.end(), [](const Bee& b) { return b.State == -1; });
    // With five bees in flight this second brings no new one.
    if (free == Bees.end()) return;
    free->State = 1;
    // Both entry points lie within the limits of CheckBee, which frees a bee left of 70 or right
    // of 680.
    if (Random(2) == 1) free->Dir = 1, free->X = 110;
    else free->Dir = -1, free->X = 680;
    free->Frame = 0;
    free->Y = RandomBeePoint().Y;
    const Point target = RandomBeePoint();
    free->TargetX = target.X;
    free->TargetY = target.Y;
}

void CBee::CheckBee(Bee& bee) {
    // Steps of 8 and 5 pixels seldom hit a target exactly, so being within 14 pixels on both axes
    // counts as arrival.
    if (std::abs(bee.X - bee.TargetX) < 15 && std::abs(bee.Y - bee.TargetY) < 15) {
        const Point p = RandomBeePoint();
        bee.TargetX = p.X, bee.TargetY = p.Y;
    }
    if (bee.X < 70 || bee.X > 680 || bee.Y > 440) bee.State = -1;
    // A bee that rises above 200 is sent back by a new target, not freed.
    if (bee.Y < 200) {
        const Point p = RandomBeePoint();
        bee.TargetX = p.X, bee.TargetY = p.Y;
    }
}

void CBee::MoveBees() {
    for (Bee& bee : Bees) {
        if (bee.State != 1) continue;
        CheckBee(bee);
        bee.Dir = bee.X < bee.TargetX ? 1 : -1;
        // Both axes move by a full step each time: from (110, 300) towards (400, 250) the bee goes
        // to (118, 295). An axis that has reached its target swings around it until the other one
        // gets there too.
        bee.X += bee.X >= bee.TargetX ? -8 : 8;
        bee.Y += bee.Y >= bee.TargetY ? -5 : 5;
        bee.Frame ^= 1;
        // The second check frees a bee that this step carried out of the field, before it can be
        // drawn or netted.
        CheckBee(bee);
    }
}

CBee::Bee* CBee::FindBeeAt(int32_t x, int32_t y) {
    for (Bee& bee : Bees)
        if (bee.State == 1 && std::abs(bee.X - x) < 13 && std::abs(bee.Y - y) < 13) return &bee;
    return nullptr;
}

void CBee::MouseDown(const MiniGameMouse& m) {
    if (Cursor != EmptyNet) return;
    if (Bee* bee = FindBeeAt(m.x, m.y)) {
        // The slot is free from here on, so a new bee can spawn while this one is carried; the
        // catch lives on in Cursor alone.
        bee->State = -1;
        SetCursor(BeeInNet);
    } else {
        SetCursor(MissedSwing);
    }
}

void CBee::MouseUp(const MiniGameMouse& m) {
    const Point jar = Jars[size_t(std::clamp(TargetJar, 0, 2))];
    if (Cursor == BeeInNet && std::abs(m.x - jar.X) < 30 && std::abs(m.y - jar.Y) < 30) {
        ++Score;
        SetCursor(EmptyNet);
        // The next marked jar is drawn after each delivery and may be the same one again.
        TargetJar = static_cast<int32_t>(Random(3));
        return;
    }
    SetCursor(EmptyNet);  // a netted bee released elsewhere is lost
}

void CBee::Draw() {
    if (Background.Loaded) SceneFramePic.Draw(80, 0, Background, false);
    if (BeePic.Loaded) {
        for (int32_t i = 0; i < 3; ++i) {
            const Point& jar = Jars[size_t(i)];
            // The marked jar switches between two cells in the second row, with JarFrame 1 giving
            // {80, 100, 160, 200}; the others show the still cell at the top left.
            const PicRect cell = i == TargetJar ? PicRect{JarFrame * 80, 100, JarFrame * 80 + 80, 200} : PicRect{0, 0, 80, 100};
            SceneFramePic.DrawRect(jar.X - 40, jar.Y - 50, BeePic, cell, true);
        }
        for (const Bee& bee : Bees)
            if (bee.State == 1)
                SceneFramePic.DrawRect(bee.X - 12, bee.Y - 12, BeePic,
                                       bee.Dir == 1 ? PicRect{280, 25, 305, 50} : PicRect{280, 0, 305, 25}, true);
        SceneFramePic.DrawRect(80, 0, BeePic, {280, 120, 320, 160}, true);
    }
    if (auto* font = find<Tzor_Chinese>()) {
        font->DrawText24ToPic(120, 0, 1, 0xFFE0, 0, 640, 24, std::to_string(Score), SceneFramePic, true);
        font->DrawText24ToPic(400, 0, 1, 0xF800, 0, 640, 24, std::to_string(SecondsLeft), SceneFramePic, true);
    }
}
