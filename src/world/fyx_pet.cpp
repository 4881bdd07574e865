// The pet ("Q宝") that walks behind its owner, chatters when clicked, and for the own character keeps
// the hunger and fatigue clock.
#include <algorithm>
#include <cmath>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "media/mainrole.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_tpu_chin.h"
#include "player/pets.h"
#include "player/zor_role.h"
#include "world/man_util.h"
#include "world/zor_followers.h"
#include "world/zor_manmanager.h"
#include "world/interior.h"
#include "world/vosk_draw.h"
#include "world/zor_findpath.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"

namespace {

// Follow offsets of one pet kind: side A on the world map and indoors, side B (world, indoors) and the
// back value (world, indoors). `indoorHouse`: side A's indoor value also holds in houses (kind 8).
struct PetKindRow {
    uint16_t figure;
    int16_t aWorldX, aWorldY, aInX, aInY;
    bool indoorHouse;
    int16_t bWorldX, bWorldY, bInX, bInY;
    int16_t backWorld, backIn;
    int16_t speechDy;
};
// PetRow finds a row by its place, kind 52001 first and 52019 last, so the order of the rows
// matters and not their figure numbers.
constexpr std::array<PetKindRow, 19> PetKindTable{{
    {20504, -20, -45, -20, -17, true, 20, 10, 20, 10, 10, 10, -110},
    {20502, -18, -45, -18, -17, true, 18, 10, 18, 10, 10, 10, -108},
    {20500, -15, -50, -15, -15, true, 15, 5, 15, 5, 15, 15, -88},
    {20501, -15, -75, -15, -15, true, 15, -25, 15, 5, 40, 25, -55},
    {20503, -18, -45, -18, -17, true, 18, 5, 18, 5, 20, 20, -108},
    {20505, -25, -60, -25, -20, true, 25, 15, 25, 15, 25, 25, -98},
    {20506, -15, -80, -15, -20, true, 15, -26, 15, 5, 40, 25, -78},
    {20511, -20, -45, -20, -17, true, 20, 10, 20, 10, 10, 10, -110},
    {20507, -20, -50, -20, -17, false, 20, 5, 20, 5, 10, 10, -110},
    {20508, -20, -45, -20, -17, false, 20, 10, 20, 10, 10, 10, -110},
    {20509, -20, -45, -20, -17, false, 20, 10, 20, 10, 10, 10, -130},
    {20510, -25, -45, -25, -17, false, 30, -30, 30, -30, -10, -10, -110},
    {20512, -25, -35, -20, -35, true, 23, -35, 23, -35, 20, 20, -110},
    {20513, -20, -45, -20, -17, false, 20, 10, 20, 10, 10, 10, -88},
    {20514, -20, -18, -20, -17, false, 20, 10, 20, 10, 10, 10, -110},
    {20515, -20, -45, -20, -17, false, 20, 10, 20, 10, 10, 10, -110},
    {20516, -20, -45, -20, -30, false, 20, 10, 20, 10, 10, 10, -110},
    {20517, -20, -45, -20, -17, false, 20, 10, 20, 10, 10, 10, -110},
    {20518, 15, -25, 30, 20, true, 0, 0, 0, 0, 40, 25, -78},
}};

// ChooseSpeech picks the row from the pet's state: 0 for mood 2, 1 when nothing else applies, 2
// for mood 4, 3 for mood 3, 4 when sick, 5 when hungry. A row needs all seven lines filled,
// because the line is drawn at random from seven.
constexpr const char* PetOwnLines[6][7] = {
    {"你好！你好！", "来！来！来！我们一起玩！", "啦~~啦~~啦~~心情好，唱唱歌。", "祝~~世界和平~~~", "主人！我好喜欢你！",
     "能做你的Q宝，真的好幸福喔！", "主人！主人！我爱你唷！"},
    {"我是最Q的Q宝，要多多爱护我喔！", "你在看我水汪汪的大眼睛吗？", "我看起来可爱吗？", "好困喔", "好想出去玩！",
     "偷偷..睡一下…….", "有没有刺激的事情发生？"},
    {"呜~~呜~~呜~~主人都欺负我！", "今天的天空，看起来特别blue！", "为什么要这样伤害我的心？", "我的主人一点都不了解我。",
     "呜………主人都不让我出去玩！", "唉~~我心里的忧郁，主人都不明白。", "!@#$%^&*"},
    {"看什么！想PK吗？", "不要摸我！我会咬人！", "气死我！吼~~吼~~吼~~~~", "如果想讨打，你可以再靠近我。",
     "做你的Q宝真的有够悲哀的~~~", "还吵！小心我咬你喔！", "!@#$%^&*"},
    {"我病了！我觉得好难过喔！", "我的头晕晕的！不想吃东西！", "我觉得好累！主人我们可不可以休息一下？",
     "呜~~~都是主人没照顾好我，害我生病了！", "不要跟我说话,我不舒服", "医生呢? 医生在那里", "!@#$%^&*"},
    {"我好饿！我好饿！", "我好几餐没吃了！", "咕噜~~咕噜~~Q宝饿饿….", "主人！我们什么时候可以吃饭？", "吼~~给我食物，不然咬你！",
     "主人大大，你今天还没喂我喔！", "主人，我还不算胖，为什么不给我吃呢？"},
};
constexpr const char* PetOtherLines[7] = {"？？？", "呀～呀～呀～", "汪！汪！汪！", "沙..沙..沙...",
                                          "吼！！！", "叽！吱！叽！", "嘶～嘶～嘶～"};
// Starts at kind 52011, as the table above covers 52001 to 52007. The three kinds between have no
// line.
constexpr const char* PetOtherLaterLines[9] = {"呼～呼～呼", "呼噜.. 呼噜..", "吼！！！", "吼！！！", "嗷！嗷！嗷！ ",
                                               "? ? ?", "呦～呦～呦", "咩..咩..咩...", "沙..沙..沙..."};

const PetKindRow* PetRow(int32_t kind) {
    return kind >= 52001 && kind <= 52019 ? &PetKindTable[static_cast<size_t>(kind - 52001)] : nullptr;
}

void PetText(int32_t x, int32_t y, uint16_t colour, int32_t width, int32_t step, std::string_view text,
             platform::Surface& back) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawTextToSurface(x, y, 0, colour, 0, width, step, text, back, true);
}

}  // namespace

