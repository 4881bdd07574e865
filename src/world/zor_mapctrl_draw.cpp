#include "world/zor_mapctrl.h"

#include <charconv>
#include <optional>
#include <string>

#include "base/client_options.h"
#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_graph.h"
#include "platform/surface.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/children/child_manager.h"
#include "world/emotes.h"
#include "world/interior.h"
#include "world/housing_services.h"
#include "world/interior_pass.h"
#include "world/man_draw.h"
#include "world/man_effects.h"
#include "world/man_pictures.h"
#include "world/map_objects_draw.h"
#include "world/monsters.h"
#include "world/sea_services.h"
#include "world/shows/cash_gift.h"
#include "world/shows/char_fire.h"
#include "world/shows/guess_lights.h"
#include "world/shows/gush_items.h"
#include "world/shows/particle_system.h"
#include "world/shows/sky_lanterns.h"  // --- sky lanterns ---
#include "world/stall_sign.h"
#include "world/vosk_draw.h"
#include "world/wish_lanterns.h"
#include "world/zor_directory.h"
#include "world/zor_followers.h"
#include "world/zor_gditemmanager.h"
#include "world/zor_man_followers.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"

void AddVisibleMen(const Tzor_ManManager& men, MapDrawList& list, uint8_t kind, int32_t vx, int32_t vy) {
    const Tzor_Man* own = men.OwnCharacter();
    if (!own) return;
    // The own master is greeted by the command panel once it stands near.
    const ManManagerHooks& hooks = Tzor_ManManager::Hooks();
    const auto* role = find<Tzor_Role>();
    int32_t master = role && hooks.greetMaster ? role->masterId : 0;
    // Figures are drawn upwards from their feet: the area reaches below the screen, not above it.
    const bool world = kind == 0;
    const int32_t left = vx - (world ? 45 : 60), right = vx + (world ? 845 : 860);
    const int32_t top = vy, bottom = vy + (world ? 630 : 660);
    for (int32_t i = 0; i < men.UsedCount(); ++i) {
        Tzor_Man* m = men.GetMan(i);
        if (!m || m->mapNumber != own->mapNumber) continue;
        if (m->x < left || m->x >= right || m->y < top || m->y >= bottom || !m->shown) continue;
        // Riders sit inside their vehicle: the map shows the vehicle, the inside view shows them.
        if (m->cart != 0) continue;
        // A ship's crew is drawn by its ship, except the one whose ship it is.
        if (m->crew && m->ship != m->id) continue;
        // In the circling flight the figure sorts by where it hangs in the air.
        int32_t sortY = m->y;
        if (m->markBits & Tzor_Man::FlightBit)
            sortY = m->flightPictureFlag == 1 && m->lift < 10 ? m->y - 30 : m->y + m->lift;
        list.Add(MapDrawKind::Man, m, 0, m->x, sortY);
        if (master != 0 && m->id == master) {
            const int32_t reachX = world ? 130 : 100, reachY = world ? 115 : 75;
            if (m->x >= own->x - reachX && m->x < own->x + reachX && m->y >= own->y - reachY && m->y < own->y + reachY) {
                master = 0;
                hooks.greetMaster(m->id);
            }
        }
        AddFollowersToDrawList(*m, list);
    }
}

