#pragma once
// The shark race room: five tables (rooms 1..5), where a shark owner opens a table with a player limit
// and a stake or joins an open one. One instance, made and registered on first use and kept; it owns the
// table window (TBolk_SmallMenu). Neither frees itself; closing hides.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/zor_menu.h"

class Tzor_Button;
class TBolk_SmallMenu;

// The name of a player in the directory; found false (and "") for an id it does not hold.
std::string SharkRaceOwnerName(int32_t id, bool& found);

// One table of the race room, 14 bytes on the wire.
struct SharkRaceRoom {
    static constexpr size_t Bytes = 14;
    uint16_t room = 0;  // 1..5; 0 no room
    uint8_t running = 0;
    int32_t owner = 0;  // 0: closed
    uint8_t players = 0, limit = 0;
    uint8_t stakeKind = 0;  // 1 money, 2 amusement coins, 0 none
    int32_t stake = 0;
    // Reads the record at the offset; RangeError when it is not all there.
    static SharkRaceRoom Read(std::string_view body, size_t at);
    // Rooms outside 1..5 and limits above 5 have no row and no member places to walk.
    bool Fits() const;
};

// Where the race room's own checks read the own money and coins and the player directory.
struct SharkRaceCell {
    std::string text;
    int32_t x = 0, y = 0, offset = 0;
};

class TBolk_SharkRaceMenu : public Tzor_Form {
public:
    static constexpr int32_t Rooms = 5;
    static constexpr int32_t MaxPlayers = 5;
    static constexpr int32_t MaxMoneyStake = 6'000'000, MaxCoinStake = 6000;

    TBolk_SharkRaceMenu();
    ~TBolk_SharkRaceMenu() override;

    // `list`: the body after the sub-code (u16 count, then the rooms), or none.
    void Show(std::string_view list = {});
    void Close();
    // Sub-codes 23..35 of message 172; `body` is the whole message body (the sub-code at 0).
    void HandleMessage(uint8_t sub, std::string_view body);
    void UpdateRoom(const SharkRaceRoom& record);
    // Index in `rooms` of the room with the number and an owner; -1 when none.
    int32_t FindRoom(uint16_t room) const;
    void ResetTable();
    void SelectRow(int32_t row);
    void JoinClick();
    void PlayerLimitEntered(bool ok, int32_t n);
    void StakeKindChosen(bool ok, int32_t kind);
    void StakeEntered(bool ok, int64_t value);
    void AskPlayerLimit();
    void AskStakeKind();
    void AskStake();

    TBolk_SmallMenu& Table();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::array<SharkRaceRoom, Rooms> rooms{};
    int32_t roomCount = 0;
    std::array<std::array<SharkRaceCell, 4>, Rooms + 1> cells{};
    int32_t hoveredRow = 0, selectedRow = 0;
    bool armed = false;
    int32_t selectedRoom = -1;  // -1: an empty row (opening a table)
    uint16_t newRoom = 0;
    uint8_t newLimit = 0, newStakeKind = 0;
    uint32_t newStake = 0;
    bool blinkPhase = false;
    uint32_t blinkTick = 0;
    bool closedByServer = false;
    TBolk_SmallMenu* table = nullptr;
    Tzor_Button* joinButton = nullptr;
    int32_t joinPicture = -1, joinBlinkPicture = -1, backgroundPicture = -1;

private:
    void FillRow(const SharkRaceRoom& r, bool fromList);
    bool Visible() const { return visible; }
};