// One value shared by the pets, not one for each. While it is 0, Draw does not ask whether an
// errand is over.
uint32_t Tfyx_Pet::errandStartTick = 0;

Tfyx_Pet::Tfyx_Pet(Tzor_Man& owner) : TFollowerBody(Kind::Pet, owner) { Reset(); }

bool Tfyx_Pet::IsOwn() const {
    const auto* men = find<Tzor_ManManager>();
    return men && men->ownId == owner->id;
}

// Null for another player's pet as well as when the role has no current pet. The hunger clock, the
// stat lines and the mood speeches depend on this to leave other players' pets out.
PetRecord* Tfyx_Pet::OwnRecord() const {
    auto* role = IsOwn() ? find<Tzor_Role>() : nullptr;
    return role ? role->CurrentPet() : nullptr;
}

// Restores the place, animation, speech and clocks. The kind, name and errand marks are not
// touched here. needsTick starts at the current tick, so the first loss of satiety comes after a
// full interval of 120000 ms.
void Tfyx_Pet::Reset() {
    figure = 0;
    x = y = 0;
    walking = 0;
    direction = 0;
    frame = 0;
    frameCount = 8;
    frameDuration = 120;
    speaking = 0;
    speechText.clear();
    followDx = followDy = 30;
    followBack = 0;
    needsTick = FrameTick;
    needsInterval = 120000;
    stopwatchMark = FrameTick;
    stopwatchToMark = 1;
}