namespace {

// An interior element's second sort key: no object stands further right, so of everything on the
// element's row the element is drawn last.
constexpr int32_t ElementSecondaryKey = 65535;

template <class H> bool MapDrawAsked(const H& hook) { return hook && hook(); }

// The strip a ship-deck element is drawn with, or none: the last three digits of its picture name (a
// decimal number) say which piece of the deck it is. Pieces 1, 2, 6, 7, 18 and 19 belong to the ship's
// steering states 2 to 6 and the rail piece 25 gives way in states 3 and 4; nothing sets a steering
// state, so those pieces stay hidden and the rail always shows.
std::optional<uint8_t> DeckElementStrip(const std::string& name) {
    int32_t number = 0;
    std::from_chars(name.data(), name.data() + name.size(), number);
    const int32_t k = number % 1000;
    if (k >= 300) return std::nullopt;
    if (k == 107) return uint8_t{6};
    if (k >= 100 && k <= 199) return uint8_t{1};
    if (k == 1 || k == 2 || k == 6 || k == 7 || k == 18 || k == 19) return std::nullopt;
    return uint8_t{0};
}

// The managers' objects, in the order each scene kind adds them: equal keys then draw in a fixed order.
void MapDrawAddObjects(MapDrawList& list, uint8_t kind, int32_t vx, int32_t vy) {
    auto* men = find<Tzor_ManManager>();
    auto* kids = find<TDask_ChildManager>();
    auto* items = find<Tzor_GdItemManager>();
    auto* bodies = find<Tzor_BodyManager>();
    auto* objects = find<TDask_ItemNpcManager>();
    if (men) AddVisibleMen(*men, list, kind, vx, vy);
    // --- children ---
    if (kids) kids->AddVisibleToDrawList(vx, vy, list, kind);
    // A house or a headquarters holds only the characters, the children, the ground items and the corpses.
    if (kind == 6 || kind == 8) {
        if (items) AddVisibleGroundItems(*items, list, kind, vx, vy);
        if (bodies) AddVisibleBodies(*bodies, list, kind, vx, vy);
        return;
    }
    if (auto* npcs = find<Tzor_NPCManager>()) npcs->AddToDrawList(list, kind, vx, vy);
    if (auto* hunters = find<Tzor_HunterManager>()) hunters->AddToDrawList(vx, vy);
    if (items) AddVisibleGroundItems(*items, list, kind, vx, vy);
    if (kind == 0) {
        if (bodies) AddVisibleBodies(*bodies, list, kind, vx, vy);
        // --- carriages and ferries, then the ships at sea and the sea base's facilities ---
        TheSeaServices().AddToDrawList(list, kind, vx, vy);
        // --- camp fires, the wish tree, sand castles and work areas ---
        if (objects) objects->RegisterDrawItems(vx, vy);
        return;
    }
    // --- flying items ---
    if (auto* flying = find<TBolk_GushItemMrg>()) flying->ListVisible(list, kind, vx, vy);
    if (bodies) AddVisibleBodies(*bodies, list, kind, vx, vy);
    if (objects) objects->RegisterDrawItems(vx, vy);
    // --- riddle lanterns, then wish lanterns ---
    if (auto* riddles = find<TDask_GuessLightHandler>()) riddles->AddToDrawList(vx, vy, list);
    if (auto* wishes = find<Tmirv_WhishLightHandler>()) wishes->AddVisible(vx, vy, list);
}

}  // namespace

TVosk_Draw* Tzor_MapCtrl::ShownTerrain(uint8_t kind) const {
    if (kind != 0 && kind != 12) return nullptr;
    SeaServices& sea = TheSeaServices();
    const bool inside = kind == 0 && sea.VehicleInsideShown();
    const bool deck = kind == 0 && !inside && sea.DeckShown();
    return deck || inside ? nullptr : find<TVosk_Draw>();
}

void Tzor_MapCtrl::DrawMap(uint8_t kind) {
    drawList.Clear();
    if (kind != 0 && kind != 1 && kind != 6 && kind != 8 && kind != 12) return;
    // The sprite blits test this frame's pointer: a pet or follower drawn before any character must not
    // be tested against where the pointer was a frame ago.
    if (const auto* windows = find<Tzor_MenuHandler>()) {
        SpriteHitX = windows->pointerX;
        SpriteHitY = windows->pointerY;
    }
    SeaServices& sea = TheSeaServices();
    if (kind == 0 && sea.VehicleInsideShown()) {
        // Riding, the map shows the inside of the vehicle: a ferry's deck scrolls with the view, a
        // carriage's inside stands at the screen's corner.
        const Tzor_Role* role = find<Tzor_Role>();
        const int32_t line = role ? role->carriageId / 100 : 0;
        const bool ferry = line == 5 || line == 6;
        DrawTravelView(ferry ? viewX : 0, ferry ? viewY : 0);
    } else if (kind == 0 && sea.DeckShown()) {
        DrawShipDeck();
    } else {
        DrawScenePass(kind);
    }
    // A ground item that asks for it is drawn once more, over everything: none does here, since the
    // dragged one is drawn by the pointer itself.
}

