#pragma once
// The ticket window on the window-layer bench, with a message sender over a fake link, the own role
// (for its money) and the notices captured.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "account/zor_textinput.h"
#include "base/global.h"
#include "events/b_num_lottery.h"
#include "events/b_num_picker.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/wire_fake_socket.h"
#include "ui/kit_image.h"
#include "ui/ui_fixture.h"

class LotteryBench : public uitest::UiBench {
protected:
    // The number dialog stands registered and hidden, as the game keeps it.
    LotteryBench() {
        manager->AddForm(&*input);
        input->SetVisible(false);
    }
    ~LotteryBench() override { manager->RemoveForm(&*input); }
    void TearDown() override {
        FreeWindows();
        uitest::UiBench::TearDown();
    }
    // The window and the picker go, as the wiring frees them at the end of a run.
    void FreeWindows() {
        if (auto* w = find<TB_SelectNumForm>()) {
            manager->RemoveForm(w);
            delete w;
        }
        if (auto* p = find<TB_SelectNumPop>()) {
            manager->RemoveForm(p);
            delete p;
        }
    }

    TB_SelectNumForm& Window(uint8_t kind = 0) {
        TB_SelectNumForm& w = TB_SelectNumForm::Open();
        ShowTicketWindow();
        w.SetBetKind(kind);
        return w;
    }
    // Enters the numbers one after the other into the cells from `firstTag` on.
    static void Enter(TB_SelectNumForm& w, int32_t firstTag, const std::vector<uint8_t>& numbers) {
        for (size_t i = 0; i < numbers.size(); ++i) w.SetCellNumber(firstTag + static_cast<int32_t>(i), numbers[i]);
    }
    void SetMoney(int64_t money) { role->SetAttribute(60, money); }
    std::vector<std::string> Queued() const { return state.Outgoing(); }

    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Tzor_CommuteTestView state{*commute};
    Made<Tzor_MsgSender> sender{10'000u};
    Made<Tzor_Role> role;
    CapturedNotices notices;
    // The shared number dialog the computer-pick tab asks for the ticket count.
    Made<Tzor_TextInputForm> input;
};
