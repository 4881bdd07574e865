#pragma once
// How the host holds a mini-game: every game is one plain class without virtual operations, and the host
// reaches it through the function table MiniGameClassOf<T>() builds from whichever of these members the
// class has (a member it lacks is never called):
//
//   explicit T(const MiniGameArgs&);              made on the start, freed by the host on the end
//   void Update(const MiniGamePointer&);          every tick (the pointer of the last mouse move)
//   void Draw();                                  every frame, into the screen picture
//   void MouseDown(const MiniGameMouse&);         a press the routing row gives the game
//   void MouseUp(const MiniGameMouse&);
//   void MouseMove(const MiniGameMouse&);
//   void KeyDown(uint16_t key, uint8_t shift);
//   void KeyUp(uint16_t key, uint8_t shift);
//   void Restart(const MiniGameArgs&);            a start while the object still exists (reused rows)
//   MiniGameFacts Facts() const;                  what the end reads of the game besides MiniGameResult
//
// A game ends itself by setting MiniGameResult and calling Tzor_SceneCtrl.EndMiniGame from one of its
// own operations; it must return at once afterwards and touch nothing of itself. The host frees it
// after that operation has returned.
#include <cstdint>

// The result of the running mini-game: 0 failure, 1 success, or a score or level per game.
extern int32_t MiniGameResult;

struct MiniGameArgs {
    int32_t id = 0;
    // The creation values the host gives per id (a level, a bird count, a variant...).
    int32_t a = 0;
    int32_t b = 0;
};

// The pointer of the last mouse move, as a screen point and as a point of the 640 x 480 game area.
struct MiniGamePointer {
    int32_t screenX = 0, screenY = 0;
    int32_t areaX = 0, areaY = 0;
};

// A mouse event as the routing row hands it on: x and y are screen or game-area coordinates, as the row
// says.
struct MiniGameMouse {
    uint8_t button = 0;  // 0 left, 1 right
    uint8_t shift = 0;   // bit 0 Shift, bit 1 Alt, bit 2 Ctrl
    int32_t x = 0, y = 0;
};

// What the end table reads of a game object besides MiniGameResult.
struct MiniGameFacts {
    bool succeeded = false;  // the needle games' success state, the ball game's winning outcome
    int32_t firstCount = 0;  // the fish game's two catch counts
    int32_t secondCount = 0;
    int32_t score = 0;  // the fruit game's score
};

// The host's handle on one game class.
struct MiniGameClass {
    const char* name = "";
    void* (*create)(const MiniGameArgs&) = nullptr;
    void (*destroy)(void*) = nullptr;
    void (*restart)(void*, const MiniGameArgs&) = nullptr;
    void (*update)(void*, const MiniGamePointer&) = nullptr;
    void (*draw)(void*) = nullptr;
    void (*mouseDown)(void*, const MiniGameMouse&) = nullptr;
    void (*mouseUp)(void*, const MiniGameMouse&) = nullptr;
    void (*mouseMove)(void*, const MiniGameMouse&) = nullptr;
    void (*keyDown)(void*, uint16_t, uint8_t) = nullptr;
    void (*keyUp)(void*, uint16_t, uint8_t) = nullptr;
    MiniGameFacts (*facts)(const void*) = nullptr;
};

template <class T>
constexpr MiniGameClass MiniGameClassOf(const char* name) {
    MiniGameClass c;
    c.name = name;
    c.create = [](const MiniGameArgs& a) -> void* { return new T(a); };
    c.destroy = [](void* g) { delete static_cast<T*>(g); };
    if constexpr (requires(T t, const MiniGameArgs& a) { t.Restart(a); })
        c.restart = [](void* g, const MiniGameArgs& a) { static_cast<T*>(g)->Restart(a); };
    if constexpr (requires(T t, const MiniGamePointer& p) { t.Update(p); })
        c.update = [](void* g, const MiniGamePointer& p) { static_cast<T*>(g)->Update(p); };
    if constexpr (requires(T t) { t.Draw(); }) c.draw = [](void* g) { static_cast<T*>(g)->Draw(); };
    if constexpr (requires(T t, const MiniGameMouse& m) { t.MouseDown(m); })
        c.mouseDown = [](void* g, const MiniGameMouse& m) { static_cast<T*>(g)->MouseDown(m); };
    if constexpr (requires(T t, const MiniGameMouse& m) { t.MouseUp(m); })
        c.mouseUp = [](void* g, const MiniGameMouse& m) { static_cast<T*>(g)->MouseUp(m); };
    if constexpr (requires(T t, const MiniGameMouse& m) { t.MouseMove(m); })
        c.mouseMove = [](void* g, const MiniGameMouse& m) { static_cast<T*>(g)->MouseMove(m); };
    if constexpr (requires(T t, uint16_t k, uint8_t s) { t.KeyDown(k, s); })
        c.keyDown = [](void* g, uint16_t k, uint8_t s) { static_cast<T*>(g)->KeyDown(k, s); };
    if constexpr (requires(T t, uint16_t k, uint8_t s) { t.KeyUp(k, s); })
        c.keyUp = [](void* g, uint16_t k, uint8_t s) { static_cast<T*>(g)->KeyUp(k, s); };
    if constexpr (requires(const T t) { t.Facts(); })
        c.facts = [](const void* g) { return static_cast<const T*>(g)->Facts(); };
    return c;
}
