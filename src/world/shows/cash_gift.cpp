// Falling gifts of the money shower and their hop.
#include "world/shows/cash_gift.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/frametick.h"
#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_graph.h"
#include "world/shows/show_random.h"
#include "world/shows/straight_flight.h"
#include "world/zor_gditemmanager.h"

namespace {

// One row per gift kind. Width and height are those of a single animation cell; with width 0
// Update leaves the source rectangle alone and Draw takes the whole picture.
struct CashGiftKind {
    const char* picture;
    int32_t width, height;  // 0: the whole picture
    int32_t slowest;        // fall speed slowest .. slowest + 49
    bool hops;
};
// The row is kind - 1, and Start relies on this order: shower type 1 uses kinds 1 to 3, type 2 the
// hopping kinds 4 to 6, type 3 kind 7.
constexpr std::array<CashGiftKind, 7> CashGiftKinds = {{{"rmo001", 35, 25, 70, false},
                                                        {"rmo003", 75, 30, 70, false},
                                                        {"rmo002", 100, 65, 70, false},
                                                        {"wpa001", 20, 24, 300, true},
                                                        {"wpa002", 23, 20, 300, true},
                                                        {"wpa003", 23, 20, 300, true},
                                                        {"ThreeF", 0, 0, 150, false}}};
constexpr double IsoScale = 3.7418, IsoLift = 3.94;
constexpr int32_t ShowerDropHeight = 600, NearGround = 100;
constexpr uint8_t GroundItemKind = 200;

const CashGiftKind& KindOf(uint8_t kind) { return CashGiftKinds[kind >= 1 && kind <= 7 ? kind - 1u : 0u]; }

// A bare cast would wrap, turning -1 into 65535 at the far edge of the map; clamping first keeps
// it at 0.
uint16_t CgGroundCoordinate(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); }

}  // namespace

// Both map axes run diagonally on the screen: u = 10, v = 0 gives an offset of (37, 37), while u =
// v = 10 gives (0, 75). Height only lifts the point, so it enters the y formula alone.
int32_t CashGiftIsoX(double u, double v) { return static_cast<int32_t>(std::nearbyint(IsoScale * u - IsoScale * v)); }
int32_t CashGiftIsoY(double u, double v, double h) {
    return static_cast<int32_t>(std::nearbyint(IsoScale * u + IsoScale * v - IsoLift * h));
}

// The hop direction is drawn here for every kind, as a vector of length 0.01 per ms, because
// PrepareHop needs it before the fall starts.
TDask_CashGift::TDask_CashGift(uint8_t aKind, ShowRandom& random) {
    kind = aKind >= 1 && aKind <= 7 ? aKind : 1;
    speed = KindOf(kind).slowest + static_cast<int32_t>(random.Next(50));
    const double theta = static_cast<double>(random.Next(360)) * std::numbers::pi / 180.0;
    hopCos = std::cos(theta) * 0.01;
    hopSin = std::sin(theta) * 0.01;
}

const char* TDask_CashGift::PictureName() const { return KindOf(kind).picture; }
int32_t TDask_CashGift::CellWidth() const { return KindOf(kind).width; }
int32_t TDask_CashGift::CellHeight() const { return KindOf(kind).height; }

void TDask_CashGift::PrepareHop(int32_t aX, int32_t aY) {
    landX = aX;
    landY = aY;
    // the hop starts where the fall ends and lasts until its height is back at 0
    const double flight = HopLift / HopGravity;
    // The flight lasts 0.05 / 0.00003, about 1667 ms. At angle 0 that makes u = 16.67 and v = 0,
    // so the fall is aimed 62 left of and 62 above the landing point, and the hop covers the rest.
    const double u = hopCos * flight, v = hopSin * flight;
    targetX = landX - CashGiftIsoX(u, v);
    targetY = landY - CashGiftIsoY(u, v, 0);
}

// Falling leads to Landed, or for hopping kinds to Hopping and then Landed. Landed is final;
// UpdateAll looks for it right after this call and takes the gift away.
void TDask_CashGift::Update(uint32_t now) {
    if (state == Falling) {
        // A path of no length needs no flight, as x and y already stand on the target. It arises
        // when an entry at y 0 is dropped from above its own point.
        if (startX == targetX && startY == targetY) {
            state = Landed;
        } else {
            const StraightFlight fall{startX, startY, targetX, targetY, speed};
            // The unsigned difference stays right when the millisecond counter wraps around.
            if (fall.At(now - fallStart, x, y)) {
                if (KindOf(kind).hops) {
                    state = Hopping;
                    hopStart = now;
                } else {
                    state = Landed;
                }
            }
        }
    } else if (state == Hopping) {
        // The place is worked out from the time since hopStart, not from the last frame, so uneven
        // frames don't bend the path. The height peaks near 20.8 after 833 ms.
        const double t = static_cast<double>(now - hopStart);
        const double u = t * hopCos, v = t * hopSin, h = HopLift * t - HopGravity * t * t;
        x = targetX + CashGiftIsoX(u, v);
        y = targetY + CashGiftIsoY(u, v, h);
        // h is exactly 0 on take-off, hence the strict test. The first frame below the ground is
        // already past the end, so the gift is set back on its exact landing point.
        if (h < 0) {
            state = Landed;
            x = landX;
            y = landY;
        }
    }
    // Envelopes turn flat just before they touch the ground.
    if (kind >= 1 && kind <= 3 && targetY - y < NearGround) kind = 1;
    if (now - frameTick > FrameMs) {
        frameTick = now;
        frame = static_cast<uint8_t>(frame + 1 >= FrameCount ? 0 : frame + 1);
    }
    // Read after the kind may have changed above, so the cell fits the picture that Draw will look
    // up: kind 1 in frame 2 gives {70, 0, 105, 25}.
    const int32_t w = CellWidth();
    if (w > 0) source = {frame * w, 0, (frame + 1) * w, CellHeight()};
}

