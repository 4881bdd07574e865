#pragma once
// The headquarters siege windows: the booking window where the holder's leader picks the next siege
// time from a pop-up of time slots, the schedule of every headquarters' holder and next siege, and the
// ranking of organisations by headquarters score. Messages 181/11, 181/9 and 181/34 open them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/zor_menu.h"
#include "ui/zor_popform.h"
#include "world/headquarters_names.h"

class Tzor_Button;

// The time text of day slot 1..5 (slot 1 reads "14:00～15:30"); empty outside.
const std::string& OrgFightSlotTime(int32_t slot);
// A day counted from 30 December 1899 as "yyyy/m/d".
std::string OrgFightDayText(int64_t day);
// A date-time (days from 30 December 1899, the time as the fraction) as "yyyy/mm/dd , hh:mm:ss"; empty
// for 0 and for values that are no date.
std::string OrgFightDateTimeText(double value);
// The own organisation (0 none).
uint16_t OwnOrganisationId();

class TDask_SetOrgFightDay;

class TDask_OrgFightTimePop : public Tzor_PopForm {
public:
    static constexpr int32_t Rows = 5, FirstDayTop = 280;
    explicit TDask_OrgFightTimePop(TDask_SetOrgFightDay& owner);
    // The slot a row (0..4) stands for: 1..5 on day 1's place, 6..10 on day 2's.
    int32_t SlotOfRow(int32_t row) const;
    // The row (0..4) under a screen point, -1 for none.
    int32_t RowAt(int32_t x, int32_t y) const;
    void Draw() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::array<std::string, Rows> rows{};
    int32_t selected = -1;  // 1..5, -1 none

private:
    TDask_SetOrgFightDay& owner_;
    int32_t picture_ = -1;
};

class TDask_SetOrgFightDay : public Tzor_Form {
public:
    static constexpr size_t Bookings = 8;
    TDask_SetOrgFightDay();
    ~TDask_SetOrgFightDay() override;

    // The body after the sub-code: day u16, then up to 8 (slot, headquarters) pairs. Then modal.
    void ShowBookings(std::string_view text);
    // Slots 1..5 are day 1's, 6..10 day 2's: the day's date padded to 12 characters and the time.
    std::string SlotText(int32_t slot) const;
    // The headquarters names that booked the slot, each followed by "已预定".
    std::string BookedByText(int32_t slot) const;
    bool IsBooked(int32_t slot) const;
    // A day arrow (1 or 2): the pop-up filled afresh and opened beside the day.
    void OpenDay(int32_t day);
    // The slot OK sends: the pop-up's row on the chosen day (+5 on day 2), 0 for none.
    int32_t ChosenSlot() const;
    void Confirm();
    void Close();
    void Draw() override;

    std::array<std::string, 2> chosen{}, dates{};
    std::string currentBooking;
    std::array<uint8_t, Bookings> bookedSlots{}, bookedHeadquarters{};
    TDask_OrgFightTimePop* pop = nullptr;
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    std::array<Tzor_Button*, 2> arrows{};

private:
    void TakeChoice();
    bool closed_ = false;
    int32_t background_ = -1, fieldBox_ = -1;
};

// The schedule: for each headquarters with a siege time its holder and the time.
class TDask_ViewOrgFightDay : public Tzor_Form {
public:
    TDask_ViewOrgFightDay();
    ~TDask_ViewOrgFightDay() override;
    // 8 entries of 9 bytes (an unused byte and an 8-byte date-time) for headquarters 1..8; missing
    // entries have no time. Then modal.
    void ShowSchedule(std::string_view text);
    void Close();
    void Draw() override;

    std::array<std::string, 8> times{};

private:
    int32_t background_ = -1;
};

// The score ranking: up to 700 (organisation, score) records, ranked by their place.
class TDask_IntegrationRankOrg : public Tzor_Form {
public:
    static constexpr size_t Records = 700;
    struct Record {
        int32_t org = 0, score = 0;
    };
    TDask_IntegrationRankOrg();
    ~TDask_IntegrationRankOrg() override;
    void ShowRanking(std::string_view text);
    void Close();
    void Draw() override;

    std::array<Record, Records> records{};

private:
    int32_t background_ = -1;
};

// Openers of the messages: the schedule and the booking window only when none is open; every ranking
// is a new window.
void OpenOrgFightSchedule(std::string_view text);
void OpenOrgFightBooking(std::string_view text);
void OpenOrgRanking(std::string_view text);