// Sets the figure and the offsets FollowTo uses. The offsets depend on the scene kind at the time
// of the call, so they go stale when the scene changes until this runs again. An unknown kind is
// stored, but figure and offsets stay as they were.
void Tfyx_Pet::SetKind(int32_t k) {
    kind = k;
    const PetKindRow* row = PetRow(k);
    if (!row) return;
    figure = row->figure;
    const uint8_t scene = CurrentSceneKind();
    const bool indoors = scene == 1 || scene == 6 || scene == 8;
    // The side is drawn by chance. Kind 52019 has zeros for side B and so takes side A.
    const bool sideA = k == 52019 || ClientRandom(2) == 1;
    if (sideA) {
        // Houses (kind 8) count as indoors for side B and the back value, but for side A only if
        // the row says so: kind 52009 in a house takes (-20, -50), not (-20, -17).
        const bool inside = scene == 1 || scene == 6 || (scene == 8 && row->indoorHouse);
        followDx = inside ? row->aInX : row->aWorldX;
        followDy = inside ? row->aInY : row->aWorldY;
        // On the world map these two kinds use their own side A offsets in place of the table's.
        if (scene == 0 && k == 52012) followDx = -30, followDy = -30;
        if (scene == 0 && k == 52017) followDy = -58;
    } else {
        followDx = indoors ? row->bInX : row->bWorldX;
        followDy = indoors ? row->bInY : row->bWorldY;
    }
    followBack = indoors ? row->backIn : row->backWorld;
}

// Turns the owner's point (a, b) and facing into a spot for the pet. Kind 52001 on side A of the
// world map has dx -20, dy -45 and back 10: facing 0 gives (a + 40, b - 15), facing 2 gives (a, b
// - 45). Indoors the multiples are larger. In other scene kinds the pet heads for the owner's own
// point.
void Tfyx_Pet::FollowTo(int32_t a, int32_t b) {
    const uint8_t o = owner->direction & 7;
    const uint8_t scene = CurrentSceneKind();
    const int32_t dx = followDx, dy = followDy, back = followBack;
    int32_t px = a, py = b;
    if (scene == 0) {
        if (o == 0) px = a - 2 * dx, py = b - 3 * back / 2;
        else if (o == 4) px = a - 2 * dx, py = b - back;
        else if (o == 1 || o == 5) px = a - dx, py = b + dy;
        else if (o == 2 || o == 6) py = b + dy;
        else px = a + dx, py = b + dy;
    } else if (scene == 1 || scene == 6 || scene == 8) {
        if (o == 0) px = a - 3 * dx, py = b - 3 * back / 2;
        else if (o == 4) px = a - 3 * dx, py = b - back;
        else if (o == 1 || o == 5) px = a - 2 * dx, py = b + 2 * dy;
        else if (o == 2 || o == 6) py = b + 3 * dy;
        else px = a + 2 * dx, py = b + 2 * dy;
    }
    WalkTo(px, py);
}

void Tfyx_Pet::WalkTo(int32_t px, int32_t py) {
    // Count 0: no formation offset, only the map bounds and the free-spot correction of the scene kind.
    const auto [placeX, placeY] = FollowerPlace(*owner, CurrentSceneKind(), 0, 0, px, py);
    StartMove(placeX, placeY);
    // Step advances the move only while this is set.
    walking = 1;
}

// One tick of the pet: needs, movement, animation, speech timeout, then the errand walk. The needs
// come first because the early return below would skip them.
void Tfyx_Pet::Step() {
    CheckNeeds();
    // 40 faster than the owner's group, so a pet that fell behind catches up.
    const int32_t speed = owner->GetGroupSpeed() + 40;
    bool animate = true;
    if (walking) {
        const WalkStep s = Advance(speed);
        // Ended also skips the rest of this tick, including the speech timeout and the errand
        // step. Arrived stops the walk but lets them run.
        if (s == WalkStep::Ended) {
            walking = 0;
            animate = false;
        } else if (s == WalkStep::Arrived) {
            walking = 0;
        }
    }
    if (!animate) return;
    // A walking pet changes frames faster the faster it moves: at speed 260 a frame lasts 100 ms.
    // The test for a speed above 0 guards the division.
    if (frameDuration > 0)
        Animate(walking && speed > 0 ? static_cast<uint32_t>(26000 / speed) : static_cast<uint32_t>(frameDuration));
    if (speaking && FrameTick - speechStart > 2000) {
        speaking = 0;
        speechText.clear();
    }
    // On an errand the pet walks straight on in its own direction until it is out of sight.
    if (onErrand && !lost) {
        static constexpr int8_t ErrandStep[8][2] = {{0, -30}, {-40, -30}, {-40, 0}, {-40, 30},
                                                     {0, 30},  {40, 30},   {40, 0},  {40, -30}};
        const uint8_t scene = CurrentSceneKind();
        const int32_t ex = x + ErrandStep[direction & 7][0], ey = y + ErrandStep[direction & 7][1];
        if (scene == 1) RoamInterior(ex, ey);
        else if (scene == 0) RoamWorld(ex, ey);
    }
}