void Tzor_MapCtrl::DrawShipDeck() {
    SeaServices& sea = TheSeaServices();
    // Fishing from the deck picks no work spot of the sea map under it.
    if (const auto* cursor = find<Tzor_Cursor>(); cursor && cursor->mode == 22)
        if (const auto* role = find<Tzor_Role>(); role && role->workProgress == 5)
            if (auto* terrain = find<TVosk_Draw>()) terrain->pickedWorkKind = -1;
    auto* deck = find<TQuen_SceneHandle>();
    if (!deck) return;
    static thread_local std::vector<ElementDrawPoint> points;
    int32_t count = 0;
    deck->DrawGround(viewX, viewY, points, count);
    sea.AddDeckFigures(drawList, viewX, viewY);
    for (int32_t i = 0; i < count; ++i) {
        const ElementDrawPoint& p = points[static_cast<size_t>(i)];
        drawList.AddSlot(MapDrawKind::Element, p.slot, ElementSecondaryKey, p.depth);
    }
    for (const MapDrawItem& e : drawList.Items()) {
        if (e.kind == MapDrawKind::Element) {
            std::string name;
            int32_t x = 0, y = 0, elementCount = 0;
            deck->GetElementInfo(0, 0, e.value, x, y, name, elementCount);
            if (const auto strip = DeckElementStrip(name)) deck->DrawElement(viewX, viewY, e.value, *strip, 0);
        } else {
            DrawFigureEntry(e, 0, viewX, viewY);
        }
    }
    deck->DrawUpperLayers(viewX, viewY);
    // --- the fires on deck ---
    sea.DrawEffects(0, viewX, viewY);
}

void Tzor_MapCtrl::DrawTravelView(int32_t x, int32_t y) {
    SeaServices& sea = TheSeaServices();
    auto* inside = find<TQuen_SceneHandle>();
    if (!inside) return;
    static thread_local std::vector<ElementDrawPoint> points;
    int32_t count = 0;
    inside->DrawGround(x, y, points, count);
    sea.AddVehicleInsideFigures(drawList, x, y);
    for (int32_t i = 0; i < count; ++i) {
        const ElementDrawPoint& p = points[static_cast<size_t>(i)];
        drawList.AddSlot(MapDrawKind::Element, p.slot, ElementSecondaryKey, p.depth);
    }
    // A standing vehicle's inside shows its floor and riders only; the element layers come while under way.
    const bool underWay = sea.VehicleInsideUnderWay();
    for (const MapDrawItem& e : drawList.Items()) {
        if (e.kind == MapDrawKind::Element) {
            if (underWay) inside->DrawElement(x, y, e.value, 0, 0);
        } else {
            DrawFigureEntry(e, 0, x, y);
        }
    }
    if (underWay) inside->DrawUpperLayers(x, y);
}

void Tzor_MapCtrl::DrawFigureEntry(const MapDrawItem& e, uint8_t kind, int32_t vx, int32_t vy) {
    switch (e.kind) {
        case MapDrawKind::Man: DrawManFigure(*e.man, vx, vy, SceneFramePic, kind); break;
        case MapDrawKind::Follower:
            if (e.man) DrawFollowerEntry(*e.man, e.value, vx, vy, SceneFramePic);
            break;
        // --- children ---
        case MapDrawKind::Child:
            if (auto* kids = find<TDask_ChildManager>()) kids->DrawEntry(e.value, vx, vy, SceneFramePic);
            break;
        default: break;
    }
}

