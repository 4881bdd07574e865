#pragma once
// Teaching between master and apprentice. Tmirv_WuGonTrain is the master's window: his basic arts and
// learnt arts on two tabs, the teaching list (arts and the level taught) on the right, the
// self-introduction, Save and Revert. Tmirv_WuGonTrainInfo is what an apprentice (or a player invited
// to become one) sees of a master: name, sect, sect features, introduction, the master's list and what
// the viewer can learn of it now. The teaching data lives in the martial-arts manager.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class TDask_Memo;
class TDask_ScrollBar;

class Tmirv_WuGonTrain : public Tzor_Form {
public:
    // The rows the list, Save, Revert and the conditions window handle; a further entry is refused.
    static constexpr size_t Rows = 31;
    static constexpr size_t IntroBytes = 100;

    Tmirv_WuGonTrain();
    ~Tmirv_WuGonTrain() override;

    void Open();
    void SelectTab(int32_t tab);
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t, int32_t, int32_t) override {}
    void SetTeachLevel(bool ok, int32_t value);
    void Save();
    void Revert();
    static void CloseInstance();

    // The bounds the master's own levels put on teaching an art: {lowest, highest}; nullopt-like
    // {-1, -1} for a martial art the master no longer has.
    static std::pair<int32_t, int32_t> TeachLimits(int32_t number);
    // The left list's row under a point (window-relative x range given), -1 when none.
    int32_t RowAt(int32_t x, int32_t y, int32_t xFrom, int32_t xTo) const;
    // The master's learnt arts in slot order.
    std::vector<uint16_t> LearntArts() const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    int32_t Tab = 1;
    std::vector<std::string> ArtNames;
    uint8_t SelectedEntry = 0;
    bool Saved = false;
    TDask_Memo* Memo = nullptr;
    // The left list (basic arts or learnt arts) and the teaching list, seven rows each.
    TDask_ScrollBar* LeftBar = nullptr;
    TDask_ScrollBar* RightBar = nullptr;
    // Per teaching entry: edited and not saved; the right list's selected row.
    std::array<uint8_t, 65> Changed{}, Selected{};
    int32_t Pictures[4]{-1, -1, -1, -1};
    int32_t BackgroundPicture = -1;

private:
    bool AddEntry(uint16_t number, const std::string& name, uint16_t level);
    // The teaching list's entries in use, as many as the right list shows.
    int32_t TeachingCount() const;
    std::string MemoText() const;
};

class Tmirv_WuGonTrainInfo : public Tzor_Form {
public:
    static constexpr size_t Rows = 31;

    Tmirv_WuGonTrainInfo();
    ~Tmirv_WuGonTrainInfo() override;

    void Fill(const std::string& intro);
    void Accept();
    void Decline();
    static void CloseInstance();
    // Whether the viewer may learn an art of that strength now.
    static bool StrengthAllows(double strength, int64_t experience);

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::vector<std::string> LearnableNames;
    std::vector<int32_t> LearnableLevels;
    std::string MasterName, MasterSect, MasterIntro;
    bool Answered = false;
    uint8_t LearnableCount = 0;
    bool Invited = false;
    // The master who invites the viewer (message 185/17).
    uint32_t InviterId = 0;
    std::string InviterName;
    bool FeaturesKnown = false;
    std::array<int32_t, 10> Features{};
    int32_t BackgroundPicture = -1, Pictures[2]{-1, -1};
    // The master's teaching list and the learnable arts, seven rows each.
    TDask_ScrollBar* LeftBar = nullptr;
    TDask_ScrollBar* RightBar = nullptr;
};

// The strength a self-created art's number has in the manager's table; 0 when it is missing.
double SelfCreatedStrength(int32_t number);
// Opens (or reuses) the viewer's window.
Tmirv_WuGonTrainInfo& OfferView();
