#pragma once
// The money shower: red envelopes, money bags or prizes fall onto the map, money bags hop once where
// they come down, and every gift that has landed becomes an ordinary ground item. One shower at a time;
// the map controller updates and draws it every frame, and it frees itself once every gift has landed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "media/mmxutil.h"

class ShowRandom;
class Tzor_CachePicDB;
class Tzor_PlainPic;

// The landing point of a gift, as the server sends it (6 bytes per entry).
struct CashGiftEntry {
    uint16_t item = 0, x = 0, y = 0;
};

// The ground offset of a point travelling (u, v) along the map's axes at height h.
int32_t CashGiftIsoX(double u, double v);
int32_t CashGiftIsoY(double u, double v, double h);

class TDask_CashGift {
public:
    enum State : uint8_t { Falling = 0, Landed = 1, Hopping = 2 };
    static constexpr double HopLift = 0.05, HopGravity = 0.00003;
    static constexpr int32_t FrameCount = 5;
    static constexpr uint32_t FrameMs = 60;

    // A gift of picture kind 1..7 (another kind is taken as 1).
    TDask_CashGift(uint8_t kind, ShowRandom& random);
    // Aims the fall so that the hop that follows comes down on (x, y).
    void PrepareHop(int32_t x, int32_t y);
    void Update(uint32_t now);
    void Draw(Tzor_CachePicDB& pictures, Tzor_PlainPic& target, int32_t viewLeft, int32_t viewTop) const;
    const char* PictureName() const;
    int32_t CellWidth() const;
    int32_t CellHeight() const;

    int32_t index = 0;
    int32_t x = 0, y = 0;
    int32_t targetX = 0, targetY = 0;
    int32_t landX = 0, landY = 0;
    int32_t speed = 0;
    uint32_t fallStart = 0, frameTick = 0, hopStart = 0;
    int32_t startX = 0, startY = 0;
    uint8_t frame = 0;
    uint8_t state = Falling;
    PicRect source{};
    uint8_t kind = 1;
    uint16_t item = 0;
    double hopCos = 0, hopSin = 0;  // the hop's direction, per ms
};

class TDask_LetCashGift {
public:
    static constexpr size_t MaxEntries = 60;
    explicit TDask_LetCashGift(ShowRandom& random);
    TDask_LetCashGift();
    ~TDask_LetCashGift();

    // Shower type 1 envelopes, 2 money, 3 prizes (another type counts as 1); at most 60 entries are taken.
    void Start(uint8_t type, const std::vector<CashGiftEntry>& entries, uint32_t now);
    // Moves every gift; a landed gift becomes a ground item and is removed. Done once none is left.
    void UpdateAll(uint32_t now);
    void DrawAll(Tzor_PlainPic& target, int32_t viewLeft, int32_t viewTop) const;
    void RemoveGift(size_t i);
    void RemoveAll();
    size_t GiftCount() const;

    std::vector<std::unique_ptr<TDask_CashGift>> gifts;
    bool done = false;

private:
    ShowRandom* random_;
};

// The shower's frame in the map controller's object pass: update, draw, and free it once it is done.
void RunCashGiftShower(Tzor_PlainPic& target, int32_t viewLeft, int32_t viewTop, uint32_t now);
