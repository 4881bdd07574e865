#pragma once
// The characters on the scene: one record per character the server has shown this client (players,
// their followers' owners, the own character), kept in a fixed table of slots so that indexes handed
// out stay valid while other characters come and go.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "base/hook.h"
#include "base/id_slots.h"

#include "world/man_tints.h"
#include "world/zor_mapobject.h"

class Tzor_Player;
class Tzor_Mem8bit;
class Tzor_Car;
class Tzor_Horse;
class Tfyx_Pet;
struct ManSharedPictures;

class Tzor_Man {
public:
    static constexpr size_t ViewEntryBytes = 90;
    static constexpr size_t CompactEntryBytes = 48;
    static constexpr size_t ShortEntryBytes = 48;  // the short entry's fields end at byte 48
    enum Action : uint8_t { Standing = 0, Walking = 1, Jumping = 4, Teleporting = 5, Circling = 6 };

    explicit Tzor_Man(int32_t id);

    // The character's record in the player directory, null without one (or without a directory).
    Tzor_Player* Player() const;

    void SetMap(uint16_t map) { mapNumber = map; }
    void SetX(int32_t v) { x = v; }
    void SetY(int32_t v) { y = v; }
    int32_t GetX() const { return x; }
    int32_t GetY() const { return y; }
    // Reads the 90-byte view entry from the front of the payload and removes it; a payload shorter than
    // the entry raises RangeError and changes nothing.
    void ReadViewEntry(std::string& payload);
    // The same for the 48-byte compact entry.
    void ReadCompactEntry(std::string& payload);
    // Reads the scene-entry message's short entry in place (it is not consumed): name, nickname, map,
    // x and y; shorter than 48 bytes raises RangeError.
    void ReadShortEntry(std::string_view entry);
    // Standing at the point, facing the direction (0..7; others are kept to 0..7).
    void PlaceAt(int32_t px, int32_t py, uint8_t dir);
    // A walk reported by the server: from halfway between the shown and the reported point towards the
    // destination, so that a late report does not jerk the character.
    void MoveToward(int32_t px, int32_t py, int32_t toX, int32_t toY);
    // Starts a walk from where the character stands.
    void WalkTo(int32_t toX, int32_t toY);
    // The sea scene's walk, on the display position.
    void WalkDisplayTo(int32_t toX, int32_t toY);
    // Stops where it stands; the own character is moved off a blocked spot, drops its path and tells the
    // server where it stopped.
    void StopAndSnap();
    // Stores the action with its animation when the state changes; the same state changes nothing.
    void SetAction(uint8_t state, uint8_t frame, uint8_t count, uint16_t period);
    // The speed the character walks at: the slowest of its walking group.
    int32_t GetGroupSpeed() const;
    // Tells the following child the group's speed when it differs from the one told last.
    void ReportGroupSpeed();
    // Before a speed change: the walk so far is kept and the rest goes on from here.
    void RebaseMove();
    // The status mark kind: the low six bits of status flags 1 (kind 10 hides the character).
    uint8_t StatusMarkKind() const { return actionState & 0x3F; }
    // The stall mark of the state byte: set while the character's stall stands on the map.
    static constexpr uint8_t StallMark = 8;
    bool IsAtStall() const { return (stallState & StallMark) != 0; }
    // The id a command addresses (the group's for a grouped character), or -1 (see the .cpp).
    int32_t GetTargetId() const;
    int32_t GetInviteTargetId() const;
    int32_t GetActorId() const { return StatusMarkKind() == 2 ? -1 : id; }
    // Timed glows: from a view entry's code, from a used glow item, and off.
    void StartGlow(uint8_t code);
    void StartGlowFromItem(uint16_t item);
    void StopGlow() { glowKind = 0; }
    uint32_t glowStart = 0, glowDuration = 0;
    int32_t glowKind = 0;
    // False while the character follows a group it does not lead.
    bool IsFreeToAct() const { return groupLeader == 0 || groupLeader == id; }
    // The per-frame step: animation frame, walking, speech expiry. StepDisplay is the sea scene's.
    void Step();
    void StepDisplay();
    void ShowEmote(uint8_t emote, int32_t targetId);
    // The speech bubble over the character, shown from now for its time. Item links in the text show as
    // 【name】; with onlyKnownLinks, only those the message window holds for the message being shown, the
    // others are dropped.
    void ShowSpeech(std::string_view text, bool onlyKnownLinks);
    // speed = level * 14 - 20, at least 20; the walk animation quickens with it (26000 / speed ms a
    // frame, at most 100).
    void SetSpeedLevel(uint8_t level);
    // Timed marker: levels 1 and 2 give 1, 3..5 give 7 minus the level; others change nothing.
    void SetMarker(uint8_t level);
    // The marker and the glow that shows it go out together.
    void ClearMarker() {
        marker = 0;
        StopGlow();
    }
    void SetFace(uint8_t v);
    void SetFigure(uint8_t v);
    // The visual effect of an item shown on the character (item 10,102 in scene 3,345).
    void SetItemEffect(uint16_t item) {
        effectFlag = 1;
        effectItem = item;
    }

