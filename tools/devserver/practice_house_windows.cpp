/*
 * Answers players' requests about a house, type 158, and the chat line /rentto, which is rebuilt
 * as a 158/11 request and passed through the same function again. A refused request is logged with
 * its reason; an answered one is logged with the bytes sent and hands its relays to the caller.
 * Letting a house takes two calls by different players: 158/11 stores an offer under the tenant's
 * id, and 158/12 must repeat that offer before money and tenancy change. Doors, sign kind and
 * tenancy live in the housing plots, while sign texts, permits and offers are kept by this class.
 */
#include "devserver/practice_house_windows.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "base/bytes.h"
#include "devserver/practice_housing.h"

namespace {

std::string PhwU16(uint16_t v) {
    std::string s;
    bytes::PutU16(s, v);
    return s;
}
std::string PhwI32(int32_t v) {
    std::string s;
    bytes::PutI32(s, v);
    return s;
}
std::string PhwMsg(uint8_t sub, const std::string& rest = {}) { return std::string{char(188), char(sub)} + rest; }
std::string PhwPurse(uint32_t money) {
    std::string m{char(123), char(60), char(1)};
    bytes::PutU32(m, money);
    return m;
}
PracticeRelay PhwTo(int32_t id, std::string m) { return {std::move(m), false, {id}}; }

// Inverse of PlotOfFloor for the ground floor: plot 2 gives 23003, and its upper floor is 23004.
uint16_t PhwGroundFloor(uint8_t plot) { return static_cast<uint16_t>(23000 + 2 * plot - 1); }

// Folds the ASCII letters A to Z and compares other bytes exactly, so "Ann" equals "ANN". Names of
// different length differ at once, which also keeps std::equal inside b.
bool PhwSameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

}  // namespace

