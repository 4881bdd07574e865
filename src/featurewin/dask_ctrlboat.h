#pragma once
// The ship control panel: shown while the own character commands a ship.
#include <cstdint>

#include "ui/zor_menu.h"

class TDask_CtrlBoat : public Tzor_Form {
public:
    ~TDask_CtrlBoat() override;
    virtual void SetTalkTarget(int32_t playerId) { talkTarget = playerId; }
    int32_t talkTarget = 0;
    bool cannonFlag = false;
};
