/*
 * Runs a drinking contest in which two cups are filled and drunk until one side's gauge is full.
 * Update moves the state from waiting to playing to finished; in play it pours and decides when a
 * drink starts. Draw paints the frame, and through DrawCups it also completes each drink: the cup
 * is emptied into the gauge, which the next Update clamps and tests. A game that is updated but
 * not drawn would therefore never get past its first drink. For cups and gauges a smaller Top
 * means more wine.
 */
#include "games/minigames/vosk_drinkwine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "games/minigames/dask_event.h"
#include "games/minigames/dask_frame.h"
#include "media/zor_file.h"
#include "media/zor_tpu_chin.h"
#include "world/games_services.h"

const MiniGameClass DrinkWineClass = MiniGameClassOf<TVosk_DrinkWine>("TVosk_DrinkWine");

namespace {

// Where the pictures stand on the screen picture.
constexpr int32_t PlayerX = 446, PlayerY = 184;
constexpr int32_t TableX = 242, TableY = 321;
constexpr int32_t OpponentX = 175, OpponentY = 206;
constexpr int32_t CupX = 421, CupY = 289;
constexpr int32_t SpillX = 403, SpillY = 275;
constexpr PicRect PlayerIdle{772, 0, 944, 289};
constexpr PicRect PlayerSip{579, 0, 772, 289};
constexpr PicRect EmptyCup{944, 53, 1005, 106};
constexpr PicRect Table{290, 145, 557, 297};
constexpr PicRect OpponentIdle{145, 145, 290, 290};
constexpr PicRect GaugeFrame{0, 0, 40, 236};

// One pouring step: the step grows by 4 every third pour, so the cup fills faster the longer it pours.
void Pour(int8_t& count, int8_t& step, PicRect& cup) {
    count = static_cast<int8_t>(count + 1);
    // From zero the first two pours leave the cup as it is, then the step is 4, 8 and 12. The
    // player's top goes from 53 to 49, 45, 41, 33, 25, 17, 5 and -7, which is past the rim on the
    // tenth pour. Both int8_t counters stay small as long as they are zeroed for each new cup.
    if (count % 3 == 0) step = static_cast<int8_t>(step + 4);
    cup.Top -= step;
}

// The 24-pixel one-line banner.
void Banner(int32_t x, int32_t y, std::string_view text) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawText24ToPic(x, y, 1, 0xFFE0, 0, 640, 24, text, SceneFramePic, true);
}

}  // namespace

int16_t TVosk_DrinkWine::DrawOpponentStop() {
    uint32_t v = 0;
    // Values of 0 to 240 are thrown away and drawn again, which leaves 241 to 263 equally likely.
    // It takes about eleven draws on average, as 23 of 264 values pass.
    do v = ClientRandom(264);
    while (v < 241);
    return static_cast<int16_t>(v);
}

TVosk_DrinkWine::TVosk_DrinkWine(const MiniGameArgs& args) : MiniGameId(args.id) {
    dask::LoadBackground(dask::BackgroundArchive, "DrinkBG", Background);
    try {
        Tzor_MrgFile sprites(dask::SpriteArchive);
        dask::LoadSprite(sprites, "Drink01", OpponentPic);
        dask::LoadSprite(sprites, "Drink02", PlayerPic);
        dask::LoadSprite(sprites, "WineQty", GaugePic);
    } catch (const std::exception& e) {
        LogError(std::string("drinking contest pictures: ") + e.what());
    }
    // The sheets never change once loaded: keyed draws walk only their opaque runs.
    for (Tzor_MemSur* sheet : {static_cast<Tzor_MemSur*>(&OpponentPic), static_cast<Tzor_MemSur*>(&PlayerPic),
                               static_cast<Tzor_MemSur*>(&GaugePic)})
        if (sheet->Loaded) sheet->MakeRunForm();
    const uint32_t now = FrameTick;
    StateAt = OpponentPourAt = PlayerPourAt = SpillAt = now;
    OpponentStop = DrawOpponentStop();
}

