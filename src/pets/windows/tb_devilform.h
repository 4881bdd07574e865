#pragma once
// The little devil: a pet hatched from item 45030, with a name, hunger, health, experience and a growth
// stage, fed with stage items from the third bag page. The window holds the client's only copy of the
// devil's values, which the server pushes (183/50, 183/51). One global window at most: made on demand
// and hidden, shown by the devil item's use, freed when it closes (discard, hunger 0, health 0, a
// failed first naming).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zor_menu.h"

class TB_ItemGrid;
class Tzor_ScrollBar;

class TB_DevilForm : public Tzor_Form {
public:
    static constexpr int32_t Columns = 5, VisibleRows = 4;
    static constexpr int32_t HungerFull = 24, HungerBarWidth = 167;
    static constexpr int32_t NameBytes = 10;
    static constexpr uint16_t DevilItem = 45030;

    TB_DevilForm();
    ~TB_DevilForm() override;

    // Makes and registers the hidden window when there is none.
    static TB_DevilForm& Open();
    // The devil item used from the bag or the shortcut bar: an unnamed devil is asked for its name,
    // a named one shows its window with the feed grid.
    static void UseDevilItem();
    // Ends the modal state, unregisters and frees the one window.
    static void Close();

    void ShowModal();
    void FillFeedGrid();
    void SetGrowth(uint16_t growth);
    void SetHealth(int32_t value);
    void SetMaxHealth(int32_t value);
    void SetHunger(uint8_t h);
    void SetSpecialSkill(uint8_t kind);
    void SetExperience(int32_t value);
    void SetName(const std::string& text);
    void FeedCellClick(int32_t index);
    void RenameClick();
    void NameEntered(bool ok, const std::string& text);
    void DiscardClick();
    void DiscardConfirmed();

    // h × 167 / 24 rounded half to even, h at most 24.
    static int32_t HungerFillWidth(int32_t h);
    // The stage item the devil eats: 46012 embryo, 46011 growing, 46010 mature.
    uint16_t FeedItem() const;

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void DrawFigure();

    uint8_t unnamed = 1, renamePending = 0;
    std::string name;
    int32_t maxHealth = 0, health = 0, experience = 0;
    uint8_t hunger = 0;
    uint16_t figure = 0;
    uint8_t frame = 0;
    uint32_t animationTick = 0;
    uint8_t stage = 0, specialSkill = 0;
    int32_t hungerFill = 0;  // the right edge of the hunger fill's source rectangle
    int32_t nameLeft = 350;
    std::string nameLabel, stageLabel, attackLabel, skillLabel, healthLabel, experienceLabel;
    // The feed cells, one per stage item of the third bag page, shown 5 x 4 from the scroll position;
    // a press on a shown cell feeds that item.
    TB_ItemGrid* feed = nullptr;
    Tzor_ScrollBar* scroll = nullptr;

private:
    int32_t background_ = -1, portrait_ = -1, hungerArt_ = -1, gridArt_ = -1, plate_ = -1;
    void UpdateHealthLabel();
    void SetRowCount();
};