void Tzor_MapCtrl::DrawScenePass(uint8_t kind) {
    SeaServices& sea = TheSeaServices();
    // The world map's terrain (kind 0 and the sea-base editor's bare map, 12), an interior's scene (1), or
    // a building's floor (6 and 8).
    TVosk_Draw* terrain = kind == 0 || kind == 12 ? find<TVosk_Draw>() : nullptr;
    TQuen_SceneHandle* interior = kind == 1 ? find<TQuen_SceneHandle>() : nullptr;
    if (terrain) {
        static thread_local std::vector<int32_t> standing;
        standing.clear();
        terrain->DrawGround(viewX, viewY, standing);
        // The sea-base editor shows the bare map: its facilities are drawn over it by the editor.
        if (kind == 0) MapDrawAddObjects(drawList, kind, viewX, viewY);
        // A component sorts by the bottom edge of its 48-pixel cell row.
        const auto& components = terrain->Components(1);
        for (const int32_t index : standing) {
            if (index < 0 || static_cast<size_t>(index) >= components.size()) continue;
            const TVosk_MapComponent& c = components[static_cast<size_t>(index)];
            drawList.AddPiece(index, c.Column * TVosk_Draw::CellSize, (c.Row + 1) * TVosk_Draw::CellSize);
        }
    } else if (interior) {
        // The background and layer 2 go down first; layer 3 stands in the list by its base row, after
        // every object standing on the same row (its second key is above any map x).
        static thread_local std::vector<ElementDrawPoint> points;
        int32_t count = 0;
        interior->DrawGround(viewX, viewY, points, count);
        MapDrawAddObjects(drawList, kind, viewX, viewY);
        for (int32_t i = 0; i < count; ++i) {
            const ElementDrawPoint& p = points[static_cast<size_t>(i)];
            drawList.AddSlot(MapDrawKind::Element, p.slot, ElementSecondaryKey, p.depth);
        }
    } else if (kind == 6 || kind == 8) {
        // The building's ground and floor pieces go down first; its standing pieces sort with the
        // characters by their own depth keys.
        static thread_local std::vector<InteriorStandingPiece> standing;
        standing.clear();
        TheHousingServices().CollectInteriorPieces(kind, viewX, viewY, standing);
        MapDrawAddObjects(drawList, kind, viewX, viewY);
        for (const InteriorStandingPiece& p : standing) drawList.AddSlot(MapDrawKind::Element, p.entry, p.anchorX, p.sortY);
    } else if (kind != 12) {
        // No ground is loaded yet: the figures still stand in their order.
        MapDrawAddObjects(drawList, kind, viewX, viewY);
    }
    const MapCtrlHooks& h = Hooks();
    const bool corpsesOnTop = ClientOption(CorpsesOnTopOption) != 0;
    auto* bodies = find<Tzor_BodyManager>();
    auto* items = find<Tzor_GdItemManager>();
    auto* hunters = find<Tzor_HunterManager>();
    auto* lanterns = kind != 12 ? find<Tfyx_AirLightManager>() : nullptr;
    // Corpses lie under everything: their pictures go down before the sorted pass.
    if (bodies)
        for (const MapDrawItem& e : drawList.Items())
            if (e.kind == MapDrawKind::Body) DrawBodyPicture(*bodies, e.value, kind, viewX, viewY, SceneFramePic);
    // --- sky lanterns: their ground figures lie with the corpses ---
    if (lanterns) lanterns->DrawShadows(viewX, viewY);
    // With Ctrl held the players' ships are put aside and drawn after every other figure.
    const bool ctrlHeld = MapDrawAsked(h.ctrlKeyHeld);
    static thread_local std::vector<int32_t> shipsAside;
    shipsAside.clear();
    int32_t position = 0;
    for (const MapDrawItem& e : drawList.Items()) {
        if (ctrlHeld && e.kind == MapDrawKind::Ship) {
            shipsAside.push_back(e.value);
            ++position;
            continue;
        }
        switch (e.kind) {
            case MapDrawKind::Man:
            case MapDrawKind::Follower:
            case MapDrawKind::Child: DrawFigureEntry(e, kind, viewX, viewY); break;
            case MapDrawKind::Piece:
                if (terrain) terrain->DrawStandingComponent(viewX, viewY, e.value, position);
                break;
            case MapDrawKind::GroundItem:
                if (items) DrawGroundItemEntry(*items, e.value, kind, viewX, viewY);
                break;
            case MapDrawKind::Body:
                if (bodies && !corpsesOnTop) DrawBodyIcon(*bodies, e.value, kind, viewX, viewY);
                break;
            case MapDrawKind::Hunter:
                if (hunters)
                    if (const Tzor_Hunter* m = hunters->GetHunter(e.value)) m->DrawFigure(viewX, viewY, kind);
                break;
            case MapDrawKind::Element:
                if (interior) interior->DrawElement(viewX, viewY, e.value, 0, 0);
                else if (kind == 6 || kind == 8) TheHousingServices().DrawInteriorPiece(kind, viewX, viewY, e.value);
                break;
            case MapDrawKind::Npc:
                if (auto* npcs = find<Tzor_NPCManager>())
                    if (Tzor_NPC* npc = npcs->At(e.value)) npc->DrawFigure(viewX, viewY, SceneFramePic);
                break;
            // --- wish lanterns ---
            case MapDrawKind::WishLight:
                if (auto* wishes = find<Tmirv_WhishLightHandler>())
                    if (Tmirv_WishLight* lantern = wishes->At(e.value)) lantern->Draw(viewX, viewY, SceneFramePic);
                break;
            // --- flying items ---
            case MapDrawKind::GushItem: DrawGushItemEntry(e.value, viewX, viewY); break;
            // --- riddle lanterns ---
            case MapDrawKind::GuessLight:
                if (auto* riddles = find<TDask_GuessLightHandler>())
                    if (TDask_GuessLight* lantern = riddles->At(e.value)) lantern->DrawAndHitTest(viewX, viewY, SceneFramePic);
                break;
            // --- ships at sea, the sea base's facilities, carriages and ferries ---
            case MapDrawKind::Ship:
            case MapDrawKind::SeaBaseFacility:
            case MapDrawKind::NpcShip:
            case MapDrawKind::Vehicle: sea.DrawEntry(e.kind, e.value, viewX, viewY); break;
            // --- world objects ---
            case MapDrawKind::WorldObject:
                if (auto* objects = find<TDask_ItemNpcManager>())
                    if (TDask_ItemNpc* object = objects->GetObject(e.value)) DrawWorldObject(*object, viewX, viewY);
                break;
        }
        ++position;
    }
    if (kind == 12) return;
    for (const int32_t slot : shipsAside) sea.DrawEntry(MapDrawKind::Ship, slot, viewX, viewY);
    // --- flying items: moved and landed after the pass, which may free their manager ---
    if (kind == 1)
        if (auto* flying = find<TBolk_GushItemMrg>()) flying->Tick(FrameTick);
    // With Ctrl held the items are drawn once more, on top of every figure (not inside a building).
    if (items && ctrlHeld && (kind == 0 || kind == 1))
        for (const MapDrawItem& e : drawList.Items())
            if (e.kind == MapDrawKind::GroundItem) {
                DrawGroundItemEntry(*items, e.value, kind, viewX, viewY);
                DrawGroundItemName(*items, e.value, kind, viewX, viewY, SceneFramePic);
            }
    if (bodies && corpsesOnTop)
        for (const MapDrawItem& e : drawList.Items())
            if (e.kind == MapDrawKind::Body) DrawBodyIcon(*bodies, e.value, kind, viewX, viewY);
    // --- sea effects: the ships' fires and jumping numbers, over every figure on the sea ---
    if (kind == 0) sea.DrawEffects(kind, viewX, viewY);
    // Lists 2 and 3 stand above everything on the map.
    if (terrain) {
        terrain->DrawUpperComponents();
        terrain->DrawTopComponents();
    }
    if (interior) interior->DrawUpperLayers(viewX, viewY);
    // --- sky lanterns: they rise over everything on the map ---
    if (lanterns) lanterns->StepAndDraw(viewX, viewY);
}

