#pragma once
// The ticket window of a carriage station or ferry port: the player picks a line, a destination on it and
// a ticket kind, sees the price and buys ([153][5]). The server answers with the bag change; the window
// keeps nothing once it closes. Its three pop-up lists, and the scrolling list the destination window
// shares, live here too.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/zor_menu.h"
#include "ui/zor_popform.h"

class Tzor_Button;

// A fixed pop-up list of 129 x 151 on "Ctg002": row r at y 10 + 20r, 16 high, drawn from textX and hit
// from hitLeft to 132 (relative to the pop-up). A click on a row holding an entry selects it and tells
// the owner.
class TDask_CartFixedPop : public Tzor_PopForm {
public:
    TDask_CartFixedPop(int32_t aLeft, int32_t aTop, int32_t aTextX, int32_t aHitLeft);
    // The row (0-based) under a screen point that holds an entry, -1 for none.
    int32_t RowAt(int32_t x, int32_t y) const;
    void Draw() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::vector<std::string> rows;  // GBK
    int32_t selected = -1;
    std::function<void()> OnChoose;

private:
    int32_t textX_, hitLeft_;
    int32_t background_ = -1;
};

// The scrolling pop-up list of the ticket and destination windows: "Ctg002" with the "cwugon21".."24"
// scroll controls; it shows the owner's list from its scroll position.
class TDask_CartScrollPop : public TDask_PopForm {
public:
    TDask_CartScrollPop(int32_t aLeft, int32_t aTop, int32_t aTextX, int32_t aHitLeft,
                        const std::vector<std::string>& aEntries);
    void BuildScrollControls() override;
    // The list index under a screen point among the shown rows that hold an entry, -1 for none.
    int32_t IndexAt(int32_t x, int32_t y) const;
    void Draw() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    std::function<void()> OnChoose;

private:
    const std::vector<std::string>& entries_;
    int32_t textX_, hitLeft_;
    int32_t background_ = -1;
};

class TDask_CartTicketPop1 : public TDask_CartFixedPop {
public:
    TDask_CartTicketPop1() : TDask_CartFixedPop(109, 253, 8, 8) {}
};
class TDask_CartTicketPop3 : public TDask_CartFixedPop {
public:
    TDask_CartTicketPop3() : TDask_CartFixedPop(540, 253, 15, 20) {}
};
class TDask_CartTicketPop2 : public TDask_CartScrollPop {
public:
    explicit TDask_CartTicketPop2(const std::vector<std::string>& destinations)
        : TDask_CartScrollPop(327, 253, 15, 20, destinations) {}
};

class TDask_CartTicket : public Tzor_Form {
public:
    TDask_CartTicket();
    ~TDask_CartTicket() override;

    // Lines for the station, its name, focus and modal.
    void OpenAtStation(uint8_t station);
    // The line pop-up's choice: the station must lie on a carriage line; the destinations follow.
    void SelectRoute(uint8_t station);
    // Destination and kind both chosen: the price of the stops travelled, times 7 for the group ticket.
    void UpdatePrice();
    void BuyClick();
    void CancelClick() { CloseWindow(); }
    void CloseWindow();
    void Draw() override;

    // The line number (1..6) of the accepted line, 0 while none is.
    int32_t ChosenLineNumber() const;
    // The five request bytes for the current choices (empty while a choice is missing).
    std::string BuildRequest() const;

    uint8_t station = 0;
    std::string stationName;
    int32_t nameOffset = 0;
    std::vector<std::string> destinations;
    int32_t price = 0;
    uint8_t lineKey = 0;
    TDask_CartTicketPop1* linePop = nullptr;
    TDask_CartTicketPop2* destinationPop = nullptr;
    TDask_CartTicketPop3* kindPop = nullptr;
    Tzor_Button* buyButton = nullptr;
    Tzor_Button* cancelButton = nullptr;

private:
    std::vector<int32_t> lineNumbers_;  // the line of each row of the line pop-up
    bool closed_ = false;
    int32_t background_ = -1, backgroundSimplified_ = -1;
};

// A picture button of a carriage window at (x, y) of its parent, shown and enabled.
Tzor_Button* MakeCartButton(Tzor_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                            std::function<void()> onClick);
// Unregisters and frees a carriage window's pop-up (nothing for none) and clears the pointer.
void ReleaseCartPop(Tzor_GrBasic* pop);
template <class P> void FreeCartPop(P*& pop) {
    ReleaseCartPop(pop);
    pop = nullptr;
}

// The unit price of a ticket item (the item table's price field), 0 for an unknown item.
int32_t CartTicketUnitPrice(int32_t item);
