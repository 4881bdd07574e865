/*
 * Answers the tool requests of types 158 and 160, and lets chat lines trigger the same kinds of
 * news by hand. Answer picks out its own requests, checks their length and ranges, then changes
 * the bag or this object's fields and queues replies; PltNews frames the type-189 ones. State
 * carries from one request to a later one: an authorisation fills zoneWorkers for the worker view,
 * and a started piece leaves pieceRecord for its time-up. An empty log tells the caller that the
 * message or line was not handled here.
 */
#include "devserver/practice_life_tools.h"

#include <algorithm>
#include <cstdlib>

#include "base/bytes.h"
#include "devserver/practice_compose.h"
#include "devserver/practice_shop.h"

namespace {

constexpr uint8_t PltSkillNews = 189;

std::string PltNews(uint8_t sub, std::string_view rest = {}) {
    std::string m{char(PltSkillNews), static_cast<char>(sub)};
    m.append(rest);
    return m;
}

// The numbers after a chat command word: -1 when the line is not the command, else how many were read.
int PltNumbers(std::string_view line, std::string_view name, long* values, int most) {
    // The last occurrence counts, and the word must end there: for /radar, the line "/radarnear 3"
    // leaves "near 3" as the tail and gives -1, while "/radar 4 1" gives 2 with values 4 and 1.
    const size_t at = line.rfind(name);
    if (at == std::string_view::npos) return -1;
    std::string_view tail = line.substr(at + name.size());
    if (!tail.empty() && tail[0] != ' ') return -1;
    int got = 0;
    while (!tail.empty()) {
        while (!tail.empty() && tail[0] == ' ') tail.remove_prefix(1);
        if (tail.empty()) break;
        const std::string word(tail.substr(0, tail.find(' ')));
        char* end = nullptr;
        const long v = std::strtol(word.c_str(), &end, 10);
        // A word that is not wholly a number, or one number too many, rejects the whole line.
        // Values read before it stay in the array, so callers must look at the result first.
        if (end == word.c_str() || *end != 0 || got >= most) return -1;
        values[got++] = v;
        tail.remove_prefix(std::min(tail.size(), word.size()));
    }
    return got;
}

// Takes `count` copies of the item out of the bag and tells the client with item-taken messages.
void PltTake(PracticeLedger& bag, uint16_t item, int32_t count, std::vector<std::string>& replies) {
    for (; count > 0; --count) {
        // Searched afresh on each round because erase invalidates iterators, and one message goes
        // out per copy, carrying that copy's own value and uses. If the bag runs out, it stops
        // without an error, so callers that need the full count check it first.
        const auto copy = std::find_if(bag.bag.begin(), bag.bag.end(), [item](const PracticeShopItem& b) { return b.item == item; });
        if (copy == bag.bag.end()) return;
        std::string m(1, char(11));
        bytes::PutU16(m, copy->item);
        bytes::PutU16(m, copy->value);
        bytes::PutU8(m, copy->uses);
        bytes::PutU8(m, 1);
        replies.push_back(m);
        bag.bag.erase(copy);
    }
}

bool PltTreasure(uint16_t product) { return product >= 61532 && product <= 61543; }

}  // namespace

std::string PracticeLifeTools::FurnaceState() const {
    std::string body;
    bytes::PutU8(body, furnaceMode);
    bytes::PutU16(body, furnaceLevel);
    bytes::PutI32(body, furnaceExperience);
    return PltNews(34, body);
}

