#pragma once
// The friend pick pop-up: the own character's friends list, one row per name, scrolled by its buttons.
// A click on a row hands the row's index to the window that opened it (the pet errand and the wedding
// invitations each pick from it).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_popform.h"

// The names of the own character's friends list (GBK or Big5 as stored); empty before the options load.
const std::vector<std::string>& FriendPickNames();

class Tmirv_SearchFriPop : public TDask_PopForm {
public:
    Tmirv_SearchFriPop();
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    // The row rectangle's index under a screen point, -1 when none or past the list.
    int32_t FriendAt(int32_t x, int32_t y) const;

protected:
    // A row was clicked: the friend at that index of FriendPickNames.
    virtual void Picked(int32_t /*index*/) {}
    // The background and the track are drawn with the colour key unless the owner says not.
    bool keyedPictures_ = true;

private:
    int32_t background_ = -1;
};
