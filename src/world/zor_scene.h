#pragma once
// The scene controller.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "base/hook.h"

namespace platform {
class Surface;
}
// The effect queue holds the event engine's effect records (world and features share a layer).
#include "world/scene_events/vosk_event.h"


// The overnight rest runs / is still restoring vitals (set by the rest message handler).
extern bool RestActive;
extern bool RestRegenActive;

// What the controller needs of the stage and the windows is the SceneHost (world/scene_host.h).
class Tzor_Object;

// The leader id of the own character's team: 0 when it is in none (or the directory knows no leader).
int32_t OwnTeamLeader();

// The background-music kind of a map: 2 for the city maps, 3 at sea, otherwise 1 or 4 by the parity of
// the tick, so the open country alternates between two pieces.
int32_t MusicKindForMap(int32_t map, uint32_t tick);

// What the effect runner opens beyond the scene: the practice pointer, the triple light effect and the
// sect directory's registration flag; app/ wires them.
struct SceneEffectHooks {
    Hook<void(int32_t kind)> startPractice{"SceneEffectHooks.startPractice"};
    Hook<void()> startTripleEffect{"SceneEffectHooks.startTripleEffect"};
    Hook<bool()> contestRegistration{"SceneEffectHooks.contestRegistration"};
    // Paid rest: the command panel's pending service number, its service byte, and clearing it.
    Hook<int32_t()> pendingPanelService{"SceneEffectHooks.pendingPanelService"};
    Hook<uint8_t()> panelServiceByte{"SceneEffectHooks.panelServiceByte"};
    Hook<void()> clearPanelService{"SceneEffectHooks.clearPanelService"};
};
SceneEffectHooks& TheSceneEffectHooks();
enum class EffectRun : uint8_t;

class Tzor_SceneCtrl {
public:
    virtual ~Tzor_SceneCtrl();

