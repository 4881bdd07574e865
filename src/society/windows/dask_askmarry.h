#pragma once
// The marriage proposal: another player asks the own character to marry (message 174, sub-code 5), and
// the player accepts or refuses. The married, and members of sect 10 without its token, cannot accept;
// members of sects 19 and 23 without their tokens are warned first that marrying leaves the sect. Left
// unanswered, the question refuses by itself after five minutes. Each proposal is answered at most once.
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Button;

class TDask_AskMarry : public Tzor_Form {
public:
    static constexpr uint32_t TimeoutMs = 300'000;

    TDask_AskMarry();
    ~TDask_AskMarry() override;

    // The message's road: made, registered, given the proposer and asked; nothing while one is open.
    static void Open(int32_t proposerId, const std::string& question);
    // Keeps the text, stamps the opening time on the frame clock, takes the focus and the modal state.
    void ShowProposal(const std::string& text);
    void AcceptClick();
    // Sends the refusal and closes.
    void Refuse();
    // The answer to the defection question: OK accepts, Cancel refuses.
    void ConfirmDefection(bool ok);
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::string question;
    uint32_t openedAt = 0;
    Tzor_Button* acceptButton = nullptr;
    Tzor_Button* refuseButton = nullptr;
    int32_t proposerId = 0;
    // Which proposal this window asks: an answer to a question left behind by a closed one is dropped.
    uint32_t serial = 0;
    bool answered = false;

private:
    void SendAnswer(uint8_t answer);
};