PracticeLifeToolsAnswer PracticeLifeTools::Answer(PracticeLedger& bag, const std::vector<PracticeComposeRecipe>& recipes,
                                                  std::string_view request) {
    PracticeLifeToolsAnswer a;
    bytes::Cursor c(request);
    const uint8_t type = c.U8(), sub = c.U8();
    if (c.Overrun()) return a;
    // The list is checked before anything is logged: other sub-codes of 158 and 160 come back with
    // an empty log, so the caller can tell them from a refused request, whose log is filled.
    const bool ours = (type == 160 && (sub == 1 || sub == 2 || sub == 3 || sub == 7 || sub == 29 || sub == 30)) ||
                      (type == 158 && (sub == 77 || sub == 78));
    if (!ours) return a;
    a.log = "life tools request " + bytes::Hex(request);
    // Drops replies already queued and keeps the reason in the log. Every branch that calls it
    // returns at once, so a refused request never reaches requestsRead.
    auto refuse = [&](const char* why) {
        a.log += std::string(" refused: ") + why;
        a.replies.clear();
        return a;
    };
    if (type == 160 && sub == 1) {
        // A resource chosen in the exploring list: the radar finds it three steps away to the east.
        c.Skip(5);  // the prospecting tool: item, value, uses
        const uint16_t resource = c.U16();
        // Both too short and too long are refused: a valid request is nine bytes, two for the
        // codes, five skipped and two for the resource.
        if (c.Overrun() || c.Remaining() != 0 || resource < 59001 || resource > 59699) return refuse("malformed");
        std::string body;
        bytes::PutU8(body, 1);
        bytes::PutU8(body, 3);
        bytes::PutU8(body, 2);
        bytes::PutU16(body, Zone);
        a.replies.push_back(PltNews(1, body));
        a.log += ": resource " + std::to_string(resource) + " searched";
    } else if (type == 160 && sub == 2) {
        const uint16_t zone = c.U16();
        const uint8_t answer = c.U8();
        if (c.Overrun() || c.Remaining() != 0 || (answer != 1 && answer != 2)) return refuse("malformed");
        a.log += answer == 1 ? ": zone " + std::to_string(zone) + " claimed" : ": search cancelled";
    } else if (type == 160 && sub == 3) {
        const uint16_t zone = c.U16();
        const int32_t id = c.I32();
        if (c.Overrun() || c.Remaining() != 0 || id <= 0) return refuse("malformed");
        std::string body;
        bytes::PutI32(body, id);
        bytes::PutU8(body, 1);
        bytes::PutU16(body, zone);
        a.replies.push_back(PltNews(3, body));
        // The client lists at most four workers; a fifth or a repeat is not kept.
        if (zone == Zone && zoneWorkers.size() < 4 &&
            std::find(zoneWorkers.begin(), zoneWorkers.end(), id) == zoneWorkers.end())
            zoneWorkers.push_back(id);
    } else if (type == 160 && sub == 7) {
        const uint16_t zone = c.U16();
        if (c.Overrun() || c.Remaining() != 0) return refuse("malformed");
        if (zone != Zone) return refuse("not the craftsman's work area");
        std::string body;
        bytes::PutU16(body, zone);
        for (int32_t id : zoneWorkers) bytes::PutI32(body, id);
        a.replies.push_back(PltNews(9, body));
        a.log += ": workers of zone " + std::to_string(zone) + " shown";
    } else if (type == 160 && sub == 29) {
        const uint16_t record = c.U16();
        if (c.Overrun() || c.Remaining() != 0) return refuse("malformed");
        // Records count from 1, so record 1 is recipes[0]; 0 is kept free to mean no piece. The
        // size test must come before the index.
        if (record == 0 || record > recipes.size() || !PltTreasure(recipes[record - 1].product))
            return refuse("no furnace recipe");
        for (const auto& [item, quantity] : recipes[record - 1].materials)
            if (bag.Count(item) < quantity) return refuse("materials short");
        // Starting only remembers the record and takes nothing from the bag; a second start
        // replaces the first.
        pieceRecord = record;
        a.replies.push_back(PltNews(35));
        a.log += ": piece started";
    } else if (type == 160 && sub == 30) {
        if (c.Remaining() != 0) return refuse("malformed");
        if (pieceRecord == 0) return refuse("no piece under way");
        const PracticeComposeRecipe& recipe = recipes[pieceRecord - 1];
        // Cleared before the materials are checked again, so a piece refused as short must be
        // started anew with 160/29. The second check is needed because the bag may have changed
        // since the start, and taking begins only after the whole list has passed.
        pieceRecord = 0;
        for (const auto& [item, quantity] : recipe.materials)
            if (bag.Count(item) < quantity) return refuse("materials short");
        for (const auto& [item, quantity] : recipe.materials) PltTake(bag, item, quantity, a.replies);
        bag.bag.push_back({recipe.product, 0, 1});
        std::string body;
        bytes::PutU16(body, recipe.product);
        bytes::PutU16(body, 0);
        bytes::PutU8(body, 1);
        bytes::PutU8(body, 1);
        a.replies.push_back(PltNews(36, body));
        ++furnaceExperience;
        a.replies.push_back(FurnaceState());
        a.log += ": refined " + std::to_string(recipe.product);
    } else if (type == 158 && sub == 77) {
        if (c.Remaining() != 0) return refuse("malformed");
        // Nothing is recorded that 158/78 depends on, so that request is accepted without this
        // one.
        a.log += ": refining started";
    } else {
        const uint16_t first = c.U16(), second = c.U16(), third = c.U16();
        if (c.Overrun() || c.Remaining() != 0) return refuse("malformed");
        if (first < 36031 || first > 36040 || second < 36051 || second > 36060) return refuse("not two crystals");
        // The third slot may be empty or hold any item, since only the first two have ranges; 0
        // skips it, and an item the bag lacks is passed over by PltTake.
        for (uint16_t item : {first, second, third})
            if (item != 0) PltTake(bag, item, 1, a.replies);
        a.log += ": refined";
    }
    requestsRead.emplace_back(request);
    return a;
}

