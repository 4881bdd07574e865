/*
 * Lets a test run the dice tables without a client. The fixture puts one fake into the services
 * slot before each test; the tables then read and change its public fields, which the test sets up
 * and checks directly. Prompts, notices and requests are appended in call order, so a comparison
 * covers order as well as content. A dialog's callback is kept and runs when the test calls
 * AnswerNumber or AnswerOk.
 */
#pragma once
// A recording stand-in for what the dice tables need of the client: the money, the team, the scene and
// dice modes, the HUD, the dialogs (held until the test answers them) and every request as its bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "games/tablegames/quen_dice.h"
#include "games/tablegames/quen_multidice.h"
#include "platform/clock.h"

namespace dicetest {

class FakeDiceServices final : public DiceTableServices {
public:
    uint8_t SceneMode() override { return sceneMode; }
    void SetSceneMode(uint8_t mode) override { sceneMode = mode; }
    void SetDiceMode(int32_t mode) override { diceMode = mode; }
    void HideHud() override { hudShown = false; }
    void ShowHud() override { hudShown = true; }
    int64_t Money() override { return money; }
    void SetMoney(int64_t m) override { money = m; }
    int32_t OwnId() override { return ownId; }
    std::vector<int32_t> OwnTeam() override { return team; }
    void AskNumber(const std::string& prompt, std::function<void(bool, int32_t)> answer) override {
        prompts.push_back(prompt);
        numberAnswer = std::move(answer);
    }
    void AskOkCancel(const std::string& prompt, std::function<void(bool)> answer) override {
        prompts.push_back(prompt);
        okAnswer = std::move(answer);
    }
    void EndDiceEffect() override { ++effectsEnded; }
    void Notice(const std::string& text) override { notices.push_back(text); }
    void SendDiceBets(const std::string& bets) override { sent.push_back(std::string(1, char(126)) + bets); }
    // The braces build a string from a list of chars, so a code of 0 is kept as a second byte:
    // leaving records 125, 0.
    void SendDiceCommand(uint8_t code) override { sent.push_back({char(125), char(code)}); }
    void SendTeamDiceStake(uint8_t code, int32_t amount) override {
        std::string m{char(135), char(code)};
        bytes::PutI32(m, amount);
        sent.push_back(m);
    }
    void SendTeamDiceCommand(uint8_t code) override { sent.push_back({char(135), char(code)}); }
    void SendDiceTableLeave() override { sent.push_back(std::string(1, char(41))); }

    // Answers the open number dialog (it closes).
    void AnswerNumber(bool ok, int32_t amount) {
        // The slot is emptied before the callback runs, so a dialog opened by the callback is not
        // wiped out, and a second answer without a new dialog fails the check.
        auto answer = std::exchange(numberAnswer, nullptr);
        ASSERT_TRUE(answer) << "no number dialog open";
        answer(ok, amount);
    }
    void AnswerOk(bool ok) {
        auto answer = std::exchange(okAnswer, nullptr);
        ASSERT_TRUE(answer) << "no question open";
        answer(ok);
    }

    uint8_t sceneMode = 1;
    // Starts at -1 so that a table setting mode 0 is visible.
    int32_t diceMode = -1;
    bool hudShown = true;
    int64_t money = 0;
    int32_t ownId = 0;
    std::vector<int32_t> team;
    std::vector<std::string> prompts, notices, sent;
    std::function<void(bool, int32_t)> numberAnswer;
    std::function<void(bool)> okAnswer;
    int effectsEnded = 0;
};

class DiceTest : public ::testing::Test {
protected:
    void SetUp() override { DiceTableServicesSlot().Install(&fake); }
    void TearDown() override {
        // Both tables go while the fake is still installed, so anything they call while being
        // discarded finds it.
        DiscardNpcDiceTable();
        DiscardTeamDiceTable();
        DiceTableServicesSlot().Install(nullptr);
    }
    static std::string Bytes(std::initializer_list<int> b) { return bytes::Of(b); }

    platform::ManualClock clock;
    FakeDiceServices fake;
};

}  // namespace dicetest