    // Fixed for the record's life: the list finds a character's slot by its id.
    const int32_t id = 0;
    // What the sprite blits record as under the pointer when they hit this character's figure: the
    // window manager knows characters only as map objects.
    Tzor_MapObject pointerHandle{Tzor_MapObject::Kind::Character};
    uint16_t mapNumber = 0;
    int32_t x = 0, y = 0;
    int32_t destX = 0, destY = 0;
    uint8_t direction = 0;
    uint8_t action = Standing;
    uint8_t effectFlag = 0;
    uint16_t effectItem = 0;
    std::array<int16_t, 3> looks{};
    int32_t value2000 = 0;  // the entry's value, stored less 2000
    uint8_t stateValue = 0;                      // red name
    uint8_t actionState = 0, actionSubState = 0;  // status flags 1 and 2
    uint8_t label1 = 0, label2 = 0;
    uint16_t cargoKind = 0;
    uint8_t guardedCargo = 0;
    // The guessing game: this character has guessed, and what.
    uint8_t guessed = 0;
    uint8_t guessedValue = 0;
    uint32_t guardedCargoSince = 0;
    uint8_t marker = 0;
    uint16_t companionKind = 0;
    std::string companionName;
    uint16_t petKind = 0;
    std::string petName;
    uint8_t speedLevel = 0;
    int32_t speed = 260;
    // The group speed last told to the child that follows the character.
    int32_t reportedSpeed = 0;
    uint32_t walkFramePeriod = 100;
    int32_t startX = 0, startY = 0;
    uint32_t moveStart = 0;
    int32_t displayX = 0, displayY = 0;
    uint8_t frame = 0, frameCount = 8;
    uint16_t framePeriod = 100;
    uint32_t frameTick = 0;
    std::string speech;
    uint32_t speechStart = 0;
    uint8_t markBits = 0;
    // The state byte the world-object table marks while the character keeps a stall (StallMark).
    uint8_t stallState = 0;
    uint8_t emote = 0;
    int32_t emoteTarget = -1;
    uint32_t emoteStart = 0;
    // The leader id of the walking group the character belongs to, 0 for none.
    int32_t groupLeader = 0;
    // Copies the own character's record keeps on its map character: the two status-mark bytes and the
    // per-status marks, PK value, good and evil, current qi, costume marker, life-skill title and the
    // worn items of equipment slots 1..9.
    std::array<uint8_t, 2> statusBytes{};
    std::array<uint8_t, 28> statusMarks{};
    uint8_t pkValue = 0;
    int16_t goodEvil = 0;
    int32_t qi = 0;
    uint8_t costumeMarker = 0;
    uint8_t lifeSkillTitle = 0;
    std::array<uint16_t, 10> wornItems{};

