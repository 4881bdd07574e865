// The game clock between the server's reports, the calendar derived from it, and the scene's daylight:
// brightness and tint by shichen, faded over the first and last ke, with thunderstorm flashes.
#include <algorithm>

#include "base/frametick.h"
#include "base/random.h"
#include "world/zor_scene.h"
#include "world/scene_host.h"

namespace {

// Real milliseconds in one ke. Eight ke make a shichen and 96 a game day, so a game day lasts two
// real hours.
constexpr uint32_t ClockKeMs = 75'000;
// Indexed by shichen, 0 to 11, as are the three tint tables below.
constexpr int32_t ClockBrightness[12] = {22, 48, 58, 62, 65, 68, 72, 68, 64, 58, 48, 26};
constexpr int32_t ClockRed[12] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0};
constexpr int32_t ClockGreen[12] = {3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
constexpr int32_t ClockBlue[12] = {5, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 5};

// The maps whose light follows the time of day, as ranges.
constexpr std::pair<int32_t, int32_t> ClockLitMaps[] = {
    {4, 4}, {14, 14}, {20, 24}, {56, 60}, {66, 66}, {88, 88}, {1100, 1100}, {1200, 1205}, {1300, 1308},
    {1400, 1401}, {1500, 1504}, {1510, 1510}, {1600, 1607}, {1615, 1615}, {1700, 1702}, {1900, 1901},
    {2100, 2102}, {2107, 2108}, {2200, 2201}, {2203, 2203}, {2208, 2208}, {2210, 2217}, {2300, 2305},
    {2400, 2402}, {2412, 2414}, {2449, 2450}, {2500, 2501}, {2800, 2803}, {2806, 2810}, {2851, 2864},
    {3100, 3101}, {3103, 3103}, {3200, 3201}, {3300, 3308}, {3400, 3400}, {3500, 3501}, {3505, 3509},
    {3701, 3701}, {3706, 3706}, {3708, 3708}, {3800, 3802}, {3809, 3809}, {4100, 4100}, {4108, 4109},
    {4200, 4202}, {4300, 4302}, {4400, 4400}, {4500, 4501}, {4506, 4506}, {4600, 4600}, {4802, 4802},
    {4901, 4901}, {5100, 5100}, {5200, 5200}, {5301, 5303}, {6100, 6100}, {6110, 6116}, {6200, 6200},
    {6300, 6301}, {6304, 6304}, {6400, 6400}, {6450, 6450}, {7101, 7102}, {7111, 7114}, {7201, 7201},
    {7301, 7301}, {7303, 7303}, {7305, 7305}, {7309, 7309}, {8100, 8106}, {8132, 8135}, {9601, 9613},
    {10100, 10102}, {10200, 10201}, {10300, 10301}, {10307, 10307}, {10309, 10309}, {10400, 10400},
    {10701, 10706}, {21000, 22999},
};

// Packs the tint in 5-6-5 layout, red at bit 11 and green at bit 5. Shichen 0 with 0, 3, 5 gives 3
// * 32 + 5 = 101.
int32_t ClockTint(int32_t red, int32_t green, int32_t blue) {
    return int32_t(uint8_t(red)) * 2048 + int32_t(uint8_t(green)) * 32 + int32_t(uint8_t(blue));
}

}  // namespace

bool Tzor_SceneCtrl::IsLitMap(int32_t map) {
    for (auto [a, b] : ClockLitMaps)
        if (map >= a && map <= b) return true;
    return false;
}

// Refreshes the calendar at once, so that its fields match the new report without waiting for the
// next update.
void Tzor_SceneCtrl::SyncClock(uint32_t value) {
    SetClock(int32_t(value));
    UpdateClock();
}

// The clock value counts ke: 96 to a day, 2880 to a month, 34560 to a year. A value of 37549 gives
// year 1, month 1, day 1, shichen 1, ke 5; months and days count from 0.
void Tzor_SceneCtrl::UpdateClock() {
    const uint32_t e = FrameTick - clockStart;
    // Without a new report the clock runs on by three ke at most, 225 seconds, and then stands
    // still.
    const uint32_t c = std::min<uint32_t>(e / ClockKeMs, 3);
    const uint8_t oldShichen = Shichen, oldKe = Ke;
    const uint32_t v = uint32_t(clockValue) + c;
    Year = uint16_t(v / 34560);
    Month = uint8_t(v % 34560 / 2880);
    Day = uint8_t(v % 2880 / 96);
    Shichen = uint8_t(v % 96 / 8);
    Ke = uint8_t(v % 8);
    // Both cases point at the border between two shichen: the start of ke 0 or the end of ke 7.
    // Other ke leave the tick alone, as their light does not fade.
    if (Ke == 0) LightFadeTick = clockStart + c * ClockKeMs;
    else if (Ke == 7) LightFadeTick = clockStart + (c + 1) * ClockKeMs;
    if (Shichen != oldShichen) OnShichenChanged();
    if (Ke != oldKe) OnKeChanged();
}