void TVosk_DrinkWine::Update(const MiniGamePointer&) {
    const uint32_t now = FrameTick;
    if (State == 0) {
        if (now - StateAt > WaitMs) {
            State = 1;
            // A release during the wait would otherwise start a drink from the empty cup in the
            // first playing update. Pressed is kept, so a button already held starts pouring at
            // once.
            Released = 0;
            dask::PlaySound("sg04");
        }
        return;
    }
    if (State == 1) {
        // Pouring goes on while the top is at 0 or above, so the last pour may take it below 0,
        // and that negative top is what makes DrawCups play the spill.
        if (Pressed && !PlayerDrinking && now - PlayerPourAt > PourMs && PlayerCup.Top >= CupRim) {
            Pour(PlayerPourCount, PlayerPourStep, PlayerCup);
            PlayerPourAt = now;
        }
        if (Released && !PlayerDrinking) {
            PlayerDrinking = 1;
            PlayerDrinkFrame = 1;
            PlayerDrinkAt = now;
            PlayerPourCount = 0;
            PlayerPourStep = 0;
        }
        if (PlayerRefill && PlayerCup.Top < PlayerCupEmpty - 5) {
            dask::PlaySound("sg04");
            PlayerRefill = 0;
        }
        // The opponent pours until its top falls below the drawn stop, then starts to drink. With
        // a stop of 250 the tops run 286, 282, 278, 270, 262, 254, 242, and the drink later adds
        // (290 - 242) / 4 = 12 to the gauge.
        if (now - OpponentPourAt > PourMs && OpponentCup.Top >= OpponentStop) {
            Pour(OpponentPourCount, OpponentPourStep, OpponentCup);
            OpponentPourAt = now;
        } else if (OpponentCup.Top < OpponentStop && !OpponentDrinking) {
            OpponentDrinking = 1;
            OpponentDrinkFrame = 1;
            OpponentDrinkAt = now;
            OpponentPourCount = 0;
            OpponentPourStep = 0;
        }
        if (OpponentRefill && OpponentCup.Top < OpponentCupEmpty - 5) {
            dask::PlaySound("sg04");
            OpponentRefill = 0;
        }
        // A drink can carry a gauge past its mark, for instance from 12 by 12 to 0. It is held at
        // 7 before the test, because Draw uses the same top as source and position.
        OpponentGauge.Top = std::max(OpponentGauge.Top, int32_t{GaugeFull[0]});
        PlayerGauge.Top = std::max(PlayerGauge.Top, int32_t{GaugeFull[1]});
        if (OpponentFull() || PlayerFull()) {
            StateAt = now;
            State = 2;
            dask::PlaySound(OpponentFull() ? "sg01" : "sg17");
        }
        return;
    }
    // Both gauges full count as the opponent's win.
    if (OpponentFull()) MiniGameResult = 0;
    else if (PlayerFull()) MiniGameResult = 1;
    if (now - StateAt > LingerMs) {
        if (MiniGameId == 62) QueueEventGameResult(MiniGameResult == 1);
        // The host frees this game once this call has returned.
        GamesServicesSlot().Get().EndMiniGame();
    }
}

void TVosk_DrinkWine::DrawStill() {
    Tzor_PlainPic& screen = SceneFramePic;
    screen.DrawRect(PlayerX, PlayerY, PlayerPic, PlayerIdle, true);
    screen.DrawRect(TableX, TableY, OpponentPic, Table, true);
    screen.DrawRect(OpponentX, OpponentY, OpponentPic, OpponentIdle, true);
    screen.DrawRect(CupX, CupY, PlayerPic, EmptyCup, true);
}

void TVosk_DrinkWine::Draw() {
    Tzor_PlainPic& screen = SceneFramePic;
    if (!screen.Loaded) return;
    screen.Draw(dask::AreaLeft, dask::AreaTop, Background, false);
    screen.DrawRect(104, 124, GaugePic, GaugeFrame, true);
    screen.DrawRect(644, 124, GaugePic, GaugeFrame, true);
    // Adding the top to the position keeps the bottom of the column at y 352 while its surface
    // rises: an empty gauge starts at 228 - 7 + 131 = 352, a full one at 131.
    screen.DrawRect(110, OpponentGauge.Top - GaugeTop + 131, GaugePic, OpponentGauge, true);
    screen.DrawRect(650, PlayerGauge.Top - GaugeTop + 131, GaugePic, PlayerGauge, true);
    if (State == 0) {
        Banner(204, 44, "朋友！敢不敢跟我比试一下酒量呀？"_gbk);
        DrawStill();
        return;
    }
    if (State == 2) {
        if (OpponentFull()) Banner(104, 44, "不自量力"_gbk);
        else if (PlayerFull()) Banner(104, 44, "我输了???"_gbk);
    }
    DrawCups();
}