void TDask_CashGift::Draw(Tzor_CachePicDB& pictures, Tzor_PlainPic& target, int32_t viewLeft, int32_t viewTop) const {
    const int32_t pic = pictures.FindPic(PictureName());
    if (pic < 0 || !target.Loaded) return;
    if (kind == 7) pictures.DrawPicToPic(pic, target, x - viewLeft, y - viewTop, true);
    else pictures.DrawPicRectToPic(pic, target, x - viewLeft, y - viewTop, source, true);
}

TDask_LetCashGift::TDask_LetCashGift() : TDask_LetCashGift(TheShowRandom()) {}
TDask_LetCashGift::TDask_LetCashGift(ShowRandom& random) : random_(&random) {}
TDask_LetCashGift::~TDask_LetCashGift() { forget<TDask_LetCashGift>(this); }

void TDask_LetCashGift::Start(uint8_t type, const std::vector<CashGiftEntry>& entries, uint32_t now) {
    if (type < 1 || type > 3) type = 1;
    const size_t count = std::min(entries.size(), MaxEntries);
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
    // Shuffles from the back, so each entry's point serves as a start exactly once. The index is
    // in range as long as Next(i) stays below i.
    for (size_t i = count; i > 1; --i) std::swap(order[i - 1], order[random_->Next(static_cast<uint32_t>(i))]);
    gifts.clear();
    for (size_t i = 0; i < count; ++i) {
        const auto kind = static_cast<uint8_t>(type == 1 ? 1 + i % 3 : type == 2 ? 4 + i % 3 : 7);
        auto gift = std::make_unique<TDask_CashGift>(kind, *random_);
        gift->index = static_cast<int32_t>(i);
        gift->item = entries[i].item;
        // every gift falls from above another entry's point, so most fall on a slant
        const CashGiftEntry& above = entries[order[i]];
        gift->x = gift->startX = above.x;
        // An entry at y 250 would start at -350 and is held at the map's top edge, which makes its
        // fall shorter.
        gift->y = gift->startY = std::max(0, static_cast<int32_t>(above.y) - ShowerDropHeight);
        if (type == 2) {
            gift->PrepareHop(entries[i].x, entries[i].y);
        } else {
            gift->targetX = gift->landX = entries[i].x;
            gift->targetY = gift->landY = entries[i].y;
        }
        gift->fallStart = gift->frameTick = now;
        gifts.push_back(std::move(gift));
    }
}

// Removed gifts leave null places in the vector, so its size can't tell how many are left.
size_t TDask_LetCashGift::GiftCount() const {
    return static_cast<size_t>(std::count_if(gifts.begin(), gifts.end(), [](const auto& g) { return g != nullptr; }));
}

void TDask_LetCashGift::RemoveGift(size_t i) {
    if (i < gifts.size()) gifts[i].reset();
}

void TDask_LetCashGift::RemoveAll() { gifts.clear(); }

void TDask_LetCashGift::UpdateAll(uint32_t now) {
    for (size_t i = 0; i < gifts.size(); ++i) {
        TDask_CashGift* gift = gifts[i].get();
        if (!gift) continue;
        gift->Update(now);
        if (gift->state != TDask_CashGift::Landed) continue;
        // The gift is removed even when there is no item manager; otherwise the shower would never
        // be done.
        if (auto* ground = find<Tzor_GdItemManager>())
            ground->AddItem(gift->item, 0, GroundItemKind, CgGroundCoordinate(gift->x), CgGroundCoordinate(gift->y));
        RemoveGift(i);
    }
    // A shower started with no entries also ends here, on its first update.
    if (GiftCount() == 0) {
        RemoveAll();
        done = true;
    }
}

void TDask_LetCashGift::DrawAll(Tzor_PlainPic& target, int32_t viewLeft, int32_t viewTop) const {
    auto* pictures = find<Tzor_CachePicDB>();
    if (!pictures) return;
    for (const auto& gift : gifts)
        if (gift) gift->Draw(*pictures, target, viewLeft, viewTop);
}

void RunCashGiftShower(Tzor_PlainPic& target, int32_t viewLeft, int32_t viewTop, uint32_t now) {
    auto* shower = find<TDask_LetCashGift>();
    if (!shower) return;
    shower->UpdateAll(now);
    shower->DrawAll(target, viewLeft, viewTop);
    // Comes after DrawAll because the shower pointer is dead from here on.
    if (shower->done) destroy<TDask_LetCashGift>();
}
