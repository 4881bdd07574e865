#pragma once
// The pet shark window: the own shark's record (TheSharkRecord), the shark items of the third bag page
// in twelve cells, and the shark's requests (train, feed, play, attribute points, rename, abandon, item
// use). One instance, made and registered on first use and kept; closing hides it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/zor_menu.h"

class Tzor_Button;
class TBolk_ItemImage;
class TBolk_Scroll;

// One shark item found in the bag.
struct SharkItemRecord {
    uint16_t item = 0;
    uint16_t value = 0;
    uint8_t uses = 0;
    uint16_t spare = 0;  // handed to the cell as its amount
    uint8_t state = 0;   // 0 normal, 23 in use (a request for it is outstanding)
    int32_t slot = -1;   // the slot of the third bag page
};

class TBolk_SharkMenu : public Tzor_Form {
public:
    static constexpr int32_t MaxRecords = 100;
    static constexpr int32_t Columns = 4, Rows = 3, Cells = Columns * Rows;
    static constexpr uint16_t FirstItem = 54101, LastItem = 54106;
    static constexpr uint16_t ResetPill = 54102, MoveStonePill = 54106;
    static constexpr uint8_t InUse = 23;
    static constexpr int32_t AnimationFrames = 16, AnimationFrameMs = 200, AnimationWidth = 340, AnimationHeight = 260;
    // The seven texts: strength, speed, stamina, burst, training, satiety, points.
    enum Text : size_t { Strength, Speed, Stamina, Burst, Training, Satiety, Points, TextCount };

    TBolk_SharkMenu();
    ~TBolk_SharkMenu() override;

    void Show();
    void Close();
    void RefreshAttributes();
    // Sub-codes 38, 39 and 40 of message 172; `body` is the whole message body (the sub-code at 0).
    void HandleItemResult(uint8_t sub, std::string_view body);

    void CollectItems();
    void RefreshCells();
    void ItemCellClick(int32_t cell);
    // The selected record back to normal, with its bag slot (a refused use, a cancelled point window).
    void ReleaseSelected();
    // The first row shown, held within the rows the items fill; the thumb follows and the cells refresh.
    void ScrollTo(int32_t position);
    int32_t ScrollPosition() const;
    int32_t ScrollMax() const;

    void TrainClick();
    void GameClick();
    void FeedClick();
    void FeedConfirmed();
    void PointsClick();
    void RenameClick();
    void RenameEntered(const std::string& text);
    void AbandonClick();
    void AbandonConfirmed();

    bool Animating() const;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::array<SharkItemRecord, MaxRecords> records{};
    int32_t count = 0;
    int32_t selected = -1;
    // The rows: two arrows and a drag thumb, children of the window.
    std::unique_ptr<TBolk_Scroll> scroll;
    std::array<std::string, TextCount> texts;
    std::array<TBolk_ItemImage*, Cells> cells{};
    int32_t background = -1, sharkPicture = -1, animationPicture = -1, animationBackdrop = -1;
    bool animating = false;
    uint32_t animationStart = 0;
    int32_t animationX = 0, animationY = 0;

private:
    void Request(std::string_view bytes);
    // Starts a mini-game after the daily checks shared by training and playing.
    void StartTraining(uint8_t request, int32_t miniGame, size_t counterAt, const std::string& tiredNotice);
    void SetInUse(SharkItemRecord& r, uint8_t state);
};