void TVosk_DrinkWine::DrawCups() {
    Tzor_PlainPic& screen = SceneFramePic;
    if (!screen.Loaded) return;
    if (OpponentFull() || PlayerFull()) return DrawStill();
    const uint32_t now = FrameTick;

    if (PlayerDrinking) {
        if (PlayerCup.Top < PlayerCupEmpty - 5) {
            if (dask::StepDue(PlayerDrinkAt, now, FrameMs)) ++PlayerDrinkFrame;
            const int32_t f = std::min<int32_t>(PlayerDrinkFrame, 3);
            screen.DrawRect(PlayerX, PlayerY, PlayerPic, {(f - 1) * 193, 0, f * 193, 289}, true);
            if (f == 3) dask::PlaySound("sg13");
        } else {
            // A nearly empty cup: one sip shown for half a second.
            if (now - PlayerDrinkAt > SipMs) PlayerDrinkFrame = 5;
            screen.DrawRect(PlayerX, PlayerY, PlayerPic, PlayerSip, true);
        }
        if (PlayerDrinkFrame > 4) {
            // A quarter of the rows poured, rounded down, goes to the gauge: a top of 5 gives (53
            // - 5) / 4 = 12, and releasing an empty cup gives 0. This must come before the top is
            // set back to empty.
            PlayerGauge.Top -= (PlayerCupEmpty - PlayerCup.Top) / 4;
            PlayerDrinking = 0;
            PlayerCup.Top = PlayerCupEmpty;
            Released = 0;
            PlayerPourAt = now;
            PlayerRefill = 1;
        }
    } else {
        screen.DrawRect(PlayerX, PlayerY, PlayerPic, PlayerIdle, true);
    }

    if (OpponentDrinking) {
        if (dask::StepDue(OpponentDrinkAt, now, FrameMs)) ++OpponentDrinkFrame;
        const int32_t f = std::min<int32_t>(OpponentDrinkFrame, 3);
        screen.DrawRect(TableX, TableY, OpponentPic, Table, true);
        screen.DrawRect(OpponentX, OpponentY, OpponentPic, {(f - 1) * 119, 0, f * 119, 145}, true);
        if (f == 3) dask::PlaySound("sg13");
        if (OpponentDrinkFrame > 4) {
            OpponentGauge.Top -= (OpponentCupEmpty - OpponentCup.Top) / 4;
            OpponentCup.Top = OpponentCupEmpty;
            OpponentPourAt = now;
            OpponentStop = DrawOpponentStop();
            OpponentDrinking = 0;
            OpponentRefill = 1;
        }
    } else {
        screen.DrawRect(TableX, TableY, OpponentPic, Table, true);
        screen.DrawRect(OpponentX, OpponentY, OpponentPic, OpponentIdle, true);
        screen.DrawRect(286, OpponentCup.Top + 61, OpponentPic, OpponentCup, true);
    }

    if (PlayerDrinking) return;
    screen.DrawRect(CupX, CupY, PlayerPic, EmptyCup, true);
    if (Pressed && PlayerCup.Top >= 0) screen.DrawRect(CupX, PlayerCup.Top + CupY, PlayerPic, PlayerCup, true);

    if (Pressed && PlayerCup.Top < 0) {
        if (dask::StepDue(SpillAt, now, FrameMs)) ++SpillFrame;
        if (SpillFrame == 1) screen.DrawRect(SpillX, SpillY, PlayerPic, {944, 106, 1012, 174}, true);
        else if (SpillFrame == 2) screen.DrawRect(SpillX, SpillY, PlayerPic, {944, 174, 1012, 242}, true);
        else if (SpillFrame >= 3) {
            // What stays in the cup after the spill.
            PlayerCup.Top = PlayerCupEmpty - 24;
            // The cup now stands at 29, worth 6 on the gauge if drunk at once, and pouring starts
            // slowly again from here.
            SpillFrame = 0;
            PlayerPourStep = 0;
            PlayerPourCount = 0;
        }
    }
}