    // ---- further moves: jumps, placing, the one-shot action, mounting, and the circling flight ----
    // A jump from the first point to the second over the ground plane; nothing when the character stands
    // on the second point already.
    void JumpTo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    // Fires at the point: stands facing it and plays the one-shot action 4.
    void PlayAction(int32_t px, int32_t py);
    void Mount();
    void Dismount();
    // One frame of the circling flight (state 6, once the whirled flag is set); `CheckFlightTime` ends
    // the flight when its seconds have run out.
    void StepWhirl();
    void CheckFlightTime();
    // The flight runs on the display position while the character is at sea.
    bool FlightAtSea() const { return ship != 0; }
    static constexpr uint8_t FlightBit = 2;  // effect bit 1 of markBits: in circling flight
    static constexpr uint8_t OneShotFire = 4;
    float jumpOriginX = 0, jumpOriginY = 0, jumpOriginZ = 0;
    float jumpVelocityX = 0, jumpVelocityY = 0, jumpVelocityZ = 0;
    int32_t jumpPoseTime = 0;
    uint8_t oneShotAction = 0;
    uint8_t shown = 1;       // 0 keeps the character out of the draw list
    int32_t cart = 0;        // the carriage or boat it rides
    int32_t ship = 0;        // the ship it is aboard (the at-sea value)
    uint8_t crew = 0;        // drawn as part of a ship's crew (the at-sea draw flag)
    uint8_t riding = 0;
    bool hasHorse = false;
    std::array<std::pair<uint16_t, uint16_t>, 8> flightPoints{};
    uint8_t flightFrame = 0, flightPointIndex = 0, flightFramePeriod = 0, lift = 0, circlingSpeed = 0;
    uint8_t flightPictureFlag = 0;
    uint32_t flightFrameTick = 0, flightStart = 0;
    int32_t flightSeconds = 0;
    uint8_t landed = 0, whirled = 0;
    int32_t baseX = 0, baseY = 0;

    // ---- identity, reach, worn items and timed marks of the record ----
    // Read through the bound directory record: empty texts and 0 without one.
    std::string GetName() const;
    std::string GetNickname() const;
    void SetName(std::string_view text);
    uint8_t GetFace() const;
    uint8_t GetFigure() const;
    int32_t GetSpeed() const { return speed; }
    // The name as labels and messages show it: masked characters at its ends, and the home server's
    // short name in front while the link is cross-server.
    std::string GetDisplayName() const;
    // Whether the screen point lies within reach of the character for the given item; false for an item
    // without a reach.
    bool InItemReach(uint16_t item, int32_t sx, int32_t sy) const;
    // The same for the own role's work tool and its compose item: the squared distance at most the
    // tool's limit (false for a tool without one).
    bool InToolReach(int32_t sx, int32_t sy) const;
    bool InComposeReach(int32_t sx, int32_t sy) const;
    // The maximum life the battle gives the character's fighter: the own role's for the own character,
    // the directory's battle value (message 138/3) for the others; 0 without a record.
    int32_t GetBattleValue() const;
    // Equipment slot kinds 1, 3 and 6 are worn items 1..3 (their numbers are `looks`); the stage
    // controller is told first. Other kinds are ignored.
    void SetWornItem(uint8_t kind, uint16_t item, uint16_t value, uint8_t byte);
    void ClearWornItem(uint8_t kind);
    void ClearWornItems();
    // The 48-byte state entry (the compact entry).
    void ReadStateEntry(std::string& payload) { ReadCompactEntry(payload); }
    void ShowFightMark();
    void StartItemEffect(uint16_t item);
    void SetOverlayEffect(int32_t offsetX, int32_t offsetY, int32_t effectId, uint8_t kind, uint32_t start,
                          uint32_t duration);
    std::array<uint16_t, 3> wornValues{};
    std::array<uint8_t, 3> wornBytes{};
    // The status mark over the head (kind = StatusMarkKind()): its frame and when it last advanced.
    uint32_t markFrameTick = 0;
    int32_t markFrame = 0;
    uint8_t fightMarkShown = 0;
    uint32_t fightMarkStart = 0;
    int32_t fightMarkPicture = -1;  // "FGT002" of the picture cache, looked up when the mark starts
    uint8_t overlayShown = 0, overlayKind = 0;
    int32_t overlayOffsetX = 0, overlayOffsetY = 0, overlayId = 0;
    uint32_t overlayStart = 0, overlayDuration = 0;
    std::array<int32_t, 3> crossServerValues{};
    uint16_t crossServerRow = 0;
    std::string homeServer;