void Tfyx_Pet::Draw(int32_t viewX, int32_t viewY, Tzor_PlainPic& target) {
    const FollowerHooks& h = TheFollowerHooks();
    // IsErrandDone has to be asked before the 3000 ms test, since it sets the stopwatch when the
    // errand is first found finished. The request thus goes out about three seconds after the end.
    // Setting stopwatchToMark again lets the next call restart the stopwatch, so the request
    // repeats every three seconds or so while the errand lasts.
    if (!resting && onErrand && errandStartTick != 0 && IsErrandDone(errandStartTick) && IsOwn() &&
        FrameTick - stopwatchMark >= 3000) {
        stopwatchMark = FrameTick;
        stopwatchToMark = 1;
        if (h.sendPetRequest34) h.sendPetRequest34();
    }
    const int32_t sx = x - viewX, sy = y - viewY;
    // A pet outside this margin around the view counts as lost. The next line takes that back for
    // a pet not on an errand, so the mark hides errand pets alone.
    if (sx > 900 || sx < -100 || sy > 600 || sy < 0) lost = 1;
    if (!onErrand) lost = 0;
    if ((lost && onErrand) || resting) return;
    // A pet back from an errand is set down 250 pixels off in both directions and walks to its
    // owner from there. returnTick starts the 15 seconds in which DrawSpeech shows the mood face.
    if (returning) {
        PlaceAt(owner->x + 250, owner->y + 250);
        returning = 0;
        returnMark = 1;
        returnTick = FrameTick;
        FollowTo(owner->x, owner->y);
    }
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    const uint16_t ownMap = own ? own->mapNumber : 0;
    // The own pet is still drawn when its owner is not shown. The map range is tested against the
    // own character's map, so it hides other players' pets too.
    if (owner->StatusMarkKind() == 10 || (!owner->shown && !IsOwn()) || (ownMap >= 17011 && ownMap <= 17090) ||
        owner->cart != 0)
        return;
    auto* composer = find<Tmainrole>();
    if (!composer) return;
    const FigureDrawing f = FigureAt(viewX, viewY, walking, figure);
    const uint8_t scene = CurrentSceneKind();
    // The world map uses the small figure, and interiors use it when the hook asks for it. Other
    // scene kinds draw no figure.
    if (scene == 0 || ((scene == 1 || scene == 6 || scene == 8) && h.smallFigures && h.smallFigures()))
        composer->DrawFigureSmall(f, target, this);
    else if (scene == 1 || scene == 6 || scene == 8)
        composer->DrawFigure(f, target, this);
    // Two kinds carry a light through the night's double-hours.
    if (figure == 20507 || figure == 20508) {
        // Without the hook the hour is -1, which matches none of the night hours, so no light is
        // drawn.
        const int32_t hour = h.shichen ? h.shichen() : -1;
        if ((hour == 0 || hour == 1 || hour == 10 || hour == 11) && (scene == 0 || scene == 1))
            DrawLight(GetLightLevel(), sx, sy - (scene == 0 ? 20 : 50));
    }
}

// Draws the speech with the pet's name above it, then for the own pet the notice that it has
// returned.
void Tfyx_Pet::DrawSpeech(int32_t viewX, int32_t viewY, platform::Surface& back) {
    if (!speechText.empty()) {
        const int32_t left = x + speechDx - viewX, top = y + speechDy - viewY;
        PetText(left + 10, top + 8, 0x07FF, 128, 18, name, back);
        PetText(left + 6, top + 26, 0xFFFF, 168, 18, speechText, back);
    }
    if (!IsOwn() || !returnMark) return;
    const uint32_t since = FrameTick - returnTick;
    if (since >= 15000) {
        returnMark = 0;
        return;
    }
    // The face of its mood: four 88-pixel frames side by side, 200 ms each.
    if (auto* pictures = find<Tzor_CachePicDB>())
        if (const int32_t face = pictures->FindPic(returnMood ? "ptface1" : "ptface2"); face >= 0) {
            // At 500 ms the frame is 2, cut from x 176 to 264. After 800 ms the strip begins
            // again.
            const int32_t f = static_cast<int32_t>(since / 200 % 4);
            pictures->DrawPicRect(face, back, x - viewX - 50, y - viewY - 125, PicRect{88 * f, 0, 88 * f + 88, 88}, true);
        }
    // Drawn when the elapsed milliseconds are even, so the line flickers.
    if (since % 2 == 0)
        PetText(x - viewX - 65, y - viewY - 145, 0xFFFF, 128, 18,
                returnMood ? "Q宝回来了精神看起来很不错"_gbk : "Q宝回来了精神看起来不是很好!"_gbk, back);
}