    // Input the window layer leaves to a running mini-game or dice game (scene_input.cpp).
    virtual void PassKeyDownToMiniGame(uint16_t key, uint8_t shift);
    virtual void PassKeyUpToMiniGame(uint16_t key, uint8_t shift);
    // --- mini-game host entry points (games_services.cpp forwards them to the games slice) ---
    virtual void PassMouseDownToMiniGame(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    virtual void PassMouseUpToMiniGame(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    virtual void PassMouseDownToDice(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    virtual void PassMouseUpToDice(uint8_t button, uint8_t shift, int32_t x, int32_t y);
    // The mouse moves of scene modes 3 and 4.
    virtual void PassKeyToMiniGame(uint8_t shift, int32_t x, int32_t y);
    virtual void PassKeyToDice(uint8_t shift, int32_t x, int32_t y);
    void StartMiniGame(int32_t id);
    void EndMiniGame();
    void TickMiniGame();
    void DrawMiniGame();
    void DrawDiceGame();
    // The answers of the game-master input dialogs.
    virtual void GmJumpTo(const std::string& text) { OnGmTeleportEntered(true, text); }
    // ---- input helpers and small callbacks (scene_input.cpp) ----
    uint8_t miniGameId = 0;
    uint32_t miniGameEndTick = 0;
    void AnswerShipName(bool confirmed, const std::string& text);
    // The character picked for the treasure hunt: its id, when it is another character in the scene.
    void OnTreasureTarget(int32_t pickedId, int32_t ownId, bool inScene);
    // "map-x-y": a scene change the game master asks for; nothing while another one is pending.
    void OnGmTeleportEntered(bool confirmed, const std::string& text);
    // "map-seconds": the headquarters-battle test values of the window manager; not during a battle.
    void OnGmPairEntered(bool confirmed, const std::string& text);

    // The scene's action flag and its start: a timed pointer action under way (the pointer sets them),
    // finished by the frame once its mode's limit has passed.
    bool actionFlag = false;
    uint32_t actionStart = 0;
    // Busy while a scene effect, the NPC talk or a scene change runs; the walk and NPC clicks wait.
    bool busy = false;

    // 0 world map, 1 interior, 2 battle, 3 mini-game, 4 dice, 5 ship building, 6 headquarters,
    // 7 headquarters design, 8 house, 9 house design, 10 martial-arts demonstration, 11 light editor,
    // 12 sea-base editor.
    uint8_t sceneKind = 0;
    // The scene the own character stands in.
    int32_t sceneNumber = 0;
    // 1..4: which default music the scene plays (the music window maps it to a name); 0 before the
    // first scene, so the first entry always starts its music.
    int32_t currentMusicKind = 0;

    // The music kind of the current scene at this frame.
    int32_t GetMusicKind() const;

    // Set while a scene change waits for the server's scene-ready message.
    uint8_t sceneLoading = 0;
    // Set once the own character has entered a scene.
    uint8_t sceneEntered = 0;
    // The walking groups are rebuilt from the parties once the scene is ready.
    uint8_t regroupPending = 0;
    // The game clock: a server value and the tick it was taken at.
    int32_t clockValue = 0;
    uint32_t clockStart = 0;
    // Scene changes since the controller was made.
    uint32_t sceneChanges = 0;
    // Effects queued on the scene; a scene change drops them.
    uint32_t queuedEffects = 0;

    // ---- the frame (sceneNumber is the map number, sceneLoading the wait for scene data) ----
    static constexpr uint32_t RepeatMs = 20'000;
    bool battlePending = false;
    uint32_t battlePendingTick = 0;
    // A scene-change request is outstanding: everything after the repeat and the fallback waits.
    bool sceneChangePending = false;
    uint16_t pendingMap = 0;
    int16_t pendingX = 0;
    uint16_t pendingY = 0;
    uint8_t pendingFacing = 0;
    uint32_t sceneChangeTick = 0;
    uint32_t awaitingSince = 0;
    bool effectRunning = false;
    int32_t brightness = 64;
    uint32_t tint = 0;
    uint32_t restStartTick = 0;
    static constexpr int32_t ViewWidth = 800, ViewHeight = 600;
    bool headquartersBattleRequested = false;
    // Set once the game master's headquarters-timer test request went out.
    bool headquartersTimerSent = false;
    bool inHousingArea = false;
    bool inHouseScene = false;
    bool eventBattle = false;
    bool serverWeatherFlag = false;
    bool stormActive = false;
    uint32_t lastFlashTick = 0;
    uint8_t battleWeather = 0;
    // The battle's weather is shown; the battle clock clears it 3 s after the team screen's weather hold.
    bool battleWeatherFlag = false;
    uint8_t savedSceneKind = 0;
    int32_t lastWorldMap = 0;
    int32_t worldOffsetX = 0, worldOffsetY = 0;
    uint32_t lastSceneChangeTarget = 0;

    // The per-frame update.
    void Tick();
    // The camera of the world update: the view follows the own character, at sea the ship manager's point.
    void FollowOwnView();
    // The world update of kinds 0, 1, 6 and 8 after the managers' steps: the team follower's stop, the
    // event objects, the gathering work, the farm plots and the tool pointer.
    void WorldUpdate();
    // The tool pointer over a work area: picture 20 becomes 21 where the held tool works, and back.
    void UpdateToolPointer();
    // The mini-game screen's share of the world update: the own work, the farm plots and the tool pointer.
    void MiniGameWorkUpdate();
    // The pointer picture for the work-area kind under the pointer (-1 none, 1 tree, 2 fishing spot,
    // 3 rock, 4 farm plot), the held tool and the picture now.
    static int32_t ToolPointerPicture(int32_t areaKind, uint16_t tool, int32_t picture);
    void DrawScene();
    void DrawOverlays(platform::Surface& back);
    // Quits the game when the current map is a headquarters map whose owner is not the own organisation.
    void CheckHeadquartersAccess();
    // Sends a scene-change request and keeps it pending (repeated every 20 s until the scene changes).
    void RequestSceneChange(uint16_t map, int16_t x, uint16_t y, uint8_t facing);
    void RechangeScene();
    void ReturnFromBattle();
    // Position correction by the kind's terrain, reported to the server when it moved.
    void CorrectAndReportPosition(uint8_t kind);
    void LoadWorldOffset();
    // True (and the refusal shown) when the current map forbids the action.
    bool ShowSceneNotice(uint8_t action);
    // The timed-action limit of a pointer mode (ms); `toolSubKind` matters for mode 22, `duration` for
    // mode 53, `boost` for mode 65; Setting.ini's practice-time override replaces modes 47, 65 and 67.
    static uint32_t TimedActionLimit(int32_t mode, int32_t toolSubKind, bool fast, uint32_t duration = 0,
                                     bool boost = false);
    // The frame's light picture (LightMapPic), 800 x 600 light words with 64 neutral: 64 in fully lit
    // scenes, the diagonal half-light pattern of the brightness while the own character is unconscious,
    // else the scene brightness. Glows are combined into it afterwards.
    void FillLightMask();
    // The light picture's words, or null while it is not the 800 x 600 screen picture.
    static uint16_t* LightPicture();
    // The one word every light word holds, while the light picture holds nothing but this frame's plain
    // fill (no pattern, no glow combined since); else nothing.
    static std::optional<uint16_t> EvenLight();

    // The value with its two low bits cleared; each unit of those bits moves the start 75,000 ms back.
    void SetClock(int32_t value);
    void SetClockExact(int32_t value);
    // Enters the scene: its number, its music, and the wait for the server's scene-ready message.
    void ChangeScene(int32_t scene);
    // Leaves battle mode.
    void EndBattle();
    // Drops what belonged to the scene being left: the pointer's action (finished in modes 20 and 23,
    // then cancelled), the queued effects and the window manager's input state.
    void ResetForSceneChange();
    // The server took the head effect as done (after every 156 request): it goes, and nothing runs.
    void EndEffect();

    // ---- the game clock and daylight (scene_clock.cpp); clockValue and clockStart are the clock's
    // last server value and the tick it belongs to ----
    uint16_t Year = 0;
    uint8_t Month = 0, Day = 0, Shichen = 0, Ke = 0;
    uint32_t LightFadeTick = 0;
    int32_t FlashCount = 0;
    // Entering the world: SetClock, then the calendar at once.
    void SyncClock(uint32_t value);
    void UpdateClock();
    void UpdateDaylight();
    void SetBrightness(int32_t value) { brightness = value; }
    // The game minute of the day, not wrapped at 1440.
    int32_t GetGameMinuteOfDay() const;
    void OnShichenChanged();
    void OnKeChanged();
    static bool IsLitMap(int32_t map);

    // ---- the scene effect queue (scene_effects.cpp) ----
    // Owned effects, head first, and the object each runs for (not owned), kept the same length.
    std::vector<std::unique_ptr<TVosk_Effect>> Effects;
    std::vector<Tzor_Object*> EffectNpcs;
    // A new cleared effect at the tail, run for the object; the caller fills it.
    TVosk_Effect& AddEffect(Tzor_Object* object);
    void ClearEffects();
    // A freed NPC: queued effects and the event context stop naming it (the effects themselves stay and
    // run without a speaker).
    void ForgetEffectObject(const Tzor_Object* object);
    // Queues copies of the effect-table records the server's answer named, stamped with the event.
    void QueuePendingEffects(int32_t eventIndex);
    // The dialogue window's chosen answer runs its event with the head effect's object; a collected
    // dialogue takes the event from the collected answers it showed. An empty queue or an index outside
    // the list is a range error.
    bool AnswerTalkChoice(int32_t answer);
    // Starts the head effect (the frame update calls it when none runs).
    void RunEffect();
    bool practiceFlag = false;
    uint32_t practiceTick = 0;
    bool IsSectContestBattle(int32_t battle) const;
    bool IsSectContestNpc(int32_t sect, const std::string& name) const;
    // The frame's trigger step: the event pointer over a trigger area (pointer picture 4), and the
    // objects under the own character fired in slot order until one fires.
    void FireObjectsUnderOwn();
    bool eventPointer = false;
    // Kind 2: the event battle's checks, its report and the battle request.
    void RunEventBattleEffect(const TVosk_Effect& effect, Tzor_Object* npc);
    // Ends the effect when the kind's run says so.
    void Finish(EffectRun run);
    // Kind 3: through a door, gate or portal (scene_change_effect.cpp); always ends the effect.
    void RunSceneChangeEffect(const TVosk_Effect& effect);
    // The outcome of a pending question or event battle: runs its yes or no event.
    void AnswerQuestion(bool yes);
    // The server's cue (184/10) to show the dialogue whose answers the head effect's events collected.
    // An empty queue is a range error.
    void ShowCollectedDialogue();
    // The paid-rest question's answer (message 139).
    void OnRestConfirm(bool confirmed);
    // The scene-wide managers (characters, player directory, sects, organisations, parties, walking
    // groups, corpses, roaming monsters, the own role) are the game session's: app/ makes them right
    // after the controller and frees them before it.

    // --- hero-role tournament ---
    // The entrants of the next match, slots 1..10 at indexes 0..9: player id and hero role (1..36, 0 none).
    struct HeroRoleSlot {
        int32_t playerId = 0;
        uint8_t role = 0;
        bool operator==(const HeroRoleSlot&) const = default;
    };
    std::array<HeroRoleSlot, 10> HeroRoleSlots{};
    // --- battle-field event updates (type 169) ---
    // Eighty character tags (1..80 at index 0..79): character id, tag kind and two bytes; id 0 is free.
    struct CharacterTag {
        int32_t id = 0, kind = 0;
        uint8_t a = 0, b = 0;
    };
    std::array<CharacterTag, 80> characterTags{};
    // --- practice battle ---
    // Set when the player accepts a joint-move invitation: the battle that follows is a practice battle.
    bool practiceBattle = false;
    // --- board-game table (filled by the hall's lobby before a table game starts) ---
    // The table's number: the first field of every table message, and of the leave report.
    uint8_t TableNumber = 0;
    // --- pet errand person search ---
    // Where the pet found the person searched for, and the frame tick of the answer; x and y are -2000
    // for a person overseas, whose place is not shown.
    uint16_t searchMap = 0;
    int32_t searchX = 0, searchY = 0;
    uint32_t searchTick = 0;
    // --- the running mini-game's result: 1 when the server reports its success ---
    uint8_t miniGameSuccess = 0;
    // --- headquarters layout ---
    // 6 while another member lays out the headquarters, 7 once the layout data arrived.
    uint8_t headquartersLayoutMode = 0;
    // --- shark race stake (written by the race table window for the race mini-game) ---
    uint8_t raceStakeKind = 0;  // 1 money, 2 amusement coins
    int32_t raceStake = 0;
};
