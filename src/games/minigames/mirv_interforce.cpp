#include "games/minigames/mirv_interforce.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/random.h"
#include "games/minigames/dask_frame.h"
#include "games/minigames/mirv_table_end.h"
#include "media/zor_file.h"
#include "world/games_services.h"

const MiniGameClass InterForceClass = MiniGameClassOf<Tmirv_InterForce>("Tmirv_InterForce");

namespace {

PicRect BoxAt(int32_t x, int32_t y, int32_t shift) { return {x + 22 + shift, y, x + 86, y + 150}; }

}  // namespace

Tmirv_InterForce::Tmirv_InterForce(const MiniGameArgs&) {
    mirv::LoadJpeg(BackgroundArchive, "IFBG", Background, 800, 600);
    try {
        Tzor_MrgFile sprites(SpriteArchive);
        dask::LoadSprite(sprites, "IFMan", MasterPic);
        dask::LoadSprite(sprites, "IFRound", RoundPic);
        for (int32_t i = 0; i < MenCount; ++i) {
            ForceMan& m = Men[size_t(i)];
            dask::LoadSprite(sprites, "IFMana" + std::to_string(i + 1), m.StandPic);
            dask::LoadSprite(sprites, "IFLife", m.RingPic);
            dask::LoadSprite(sprites, "IFManb" + std::to_string(i + 1), m.FallPic);
        }
    } catch (const std::exception& e) {
        LogError(std::string("inner-force pictures: ") + e.what());
    }
    for (int32_t i = 0; i < MenCount; ++i) {
        ForceMan& m = Men[size_t(i)];
        m.X = 250 + 70 * i;
        m.Y = 255;
        m.Box = BoxAt(m.X, m.Y, 0);
    }
}

void Tmirv_InterForce::MouseDown(const MiniGameMouse& m) {
    if (!Started) LastDrain = FrameTick;
    Started = 1;
    if (Won) return;
    for (ForceMan& man : Men)
        if (mirv::Holds(man.Box, m.x, m.y) && man.Level > 0) --man.Level;
}

void Tmirv_InterForce::DrainForce() {
    const uint32_t now = FrameTick;
    const uint32_t d = now - LastDrain;
    if (d <= DrainMs) return;
    const uint32_t n = d / DrainMs;
    // A slow frame is made up at once: the longer the lag, the more steps.
    const uint32_t draws = n <= 2 ? 1 : n + 1;
    for (uint32_t i = 0; i < draws; ++i) {
        uint8_t& level = Men[ClientRandom(MenCount)].Level;
        // Held below the byte's wrap, so a long lag cannot bring a fallen man back to a full ring.
        if (level < 255) ++level;
    }
    LastDrain = now;
}

void Tmirv_InterForce::Draw() {
    const uint32_t now = FrameTick;
    mirv::DrawWhole(80, 0, Background, false);
    if (!Started) {
        mirv::Text16(240, 200,
                     "在每个人头上都会有一个内力圆圈，内力圆圈会随着时间渐渐减少，用滑鼠左键点击可以补充内力，在时间内没被打倒者算赢。"_gbk,
                     330, 0xFFE0);
        mirv::Text16(280, 330, "请点选滑鼠开始游戏……"_gbk, 200, 0xF81F);
        StartTime = now;
        return;
    }
    mirv::DrawWhole(90, 255, MasterPic);
    if (Fallen) {
        for (const ForceMan& m : Men) {
            mirv::DrawWhole(m.X + FallDX, m.Y + FallDY, m.FallPic);
            FallDX += 1;
            FallDY -= 8;
        }
        mirv::Text24(325, 250, "闯关失败"_gbk);
        if (now - FallTime > EndMs) {
            mirv::SendTableLeave();
            // The host frees the game once this call has returned.
            GamesServicesSlot().Get().EndMiniGame();
            return;
        }
    }
    // The seconds left show while the men fly away too; only the standing row and its rings go.
    if (!Won) mirv::Text24(380, 10, std::to_string(60 - std::min<uint32_t>((now - StartTime) / 1000, 60)));
    if (Fallen) return;
    const bool odd = now & 1;
    mirv::DrawCell(192, 259, RoundPic, odd ? PicRect{63, 0, 128, 63} : PicRect{0, 0, 63, 63});
    for (ForceMan& m : Men) {
        // Every other tick the men shiver 3 pixels to the right, and their click boxes with them.
        const int32_t shift = odd ? 0 : 3;
        mirv::DrawWhole(m.X + shift, m.Y, m.StandPic);
        m.Box = BoxAt(m.X, m.Y, shift);
        mirv::DrawCell(m.X + 42 + shift, m.Y - 45, m.RingPic, {RingCell * m.Level, 0, RingCell * (m.Level + 1), RingCell});
        if (m.Level > FallLevel) {
            FallTime = now;
            Fallen = 1;
            MiniGameResult = 0;
            break;
        }
    }
    // A man who fell in this frame decides the game: the clock running out in the same frame wins nothing.
    if (Fallen) return;
    if (!Won) DrainForce();
    if (now - StartTime > GameMs) {
        Won = 1;
        MiniGameResult = 1;
        mirv::Text24(325, 250, "闯关成功"_gbk);
        WinClock.Mark();
        if (WinClock.HasElapsed(EndMs)) {
            mirv::SendTableLeave();
            GamesServicesSlot().Get().EndMiniGame();
        }
    }
}