// The name's colour shows the satiety in three bands: up to 30, 31 to 50, and above. A pet without
// an own record counts as 100 and gets no stat lines.
void Tfyx_Pet::DrawName(int32_t viewX, int32_t viewY, platform::Surface& back) {
    const PetRecord* record = OwnRecord();
    const int32_t s = record ? record->satiety : 100;
    nameColour = s <= 30 ? 0xF800 : s <= 50 ? 0xFFE0 : 0x07E0;
    // The left edge moves 4 pixels per byte of the name, so a 6-byte name starts 24 pixels left of
    // the pet. The two stat lines share this edge.
    const int32_t left = x - viewX - 4 * static_cast<int32_t>(name.size());
    PetText(left, y - viewY - 68, nameColour, 200, 15, name, back);
    if (!record) return;
    PetText(left, y - viewY - 108, 0xFFE0, 200, 15, "饱食度"_gbk + std::to_string(record->satiety), back);
    PetText(left, y - viewY - 88, 0xFFE0, 200, 15, "疲劳值"_gbk + std::to_string(record->fatigue), back);
}

void Tfyx_Pet::Chatter() {
    if (owner->cart != 0) return;
    const std::string line = ChooseSpeech();
    if (!line.empty()) Say(line);
}

// For the own pet sickness goes before hunger and hunger before mood: a sick pet with satiety 10
// complains of being sick. Other players' pets have one fixed line per kind. An empty result makes
// Chatter say nothing.
std::string Tfyx_Pet::ChooseSpeech() const {
    if (const PetRecord* p = OwnRecord()) {
        int32_t row = 1;
        if (IsPetSick(p->sick)) row = 4;
        else if (p->satiety < 50) row = 5;
        else if (p->mood == 2) row = 0;
        else if (p->mood == 3) row = 3;
        else if (p->mood == 4) row = 2;
        return platform::Utf8ToGbk(PetOwnLines[row][ClientRandom(7)]);
    }
    if (kind >= 52001 && kind <= 52007) return platform::Utf8ToGbk(PetOtherLines[kind - 52001]);
    if (kind >= 52011 && kind <= 52019) return platform::Utf8ToGbk(PetOtherLaterLines[kind - 52011]);
    return {};
}

// A new line replaces the old one and restarts the time. Step removes it after more than 2000 ms.
void Tfyx_Pet::Say(std::string_view text) {
    if (const PetKindRow* row = PetRow(kind)) speechDy = row->speechDy;
    speechDx = -53;
    speaking = 1;
    speechStart = FrameTick;
    speechText = std::string(text);
}

