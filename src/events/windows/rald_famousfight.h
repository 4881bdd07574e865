#pragma once
// The famous-sect battle's camp window: a full-screen modal gathering screen with the three camps of
// eight places, the camp choice, the countdown and the opener's battlefield choice. The camps, the
// countdown, the opener and the battlefield are the type-50 messages' match state (EventLobby::match);
// the window keeps only the player's own choice and draws the rest every frame. The player who opened the
// match sees the opener form (start, battlefield), the others the member form (join, camp choice).
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class Tzor_Button;
struct FamousMatch;

class Trald_FamousFight : public Tzor_Form {
public:
    Trald_FamousFight();
    ~Trald_FamousFight() override;

    // Made and registered when absent, then brought to the front: what the match messages ask.
    static Trald_FamousFight& OpenMatch();
    void BringToFront();
    void ChooseCamp(int32_t camp);  // 1..3
    void JoinClick();
    void LeaveClick() { Leave(); }
    void StartClick();
    void FieldClick(int32_t field);  // 1 or 2
    // Tells the server (cancel for the opener, leave for a member with a camp), then closes.
    void Leave();
    bool IsOpener() const;
    static std::string CountdownText(int32_t seconds);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    uint8_t chosenCamp = 0;  // 0 none yet, 1..3
    uint32_t blinkStart = 0;

    Tzor_Button* joinButton = nullptr;
    Tzor_Button* leaveButton = nullptr;
    Tzor_Button* startButton = nullptr;
    Tzor_Button* fieldButtons[2] = {};
    Tzor_Button* campButtons[3] = {};
    Tzor_Button* campMarker = nullptr;
    Tzor_Button* closeButton = nullptr;

private:
    FamousMatch& Match() const;
    void SetForm();
    void Send(std::string bytes) const;
    void DrawBackground();
    void DrawCamps(FamousMatch& match);
    void DrawCountdown(FamousMatch& match);
    void DrawBattlefield(const FamousMatch& match);
};
