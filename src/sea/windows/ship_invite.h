#pragma once
// The captain's invitation window before a ship sets out from the coast: he picks players' characters on
// the map to invite aboard, sees who agreed, may send a listed player off again, and OK goes on to the
// crew job window (someone agreed) or asks whether to put to sea alone.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_Man;

// What the invitation checks read of a picked character.
struct InviteeFacts {
    bool inTeam = false;
    int32_t petKind = 0;  // the pet companion's kind, 0 for none
    bool mercenary = false;
    bool escorting = false;  // escorting a consignment
    bool horse = false;
    uint8_t figure = 0;
};

class TDask_InvitManGetOnShip : public Tzor_Form {
public:
    static constexpr uint8_t PickMode = 6;  // the pointer mode of the pick
    static constexpr int32_t DepartQuestion = 927;

    TDask_InvitManGetOnShip();
    ~TDask_InvitManGetOnShip() override;

    // Seats by the ship's kind; focused and modal.
    void Open();
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // The pick's click: the character under the pointer is checked and invited; the window shows again.
    void InvitePicked();
    // Invites the character unless a check refuses it (with its notice); sends nothing for an unknown
    // player or the own character.
    void Invite(int32_t characterId);
    void ExpelAnswered(bool ok, const std::string& name);
    void CancelClicked();
    void ConfirmClicked();
    void Proceed(bool goOn);
    void DepartAnswered(bool ok);
    void Close();
    // Shown again and modal (the pick ended or was abandoned).
    void ShowAgain();

    void AddName(const std::string& name);
    void RemoveName(const std::string& name);

    // The refusal notice of the checks in order (team first, merchants last); empty when all pass.
    static std::string Refusal(const InviteeFacts& invitee, bool ownMerchant);
    static bool IsMerchantFigure(uint8_t figure);
    static InviteeFacts FactsOf(const Tzor_Man& man);
    static int32_t SeatsOfKind(int32_t shipKind);
    // The "点选玩家" label and name row i (0-based) on the screen.
    UiRect PickLabel() const { return {left + 25, top + 55, left + 89, top + 71}; }
    UiRect NameRow(int32_t i) const;

    uint8_t seatCount = 0;
    std::vector<std::string> names;
    Tzor_Button* okButton = nullptr;
    Tzor_Button* cancelButton = nullptr;

private:
    // The own ship's kind byte (8: a ship bound for the battlefield, which takes nobody along).
    int32_t ShipKind() const;
    void SendForId(uint8_t subCode, int32_t playerId) const;
    bool closed_ = false;
};
