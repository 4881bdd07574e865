#pragma once
// The scene controller.
#include <cstdint>
#include <string>

// The background-music kind of a map: 2 for the city maps, 3 at sea, otherwise 1 or 4 by the parity of
// the tick, so the open country alternates between two pieces.
int32_t MusicKindForMap(int32_t map, uint32_t tick);

class Tzor_SceneCtrl {
public:
    virtual ~Tzor_SceneCtrl();

    // Input the window layer leaves to a running mini-game or dice game.
    virtual void PassKeyDownToMiniGame(uint16_t /*key*/, uint8_t /*shift*/) {}
    virtual void PassKeyUpToMiniGame(uint16_t /*key*/, uint8_t /*shift*/) {}
    virtual void PassMouseDownToMiniGame(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
    virtual void PassMouseUpToMiniGame(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
    virtual void PassMouseDownToDice(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
    virtual void PassMouseUpToDice(uint8_t /*button*/, uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
    virtual void PassKeyToMiniGame(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
    virtual void PassKeyToDice(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
    // The answers of the game-master input dialogs.
    virtual void GmJumpTo(const std::string& /*text*/) {}

    // The scene's action flag and its start (a pointer action under way).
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
    // 1..4: which default music the scene plays (the music window maps it to a name).
    int32_t currentMusicKind = 1;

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

    // The value with its two low bits cleared; each unit of those bits moves the start 75,000 ms back.
    void SetClock(int32_t value);
    void SetClockExact(int32_t value);
    // Enters the scene: its number, its music, and the wait for the server's scene-ready message.
    void ChangeScene(int32_t scene);
    // Leaves battle mode.
    void EndBattle();
    // Drops what belonged to the scene being left (queued effects).
    void ResetForSceneChange();
    // The scene-wide managers (characters, player directory, sects, organisations, parties, walking
    // groups, corpses, roaming monsters): made right after the controller, freed before it.
    void CreateManagers();
    void FreeManagers();
};