    // ---- followers (zor_man_followers.cpp): owned by the character, freed with it ----
    void SetCargo(int32_t kind);
    void SetCompanion(int32_t kind, std::string_view name);
    void SetMaster(int32_t kind);
    void SetSecondMaster(int32_t kind);
    void RemoveCargo();
    void RemoveCompanion();
    void RemoveMaster();
    void RemoveSecondMaster();
    // Makes the pet when absent; a second call only changes its kind and (a non-empty) name.
    void SetPet(int32_t kind, std::string_view name = {});
    void RemovePet();
    // Kind 0..5 (others change nothing); the horse message's kind less one.
    void SetHorse(int32_t kind);
    void RemoveHorse();
    // Another character's child leaves the children's manager with it; the own child stays, as it
    // follows its parent from scene to scene. Called before the character leaves the list.
    void ReleaseChild();
    // Where a follower stands in the formation: (count, slot).
    std::pair<int32_t, int32_t> GetFollowerCount() const;
    std::pair<int32_t, int32_t> GetHorseSlot() const;
    std::pair<int32_t, int32_t> GetCargoSlot() const;
    std::pair<int32_t, int32_t> GetCompanionSlot() const;
    std::pair<int32_t, int32_t> GetMasterSlot() const;
    std::shared_ptr<Tzor_Car> cargo, companion, master, secondMaster;
    std::shared_ptr<Tfyx_Pet> pet;
    std::shared_ptr<Tzor_Horse> horse;

    // ---- drawing state: the status tint shown and its overrides, the emote shown ----
    ManDrawState drawing;

    // ---- the teleport action (state 5): casting, the lift, the release picture and the request ----
    // Starts (value not 0) the action of the kind 0..3 or stops it (0); see the .cpp.
    void SetActionEffect(uint8_t value, uint8_t kind);
    // One frame of the running action; called by Step.
    void StepTeleport();
    uint8_t teleportFlag = 0, teleportKind = 0, teleportSoundPlayed = 0;
    uint32_t teleportStart = 0, teleportElapsed = 0;
    int32_t teleportBaseY = 0, liftedY = 0;
    uint8_t castingFrame = 0, releaseFrame = 0;
    // Owned by the character; either may be absent (a missing archive entry).
    std::shared_ptr<Tzor_Mem8bit> castingPicture, releasePicture;

