// NPCs on the map: their figures in depth order with everything else, then their speech, idle lines and
// name labels on the back surface. The name box of the label is the NPC's hit box.
#include <array>
#include <string>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "world/zor_controlform_events.h"
#include "media/mainrole.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/map_drawlist.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace {

// 16-bit 5-6-5 colours: red in the top five bits, green in the middle six, blue in the low five,
// so yellow 0xFFE0 is red plus green.
constexpr uint16_t NpcRed = 0xF800, NpcWhite = 0xFFFF, NpcCyan = 0x07FF, NpcYellow = 0xFFE0, NpcGreen = 0x07E0;

bool NpcDrawIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The order is the contract, because NpcTagText and DrawLabel address the texts by position. The
// table stores addresses, so the strings behind the literals must outlive it.
const std::array<const std::string*, 32>& NpcTagTable() {
    static const std::array<const std::string*, 32> table = {
        &"少林派"_gbk, &"武当派"_gbk, &"峨嵋派"_gbk, &"逍遥派"_gbk, &"昆仑派"_gbk,   &"华山派"_gbk,
        &"衡山派"_gbk, &"嵩山派"_gbk, &"泰山派"_gbk, &"恒山派"_gbk, &"崆峒派"_gbk,   &"桃花岛"_gbk,
        &"明教"_gbk,   &"全真教"_gbk, &"青城派"_gbk, &"古墓派"_gbk, &"丐帮"_gbk,     &"大理段氏"_gbk,
        &"白驼山"_gbk, &"姑苏慕容"_gbk, &"日月神教"_gbk, &"红花会"_gbk, &"血刀门"_gbk, &"星宿派"_gbk,
        &"大轮寺"_gbk, &"雪山派"_gbk, &"灵鹫宫"_gbk, &"神龙教"_gbk, &"天地会"_gbk,   &"朝廷"_gbk,
        &"五毒教"_gbk, &"江湖武学"_gbk,
    };
    return table;
}

const std::array<const std::string*, 6>& NpcLevelTexts() {
    static const std::array<const std::string*, 6> table = {
        &"适合实战10万玩家"_gbk,  &"适合实战500万玩家"_gbk, &"适合实战1千万玩家"_gbk,
        &"适合实战5千万玩家"_gbk, &"适合实战1亿玩家"_gbk,   &"适合实战1亿5千万玩家"_gbk,
    };
    return table;
}

// Stands in an empty event state when there is no event controller, so callers can read the phase
// or ask about a map without a null test.
const Tzor_ControlEvents& NpcDrawEvents() {
    static const Tzor_ControlEvents none;
    const Tzor_ControlEvents* e = ControlEvents();
    return e ? *e : none;
}

// The own side's event view hides the figures and labels of the own side's maps.
bool NpcSuppressed() {
    return Tzor_NPCManager::Hooks().panelDisplayMode() == 2 && NpcDrawEvents().IsOwnSideMap(NpcOwnMap());
}

bool NpcGameMasterMode() {
    const auto* role = find<Tzor_Role>();
    return role && role->gameMaster != 0;
}

void NpcText(platform::Surface& back, int32_t x, int32_t y, int32_t step, int32_t width, uint16_t colour,
             std::string_view text, uint16_t second = 0) {
    if (auto* font = find<Tzor_Chinese>()) font->DrawTextToSurface(x, y, 0, colour, second, width, step, text, back, true);
}

}  // namespace

// The range is tested on the signed value before the cast; a negative entry would otherwise become
// a huge index.
std::string NpcTagText(int32_t entry) {
    if (entry < 0 || entry >= static_cast<int32_t>(NpcTagTable().size())) return {};
    return *NpcTagTable()[static_cast<size_t>(entry)];
}

// Both bounds are exclusive: 350 and -350 themselves still give yellow.
uint16_t NpcNameColour(int32_t repute) {
    if (repute > 350) return NpcWhite;
    if (repute < -350) return NpcCyan;
    return NpcYellow;
}

