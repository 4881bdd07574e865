#include "app/wedding_wiring.h"

#include "base/global.h"
#include "featurewin/dask_askmarry.h"
#include "featurewin/dask_bookwedding.h"
#include "featurewin/dask_wedgift.h"
#include "handlers/wedding_messages.h"

void WireWedding() {
    WeddingHooks& h = TheWeddingHooks();
    h.proposalOpen = [] { return find<TDask_AskMarry>() != nullptr; };
    h.askMarry = [](int32_t proposer, const std::string& question) { TDask_AskMarry::Open(proposer, question); };
    h.bookingOpen = [] { return find<TDask_BookWedding>() != nullptr; };
    h.showBookings = [](uint8_t mode, std::string_view data) { TDask_BookWedding::Open(mode, data); };
    h.giftOpen = [] { return find<TDask_WedGift>() != nullptr; };
    h.showGifts = [](uint8_t mode, std::string_view data) { TDask_WedGift::Open(mode, data); };
}

void UnwireWedding() {
    WeddingHooks& h = TheWeddingHooks();
    h.proposalOpen = nullptr;
    h.askMarry = nullptr;
    h.bookingOpen = nullptr;
    h.showBookings = nullptr;
    h.giftOpen = nullptr;
    h.showGifts = nullptr;
}