    // --- battle-field event updates (type 169) ---
    // The character is the watched player of the mode-28 ranking.
    uint8_t watchedMark = 0;
private:
    void StepJump();
    // The next lap of the flight: on to the next point, a little higher.
    void NextFlightPoint(bool fromStart);
    // The walking interpolation of one frame from the move's start point and tick; true once arrived.
    void AdvanceWalk(int32_t& px, int32_t& py, int32_t groupSpeed);
    // One frame of a walk of the map position (onMap: others are kept out of walls) or the display
    // position.
    void StepWalk(int32_t& px, int32_t& py, bool onMap);
    void AnimateFrame(bool display);
    void StartWalk(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    // The fields from the compact entry's offset 5 to its end (looks ... speed level), shared by both
    // entries; `at` is where they start in `entry`.
    void ReadLooksAndFollowers(std::string_view entry, size_t at);

public:
    // --- scene event switches (type 169) ---
    // The own character's event flag: 1 shows the event NPC of map 15000.
    uint8_t EventFlag = 0;
    // --- what the contest messages (type 169) write; their readers give them meaning ---
    uint8_t EventBits = 0;
    uint8_t MarkA = 0, MarkB = 0, MarkC = 0;
    // --- children ---
    // The character's child follows it: set when the children's manager learns of the child.
    uint8_t hasChild = 0;
    // --- five-element beads ---
    // Bit n: the character shows bead mark n (0..6).
    uint8_t beadMarks = 0;
};

// What the character list asks of the layers above it; app/ fills them. Empty hooks do nothing.
struct ManManagerHooks {
    // The stage controller's paced walk request (a move message, at most one per 600 ms).
    Hook<void(uint16_t x, uint16_t y)> requestWalk{"ManManagerHooks.requestWalk"};
    // Where the own character stopped, sent at once.
    Hook<void(uint16_t x, uint16_t y, uint8_t direction)> sendWalkTarget{"ManManagerHooks.sendWalkTarget"};
    Hook<void(const std::string&)> notice{"ManManagerHooks.notice"};
    // The own group walks in formation to the point (the own character leads it).
    Hook<void(int32_t x, int32_t y)> groupWalk{"ManManagerHooks.groupWalk"};
    // The sea scene is shown, and the ship walk request that replaces the walk request there.
    Hook<bool()> seaSceneShown{"ManManagerHooks.seaSceneShown"};
    Hook<void(int32_t x, int32_t y)> shipWalk{"ManManagerHooks.shipWalk"};
    // A click on the world map while the own role is aboard a ship whose sea scene is not shown sails
    // the ship there.
    Hook<void(int32_t x, int32_t y)> sailShip{"ManManagerHooks.sailShip"};
    // World objects that block walk clicks (stalls) on a 16-pixel cell.
    Hook<bool(int32_t column, int32_t row)> blockedByObject{"ManManagerHooks.blockedByObject"};
    // The own lightness art: its kind and the own level of it; empty when none is equipped.
    Hook<std::optional<std::pair<int32_t, int32_t>>()> lightnessArt{"ManManagerHooks.lightnessArt"};
    // The organisation rank data holds entries (the rank badges animate).
    Hook<bool()> ranksPresent{"ManManagerHooks.ranksPresent"};
    // What a character's followers (child, cargo, companion, masters, pet, horse) do when it moves; the
    // follower subsystems answer. The character's destination and direction say where to.
    // GroupSpeed: the walking group's speed the character's child is to keep (its reportedSpeed).
    enum class FollowerEvent : uint8_t { Walk, WalkPetAlways, WalkDisplay, Stop, Step, Jump, Speed, Mount, Dismount, GroupSpeed };
    Hook<void(Tzor_Man& man, FollowerEvent event)> followers{"ManManagerHooks.followers"};
    // The own character's glow item is still in the bag (the glow goes on), and the rest request sent
    // when it ran out.
    Hook<bool()> ownHoldsGlowItem{"ManManagerHooks.ownHoldsGlowItem"};
    Hook<void(uint8_t kind)> sendRestOrStudy{"ManManagerHooks.sendRestOrStudy"};
    // The own role's flight value for its figure (seconds times 50), the action command a landed flight
    // sends, and the pointer's action ending with the flight.
    Hook<int32_t(uint8_t figure)> ownFlightValue{"ManManagerHooks.ownFlightValue"};
    Hook<void(uint8_t command)> sendActionCommand{"ManManagerHooks.sendActionCommand"};
    Hook<void()> cancelPointerAction{"ManManagerHooks.cancelPointerAction"};
    // The stage controller hears of a worn item put on (action 0) or taken off (1).
    Hook<void(uint16_t item, uint16_t value, uint8_t byte, uint8_t action)> wornItemChanged{"ManManagerHooks.wornItemChanged"};
    // The link is cross-server: names carry their home server's short name.
    Hook<bool()> crossServer{"ManManagerHooks.crossServer"};
    Hook<std::string(std::string_view)> shortenName{"ManManagerHooks.shortenName"};
    // The teleport action: the window manager's modal state released, the teleport request, a battle
    // under way (it cancels the action) and the message box of a missing archive.
    Hook<void()> releaseModal{"ManManagerHooks.releaseModal"};
    Hook<void(uint8_t subCode, uint8_t value)> sendTeleportRequest{"ManManagerHooks.sendTeleportRequest"};
    Hook<bool()> battleExists{"ManManagerHooks.battleExists"};
    Hook<void(const std::string&)> messageBox{"ManManagerHooks.messageBox"};
    // The own master stands near the own character: the command panel greets it (once; later calls do
    // nothing).
    Hook<void(int32_t masterId)> greetMaster{"ManManagerHooks.greetMaster"};
    // The labels: the organisation rank's leader (player id, 0 none).
    Hook<int32_t()> rankLeaderId{"ManManagerHooks.rankLeaderId"};
};

// One path of the own character, copied out of the finder that laid it: the pet's and the children's
// searches reuse the shared finders between two legs. Square grids keep the cells of the turn list and
// the cell size that laid them; buildings keep their waypoints in map pixels.
struct OwnPath {
    int32_t cellSize = 0;
    bool display = false;     // laid on a ship: its legs walk the display position
    std::vector<std::pair<int32_t, int32_t>> turns;      // grid cells, relative to the path origin
    std::vector<std::pair<int32_t, int32_t>> waypoints;  // map pixels (buildings)
};

class Tzor_ManManager {
public:
    static constexpr size_t Capacity = 2800;
    Tzor_ManManager();
    virtual ~Tzor_ManManager();
    static ManManagerHooks& Hooks();

