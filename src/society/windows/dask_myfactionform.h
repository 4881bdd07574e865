#pragma once
// The player-founded sect's command window: three tabs of commands (the master's, the four duties', every
// member's). A command is checked locally, refused with a notice, or sent; the server's answers arrive
// as sect messages. Founding a sect starts here with the founder's conditions and the apprentices' vote.
#include <array>
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

// Who is asking, for the command guards.
struct SectSeat {
    int32_t sect = 0;
    bool master = false;
    std::array<bool, 4> duties{};  // holds duty 1..4
    bool trainee = false;
    bool prison = false;
};
// The first guard's notice for the command, empty when every guard passes: prison, sect, master, duty,
// trainee, in that order.
std::string SectCommandRefusal(int32_t code, const SectSeat& seat);

struct FoundingFacts {
    bool foundedBefore = false;
    int32_t onlineTime = 0;  // in 75-second units, signed as the server sends it
    int32_t sect = 0;
    uint32_t fame = 0, practice = 0, battleExperience = 0;
    uint32_t innerLevel = 0, dodgeLevel = 0, parryLevel = 0;
    int32_t selfCreatedArts = 0;
    uint32_t money = 0;
    int32_t apprentices = 0;
    uint32_t support = 0;
};
// The first founding check's notice, empty when the founder qualifies. Online hours are counted in 64 bits.
std::string FoundingRefusal(const FoundingFacts& facts);
// The donation's notice ("金钱不足" above the own money), empty when it may go out. An amount above
// 2^31 - 1 does not fit the request and is refused too.
std::string DonationRefusal(int64_t amount, uint32_t money);

// What the window reads of the message handlers above it.

class TDask_MyFactionForm : public Tzor_Form {
public:
    static constexpr size_t StatusBytes = 104;
    TDask_MyFactionForm();
    ~TDask_MyFactionForm() override;
    // The command panel's road: made when none is open, registered, opened.
    static void OpenNew();
    void Open();
    void Close();
    // The command under the point (0 none) and the face position of its button.
    uint16_t CommandAt(int32_t x, int32_t y, UiPoint* face = nullptr) const;
    int32_t RunCommand(int32_t code);

    void OnDonateAmount(bool ok, int64_t amount);
    void OnNominateName(bool ok, const std::string& name);
    void OnFormalJoinAnswer(bool ok);
    void OnMergeVoteAnswer(bool ok);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t buttonPicture = -1;
    int32_t tabPicture = -1;
    uint8_t currentTab = 1;
    uint8_t mergeCheck = 0;
    std::string statusBuffer = std::string(StatusBytes, '\0');

private:
    void DrawTab(uint8_t tab, const UiPoint* lit);
    void Found();
    void Hide();
    SectSeat Seat() const;
};