// A true result means the request was claimed, refusals included. On false, log and relays are
// untouched, so the caller can try its other handlers.
bool PracticeHouseWindows::Request(PracticeHousing& housing, int32_t ownId, uint16_t map, const std::string& request,
                                   const std::function<PracticeLedger&(int32_t)>& ledgerOf,
                                   const std::function<std::string(int32_t)>& nameOf, std::string& log,
                                   std::vector<PracticeRelay>& relays) {
    // "/rentto ID PRICE": the owner of a house offers it to player ID from anywhere (the road's owner).
    if (!request.empty() && uint8_t(request[0]) >= 2 && uint8_t(request[0]) <= 4) {
        std::string text = request.substr(1);
        while (!text.empty() && text.back() == '\0') text.pop_back();
        const size_t at = text.find("/rentto ");
        if (at == std::string::npos) return false;
        // Read as 64-bit values so that a number above INT32_MAX is seen and refused here, before
        // the casts to int32_t below could change it.
        long long tenant = 0, price = -1;
        if (std::sscanf(text.c_str() + at, "/rentto %lld %lld", &tenant, &price) != 2 || tenant <= 0 || tenant > INT32_MAX ||
            price < 0 || price > INT32_MAX) {
            log = text.substr(at) + ": refused, an id and a price are needed";
            return true;
        }
        // The loop does not stop at a match, so the highest plot wins: an owner with houses on 3
        // and 8 offers the one on 8.
        uint8_t plot = 0;
        for (uint8_t p = 1; p <= PracticeHousing::Plots; ++p)
            if (housing.plots[p - 1u].owner == ownId && housing.plots[p - 1u].style != 0) plot = p;
        if (plot == 0) {
            log = text.substr(at) + ": refused, the speaker owns no house";
            return true;
        }
        // The plot's ground floor is passed as the map, so the check for standing in a house
        // passes wherever the owner is. The rebuilt message starts with 158, so the call does not
        // come back into this branch.
        return Request(housing, ownId, PhwGroundFloor(plot),
                       std::string{char(158), char(11)} + PhwI32(static_cast<int32_t>(tenant)) + PhwI32(static_cast<int32_t>(price)),
                       ledgerOf, nameOf, log, relays);
    }
    if (request.size() < 2 || uint8_t(request[0]) != 158) return false;
    const uint8_t sub = uint8_t(request[1]);
    if (sub < 4 || sub > 15 || sub == 13 || sub == 14) return false;
    const std::string body = request.substr(2);
    const std::string heard = "158/" + std::to_string(sub) + " " + bytes::Hex(request);
    const auto refuse = [&](const std::string& why) {
        log = heard + ": refused, " + why;
        return true;
    };
    // The log is written from out before out is moved into relays; after the move its messages
    // could no longer be read.
    const auto done = [&](std::vector<PracticeRelay> out) {
        log = heard;
        for (const PracticeRelay& r : out) log += " -> " + bytes::Hex(r.message);
        relays = std::move(out);
        return true;
    };
    const auto update = [&](uint8_t plot) { return housing.PlotUpdate(plot); };
    const auto village = PhwU16(PracticeHousing::Village);
    PracticeLedger& own = ledgerOf(ownId);

    // The house tax names its house by the ground floor; the owner pays it from anywhere.
    if (sub == 15) {
        // Five bytes: the number 40840, the floor, and a class byte that is not read. The floor
        // must be odd, since a house is named here by its ground floor.
        if (body.size() != 5 || bytes::GetU16(body, 0) != 40840) return refuse("malformed");
        const uint8_t plot = PracticeHousing::PlotOfFloor(bytes::GetU16(body, 2));
        if (plot == 0 || bytes::GetU16(body, 2) % 2 == 0) return refuse("no house of the village");
        const PracticeHousing::Plot& p = housing.plots[plot - 1u];
        // Result 1 means no house or another owner, 2 a short purse, 0 paid. The purse is compared
        // before the subtraction because the money is unsigned and would wrap.
        if (p.style == 0 || p.owner != ownId) return done({PhwTo(ownId, PhwMsg(14, village + char(1) + char(0)))});
        if (own.money < static_cast<uint32_t>(HouseTax)) return done({PhwTo(ownId, PhwMsg(14, village + char(2) + char(0)))});
        own.money -= HouseTax;
        return done({PhwTo(ownId, PhwMsg(14, village + char(0) + char(0))), PhwTo(ownId, PhwPurse(own.money))});
    }

    // The tenant's answer to a rent offer: it must be the offer this server made.
    if (sub == 12) {
        if (body.size() != 11) return refuse("malformed");
        const auto offer = rentOffers.find(ownId);
        if (offer == rentOffers.end()) return refuse("no rent offer was made to this player");
        // A copy, because erasing the map entry below invalidates the iterator while the offer's
        // values are still needed.
        const RentOffer o = offer->second;
        const uint16_t answerMap = bytes::GetU16(body, 0);
        const int32_t offerer = bytes::GetI32(body, 2), price = bytes::GetI32(body, 6);
        const uint8_t answer = uint8_t(body[10]);
        // A mismatch returns before the erase, so the offer stands and the tenant can still send a
        // matching answer.
        if (answerMap != PhwGroundFloor(o.plot) || offerer != o.owner || price != o.price || (answer != 1 && answer != 2))
            return refuse("the answer does not match the offer");
        // Erased before the outcome is known: an offer is used up by one matching answer, even
        // when that answer is no or the purse is short.
        rentOffers.erase(offer);
        PracticeHousing::Plot& p = housing.plots[o.plot - 1u];
        const auto refused = [&](const std::string& why) {
            std::vector<PracticeRelay> out{PhwTo(o.owner, PhwMsg(12, PhwI32(ownId) + PhwI32(price) + char(2)))};
            // done overwrites log, so the reason has to be appended after it.
            done(std::move(out));
            log += why.empty() ? "" : " (" + why + ")";
            return true;
        };
        if (answer == 2) return refused("");
        // Offers are stored by tenant, so one house can be on offer to two players. When the first
        // accepts, the second one's answer ends here.
        if (p.owner != o.owner || p.tenant != 0) return refused("the house changed hands");
        PracticeLedger& owner = ledgerOf(o.owner);
        if (own.money < static_cast<uint32_t>(price)) return refused("the tenant's purse is short");
        // Added in 64 bits: a purse of 4,294,967,000 and a price of 500 make 4,294,967,500, above
        // UINT32_MAX, and nothing moves.
        if (uint64_t{owner.money} + static_cast<uint32_t>(price) > UINT32_MAX) return refused("the owner's purse would overflow");
        own.money -= static_cast<uint32_t>(price);
        owner.money += static_cast<uint32_t>(price);
        p.tenant = ownId;
        return done({PhwTo(ownId, PhwPurse(own.money)), PhwTo(o.owner, PhwMsg(12, PhwI32(ownId) + PhwI32(price) + char(1))),
                     update(o.plot)});
    }

    // Everything else is said standing in the house.
    const uint8_t plot = PracticeHousing::PlotOfFloor(map);
    if (plot == 0 || housing.plots[plot - 1u].style == 0) return refuse("not standing in a house");
    PracticeHousing::Plot& p = housing.plots[plot - 1u];
    if (sub == 11) {
        if (body.size() != 8) return refuse("malformed");
        const int32_t tenant = bytes::GetI32(body, 0), price = bytes::GetI32(body, 4);
        // 188/13 tells the speaker why no offer went out: 1 when the speaker is not the owner, 2
        // when the house is already let.
        if (p.owner != ownId) return done({PhwTo(ownId, PhwMsg(13, village + char(1)))});
        if (p.tenant != 0) return done({PhwTo(ownId, PhwMsg(13, village + char(2)))});
        if (tenant == ownId || tenant <= 0 || nameOf(tenant).empty() || price < 0) return refuse("no such tenant or price");
        // The name must lead back to the same id, which shows that the tenant is in the world.
        // Without idOfName this check is skipped.
        if (idOfName && idOfName(nameOf(tenant)) != tenant) return refuse("the tenant is not in the world");
        // A new offer to the same tenant replaces the earlier one, whichever house that was for.
        rentOffers[tenant] = {ownId, plot, price};
        return done({PhwTo(tenant, PhwMsg(11, PhwU16(PhwGroundFloor(plot)) + PhwI32(ownId) + PhwI32(price)))});
    }
    // Placed after the rent offer, which belongs to the owner: once a house is let, its owner is
    // no longer the resident and is stopped here.
    if (!housing.IsResident(ownId, plot)) return refuse("not the resident of this house");
    switch (sub) {
        case 10: {
            if (body.size() != 1 || (body[0] != 1 && body[0] != 2)) return refuse("malformed");
            (map % 2 == 1 ? p.groundDoor : p.upperDoor) = uint8_t(body[0]);
            return done({PhwTo(ownId, PhwMsg(10, village + body[0])), update(plot)});
        }
        case 9: {
            if (body.empty() || uint8_t(body[0]) > 6) return refuse("malformed");
            const uint8_t kind = uint8_t(body[0]);
            const std::string text = body.substr(1);
            // Kind 0 carries no text. The text goes into signText alone; the plot update sent to
            // others holds just the kind.
            if (text.size() > SignBytes || (kind == 0 && !text.empty())) return refuse("the signboard text does not fit");
            p.sign = kind;
            signText[plot] = text;
            return done({PhwTo(ownId, PhwMsg(9, village + char(kind))), update(plot)});
        }
        case 4:
        case 5: {
            if (body.empty() || body.size() > 32) return refuse("malformed");
            auto& names = permitNames[plot];
            const auto at = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return PhwSameName(n, body); });
            // Adding gives 1 for success, 2 for a full list, 3 when no such player is in the
            // world. A name already listed gives 1 without a second entry, even in a full list.
            // Removing gives 1, or 2 when the name is not there.
            uint8_t result = 1;
            if (sub == 4) {
                const int32_t id = idOfName ? idOfName(body) : 0;
                if (id == 0) result = 3;
                else if (at == names.end() && names.size() >= MostPermits) result = 2;
                else if (at == names.end()) names.push_back(body);
            } else if (at == names.end()) {
                result = 2;
            } else {
                names.erase(at);
            }
            return done({PhwTo(ownId, PhwMsg(sub, village + char(result) + body))});
        }
        case 6:
            if (!body.empty()) return refuse("malformed");
            permitNames[plot].clear();
            return done({PhwTo(ownId, PhwMsg(6, village))});
        case 7: {
            if (!body.empty()) return refuse("malformed");
            std::string m = PhwMsg(7, village + char(organisationPermit[plot] ? 1 : 0));
            // Each name follows its length byte, with no count in front. Names were limited to 32
            // bytes when added, so the length fits.
            for (const std::string& n : permitNames[plot]) m += std::string(1, char(n.size())) + n;
            return done({PhwTo(ownId, m)});
        }
        case 8:
            if (body.size() != 1 || (body[0] != 1 && body[0] != 2)) return refuse("malformed");
            organisationPermit[plot] = body[0] == 1;
            return done({PhwTo(ownId, PhwMsg(8, village + body[0]))});
        default: return false;
    }
}