    // ---- how the input routing moves the own character: walking, leaping (Alt+J arms it for the
    // next walk click) and walking on a ship, in an interior or in a building ----
    virtual void WalkTo(int32_t mapX, int32_t mapY) { ClickWalkWorld(mapX, mapY); }
    virtual void LeapTo(int32_t mapX, int32_t mapY);
    virtual void ShipWalkTo(int32_t mapX, int32_t mapY);
    virtual void WalkInterior(int32_t mapX, int32_t mapY);
    virtual void WalkBuilding(int32_t mapX, int32_t mapY) { ClickWalkBuilding(mapX, mapY); }
    bool leapFlag = false;
    uint8_t leapRadius = 0;  // cells; 0 until the leap range is next drawn
    bool ownInCarriageNotDriving = false;

    // The slot of the character with the id, made in the first free slot when absent (and given a
    // directory record when the directory exists). A full table raises RangeError.
    int32_t AddMan(int32_t id);
    // The slot of the character with the id, -1 when absent. Inline with FindMan: the ship list asks
    // for thousands of owners at once, most of them elsewhere.
    int32_t IndexOfId(int32_t id) const { return slotOfId_.Find(id); }
    // The character in the slot, null outside the table or for an empty slot.
    Tzor_Man* GetMan(int32_t index) const {
        if (index < 0 || static_cast<size_t>(index) >= slots.size()) return nullptr;
        return slots[static_cast<size_t>(index)].get();
    }
    Tzor_Man* FindMan(int32_t id) const { return GetMan(IndexOfId(id)); }
    // Asked several times for each character drawn: the own slot is remembered, and checked on each use
    // (ownId may change while the slot stays).
    Tzor_Man* OwnCharacter() const {
        if (ownSlot_ < slots.size() && slots[ownSlot_] && slots[ownSlot_]->id == ownId) return slots[ownSlot_].get();
        const int32_t at = IndexOfId(ownId);
        if (at >= 0) ownSlot_ = static_cast<size_t>(at);
        return GetMan(at);
    }
    // The own character has its horse out on the map (the horse message made it; riding or not).
    bool OwnHasMount() const {
        const Tzor_Man* own = OwnCharacter();
        return own && own->horse != nullptr;
    }
    // The map the own character stands on; 0 while it has no slot.
    int32_t OwnMapNumber() const {
        const Tzor_Man* own = OwnCharacter();
        return own ? own->mapNumber : 0;
    }
    void RemoveMan(int32_t id);
    // Sets the mark bit (value 4) of the character; nothing when it is not on the scene.
    void MarkMan(int32_t id);
    // The organisation names shown on the characters follow the organisation directory.
    void RefreshOrgNames();
    // The sect names follow the sect directory, on the characters' records and every directory entry.
    void RefreshFactionNames();
    // The names of a sect and an organisation in their directories; empty when absent.
    static std::string GetFactionName(int32_t id);
    static std::string GetOrgName(int32_t id);
    // Scene entry: the characters of the scene being left go, the own character stays.
    void RefreshForSceneEntry();
    int32_t UsedCount() const { return static_cast<int32_t>(slots.size()); }
    int32_t LiveCount() const { return liveCount_; }
    // The own character's direction while it walks, else -1.
    int32_t GetOwnWalkDirection() const;
    // A name from the server with forbidden and unknown characters masked; empty when it ends in a lone
    // lead byte.
    static std::string CleanName(std::string_view text);