// Works on the role's pet record directly, so the values it lowers are the ones DrawName shows and
// ChooseSpeech reads.
void Tfyx_Pet::CheckNeeds() {
    PetRecord* p = OwnRecord();
    if (!p) return;
    if (FrameTick - needsTick > needsInterval) {
        // Up to two points go per interval, and the test inside the loop stops a satiety of 1 at
        // 0. A resting pet loses none, but with satiety already at 0 its mood and tameness still
        // fall.
        if (!resting)
            for (int i = 0; i < 2 && p->satiety > 0; ++i) --p->satiety;
        if (p->satiety == 0) {
            if (p->moodValue > 0) --p->moodValue;
            if (p->tameness > 0) --p->tameness;
        }
        if (!resting) {
            const std::string petName = p->name;
            const FollowerHooks& h = TheFollowerHooks();
            if (p->satiety <= 30) {
                if (h.notice) h.notice(petName + "需要喂食......"_gbk);
                if (p->satiety == 0) PostMessage(petName + "饿到快生病了!"_gbk, 2);
            } else if (p->satiety <= 50) {
                PostMessage(petName + "肚子饿了......"_gbk, 1);
            }
            // Fatigue is turned into a percentage of 200 and cut to a whole number: 119 gives 59
            // and no message, 120 gives 60 and the first one. Cutting to whole numbers leaves no
            // gap between the bands 60 to 89, 90 to 99 and 100 up.
            const int32_t tired = static_cast<int32_t>(std::trunc(p->fatigue / 200.0 * 100.0));
            if (tired >= 60 && tired <= 89) {
                PostMessage(petName + "宠物看起来有点疲倦!"_gbk, 1);
            } else if (tired >= 90 && tired <= 99) {
                PostMessage(petName + "宠物看起来很累的样子"_gbk, 1);
                if (h.notice) h.notice("宠物需要休息........  宠物需要休息........"_gbk);
            } else if (tired >= 100) {
                PostMessage(petName + "宠物累到快要生病!"_gbk, 2);
            }
        }
        needsTick = FrameTick;
    }
    // Runs on each call and not just when the interval is up, so a mood value changed elsewhere
    // shows at the next step. Values above 100 or without a mood leave the old mood.
    const int32_t mood = PetMoodFromValue(p->moodValue);
    if (p->moodValue <= 100 && mood >= 0) p->mood = static_cast<uint8_t>(mood);
}

// Tells whether the time since start, plus errandOffset, has passed the errand's length. It is not
// a plain question: the first yes sets the stopwatch that Draw waits on.
bool Tfyx_Pet::IsErrandDone(uint32_t start) {
    const uint32_t elapsed = FrameTick - start;
    const int64_t c = errandOffset;
    if (playing) {
        if (!playAllowed) return false;
        // An offset of 5000 leaves 17000 ms to wait. The test of c comes first because an offset
        // beyond 22000 means the time is already up.
        if (c <= 22000 && elapsed <= 22000 - c) return false;
    } else {
        int64_t s = 0;
        const auto* role = find<Tzor_Role>();
        const PetRecord* p = role ? role->CurrentPet() : nullptr;
        // The lowest flagged errand decides the length. Skill level and pet speed shorten it: a
        // sum of 25 gives 2500 / 25 = 100 seconds, and with the 2000 ms added below the limit is
        // 102000 ms. A sum of 0 or less takes 278 rather than dividing by it.
        for (int32_t k = 1; k <= 6; ++k) {
            if (!errandFlags[static_cast<size_t>(k)]) continue;
            const int32_t level = p ? PetSkillLevel(role->GetPetSkillExp(k)) : 0;
            const int32_t sum = level + (p ? p->speed : 0);
            s = sum > 0 ? std::llround(2500.0 / sum) : 278;
            break;
        }
        // Holds the length to 10..278 seconds. This also covers the case where no errand is
        // flagged and s is still 0, which gives 10.
        s = s <= 10 ? 10 : s > 277 ? 278 : s;
        const int64_t limit = s * 1000 + 2000;
        if (limit >= c && elapsed <= limit - c) return false;
    }
    if (stopwatchToMark) {
        stopwatchMark = FrameTick;
        stopwatchToMark = 0;
    }
    return true;
}

void Tfyx_Pet::DrawLight(int32_t level, int32_t lx, int32_t ly) {
    if (level <= 0 || level > 4) return;
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    const auto* scene = find<Tzor_SceneCtrl>();
    // The glow is drawn only while the loaded scene is the one the own character stands in.
    if (!own || !scene || scene->sceneNumber != own->mapNumber) return;
    DrawGlowAt(level, (frame & 1) != 0, lx, ly, GlowBlend::MaxDoubled);
}