void Tzor_MapCtrl::DrawOverlays(platform::Surface& back) {
    const uint8_t sceneKind = CurrentSceneKind();
    const auto items = drawList.Items();
    auto* npcs = find<Tzor_NPCManager>();
    auto* hunters = find<Tzor_HunterManager>();
    auto* kids = find<TDask_ChildManager>();
    auto* objects = find<TDask_ItemNpcManager>();
    SeaServices& sea = TheSeaServices();
    auto npcOf = [&](const MapDrawItem& e) { return npcs && e.kind == MapDrawKind::Npc ? npcs->At(e.value) : nullptr; };
    auto hunterOf = [&](const MapDrawItem& e) {
        return hunters && e.kind == MapDrawKind::Hunter ? hunters->GetHunter(e.value) : nullptr;
    };
    // 1. The marks over the heads: characters' status marks, children's state icons, monsters' fight marks.
    for (const MapDrawItem& e : items) {
        if (e.kind == MapDrawKind::Man && e.man) DrawManStatusMark(*e.man, viewX, viewY, back, sceneKind);
        else if (e.kind == MapDrawKind::Child && kids) kids->DrawMarkLayer(e.value, viewX, viewY, back);
        else if (Tzor_Hunter* m = hunterOf(e)) m->DrawFightMark(viewX, viewY, sceneKind);
    }
    // 2. What is said: characters' speech, NPCs' lines, the pets' and cars' speech, the world objects' texts.
    for (const MapDrawItem& e : items) {
        if (e.kind == MapDrawKind::Man && e.man) DrawManSpeech(*e.man, viewX, viewY, back);
        else if (Tzor_NPC* npc = npcOf(e)) npc->DrawLines(viewX, viewY, back);
        else if (e.kind == MapDrawKind::Follower && e.man) DrawFollowerTexts(*e.man, e.value, viewX, viewY, back);
        else if (e.kind == MapDrawKind::WorldObject && objects)
            if (TDask_ItemNpc* object = objects->GetObject(e.value)) DrawWorldObjectOverlay(*object, viewX, viewY, back);
    }
    // 3. The characters' timed-effect layers (the flight name, then the emote), then their stall signs.
    for (const MapDrawItem& e : items) {
        if (e.kind != MapDrawKind::Man || !e.man) continue;
        DrawFlightName(*e.man, viewX, viewY, back);
        DrawManEmote(*e.man, viewX, viewY, back);
        if (objects)
            if (const auto sign = objects->signs.find(e.man->id); sign != objects->signs.end())
                DrawStallSign(sign->second, viewX, viewY, sceneKind, FrameTick, back);
    }
    // 4. The labels of every listed object, with the every-label option; without it the hover pass names
    // only the one under the pointer. Children's name tags follow their own option.
    const bool allLabels = ClientOption(ShowAllLabelsOption) != 0;
    const bool riding = sea.RidingView();
    for (const MapDrawItem& e : items) {
        if (e.kind == MapDrawKind::Child && kids) kids->DrawNameTags(e.value, viewX, viewY, back);
        if (!allLabels) continue;
        if (e.kind == MapDrawKind::Man && e.man) {
            // Seen from inside a vehicle every character has the short label; otherwise the every-label
            // pass leaves out characters in a vehicle, at sea or with status 14.
            if (riding) DrawManShortLabel(*e.man, viewX, viewY, back);
            else if (e.man->cart == 0 && e.man->ship == 0 && e.man->StatusMarkKind() != 14)
                DrawManLabels(*e.man, viewX, viewY, back);
        } else if (Tzor_NPC* npc = npcOf(e)) {
            npc->DrawLabel(viewX, viewY, back);
        } else if (Tzor_Hunter* m = hunterOf(e)) {
            m->DrawLabel(viewX, viewY, back);
        } else if (e.kind == MapDrawKind::Follower && e.man) {
            DrawFollowerLabel(*e.man, e.value, viewX, viewY, back);
        } else if (e.kind == MapDrawKind::Ship || e.kind == MapDrawKind::NpcShip) {
            sea.DrawShipLabel(e.kind, e.value, viewX, viewY);
        }
    }
    // 5. Holding Ctrl names every listed NPC and draws every listed ground item once more, picture and
    // name, over the labels, in list order: an NPC standing lower names itself over an item behind it.
    if (MapDrawAsked(Hooks().ctrlKeyHeld)) {
        auto* groundItems = find<Tzor_GdItemManager>();
        for (const MapDrawItem& e : items) {
            if (Tzor_NPC* npc = npcOf(e)) npc->DrawLabel(viewX, viewY, back);
            else if (e.kind == MapDrawKind::GroundItem && groundItems)
                DrawGroundItemOverLabels(*groundItems, e.value, sceneKind, viewX, viewY, back);
        }
    }
    // --- fireworks, the sky lanterns' wishes, the money shower and the wedding show ---
    DrawShows(back);
}

