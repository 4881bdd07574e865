#pragma once
// Bounties: putting a price on a player's head (NPC service 15) and applying for the bounty-hunter
// licence (NPC service 16). The controller lives from either service to the licence answer (116); its
// own amount prompt goes with it, so an answer never reaches a controller that is gone.
#include <cstdint>
#include <string>

class Tzor_TextInputForm;

class TQuen_PrizeHunterHandle {
public:
    static constexpr uint16_t LicenceItem = 40147;
    TQuen_PrizeHunterHandle();
    ~TQuen_PrizeHunterHandle();
    TQuen_PrizeHunterHandle(const TQuen_PrizeHunterHandle&) = delete;
    TQuen_PrizeHunterHandle& operator=(const TQuen_PrizeHunterHandle&) = delete;

    void AskTarget();
    void TargetEntered(bool ok, const std::string& name);
    // An amount up to the money carried goes out, 0 included; a negative one goes out without the money
    // test (the server reads it as unsigned); more than the money carried gives "您的钱不够喔".
    void AmountEntered(bool ok, int32_t amount);
    void ApplyForLicence();

    std::string target;  // GBK
    int32_t amount = 0;
    Tzor_TextInputForm* numberDialog = nullptr;
};

// NPC services 15 and 16: the controller made when missing, then its step.
void OpenBountyPosting();
void OpenBountyLicence();
// After the licence answer: the controller and its prompt go.
void FreeBountyController();

// The hunt item's answer: the typed player's id with the item goes to the server (158/87).
void HuntNameEntered(bool ok, const std::string& name, uint16_t item, uint16_t value, uint8_t uses);
