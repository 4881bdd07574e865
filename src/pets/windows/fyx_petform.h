#pragma once
// The current pet's main window: figure, name and attributes, the feed items of the third bag page, and
// the pet commands (feed, scold, punish, discard, rename, skills, growth points, pet pack, play). Made
// once by the command window and kept; the skills, pet pack and play buttons drop it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/hook.h"
#include "ui/zor_menu.h"

class Tfyx_PetPointForm;
class Tfyx_PetItemImage;
class Tzor_Role;

struct FeedEntry {
    uint16_t item = 0, value = 0;
    uint8_t uses = 0;
    int32_t extra = 0;
};

struct PetView {
    int32_t figure = 0;
    uint32_t kind = 0;
    std::string name;
    uint8_t learning = 0, stamina = 0, strength = 0, speed = 0, tameness = 0;
    uint32_t growth = 0;
    uint8_t satiety = 0, fatigue = 0, moodValue = 0, mood = 0, sick = 0, growthPoints = 0;
    int32_t innateExperience = 0;
    int16_t innateSkill = 0;
    std::array<int32_t, 6> skillExperience{};
};

// What the pet windows need of the layers above them.
struct PetWindowHooks {
    // The chat's forbidden-word test, for a name typed into a pet window.
    Hook<bool(const std::string& text)> hasForbiddenWord{"PetWindowHooks.hasForbiddenWord"};
};
PetWindowHooks& ThePetWindowHooks();

class Tfyx_PetForm : public Tzor_Form {
public:
    static constexpr int32_t MaxFeedEntries = 350;
    static constexpr int32_t Columns = 4, VisibleRows = 3;
    static constexpr int32_t NameBytes = 10;

    Tfyx_PetForm();
    ~Tfyx_PetForm() override;

    // The command window's opener: makes and registers the one window when absent, then shows it.
    static Tfyx_PetForm& OpenInstance();
    // Unregisters, hides and frees the window from one of its own handlers.
    static void Drop();

    void Reset();
    void Show();
    void Close();
    void RefreshFromRole();
    void RebuildFeedList();
    // The feed rule for the feed list entry at a position; positions above 255 feed nothing.
    void FeedAt(int32_t position);
    const FeedEntry* FeedEntryAt(int32_t position) const;

    void ScoldClick();
    void PunishClick();
    void DiscardClick();
    void DiscardConfirmed();
    void RenameClick();
    // The answer of the rename input; asks again for an empty or too long name.
    void RenameEntered(bool ok, const std::string& text);
    void SkillsClick();
    void GrowthPointsClick();
    void PetPackClick();
    void PlayClick();
    void FeedUpClick();
    void FeedDownClick();
    void PlaceFeedThumb();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void DrawFigure();
    void DrawInfo();

    static bool IsFeedItem(uint16_t item) { return item >= 54001 && item <= 54017; }
    // Whether a feed item suits a pet kind.
    static bool FeedSuits(uint16_t item, int32_t kind);
    // The value colours of the attribute rows.
    static uint16_t TamenessColour(uint8_t v);
    static uint16_t SatietyColour(uint8_t v);
    static uint16_t FatigueColour(uint8_t v);
    static uint32_t FrameInterval(uint8_t sick, uint8_t mood);
    // The figure's offset from the window's left and top.
    static std::pair<int32_t, int32_t> FigureOffset(int32_t figure);

    PetView view;
    std::vector<FeedEntry> feed;
    int32_t topRow = 0, rowCount = 0, visibleRows = VisibleRows;
    uint8_t page = 1, pageCount = 1;
    uint8_t frame = 0, direction = 5;
    uint16_t interval = 150;
    uint32_t lastTick = 0;
    Tfyx_PetPointForm* pointForm = nullptr;
    std::vector<Tfyx_PetItemImage*> cells;
    int32_t background = -1;

private:
    class Tzor_ScrollButton* feedThumb_ = nullptr;
};
