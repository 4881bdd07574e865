#include "app/wedding_wiring.h"

#include "base/global.h"
#include "society/windows/dask_askmarry.h"
#include "society/windows/dask_bookwedding.h"
#include "society/windows/dask_wedgift.h"
#include "featurewin/npc_services.h"
#include "handlers/wedding_messages.h"
#include "player/zor_role.h"
#include "world/zor_man.h"

void WireWedding() {
    WeddingHooks& h = TheWeddingHooks();
    h.proposalOpen = [] { return find<TDask_AskMarry>() != nullptr; };
    h.askMarry = [](int32_t proposer, const std::string& question) { TDask_AskMarry::Open(proposer, question); };
    h.bookingOpen = [] { return find<TDask_BookWedding>() != nullptr; };
    h.showBookings = [](uint8_t mode, std::string_view data) { TDask_BookWedding::Open(mode, data); };
    h.giftOpen = [] { return find<TDask_WedGift>() != nullptr; };
    h.showGifts = [](uint8_t mode, std::string_view data) { TDask_WedGift::Open(mode, data); };
    // The divorce asks for the spouse by name: only a spouse the player directory knows is on line.
    TheServiceHooks().spouseOnlineId = []() -> std::optional<int32_t> {
        const auto* role = find<Tzor_Role>();
        auto* players = find<Tzor_PlayerManager>();
        if (!role || !players || role->spouseName.empty()) return std::nullopt;
        const Tzor_Player* spouse = players->GetPlayer(players->IndexOfName(role->spouseName));
        if (!spouse) return std::nullopt;
        return spouse->id;
    };
}

void UnwireWedding() {
    WeddingHooks& h = TheWeddingHooks();
    h.proposalOpen = nullptr;
    h.askMarry = nullptr;
    h.bookingOpen = nullptr;
    h.showBookings = nullptr;
    h.giftOpen = nullptr;
    h.showGifts = nullptr;
    TheServiceHooks().spouseOnlineId = nullptr;
}