// Draws nothing itself: it enters the visible NPCs by slot number with their map point, and the
// list decides the order. It also updates the shown flag of the hiding NPC, so it has an effect
// beyond the list. Kinds other than 0 and 1 add nothing.
void Tzor_NPCManager::AddToDrawList(MapDrawList& list, uint8_t kind, int32_t vx, int32_t vy) {
    int32_t left, right, top = vy, bottom;
    if (kind == 0) {
        // The view corner plus margins, all bounds inclusive. With vx = 1000, kind 0 accepts FX
        // from 955 to 1844 and kind 1 from 940 to 1859.
        left = vx - 45;
        right = vx + 844;
        bottom = vy + 629;
    } else if (kind == 1) {
        left = vx - 60;
        right = vx + 859;
        bottom = vy + 659;
    } else {
        return;
    }
    const int32_t m = NpcOwnMap();
    const uint32_t now = FrameTick;
    for (uint32_t i = 0; i < FCount; ++i) {
        Tzor_NPC* npc = FItems[i].get();
        if (!npc) continue;
        // Skips the NPC outside shichen 6 without touching FShown, so its flag keeps whatever the
        // visibility rules gave it.
        if (m == 2801 && npc->FKind == 17019 && CurrentNpcClock().shichen != 6) continue;
        if (m == 2496 && npc->FKind == 60457)
            if (uint32_t* mark = Hooks().hiderTimerMark()) {
                // Hidden for a minute, then seen for three seconds, over and over.
                const uint32_t t = *mark;
                // With a mark of 10000 the NPC is hidden until 69999 and shown from 70000. The
                // unsigned difference stays right when the tick counter wraps. The notice goes out
                // just on the change from shown to hidden, since FShown is cleared right after it.
                if (now - t < 60000) {
                    if (npc->FShown) {
                        const NpcHooks& h = Hooks();
                        if (h.notice) h.notice("隱匿..."_gbk, 0);
                    }
                    npc->FShown = 0;
                } else {
                    npc->FShown = 1;
                }
                // The restart comes after FShown was set to 1, so the NPC is still listed in this
                // pass and disappears in the next one.
                if (now - t > 63000) *mark = now;
            }
        // Must follow the hiding rule above, which may have just changed the flag.
        if (npc->FShown != 1) continue;
        if (npc->FX < left || npc->FX > right || npc->FY < top || npc->FY > bottom) continue;
        list.AddSlot(MapDrawKind::Npc, static_cast<int32_t>(i), npc->FX, npc->FY);
    }
}

void Tzor_NPC::DrawFigure(int32_t vx, int32_t vy, Tzor_PlainPic& target) {
    auto* composer = find<Tmainrole>();
    if (!composer) return;
    const uint8_t kind = NpcSceneKind();
    FigureDrawing f;
    f.x = FX - vx;
    f.y = FY - vy;
    // Move state 1 selects drawing kind 1; every other state is drawn as kind 2.
    f.kind = FMoveState == 1 ? 1 : 2;
    f.direction = FDir;
    f.frame = FFrame;
    // Scene kind 0 ends here, so neither the event looks, the suppression nor the battle caption
    // below applies to it.
    if (kind == 0) {
        f.figure = data.FFigure;
        composer->DrawFigureSmall(f, target, this);
        return;
    }
    if (kind != 1 && kind != 6 && kind != 8) return;
    const NpcHooks& h = Tzor_NPCManager::Hooks();
    if (h.smallFigures && h.smallFigures()) {
        f.figure = data.FFigure;
        composer->DrawFigureSmall(f, target, this);
    } else if (!NpcSuppressed()) {
        const Tzor_ControlEvents& ev = NpcDrawEvents();
        // First match wins: the phase 3 figure goes before the original figure of an active event
        // scene, and the data record's figure is the fallback. DrawLabel uses the same kind range
        // and phase for its caption, so change both together.
        if (NpcDrawIn(FKind, 60028, 60063) && ev.phase == 3) f.figure = 20435;
        else if (ev.IsEventSceneActive(NpcOwnMap())) f.figure = FOrigFigure;
        else f.figure = data.FFigure;
        composer->DrawFigure(f, target, this);
    }
    // Stands outside the suppression test, so the caption appears even where the figure itself is
    // left out.
    if (FInBattle == 1)
        if (auto* font = find<Tzor_Chinese>())
            font->DrawTextToPic(FX - vx - 40, FY - vy - 60, 0, NpcRed, 0, 300, 15, "战役进行中"_gbk, target, true);
}

void Tzor_NPC::DrawLines(int32_t vx, int32_t vy, platform::Surface& back) {
    if (!FLine.empty()) NpcText(back, FX - vx - 80, FY - vy - 170, 18, 160, NpcYellow, FLine);
    if (!NpcDrawIn(FKind, 56660, 56665)) return;
    // For these kinds the draw call also decides visibility: a spot with a non-zero counter shows
    // the NPC and its number, while spot 0 or a counter of 0 clears FShown, which AddToDrawList
    // reads on its next pass.
    const int32_t counter = NpcDrawEvents().SpotCounter(FSpotIndex);
    if (FSpotIndex != 0 && counter != 0) {
        FShown = 1;
        NpcText(back, FX - vx - 15, FY - vy - 20, 18, 160, 0x001F, std::to_string(counter), NpcGreen);
    } else {
        FShown = 0;
    }
}

