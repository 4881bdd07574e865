#pragma once
// The destination window of a carriage or ferry that may be boarded: the player picks the stop to get off
// at; the window finds the ticket in the bag that covers the trip best (or a pass) and asks the server to
// board, alone ([153][1]) or with the walking group he leads ([153][3]).
#include <cstdint>
#include <string>
#include <vector>

#include "sea/transport/cart_ticket.h"
#include "ui/zor_menu.h"

class Tzor_Button;

// A ticket's coverage as its item value holds it: bits 3..7 the first position, 8..10 the persons, 11..15
// the last position.
struct CartTicketCover {
    int32_t from = 0, persons = 0, to = 0;
};
CartTicketCover ReadCartTicketValue(uint16_t value);

class TDask_CartGoalPop : public TDask_CartScrollPop {
public:
    explicit TDask_CartGoalPop(const std::vector<std::string>& names) : TDask_CartScrollPop(55, 119, 15, 4, names) {}
};

class TDask_CartGoal : public Tzor_Form {
public:
    static constexpr int32_t FirstPass = 38101, LastPass = 38105;

    TDask_CartGoal();
    ~TDask_CartGoal() override;

    // The stops after the vehicle's current one, focus and modal.
    void OpenForVehicle(int32_t aVehicleId, int32_t aLine, int32_t aStation);
    // The cheapest ticket of the line in the third bag page that covers the current position to D for P
    // persons, else the highest-numbered pass held; stored in the window. False when none fits.
    bool FindTicket(int32_t destination, int32_t persons);
    static int32_t TicketCost(int32_t from, int32_t to, int32_t kind);
    // The request for the chosen ticket (FindTicket first): sub-code 1 alone, 3 with the group's ids.
    std::string BuildRequest(int32_t persons) const;
    void ConfirmClick();
    void CancelClick() { CloseWindow(); }
    void ListButtonClick();
    void CloseWindow();
    void Draw() override;

    int32_t vehicleId = 0;
    uint8_t line = 0, station = 0, position = 0;
    std::string currentName;
    std::vector<std::string> names;
    std::vector<int32_t> positions;
    uint16_t ticketItem = 0, ticketValue = 0;
    uint8_t ticketUses = 0, passDestination = 0;
    TDask_CartGoalPop* pop = nullptr;
    Tzor_Button* confirmButton = nullptr;
    Tzor_Button* cancelButton = nullptr;
    Tzor_Button* listButton = nullptr;

private:
    bool closed_ = false;
    int32_t background_ = -1, frame_ = -1;
};

// The own character's walking group: whether it has one, leads it, and the other members' ids in order.
struct OwnWalkingGroup {
    bool inGroup = false, leads = false;
    std::vector<int32_t> members;
};
OwnWalkingGroup FindOwnWalkingGroup();
