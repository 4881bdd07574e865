#include "handlers/child_messages.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "world/children/child_manager.h"
#include "world/children/kid_manager.h"

namespace {

int32_t IdAt(std::string_view payload, size_t offset) {
    return static_cast<int32_t>(bytes::GetU32(payload, offset));
}

}  // namespace

void HandleChildMessage(uint8_t sub, std::string_view payload) {
    auto* kids = find<TDask_ChildManager>();
    if (!kids) return;
    switch (sub) {
        case 65: {
            const int32_t id = IdAt(payload, 0);
            kids->RenameChild(id, payload.substr(4));
            break;
        }
        case 68: kids->ReadOwnChild(payload); break;
        case 76: kids->SetChildState(IdAt(payload, 0), bytes::At(payload, 4)); break;
        case 77: kids->ChildReturned(IdAt(payload, 0)); break;
        case 78: kids->ChildRemoved(IdAt(payload, 0)); break;
        case 79: kids->ChildStopped(IdAt(payload, 0)); break;
        // The leading count is not needed: the entries run to the end of the payload.
        case 82:
            if (payload.size() < 2) throw RangeError();
            kids->ReadChildList(payload.substr(2));
            break;
        case 94: kids->SetOwnState(bytes::At(payload, 0)); break;
        // --- inventory sub-codes and travellers ---
        case 83:
            if (auto* travel = find<TDask_KidManager>())
                travel->TravelUpdate(IdAt(payload, 0), bytes::GetU16(payload, 4));
            break;
        case 101:
            if (auto* travel = find<TDask_KidManager>()) travel->ReadTravelList(payload);
            break;
        default: kids->ReadItemMessage(sub, payload); break;
    }
}

void HandleChildDisguise(const std::string& body) {
    auto* kids = find<TDask_ChildManager>();
    if (!kids) return;
    const std::string_view entries = std::string_view(body).substr(1);
    const auto& looks = TheChildHooks().mountLooks;
    for (size_t at = 0; at + 6 <= entries.size(); at += 6) {
        const int32_t id = IdAt(entries, at);
        if (id < 0) throw RangeError();
        uint16_t figure = bytes::GetU16(entries, at + 4);
        // Two figure codes stand for others: 5 shows figure 6, 41011 the figure of NPC 41087.
        if (figure == 5) figure = 6;
        else if (figure == 41011) figure = looks ? looks(41087) : figure;
        kids->SetChildMount(id, figure);
    }
}
