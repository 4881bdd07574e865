#pragma once
// The wedding invitation card: who invites, the wedding's month, day and time slot, the place and the
// three prizes the guests draw. An empty record means the wedding is over: only a notice then. A click
// anywhere on the card closes it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/zor_menu.h"

// The 36-byte wedding record the invitation carries: the time in ke, the booker's name and the three
// prize item numbers. A shorter body is read as if zero-filled; a name length above 16 is cut to 16.
struct InvitationRecord {
    static constexpr size_t Bytes = 36;
    int32_t time = 0;
    std::string booker;
    std::array<uint16_t, 3> prizes{};
};
InvitationRecord ParseInvitationRecord(std::string_view body);

struct WeddingSlotTexts {
    std::string month, day, firstShichen, lastShichen;
};
// Month and day as plain decimals; the slot of the day's 96 ke in four quarters, each from its first
// shichen to its last.
WeddingSlotTexts WeddingSlotOf(int32_t time);

class TDask_ReadInvit : public Tzor_Form {
public:
    TDask_ReadInvit();
    ~TDask_ReadInvit() override;
    // Message 174/10: the card made and registered when none is open, then filled.
    static void ShowInstance(std::string_view body);

    void ShowInvitation(std::string_view body);
    void SetWeddingTime(int32_t time);
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t nameOffset = 0;
    std::string booker;
    std::array<std::string, 3> prizeNames;
    std::string month, day, firstShichen, lastShichen;
};
