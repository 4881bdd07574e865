#pragma once
// The table window of the shark race room: the members of one table with their sharks and records; the
// members mark themselves ready, the host starts the race once all are ready and may kick members.
// Owned by the race room, made on first use and kept; closing hides it and shows the room again.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pets/windows/bolk_sharkracemenu.h"
#include "ui/zor_menu.h"

class Tzor_Button;

struct SharkRaceMember {
    static constexpr size_t Bytes = 26;
    int32_t id = 0;  // 0: empty place
    std::string sharkName;
    uint16_t wins = 0, losses = 0;
    uint8_t ready = 0;
};

struct SharkRaceTable {
    static constexpr size_t Bytes = 144;
    SharkRaceRoom room;
    std::array<SharkRaceMember, 5> members{};  // member 0 is the host
    // RangeError when the block is short.
    static SharkRaceTable Read(std::string_view block);
};

class TBolk_SmallMenu : public Tzor_Form {
public:
    explicit TBolk_SmallMenu(TBolk_SharkRaceMenu* owner);
    ~TBolk_SmallMenu() override;

    void Show(const SharkRaceTable& block);
    void Close();
    void ActionClick();
    bool CheckAllReady() const;
    void KickConfirmed(bool ok, int32_t member);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;

    TBolk_SharkRaceMenu* owner = nullptr;
    SharkRaceTable table;
    std::array<std::array<SharkRaceCell, 3>, 5> rows{};
    int32_t hoveredRow = -1;
    int32_t rowsShown = 0;
    bool host = false, ownNotReady = false, allReady = false;
    bool blinkPhase = false;
    uint32_t blinkTick = 0;
    bool closedByServer = false;
    Tzor_Button* actionButton = nullptr;
    int32_t backgroundPicture = -1;

private:
    void SetActionPicture(bool second);
};