// Takes an errand pet one step towards (tx, ty), or marks it lost when it nears the edge of the
// window or its target is blocked. Cells are counted from the view's top left corner, so the grid
// is filled afresh on each call that leaves the pet's cell.
void Tfyx_Pet::Roam(uint8_t sceneKind, int32_t tx, int32_t ty) {
    // World: 16-pixel walk cells in a 51 x 39 window, lost beyond cell 19; interiors: 20-pixel cells,
    // 41 x 31, lost beyond 15.
    const bool world = sceneKind == 0;
    const int32_t cell = world ? 16 : 20, columns = world ? 51 : 41, rows = world ? 39 : 31;
    const int32_t far = world ? 19 : 15;
    const auto* map = find<Tzor_MapCtrl>();
    const int32_t c0 = map ? map->viewX / cell : 0, r0 = map ? map->viewY / cell : 0;
    const int32_t pc = x / cell - c0, pr = y / cell - r0, tc = tx / cell - c0, tr = ty / cell - r0;
    if (pc == tc && pr == tr) {
        WalkTo(tx, ty);
        return;
    }
    // Shared by all pets, one finder per scene type, so that each is sized once and not at every
    // change between world and interior.
    static Tzor_FindPath worldFinder, interiorFinder;
    Tzor_FindPath& finder = world ? worldFinder : interiorFinder;
    if (finder.Columns() != columns) {
        finder.SetSize(columns, rows);
        finder.SetMaxPathLength(columns * rows);
    }
    const auto* terrain = find<TVosk_Draw>();
    const auto* interior = find<TQuen_SceneHandle>();
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t mc = c0 + c, mr = r0 + r;
            // The interior takes the row first and the terrain the column first. Without a map
            // object nothing counts as blocked.
            const bool blocked = world ? terrain && terrain->IsCellBlocked(mc, mr) : interior && interior->IsBlocked(mr, mc);
            finder.SetCell(c, r, blocked ? Tzor_FindPath::Blocked : Tzor_FindPath::Free);
        }
    // The margin of 3 also keeps the target on the grid: an errand step of at most 40 pixels
    // crosses no more than three 16-pixel cells.
    if (pc < 3 || pr < 3 || pc > far || pr > far) {
        lost = 1;
        return;
    }
    // The cheap test goes first: if the straight line ends on the target cell, no search is
    // needed.
    finder.StraightPath(pc, pr, tc, tr);
    const int32_t line = finder.PathLength();
    if (line > 1 && finder.Path()[static_cast<size_t>(line - 1)] == GridCell{tc, tr}) {
        WalkTo(tx, ty);
        return;
    }
    if (finder.GetCell(tc, tr) != Tzor_FindPath::Free) {
        lost = 1;
        // The pet is lost either way, but still takes this step if the straight line got at least
        // two cells far.
        if (line >= 2) WalkTo(tx, ty);
        return;
    }
    if (finder.Search(pc, pr, tc, tr)) finder.BuildTurnList();
    else if (line < 2) return;
    WalkTo(tx, ty);
}

// Errands 1 to 6 set their flag, 99 starts playing and 100 or more starts resting. Other numbers
// change nothing. Marks are added here and not cleared, so an earlier errand's flag stays set.
void Tfyx_Pet::SetErrand(uint8_t errand) {
    if (errand >= 1 && errand <= 6) {
        errandFlags[errand] = 1;
    } else if (errand == 99) {
        playAllowed = 1;
        playing = 1;
    } else if (errand >= 100) {
        resting = 1;
    }
}

// The level does not rise with growth: 10000 gives 1, 40000 gives 4, 80000 gives 3 and 100000
// gives 2. Below 10000, or without a pet, it is 0 and DrawLight draws nothing.
int32_t Tfyx_Pet::GetLightLevel() const {
    const auto* role = find<Tzor_Role>();
    const PetRecord* p = role ? role->CurrentPet() : nullptr;
    const int32_t growth = p ? p->growth : 0;
    if (growth >= 100000) return 2;
    if (growth >= 80000) return 3;
    if (growth >= 40000) return 4;
    if (growth >= 10000) return 1;
    return 0;
}

// Type 0 becomes line kind 11, type 1 kind 14 and other types kind 10. Without the chat hook the
// message is dropped.
void Tfyx_Pet::PostMessage(const std::string& text, int32_t type) {
    const int32_t lineKind = type == 0 ? 11 : type == 1 ? 14 : 10;
    if (auto& h = TheFollowerHooks(); h.chatLine) h.chatLine("<Q宝讯息>"_gbk + text, lineKind);
}