void Tzor_NPC::DrawLabel(int32_t vx, int32_t vy, platform::Surface& back) {
    const int32_t a = FX - vx - 40;
    const int32_t ty = FY - vy - 100;
    // A running line position: the banner lines below push it down, and the pointer box and the
    // lines after them use the moved value.
    int32_t ny = ty + 18;
    const bool suppressed = NpcSuppressed();
    const uint8_t tag = data.FTag;
    const std::string* tagText = nullptr;
    // Two tag ranges share one table: 10..37 map to entries 0..27 and 52..54 to entries 28..30, so
    // tag 53 gives entry 29. Other tags draw no text.
    if (NpcDrawIn(tag, 10, 37)) tagText = NpcTagTable()[static_cast<size_t>(tag - 10)];
    else if (NpcDrawIn(tag, 52, 54)) tagText = NpcTagTable()[static_cast<size_t>(tag - 24)];
    if (tagText && !suppressed) NpcText(back, a, ty, 15, 200, NpcGreen, *tagText);
    const uint16_t colour = NpcNameColour(data.FRepute);
    // Length in bytes, at 8 pixels each. A GBK Chinese character takes two bytes, so a name of
    // four characters is 64 pixels wide.
    const int32_t nameLength = static_cast<int32_t>(FName.size());
    if (!suppressed) {
        if (NpcDrawIn(FKind, 60028, 60063) && NpcDrawEvents().phase == 3) {
            NpcText(back, a, ny, 15, 200, colour, "黄金猪"_gbk);
        } else if (NpcGameMasterMode()) {
            const NpcHooks& h = Tzor_NPCManager::Hooks();
            auto* men = find<Tzor_ManManager>();
            // The kind number is placed right behind the name, and needs both game-master mode and
            // a listed own id.
            if (men && h.isListedGmId && h.isListedGmId(men->ownId))
                NpcText(back, a + 8 * nameLength, ny, 15, 200, colour, std::to_string(FKind));
        }
        NpcText(back, a, ny, 15, 200, colour, FName);
    }
    if (FKind == 41288) {
        const NpcHooks& h = Tzor_NPCManager::Hooks();
        // The NPC's number selects the place: 1 to 3 are the banner holders, 4 the organisation
        // rank holder, and 0 leaves the label as it is.
        int32_t place = 0;
        if (FNumber == 38) place = 1;
        else if (FNumber == 39) place = 2;
        else if (FNumber == 36) place = 3;
        else if (FNumber == 13 || FNumber == 14 || FNumber == 37) place = 4;
        if (place >= 1 && place <= 3) {
            static const std::array<const std::string*, 3> titles = {&"冠军"_gbk, &"亚军"_gbk, &"季军"_gbk};
            NpcText(back, a, ny, 15, 200, colour, *titles[static_cast<size_t>(place - 1)]);
            NpcText(back, a, ny + 18, 18, 160, NpcYellow, h.bannerName ? h.bannerName(place) : std::string());
            // Makes room for the title and the holder's name, two lines of 18 pixels.
            ny += 36;
        } else if (place == 4) {
            const std::string org = h.rankOrgName ? h.rankOrgName() : std::string();
            const std::string side = h.rankSideText ? h.rankSideText() : std::string();
            const uint8_t rankSide = h.rankSide ? h.rankSide() : 0;
            // An incomplete rank record draws nothing and leaves ny unmoved, so the lines below
            // stay where they were.
            if (!org.empty() && !side.empty() && (rankSide == 1 || rankSide == 2)) {
                NpcText(back, a, ny, 50, 300, colour, org + "-" + side);
                ny += 36;
            }
        }
    }
    if (auto* windows = find<Tzor_MenuHandler>()) {
        // Tested after ny has its final value. For an 8-byte name with a = 300 the box runs from
        // 300 to 364 across and from ny to ny + 15 down, edges included.
        const int32_t px = windows->pointerX, py = windows->pointerY;
        if (px >= a && px <= a + 8 * nameLength && py >= ny && py <= ny + 15) windows->SetUnderPointer(this);
    }
    // These are the kinds whose spots ShuffleNpcSpots trades, so the number tells which NPC now
    // stands here.
    if (NpcGameMasterMode() && (FKind == 41073 || FKind == 41074 || FKind == 41231))
        NpcText(back, a, ny + 18, 15, 200, colour, "原先编号:"_gbk + std::to_string(FNumber));
    // The kind range keeps the index within 0..5, the six level texts.
    if (NpcDrawIn(FKind, 56660, 56665) && !suppressed)
        NpcText(back, FX - vx - 60, FY - vy - 60, 18, 160, NpcYellow, *NpcLevelTexts()[static_cast<size_t>(FKind - 56660)]);
}

