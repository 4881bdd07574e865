#pragma once
// The cross-server game's camp window: the game's 16 places in two columns of eight, each with its
// player, camp, confirmation and closed mark. A player switches his own camp and confirms; the game's
// owner also picks the map size and the status rule, closes, opens and empties places, dissolves the game
// and starts the battle. Every change is a request; the window draws the lobby's game table every frame.
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Button;
struct LobbyGame;

class TRald_WCGSelParty : public Tzor_Form {
public:
    static constexpr int32_t Places = 16;

    TRald_WCGSelParty();
    ~TRald_WCGSelParty() override;

    void ShowWindow();
    // The places whose players the character manager knows get their names, records and servers.
    void FillSlots();
    void Close();
    void LeaveClick();
    void StartClick();
    void MapSizeClick();

    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Draw() override;
    void DrawHover();
    void Update(Tzor_MenuHandler& manager) override;

    // The own game of the lobby's table; null when the player sits in none (game number 0).
    LobbyGame* Game() const;
    // The place (1..16) whose camp box or confirm box holds the window point; 0 for none.
    static int32_t CampBoxAt(int32_t x, int32_t y);
    static int32_t ConfirmBoxAt(int32_t x, int32_t y);
    // The map size name of a mode byte (0..2, or 10..12 with the status rule); empty for any other.
    static std::string MapSizeName(uint8_t mode);

    uint16_t ownGame = 0;
    bool owner = false;
    Tzor_Button* leaveButton = nullptr;
    Tzor_Button* startButton = nullptr;
    Tzor_Button* mapSizeButton = nullptr;

private:
    int32_t OwnSlot() const;
    int32_t Pic(const char* name);
};