int32_t Tzor_SceneCtrl::GetGameMinuteOfDay() const {
    // A game minute is 5000 ms and a ke 15 minutes. Ke 10 of the day plus 20 seconds gives 150 + 4
    // = 154.
    return int32_t((FrameTick - clockStart) / 5000) + int32_t(uint32_t(clockValue) % 96) * 15;
}

void Tzor_SceneCtrl::OnShichenChanged() {
    TheSceneHost().ApplyShichen(Shichen);
}

void Tzor_SceneCtrl::OnKeChanged() {
    const int32_t m = sceneNumber;
    if (m == 3313 || m == 3324 || m == 3501 || m == 9113) TheSceneHost().ApplyKe();
}

// Sets brightness and tint for the current frame. A storm flash comes first, then the scenes with
// neutral light, then the steady light or fade of the shichen.
void Tzor_SceneCtrl::UpdateDaylight() {
    SceneHost& h = TheSceneHost();
    const uint32_t now = FrameTick;
    const bool lit = IsLitMap(sceneNumber);
    if (stormActive && lastFlashTick != 0) {
        const uint32_t e = now - lastFlashTick;
        // After 30 counted flashes the storm rests for 38 seconds with ordinary daylight, then
        // sounds again and starts a new series.
        if (FlashCount >= 30) {
            if (e > 38'000) {
                h.PlaySoundEffect("lighten");
                lastFlashTick = now;
                FlashCount = 0;
            }
        } else {
            // The threshold is drawn anew each frame, from 1 to 300 ms. Past it the frame is
            // bright and skips the daylight below; otherwise the flash is counted and its timer
            // restarts. From 301 ms on the frame is bright whatever was drawn, and the timer
            // restarts too.
            const uint32_t r = ClientRandom(300) + 1;
            if (e > r) {
                if (e >= 301) lastFlashTick = now;
                SetBrightness(78);
                return;
            }
            lastFlashTick = now;
            ++FlashCount;
        }
    }
    auto neutral = [&] {
        brightness = 64;
        tint = 0;
    };
    if (!lit && sceneKind != 0) return neutral();
    if (h.BattleModeFive()) return neutral();
    if (sceneKind == 5 && h.ShipBuildingExists()) return neutral();
    // These maps are in the lit table, yet their light stays neutral.
    if (sceneNumber >= 9601 && sceneNumber <= 9613) return neutral();
    if (sceneKind == 4 || sceneKind == 7) return neutral();
    const int32_t s = Shichen % 12;
    if (Ke >= 1 && Ke <= 6) {
        brightness = ClockBrightness[s];
        tint = uint32_t(ClockTint(ClockRed[s], ClockGreen[s], ClockBlue[s]));
        return;
    }
    // Fades: from the midway value to this shichen's over ke 0, from this one's to the midway value
    // towards the next over ke 7.
    int64_t wNew, wOld;
    int32_t from, to;
    if (Ke == 0) {
        // The signed cast turns a tick slightly before the start into a negative number, which the
        // clamp makes 0 instead of a huge age.
        const int64_t d = std::clamp<int64_t>(int64_t(int32_t(now - LightFadeTick)), 0, ClockKeMs);
        from = s == 0 ? 11 : s - 1;
        to = s;
        wNew = d + ClockKeMs;
        wOld = ClockKeMs - d;
    } else {
        const int64_t left = int64_t(int32_t(LightFadeTick - now));
        const int64_t d = std::clamp<int64_t>(left, 0, ClockKeMs);
        from = s;
        to = s == 11 ? 0 : s + 1;
        wNew = ClockKeMs - d;
        wOld = d + ClockKeMs;
    }
    // The two weights add up to 150000. Entering shichen 1, brightness starts at (48 + 22) / 2 =
    // 35 and reaches 48 when ke 0 ends; ke 7 of shichen 0 goes from 22 to 35, so the halves meet.
    auto mix = [&](const int32_t* table) { return int32_t((table[to] * wNew + table[from] * wOld) / 150'000); };
    brightness = mix(ClockBrightness);
    tint = uint32_t(ClockTint(mix(ClockRed), mix(ClockGreen), mix(ClockBlue)));
}