std::vector<PracticeShopItem> PracticeLifeTools::CraftsmanTools(const std::string& account) {
    if (account.find("craft") == std::string::npos) return {};
    return {{ProspectingTool, 0, 20}, {RepairPickTool, 0, 20}, {FurnaceItem, 0, 1}, {Seed, 0, 1}, {Hoe, 0, 20}};
}

std::vector<std::string> PracticeLifeTools::CraftsmanGreeting(const std::string& account) const {
    const std::vector<PracticeShopItem> tools = CraftsmanTools(account);
    if (tools.empty()) return {};
    std::string give(1, char(119));
    for (const PracticeShopItem& t : tools) {
        bytes::PutU16(give, t.item);
        bytes::PutU16(give, t.value);
        bytes::PutU8(give, t.uses);
        bytes::PutU8(give, 1);
    }
    return {give, FurnaceState()};
}

std::vector<std::string> PracticeLifeTools::CraftsmanWorkArea(const std::string& account, int32_t ownId, uint16_t x,
                                                             uint16_t y) {
    if (account.find("craft") == std::string::npos) return {};
    std::string body;
    bytes::PutU16(body, WorkAreaItem);
    bytes::PutI32(body, ownId);
    bytes::PutU16(body, Zone);
    // Near the right edge the sum would wrap in 16 bits, so x stays as it is: 1000 becomes 1160,
    // 65375 becomes 65535, 65376 is unchanged.
    bytes::PutU16(body, static_cast<uint16_t>(x <= 0xFFFF - 160 ? x + 160 : x));
    bytes::PutU16(body, y);
    bytes::PutU8(body, 1);
    return {PltNews(2, body)};
}

PracticeLifeToolsAnswer PracticeLifeTools::Chat(std::string_view line) {
    PracticeLifeToolsAnswer a;
    long v[8] = {};
    std::string body;
    if (line.find("/radar none") != std::string_view::npos) {
        a.replies.push_back(PltNews(1, std::string(1, '\x02')));
        a.log = "radar: nothing left to explore";
    } else if (const int n = PltNumbers(line, "/radar", v, 2); n == 0 || n == 2) {
        // Both numbers or neither: a bare /radar uses level 3 and direction 2, while "/radar 4"
        // matches no branch and leaves the log empty.
        const uint8_t level = n == 2 ? static_cast<uint8_t>(v[0]) : 3, direction = n == 2 ? static_cast<uint8_t>(v[1]) : 2;
        bytes::PutU8(body, 1);
        bytes::PutU8(body, level);
        bytes::PutU8(body, direction);
        bytes::PutU16(body, Zone);
        a.replies.push_back(PltNews(1, body));
        a.log = "radar: level " + std::to_string(level) + ", direction " + std::to_string(direction);
    } else if (PltNumbers(line, "/radarnear", v, 1) == 1) {
        a.replies.push_back(PltNews(5, std::string(1, static_cast<char>(v[0]))));
        a.log = "radar: distance " + std::to_string(v[0]);
    } else if (const int w = PltNumbers(line, "/workers", v, 4); w >= 0) {
        bytes::PutU16(body, Zone);
        // A bare /workers sends the zone with no ids; zoneWorkers is neither read nor changed
        // here.
        for (int i = 0; i < w; ++i) bytes::PutI32(body, static_cast<int32_t>(v[i]));
        a.replies.push_back(PltNews(9, body));
        a.log = "zone workers: " + std::to_string(w);
    } else if (const int f = PltNumbers(line, "/furnace", v, 3); f == 0 || f == 3) {
        // Three numbers overwrite the stored state before it is sent; a bare /furnace only reports
        // it.
        if (f == 3) {
            furnaceMode = static_cast<uint8_t>(v[0]);
            furnaceLevel = static_cast<uint16_t>(v[1]);
            furnaceExperience = static_cast<int32_t>(v[2]);
        }
        a.replies.push_back(FurnaceState());
        a.log = "furnace: mode " + std::to_string(furnaceMode) + ", level " + std::to_string(furnaceLevel);
    } else if (PltNumbers(line, "/repair", v, 0) == 0) {
        a.openOwnRepair = true;
        a.log = "repair of one's own item opened";
    }
    return a;
}
