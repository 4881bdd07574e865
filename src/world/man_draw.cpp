#include "player/battle_services.h"
#include "world/man_draw.h"
#include "world/action_looks.h"
#include "world/man_badges.h"
#include "world/man_triple_effect.h"
#include "world/man_effects.h"

#include <algorithm>
#include <array>

#include "world/event_services.h"
#include "world/game_calendar.h"
#include "base/client_options.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/settings.h"
#include "net/msgsender.h"
#include "media/mainrole.h"
#include "media/pixelview.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "platform/surface.h"
#include "ui/zor_menuhandler.h"
#include "world/man_util.h"
#include "world/man_tints.h"
#include "world/zor_scene.h"
#include "world/zor_man.h"
#include "world/zor_directory.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"
#include "player/zor_role.h"
#include "media/zor_db_cachepic.h"
#include "world/man_pictures.h"
#include "world/sea_services.h"

namespace {

constexpr uint16_t Red = 0xF800, White = 0xFFFF, Cyan = 0x07FF, Yellow = 0xFFE0, Green = 0x07E0;

int32_t Standing(const Tzor_Man& m) {
    return m.value2000;
}

// The game clock's shichen: the server's clock value and one ke for every 75 s since it came; midday
// without a scene.
int32_t CurrentShichen() {
    const auto* scene = find<Tzor_SceneCtrl>();
    if (!scene) return 6;
    return static_cast<int32_t>(SplitGameTime(static_cast<uint32_t>(scene->clockValue) + (FrameTick - scene->clockStart) / 75'000u).shichen);
}

} // namespace

uint16_t LabelNameColour(int32_t redName, int32_t standing) {
    if (redName > 0) return Red;
    if (standing > 350) return White;
    if (standing < -350) return Cyan;
    return Yellow;
}

uint16_t SpeechNameColour(int32_t redName, int32_t standing) {
    if (redName > 0) return Red;
    if (standing > 0) return White;
    if (standing == 0) return Yellow;
    return Cyan;
}

std::string_view FixedSectName(int32_t sectId) {
    static const std::array<std::string, 32> names = {
        "少林派"_gbk, "武当派"_gbk,   "峨嵋派"_gbk,   "逍遥派"_gbk, "昆仑派"_gbk, "华山派"_gbk,
        "衡山派"_gbk, "嵩山派"_gbk,   "泰山派"_gbk,   "恒山派"_gbk, "崆峒派"_gbk, "桃花岛"_gbk,
        "明教"_gbk,   "全真教"_gbk,   "青城派"_gbk,   "古墓派"_gbk, "丐帮"_gbk,   "大理段氏"_gbk,
        "白驼山"_gbk, "姑苏慕容"_gbk, "日月神教"_gbk, "红花会"_gbk, "血刀门"_gbk, "星宿派"_gbk,
        "大轮寺"_gbk, "雪山派"_gbk,   "灵鹫宫"_gbk,   "神龙教"_gbk, "天地会"_gbk, "朝廷"_gbk,
        "五毒教"_gbk, "江湖武学"_gbk};
    if (sectId < 10 || sectId > 41) return {};
    return names[static_cast<size_t>(sectId - 10)];
}

std::string TradeTitle(int32_t title) {
    static const std::array<std::string, 11> trades = {"伐木"_gbk, "工匠"_gbk, "织布"_gbk, "裁缝"_gbk,
                                                       "猎人"_gbk, "采矿"_gbk, "打铁"_gbk, "铸剑"_gbk,
                                                       "农夫"_gbk, "捕鱼"_gbk, "厨师"_gbk};
    static const std::array<std::string, 10> levels = {"新手"_gbk, "初学者"_gbk, "见习生"_gbk, "学徒"_gbk,
                                                       "好手"_gbk, "高手"_gbk,   "专家"_gbk,   "名人"_gbk,
                                                       "大师"_gbk, "宗师"_gbk};
    if (title < 1 || title > 110) return {};
    return trades[static_cast<size_t>((title - 1) / 10)] + levels[static_cast<size_t>((title - 1) % 10)];
}

std::pair<int32_t, int32_t> BadgeOffset(int32_t remaining) {
    static constexpr std::array<std::pair<int32_t, int32_t>, 8> rows = {
        {{-28, -78}, {-5, -78}, {14, -60}, {-50, -60}, {30, -42}, {-71, -42}, {49, -24}, {-90, -24}}};
    if (remaining < 1 || remaining > 8) return {0, 0};
    return rows[static_cast<size_t>(remaining - 1)];
}

std::pair<int32_t, int32_t> ShortBadgeOffset(int32_t remaining) {
    static constexpr std::array<std::pair<int32_t, int32_t>, 5> rows = {
        {{-18, -78}, {-40, -60}, {4, -60}, {-56, -42}, {20, -42}}};
    if (remaining < 1 || remaining > 5) return {0, 0};
    return rows[static_cast<size_t>(remaining - 1)];
}

int32_t BadgeOriginRise(int32_t count) {
    if (count <= 1) return 74;
    if (count <= 3) return 92;
    if (count <= 5) return 110;
    if (count <= 7) return 128;
    return 146;
}

ManPose PoseOf(const Tzor_Man& man) {
    ManPose p;
    const Tzor_Player* record = man.Player();
    p.model = record ? record->figure : 1;
    if (man.id >= 100 && man.id <= 400) p.model = 250;
    // A jump shows the walking pose while it rises, then the standing pose.
    if (man.action == Tzor_Man::Jumping) p.action = FrameTick - man.moveStart > static_cast<uint32_t>(std::max(man.jumpPoseTime, 0)) ? 7 : 1;
    else p.action = man.action == Tzor_Man::Walking ? 1 : 7;
    // The rider's poses on a horse; off it, the one-shot action shows until its eighth frame.
    if (man.riding) p.action = p.action == 1 ? 8 : 9;
    else if (man.oneShotAction != 0 && man.frame < 7) p.action = 4;
    return p;
}

namespace {
void DrawManAtSea(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target, uint8_t sceneKind);
}  // namespace

void DrawManFigure(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target, uint8_t sceneKind) {
    // The sprite blits test the pointer: the scene picture lies on the screen at its origin, so the
    // pointer's screen position is the hit point. What a character leads (cart, horse, pet) is tested
    // against the same point.
    if (const auto* windows = find<Tzor_MenuHandler>()) {
        SpriteHitX = windows->pointerX;
        SpriteHitY = windows->pointerY;
    }
    if (man.StatusMarkKind() == 10) return;
    // A rider of a carriage or boat and a ship's crew member have their body drawn only from inside the
    // ridden vehicle; otherwise the crew stands at its deck place while the sea scene is shown, and
    // nothing of its body is drawn on the map (the ship is).
    if ((man.cart != 0 || man.crew != 0) && !TheSeaServices().RidingView()) {
        const ManManagerHooks& h = Tzor_ManManager::Hooks();
        if (h.seaSceneShown && h.seaSceneShown()) DrawManAtSea(man, viewX, viewY, target, sceneKind);
        return PlayOverlayEffect(man, viewX, viewY);
    }
    // The armed leap shows its reach under the own character on the world map.
    if (auto* men = find<Tzor_ManManager>(); men && sceneKind == 0 && men->leapFlag && &man == men->OwnCharacter())
        men->DrawLeapRange(viewX, viewY, target);
    if (auto* men = find<Tzor_ManManager>(); men && men->pictures) DrawManFlight(man, *men->pictures, viewX, viewY, target);
    DrawManBody(man, viewX, viewY, target, sceneKind);
    DrawManBadges(man, sceneKind, viewX, viewY, target);  // the three-picture effect among them
    DrawManTail(man, sceneKind, viewX, viewY, target);
    PlayOverlayEffect(man, viewX, viewY);
}

namespace {
// The body at its deck place while the sea scene is shown: world map only, full size.
void DrawManAtSea(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target, uint8_t sceneKind) {
    auto* composer = find<Tmainrole>();
    if (!composer || sceneKind != 0 || man.StatusMarkKind() == 10) return;
    auto* men = find<Tzor_ManManager>();
    if (men) man.pointerHandle.own = men->OwnCharacter() == &man;
    // Only the walking and standing poses: no riding or one-shot pose at the deck place.
    RoleLooks looks;
    looks.model = PoseOf(man).model;
    looks.action = man.action == Tzor_Man::Walking ? 1 : 7;
    looks.direction = man.direction;
    looks.frame = man.frame;
    looks.items = man.looks;
    looks.tint = BodyTint(man.drawing.tint, man.actionState, man.actionSubState, man.looks[1], CurrentShichen(), FrameTick);
    if (men && men->pictures) DrawPregnancyMark(man, *men->pictures, sceneKind, viewX, viewY, target);
    RoleDrawing d;
    d.x = man.displayX - viewX;
    d.y = man.displayY - viewY;
    d.drawShadow = true;
    if (man.markBits & Tzor_Man::FlightBit) {
        if (men && men->pictures) DrawManFlight(man, *men->pictures, viewX, viewY, target);
        d.shadowStyle = 5;
        d.lift = man.lift;
    }
    composer->DrawRole(d, looks, target, static_cast<Tzor_Object*>(&man.pointerHandle));
}
}  // namespace

namespace {

// Merchant figures ride the race on the race's own horse.
constexpr int32_t RaceHorseFigure = 20581;

bool IsMerchantFigure(int32_t figure) { return (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145); }

bool IsRaceEntrant(const Tzor_Role& role, int32_t id) {
    return std::any_of(role.raceLineup.begin(), role.raceLineup.end(), [id](const Tzor_Role::RaceRunner& r) { return r.id == id; });
}

// The race map (while the own role's race-map flag is set): a merchant rides horse 20581 as a plain
// rider (figure 1, or 128 for a woman) 20 pixels above it; an entrant of the own race is drawn as on any
// world map (the line-up names no horse of its own); every other character is left out. False when the
// race does not apply.
bool DrawRaceBody(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target, Tmainrole& composer, int32_t tint) {
    const auto* role = find<Tzor_Role>();
    if (!role || role->aspectFlags[0] == 0) return false;
    const ManPose pose = PoseOf(man);
    if (!IsMerchantFigure(pose.model)) return !IsRaceEntrant(*role, man.id);
    const bool walking = man.action == Tzor_Man::Walking;
    FigureDrawing horse;
    horse.x = man.x - viewX;
    horse.y = man.y - viewY;
    horse.kind = walking ? 1 : 2;
    horse.direction = man.direction;
    horse.frame = man.frame;
    horse.figure = RaceHorseFigure;
    horse.tint = tint;
    composer.DrawFigureSmall(horse, target, static_cast<Tzor_Object*>(&man.pointerHandle));
    RoleLooks looks;
    looks.model = (pose.model & 0x80) ? 128 : 1;
    looks.action = walking ? 8 : 9;
    looks.direction = man.direction;
    looks.frame = man.frame;
    looks.items = man.looks;
    looks.tint = tint;
    RoleDrawing d;
    d.x = horse.x;
    d.y = horse.y - 20;
    d.drawShadow = false;
    composer.DrawRoleSmall(d, looks, target, static_cast<Tzor_Object*>(&man.pointerHandle));
    return true;
}

}  // namespace

void DrawManBody(Tzor_Man& man, int32_t viewX, int32_t viewY, Tzor_PlainPic& target, uint8_t sceneKind) {
    auto* composer = find<Tmainrole>();
    if (!composer) return;
    if (const auto* men = find<Tzor_ManManager>()) man.pointerHandle.own = men->OwnCharacter() == &man;
    const int32_t tint = BodyTint(man.drawing.tint, man.actionState, man.actionSubState, man.looks[1], CurrentShichen(), FrameTick);
    if (sceneKind == 0 && DrawRaceBody(man, viewX, viewY, target, *composer, tint)) return;
    // The world map shows characters small, as it shows NPCs; rooms full size unless the scene asks for
    // small figures.
    const auto& smallFigures = Tzor_NPCManager::Hooks().smallFigures;
    const bool small = sceneKind == 0 || (sceneKind != 2 && smallFigures && smallFigures());
    // A special form, a special body's costume or the teleport action replaces the plain body.
    if (const auto* players = find<Tzor_PlayerManager>();
        man.effectFlag != 0 || man.teleportFlag != 0 || (man.id > 0 && players && players->SpecialBodyIndex(man.id) != 0))
        return DrawManLooksBody(man, viewX, viewY, target, small, tint);
    const ManPose pose = PoseOf(man);
    // The one-shot action ends once its frame reaches 7.
    if (!man.riding && man.oneShotAction != 0 && man.frame >= 7) man.oneShotAction = 0;
    RoleLooks looks;
    looks.model = pose.model;
    looks.action = pose.action;
    looks.direction = man.direction;
    looks.frame = man.frame;
    looks.items = man.looks;
    looks.tint = tint;
    RoleDrawing d;
    // On the ship's deck the figures stand at their deck places, as their labels do.
    const ManManagerHooks& h = Tzor_ManManager::Hooks();
    const bool onDeck = h.seaSceneShown && h.seaSceneShown();
    d.x = (onDeck ? man.displayX : man.x) - viewX;
    d.y = (onDeck ? man.displayY : man.y) - viewY;
    d.drawShadow = true;
    // In the circling flight the figure hangs above its shadow by the lift.
    if (man.markBits & Tzor_Man::FlightBit) {
        d.shadowStyle = small ? 4 : 5;
        d.lift = man.lift;
    }
    if (small) composer->DrawRoleSmall(d, looks, target, static_cast<Tzor_Object*>(&man.pointerHandle));
    else composer->DrawRole(d, looks, target, static_cast<Tzor_Object*>(&man.pointerHandle));
}

void DrawManStatusMark(Tzor_Man& man, int32_t viewX, int32_t viewY, platform::Surface& back, uint8_t sceneKind) {
    struct Mark {
        uint8_t kind;
        int32_t frames;
        size_t picture;  // entry of the list's effect picture numbers
    };
    // Kind 12 has no picture: it only marks a character for the rules that read it.
    static constexpr Mark Marks[] = {{2, 6, 1},  {3, 3, 2},  {4, 3, 3},  {5, 3, 4},  {6, 3, 5},
                                     {11, 3, 10}, {13, 2, 11}, {15, 3, 12}};
    const uint8_t k = man.StatusMarkKind();
    const Mark* mark = nullptr;
    for (const Mark& m : Marks)
        if (m.kind == k) mark = &m;
    if (!mark) return;
    const ManManagerHooks& h = Tzor_ManManager::Hooks();
    // A ship's crew is drawn at its deck place: there only the ship's own fight and kind 4 show.
    const bool atSea = man.crew != 0 && h.seaSceneShown && h.seaSceneShown();
    if (atSea && !(k == 4 || (k == 2 && man.ship == man.id))) return;
    const bool world = sceneKind == 0, room = sceneKind == 1 || sceneKind == 6 || sceneKind == 8;
    if (!world && !room) return;
    if (FrameTick - man.markFrameTick > 240) {
        man.markFrameTick = FrameTick;
        if (++man.markFrame >= mark->frames) man.markFrame = 0;
    }
    if (man.markFrame < 0 || man.markFrame >= mark->frames) man.markFrame = 0;
    const auto* men = find<Tzor_ManManager>();
    auto* cache = find<Tzor_CachePicDB>();
    if (!men || !men->pictures || !cache) return;
    const int32_t picture = men->pictures->effectNumbers[mark->picture];
    if (picture < 0) return;
    const bool fight = k == 2;
    const int32_t w = fight ? 80 : 64, hgt = fight ? 60 : 64;
    const PicRect source{man.markFrame * w, 0, man.markFrame * w + w, hgt};
    const int32_t sx = man.x - viewX, sy = man.y - viewY;
    int32_t left = 0, top = 0, width = 0, height = 0;
    if (world) {
        left = (atSea ? man.displayX - viewX : sx) - 16;
        top = (atSea ? man.displayY - viewY - 140 : sy - 120);
        width = fight ? 40 : 32;
        height = fight ? 30 : 32;
    } else if (k == 11) {
        left = sx - 16;
        top = sy - 150;
        width = height = 32;
    } else {
        left = sx - 24;
        top = sy - 150;
        width = fight ? 60 : 48;
        height = fight ? 45 : 48;
    }
    cache->DrawPicScaled(picture, back, PicRect{left, top, left + width, top + height}, source, true);
}

void DrawManFightMark(Tzor_Man& man, int32_t viewX, int32_t viewY, platform::Surface& back) {
    if (man.fightMarkShown == 0) return;
    const uint32_t elapsed = FrameTick - man.fightMarkStart;
    if (elapsed > 8000) {
        man.fightMarkShown = 0;
        return;
    }
    auto* cache = find<Tzor_CachePicDB>();
    if (man.StatusMarkKind() == 10 || !cache || man.fightMarkPicture < 0) return;
    // A strip of six 80 x 40 frames, 120 ms each.
    const int32_t frame = static_cast<int32_t>(elapsed / 120 % 6);
    cache->DrawPicRect(man.fightMarkPicture, back, man.x - viewX - 40, man.y - viewY - 140,
                       PicRect{frame * 80, 0, frame * 80 + 80, 40}, true);
}

namespace {
// Where a character's speech line stands on the screen, before its own offset; `ride` is the own role's
// ride number (0 when not riding).
struct SpeechPoint {
    int32_t x = 0, y = 0;
};
SpeechPoint SpeechPointOf(const Tzor_Man& man, int32_t viewX, int32_t viewY, int32_t ride, bool ownAboard) {
    // Inside the vehicles other than kinds 5 and 6 the riders are drawn in the view's own corner, so
    // their speech stands at the map point itself.
    if (ride != 0) {
        const int32_t vehicleKind = ride / 100;
        if (vehicleKind != 5 && vehicleKind != 6) return {man.x, man.y};
        return {man.x - viewX, man.y - viewY};
    }
    // On deck the speaker stands at its deck place.
    const ManManagerHooks& h = Tzor_ManManager::Hooks();
    if (ownAboard && h.seaSceneShown && h.seaSceneShown()) return {man.displayX - viewX, man.displayY - viewY};
    return {man.x - viewX, man.y - viewY};
}
}  // namespace

void DrawManSpeech(const Tzor_Man& man, int32_t viewX, int32_t viewY, platform::Surface& back) {
    if (man.StatusMarkKind() == 10) return;
    // Riding a carriage or boat, the own character sees speech only from inside the vehicle.
    const auto* role = find<Tzor_Role>();
    const int32_t ride = role ? role->carriageId : 0;
    if (ride != 0 && !TheSeaServices().RidingView()) return;
    if (man.speech.empty()) return;
    auto* text = find<Tzor_Chinese>();
    if (!text) return;
    const SpeechPoint at = SpeechPointOf(man, viewX, viewY, ride, role && role->shipId != 0);
    const int32_t px = at.x - 83, py = at.y - 118;
    const Tzor_Player* record = man.Player();
    const std::string name = record ? record->GetName() : std::string();
    text->DrawTextToSurface(px + 10, py + 8, 0, SpeechNameColour(man.stateValue, Standing(man)), 0, 128, 18,
                            name, back, true);
    text->DrawTextToSurface(px + 6, py + 26, 0, White, 0, 168, 18, man.speech, back, true);
}

void DrawFlightName(const Tzor_Man& man, int32_t viewX, int32_t viewY, platform::Surface& back) {
    if (!(man.markBits & Tzor_Man::FlightBit) || !man.whirled) return;
    auto* text = find<Tzor_Chinese>();
    if (!text) return;
    const bool atSea = man.FlightAtSea();
    const int32_t x = atSea ? man.displayX : man.x, y = atSea ? man.displayY : man.y;
    text->DrawTextToSurface(x - viewX - 50, y - viewY, 0, LabelNameColour(man.stateValue, Standing(man)), 0,
                            200, 15, man.GetDisplayName(), back, true);
}

// A game master's label pass asks the server to watch the battle of a fighting character (status mark
// kind 2) once: the battle screen remembers the character asked about, and any labelled character that
// does not fight makes it forget, so the next fighter labelled is asked about again. Only while labels
// follow the pointer (not with every label shown, where each frame would ask anew for every fighter).
namespace {
void WatchFightingCharacter(const Tzor_Man& man) {
    if (ClientOption(ShowAllLabelsOption) != 0) return;
    const std::optional<int32_t> asked = TheBattleServices().LastWatchedId();
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!asked || !own || !TheGameMasterIds().staff.Holds(own->id)) return;
    if (man.StatusMarkKind() != 2) {
        if (*asked != 0) TheBattleServices().SetLastWatchedId(0);
        return;
    }
    if (&man == own || *asked == man.id) return;
    TheBattleServices().SetLastWatchedId(man.id);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendWatchCommand(2, man.id);
}
}  // namespace

// The badges of the top organisations the character's organisation holds, from the last slot down:
// each takes the placement row of how many are still to be drawn, around an origin that rises with
// their number. (sx, feetY) is the character's point on the screen.
namespace {
void DrawTopOrgBadges(const Tzor_Player& record, int32_t sx, int32_t feetY, bool shortRows, platform::Surface& back) {
    const auto* orgs = find<Tzor_OrgManager>();
    const auto* men = find<Tzor_ManManager>();
    auto* cache = find<Tzor_CachePicDB>();
    if (!orgs || !men || !men->pictures || !cache || record.orgId == 0) return;
    const auto& slots = orgs->topOrgs;
    int32_t remaining = static_cast<int32_t>(std::count(slots.begin(), slots.end(), record.orgId));
    if (remaining == 0) return;
    const int32_t originY = feetY - BadgeOriginRise(shortRows ? std::min(remaining, 5) : remaining);
    for (size_t slot = slots.size(); slot-- > 0;) {
        if (slots[slot] != record.orgId) continue;
        const auto [dx, dy] = shortRows ? ShortBadgeOffset(remaining) : BadgeOffset(remaining);
        --remaining;
        const int32_t pic = men->pictures->topOrgBadges[slot];
        if (pic >= 0) cache->DrawPic(pic, back, sx + dx, originY + dy, true);
    }
}
}  // namespace

// On the race map, while the own role runs the race: under the name, the own character's sprint state
// and its race speed as a bar and a number. The entrants' horse names are not drawn: the race's line-up
// gives the client no horse kind per entrant.
namespace {
void DrawRaceLines(const Tzor_Man& man, int32_t x, int32_t nameY, Tzor_Chinese& text, platform::Surface& back) {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    const auto* role = find<Tzor_Role>();
    if (!own || !role || own->mapNumber != 6457 || role->aspectFlags[0] == 0 || &man != own) return;
    const int32_t horseY = nameY + 20;
    if (role->sprinting) text.DrawTextToSurface(x, horseY, 0, Yellow, 0, 300, 15, " (状态:冲刺)"_gbk, back, true);
    const int32_t s = role->raceEnergy;
    const int32_t barTop = horseY + 18;
    const uint16_t barColour = s >= 10 ? Green : s >= 6 ? Yellow : Red;
    if (s > 0) FillView(back.View(), PicRect{x, barTop, x + s * 10, barTop + 3}, barColour);
    text.DrawTextToSurface(x, barTop + 4, 0, Cyan, 0, 300, 15, "Speed:" + std::to_string(s) + "/10", back, true);
}
}  // namespace

void DrawManLabels(const Tzor_Man& man, int32_t viewX, int32_t viewY, platform::Surface& back) {
    if (man.StatusMarkKind() == 10 || !man.shown) return;
    auto* text = find<Tzor_Chinese>();
    const Tzor_Player* record = man.Player();
    if (!text || !record) return;
    const ManManagerHooks& h = Tzor_ManManager::Hooks();
    const bool atSea = h.seaSceneShown && h.seaSceneShown();
    const int32_t x = (atSea ? man.displayX : man.x) - viewX - 40;
    int32_t y = (atSea ? man.displayY : man.y) - viewY - 118;
    constexpr uint16_t Honour = 0xFE04;
    // Lines stack downwards from the first; empty ones take no room.
    auto line = [&](std::string_view s, uint16_t colour, uint16_t second = 0) {
        if (s.empty()) return;
        text->DrawTextToSurface(x, y, 0, colour, second, 200, 15, s, back, true);
        y += 18;
    };
    DrawTopOrgBadges(*record, x + 40, y + 118, false, back);
    const auto* role = find<Tzor_Role>();
    if (role && role->gameMaster) {
        WatchFightingCharacter(man);
        line(std::to_string(man.id), Yellow);
    }
    const auto* directory = find<Tzor_PlayerManager>();
    if (directory) {
        const auto& top = directory->topThree;
        const bool inTopThree = std::find(top.begin(), top.end(), man.id) != top.end();
        if (directory->selfMadeChampion != 0 && directory->selfMadeChampion == man.id)
            line("自创第一人"_gbk, inTopThree ? Cyan : Honour);
        // The honour titles follow their holders (message 47 sub-code 4), in list order.
        static const std::array<const std::string*, 3> titles{&"武林盟主"_gbk, &"武林霸主"_gbk, &"武林少主"_gbk};
        const auto& holders = directory->titleHolders;
        for (size_t i = 0; i < holders.size(); ++i)
            if (holders[i] != 0 && holders[i] == man.id) line(*titles[i], Honour);
    }
    const auto* orgs = find<Tzor_OrgManager>();
    const bool firstOrg = orgs && orgs->topGuildId != 0 && record->orgId == orgs->topGuildId;
    if (firstOrg) {
        // The first organisation's picture stands on its line when the scene list has it.
        const auto* men = find<Tzor_ManManager>();
        auto* cache = find<Tzor_CachePicDB>();
        const int32_t picture = men && men->pictures ? men->pictures->orgBadgeNumber : -1;
        if (picture >= 0 && cache) {
            cache->DrawPic(picture, back, x, y, true);
            y += 20;
        } else {
            line("天下第一帮"_gbk, Honour);
        }
        line(record->orgName, Red);
    }
    if (h.rankLeaderId && record->id != 0 && h.rankLeaderId() == record->id) line("群雄之首"_gbk, Yellow);
    if (record->sectId != 0) {
        std::string sect;
        // On the cross-server link a sect above 99 is one of the character's home server, named by that
        // server's table.
        const bool otherServer = h.crossServer && h.crossServer() && man.crossServerRow >= 1 && man.crossServerRow <= 200;
        if (record->sectId > 99)
            sect = (otherServer ? TheEventServices().ServerSectName(man.crossServerRow, record->sectId) : record->sectName) +
                   " " + record->sectTitle;
        else sect = std::string(FixedSectName(record->sectId));
        if (const auto* sects = find<Tzor_FactionManager>()) sect += sects->GetHonourTitle(record->id, record->figure);
        line(sect, Green);
    }
    if (!firstOrg) line(record->orgName, Red);
    if (man.lifeSkillTitle != 0 && ClientOption(TradeTitlesOption) != 0) line(TradeTitle(man.lifeSkillTitle), Honour);
    const uint16_t colour = LabelNameColour(man.stateValue, Standing(man));
    line(record->nickname, colour);
    const int32_t nameY = y;
    line(record->GetDisplayName(), colour, record->purpleName ? 0xA815 : record->blueName ? 0x001F : 0);
    DrawRaceLines(man, x, nameY, *text, back);
}

void DrawManShortLabel(const Tzor_Man& man, int32_t viewX, int32_t viewY, platform::Surface& back) {
    if (man.StatusMarkKind() == 10) return;
    auto* text = find<Tzor_Chinese>();
    const Tzor_Player* record = man.Player();
    if (!text || !record) return;
    // Riders of the lines up to 500 sit in a vehicle view drawn at the screen's corner, not at the view.
    const bool mapPoint = man.cart <= 500;
    const int32_t sx = mapPoint ? man.x : man.x - viewX;
    const int32_t feetY = mapPoint ? man.y : man.y - viewY;
    DrawTopOrgBadges(*record, sx, feetY, true, back);
    int32_t y = feetY - 118;
    auto line = [&](std::string_view s, uint16_t colour) {
        if (s.empty()) return;
        text->DrawTextToSurface(sx - 40, y, 0, colour, 0, 200, 15, s, back, true);
        y += 18;
    };
    const auto* role = find<Tzor_Role>();
    if (role && role->gameMaster) line(std::to_string(man.id), Yellow);
    if (record->sectId >= 10 && record->sectId <= 41) {
        std::string sect(FixedSectName(record->sectId));
        if (const auto* sects = find<Tzor_FactionManager>()) sect += sects->GetHonourTitle(record->id, record->figure);
        line(sect, Green);
    }
    // The organisation's name as its directory knows it: none for an organisation it no longer holds.
    if (auto* orgs = find<Tzor_OrgManager>(); orgs && record->orgId != 0)
        if (const Tzor_Organization* org = orgs->GetOrg(orgs->IndexOfId(record->orgId))) line(org->name, Red);
    if (man.lifeSkillTitle != 0 && ClientOption(TradeTitlesOption) != 0) line(TradeTitle(man.lifeSkillTitle), 0xFE04);
    const uint16_t colour = LabelNameColour(man.stateValue, Standing(man));
    line(record->nickname, colour);
    line(record->GetName(), colour);
}