void Tzor_MapCtrl::DrawCharacterTopEffects(platform::Surface& back) {
    for (const MapDrawItem& e : drawList.Items())
        if (e.kind == MapDrawKind::Man && e.man) DrawManFightMark(*e.man, viewX, viewY, back);
}

void Tzor_MapCtrl::DrawParticles(platform::Surface& back) {
    if (auto* particles = find<TParticleSystem>()) particles->Draw(viewX, viewY, FrameTick, back);
    else TheCharFireSlots().Run(viewX, viewY, FrameTick, back);
}

void Tzor_MapCtrl::DrawHoverHighlight(platform::Surface& back) {
    auto* windows = find<Tzor_MenuHandler>();
    Tzor_Object* under = windows ? windows->UnderPointer() : nullptr;
    if (!under) return;
    // Ground items and corpses: the name above the one under the pointer, unless Ctrl already names them all.
    if (!MapDrawAsked(Hooks().ctrlKeyHeld)) DrawGroundHoverLabel(viewX, viewY, back);
    if (auto* npc = dynamic_cast<Tzor_NPC*>(under)) return npc->DrawLabel(viewX, viewY, back);
    if (auto* car = dynamic_cast<Tzor_Car*>(under)) return car->DrawLabel(viewX, viewY, back);
    if (auto* horse = dynamic_cast<Tzor_Horse*>(under)) return horse->DrawLabel(viewX, viewY, back);
    if (auto* pet = dynamic_cast<Tfyx_Pet*>(under)) return pet->DrawName(viewX, viewY, back);
    if (auto* object = dynamic_cast<TDask_ItemNpc*>(under)) return DrawWorldObjectHoverText(*object, viewX, viewY, back);
    if (auto* lantern = dynamic_cast<Tmirv_WishLight*>(under)) return lantern->DrawWisherLabel(back);
    if (auto* riddle = dynamic_cast<TDask_GuessLight*>(under)) return riddle->DrawTexts(back);
    // --- carriages and ferries: the line, next stop, riders and countdown of the hovered one ---
    if (CurrentSceneKind() == 0) TheSeaServices().DrawHoveredVehicleLabel(under, viewX, viewY);
    // Characters, monsters and children are found by the handle their figure drawing names.
    for (const MapDrawItem& e : drawList.Items()) {
        if (e.kind == MapDrawKind::Man && e.man && under == &e.man->pointerHandle)
            return TheSeaServices().RidingView() ? DrawManShortLabel(*e.man, viewX, viewY, back)
                                    : DrawManLabels(*e.man, viewX, viewY, back);
        if (e.kind == MapDrawKind::Hunter)
            if (auto* hunters = find<Tzor_HunterManager>())
                if (Tzor_Hunter* m = hunters->GetHunter(e.value); m && under == &m->pointerHandle)
                    return m->DrawLabel(viewX, viewY, back);
        if (e.kind == MapDrawKind::Child)
            if (auto* kids = find<TDask_ChildManager>())
                if (TDask_ChildMan* c = kids->GetChild(e.value); c && under == &c->pointerHandle)
                    return kids->DrawNameTagOf(*c, viewX, viewY, back);
    }
}