    // ---- per frame: shared animation counters, every character's step, the own path's next leg ----
    void Tick();
    std::array<int32_t, 6> counters{};      // A..F
    std::array<uint32_t, 6> counterTicks{};

    // ---- the own character's walks: clicks on the ground and the group leader's walk orders ----
    // Nothing on the race map 6457 unless the own role runs the race there.
    void ClickWalkWorld(int32_t x, int32_t y);
    void ClickWalkInterior(int32_t x, int32_t y);
    void ClickWalkOnShip(int32_t x, int32_t y);
    void WalkToWorld(int32_t x, int32_t y);
    void WalkToInterior(int32_t x, int32_t y);
    // Houses and headquarters: a path over the 28 x 28 building cells below the view, straightened into
    // waypoints; a click whose own or target cell lies outside that window is refused.
    void ClickWalkBuilding(int32_t x, int32_t y);
    void WalkToBuilding(int32_t x, int32_t y) { ClickWalkBuilding(x, y); }
    // World objects (stalls) that block walk clicks.
    static bool IsBlockedByObject(int32_t column, int32_t row);

    // ---- reachability on foot and leaping ----
    bool CanReach(int32_t id) const;
    bool CanReachMan(const Tzor_Man& other) const;
    // The leap range of a lightness art kind at a level, 0 when too weak.
    static uint8_t LeapRangeFor(int32_t kind, int32_t level);
    // The own art's range; 0 adds the notice that the art is too weak.
    uint8_t GetLeapRange() const;
    // The leap radius (computed when 0) and the cells of the range; the picture is drawn by the caller.
    uint8_t ComputeLeapRadius();
    std::vector<std::pair<int32_t, int32_t>> LeapCells();
    // The armed leap's cells, each with the leap tile added onto the picture at its view position; a
    // leap too weak to size turns the leap mode off and draws nothing.
    void DrawLeapRange(int32_t viewX, int32_t viewY, class Tzor_PlainPic& target);

    // ---- the circling flight of a couple (slots are list indexes; an empty slot does nothing) ----
    // The eight points round (x, y), kept inside the map's 16-bit coordinates.
    void SetFlightPoints(int32_t slot, int32_t x, int32_t y);
    // Hearts and a circle round the character, which waits for its partner.
    void StartFlight(int32_t slot);
    // Both circle the same points from opposite sides, for the shorter of their two times.
    void PairFlight(int32_t idA, int32_t idB);
    // Both sink back and land; one of them gone or not flying: both are cleared at once.
    void EndFlight(int32_t idA, int32_t idB);
    void ClearFlight(int32_t slot);
    // Loads the pictures the character drawing shares (the scene controller, once per game stage).
    void Create();
    std::unique_ptr<ManSharedPictures> pictures;
    // The ids of the characters round the own one (at most 250 in battle and mini-game scenes, else the
    // drawn characters, at most 251), never the own one or anyone riding a carriage or boat.
    std::vector<int32_t> ListNearbyIds() const;

    int32_t pathIndex = -1;
    int32_t pathTargetX = 0, pathTargetY = 0;
    int32_t pathOriginColumn = 0, pathOriginRow = 0;
    OwnPath ownPath;

    int32_t ownId = 0;
    int32_t ownX = 0, ownY = 0;
    int32_t pendingWalk = -1;

private:
    struct SquareWindow;
    void WalkSquare(const SquareWindow& w, int32_t x, int32_t y);
    SquareWindow ViewWindow(int32_t cellSize, uint8_t kind) const;
    void WalkOrder(int32_t x, int32_t y, int32_t cellSize, uint8_t kind, int32_t columns, int32_t rows);
    void StartLeg(int32_t x, int32_t y, bool display, bool asGroup);
    void NextLeg();
    int32_t liveCount_ = 0;
    std::vector<std::unique_ptr<Tzor_Man>> slots;
    // The slot of every character in the list: each write to `slots` keeps it, and ids never change,
    // so an id it lacks is absent without a scan (the ship list asks for every ship's owner, and most
    // are elsewhere).
    IdSlotIndex<8192> slotOfId_;
    static_assert(Capacity <= decltype(slotOfId_)::MaxRecords);
    mutable size_t ownSlot_ = 0;
};
