#pragma once
// The scene controller.
#include <cstdint>

// The background-music kind of a map: 2 for the city maps, 3 at sea, otherwise 1 or 4 by the parity of
// the tick, so the open country alternates between two pieces.
int32_t MusicKindForMap(int32_t map, uint32_t tick);

class Tzor_SceneCtrl {
public:
    ~Tzor_SceneCtrl();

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
};
