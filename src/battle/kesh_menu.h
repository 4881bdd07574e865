#pragma once
// The battle screen's own small control kit: hand-drawn windows that are not registered with the window
// manager. One shared input object (`TKesh_Handle`) takes every event the window manager receives and
// passes it to the kit's container (`TKesh_Menu`); the frame loop draws the container after the windows.
// The container's one window is the dialogue `TTalk` that NPC 46004 on map 2000 opens.
//
//   make<TKesh_Handle>(); make<TKesh_Menu>();      // at every display-surface initialisation
//   the<TKesh_Menu>().dialogue->Open(npcNumber);   // from the NPC selection
//   the<TKesh_Menu>().Draw(platform::BackSurface());  // once a frame, after the windows
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "media/mmxutil.h"

namespace platform {
class Surface;
}

// The last pointer event and key the window manager passed on. Each event is stored, then handed to the
// container (a move the other way round: the container sees the previous point).
class TKesh_Handle {
public:
    virtual ~TKesh_Handle() = default;
    virtual void MouseDown(int32_t px, int32_t py, uint8_t pressed);
    virtual void MouseUp(int32_t px, int32_t py, uint8_t released);
    // Nothing happens when the point is the stored one. Otherwise the container's hover tests run on the
    // stored (previous) point before the new one is stored.
    virtual void MouseMove(int32_t px, int32_t py);
    // Keypad digits (96..105) are stored as the digits '0'..'9'.
    virtual void KeyDown(uint16_t code);

    int32_t x = 0, y = 0;  // screen pixels
    uint8_t button = 0;    // 0 left, 1 right, 2 middle
    uint16_t key = 0;      // virtual key code
};

// A text list of at most nine lines; its hit tests read the point of the global `TKesh_Handle`.
class TKesh_ListBox {
public:
    static constexpr int32_t MaxItems = 9;

    void SetBounds(int32_t left, int32_t top, int32_t w, int32_t h);
    // Appends an item; false when the list is full.
    bool AddItem(std::string text);
    void Show();
    void Hide() { visible = 0; }
    // The pointer strictly inside the list (a point on its edge is outside).
    bool HitTest() const;
    // The item under the pointer, -1 for none. An item's band lies 5 pixels above its drawn line.
    int32_t ItemAt() const;
    // Inside the list: the chosen index becomes the item under the pointer; true when that is an item.
    bool Click();
    void TrackHover();
    // Every item becomes exactly width / 8 - 1 bytes (cut or padded with blanks): single-byte glyphs are
    // 8 pixels wide.
    void FitItems();
    void Draw(platform::Surface& target) const;

    uint8_t visible = 0;
    int32_t xOffset = 0, yOffset = 0;  // within the owning window, for the owner
    int32_t x = 0, y = 0, width = 0, height = 0;
    uint16_t textColour = 0, hoverBackColour = 0, hoverTextColour = 0;
    int32_t itemCount = 0;
    int32_t itemHeight = 0;
    std::array<std::string, MaxItems> items;
    int32_t hoverIndex = -1;
    int32_t chosenIndex = -1;
};

class TKesh_Menu;

// The dialogue window: an NPC's portrait and name, a prompt and four numbered answers. Any answer closes
// it 150 ms after it was chosen; the answer itself is not acted on.
class TTalk {
public:
    static constexpr int32_t DialogueMap = 2000;
    static constexpr uint16_t DialogueNpc = 46004;
    static constexpr uint32_t CloseDelayMs = 150;

    explicit TTalk(TKesh_Menu& owner);
    // An open dialogue that goes away ends the modal state it started.
    ~TTalk();
    TTalk(const TTalk&) = delete;
    TTalk& operator=(const TTalk&) = delete;

    // Every NPC the player selects comes here; only NPC 46004 on map 2000 opens the window.
    void Open(int32_t npcNumber);
    void MouseDown();
    void MouseMove() { answers.TrackHover(); }
    void Close();
    // Draws the window and closes it once an answer was chosen more than 150 ms ago (FrameTick).
    void Draw(platform::Surface& target);

    uint8_t visible = 0;
    uint16_t npcNumber = 0;
    PicRect source{0, 0, 593, 377};
    int32_t x = 100, y = 100, width = 593, height = 377;
    std::string prompt;  // Big5, as the window keeps it
    uint8_t closing = 0;
    uint32_t closingSince = 0;
    TKesh_ListBox answers;

private:
    TKesh_Menu& owner_;
};

// The kit's container: it holds the dialogue and passes it the events of `TKesh_Handle`.
class TKesh_Menu {
public:
    TKesh_Menu();
    ~TKesh_Menu();
    TKesh_Menu(const TKesh_Menu&) = delete;
    TKesh_Menu& operator=(const TKesh_Menu&) = delete;

    void MouseDown() { dialogue->MouseDown(); }
    void MouseMove() { dialogue->MouseMove(); }
    // Releases and keys reach no window of the kit.
    void MouseUp() {}
    void KeyDown() {}
    void Draw(platform::Surface& target) { dialogue->Draw(target); }

    uint8_t open = 0;  // 1 while one of the kit's windows is open
    std::unique_ptr<TTalk> dialogue;
};

// True while a window of the battle kit is open (the window manager then handles a press no further).
bool KeshMenuOpen();
