#pragma once
// The service menu of an organisation headquarters' buildings: six lines, each opening a window of its
// own (recipes, the necklace upgrade, the holy beast, the weapon attributes) or sending one request (the
// beast upgrade, the headquarters ring). Also the headquarters facts the holy-beast windows share: the
// own map and the beast record the stage controller keeps.
#include <array>
#include <cstdint>
#include <string>

#include "base/hook.h"
#include "ui/zor_menu.h"
#include "world/headquarters_names.h"

class Tzor_Button;

// The own character's map number, 0 without one.
int32_t OwnMapNumber();
inline bool IsHeadquartersMap(int32_t map) { return map >= 9601 && map <= 9613; }

// What the stage controller keeps of one headquarters' holy beast.
struct HqBeastRecord {
    uint8_t branch = 0;  // 0: never upgraded
    uint8_t level = 0;   // 1..5
    int32_t feedingTotal = 0;
    int32_t figure = 0;
};

// What the headquarters windows need from the layers around them; app/ wires them.
struct HqMenuHooks {
    // The record of headquarters 1..8; empty: a record of zeros.
    Hook<HqBeastRecord(int32_t id)> beastRecord{"HqMenuHooks.beastRecord"};
    // Whether a battle runs; empty: none.
    Hook<bool()> battleRunning{"HqMenuHooks.battleRunning"};
    // Opens the weapon attribute window unless it is open.
    // Draws a figure frame with its top-left corner at (x, y) on the back surface.
    Hook<void(int32_t figure, int32_t frame, int32_t x, int32_t y)> drawFigure{"HqMenuHooks.drawFigure"};
};
HqMenuHooks& TheHqMenuHooks();
HqBeastRecord HqRecordOf(int32_t id);

class Trald_ZoneCompound_Pop : public Tzor_Form {
public:
    static constexpr int32_t LineCount = 6;
    // Line 1..6 as shown.
    static const std::string& LineText(int32_t line);

    // The building click: a building of kind 93..97 or 160..162 opens the menu unless it or the feeding
    // window is open already. True when the menu was made.
    static bool OpenForBuilding(int32_t kind);
    static bool IsMenuBuilding(int32_t kind) { return (kind >= 93 && kind <= 97) || (kind >= 160 && kind <= 162); }
    // The rings looked up by line 5 for headquarters 1..8: the single ring at beast level 5, else both.
    static std::array<uint16_t, 2> RingsOf(int32_t id);

    explicit Trald_ZoneCompound_Pop(int32_t kind);
    ~Trald_ZoneCompound_Pop() override;
    void Close();

    // 1..6 for the line whose box holds the screen point, 0 for none.
    int32_t LineAt(int32_t x, int32_t y) const;
    void Choose(int32_t line);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    uint16_t topPieceHeight = 110;
    Tzor_Button* closeButton = nullptr;
    int32_t buildingKind = 0;
    int32_t background = -1;

private:
    void AskRing();
    void OpenHolyBeast();
};
