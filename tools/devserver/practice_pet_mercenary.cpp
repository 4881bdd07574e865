/*
 * Reads mercenary requests, changes the one state shared by the whole process and answers with
 * messages of type 183. Requests carry no player id here, so whoever asks acts on the same
 * mercenaries and money. Slots count from 1 and following is either 0 or a valid slot; hire,
 * collect and dismiss keep it so, and the mode and attribute requests index the list by it.
 */
#include "devserver/practice_pet_mercenary.h"

#include "base/bytes.h"

namespace {

constexpr int32_t HirePrices[10] = {3000, 5000, 6000, 7000, 8000, 10000, 13000, 14000, 20000, 21000};

// Sub-types 3 and 7 share this layout: a count, then for each mercenary its fields with the name
// behind a length byte.
std::string ListMessage(uint8_t sub) {
    const PracticeMercenaryState& st = ThePracticeMercenaries();
    std::string m{char(183), char(sub), char(st.kept.size())};
    for (const PracticeMercenary& p : st.kept) {
        m.push_back(char(p.type));
        m.push_back(char(p.name.size()));
        m += p.name;
        m.push_back(char(p.level));
        bytes::PutI32(m, p.experience);
        bytes::PutI32(m, p.qi);
        bytes::PutI32(m, p.maxQi);
        m.push_back(char(p.mode));
    }
    return m;
}

std::string Following() { return {char(183), char(4), char(ThePracticeMercenaries().following)}; }

}  // namespace

PracticeMercenaryState& ThePracticeMercenaries() {
    static PracticeMercenaryState state = [] {
        PracticeMercenaryState s;
        // The values after the name are level 5, mode 1, experience 600, qi 300 and maximum qi
        // 350.
        s.kept.push_back({3, "Lin", 5, 1, 600, 300, 350});
        s.following = 1;
        return s;
    }();
    return state;
}

void ResetPracticeMercenaries() {
    PracticeMercenaryState& s = ThePracticeMercenaries();
    // Assigning in place keeps references to the state valid and also puts the money back to
    // 50,000. The starting mercenary is written out here and in ThePracticeMercenaries, so a
    // change must be made in both.
    s = PracticeMercenaryState{};
    s.kept.push_back({3, "Lin", 5, 1, 600, 300, 350});
    s.following = 1;
}

std::vector<std::string> PracticeMercenaryGreeting() { return {ListMessage(7), Following()}; }

std::vector<std::string> AnswerMercenaryRequest(const std::string& request) {
    if (request.size() < 2 || static_cast<uint8_t>(request[0]) != 151) return {};
    PracticeMercenaryState& st = ThePracticeMercenaries();
    // Starts behind the type and sub-type bytes.
    bytes::Cursor in(request, 2);
    switch (static_cast<uint8_t>(request[1])) {
        case 1: {  // hire: kind index and the name as the tail
            const uint8_t type = in.U8();
            const std::string name{in.Rest()};
            if (in.Overrun() || type < 1 || type > 10) return {};
            const int32_t price = HirePrices[type - 1];
            // The name must have 1 to 10 bytes. A hire that fails this, the price or the limit of
            // four still gets an answer, with result 2 and the money unchanged.
            const bool ok = st.kept.size() < 4 && st.money >= price && !name.empty() && name.size() <= 10;
            if (ok) {
                // Type 4 costs 7000, which takes a fresh 50,000 down to 43,000.
                st.money -= price;
                // Starts at level 1 in mode 0 with full qi. It does not follow until it is
                // collected.
                st.kept.push_back({type, name, 1, 0, 0, 100, 100});
            }
            std::string m{char(183), char(1), char(0), char(ok ? 1 : 2)};
            bytes::PutI32(m, st.money);
            return {m + name};
        }
        case 3: return {ListMessage(3)};
        case 4: {  // collect slot n: it follows
            const uint8_t slot = in.U8();
            if (in.Overrun() || slot < 1 || slot > st.kept.size()) return {};
            st.following = slot;
            return {Following(), ListMessage(7)};
        }
        case 5: {  // dismiss
            const uint8_t slot = in.U8();
            if (in.Overrun()) return {};
            const bool ok = slot >= 1 && slot <= st.kept.size();
            if (ok) {
                st.kept.erase(st.kept.begin() + (slot - 1));
                // Later mercenaries move down one slot, so the number must move with them. If slot
                // 3 follows and slot 1 is dismissed, following becomes 2; dismissing the follower
                // leaves none.
                if (st.following == slot) st.following = 0;
                else if (st.following > slot) --st.following;
            }
            return {{char(183), char(5), char(slot), char(ok ? 1 : 2)}};
        }
        case 6: {  // action mode of the follower
            const uint8_t mode = in.U8();
            if (in.Overrun()) return {};
            // Without a follower the mode is refused, which also keeps the index below from going
            // under zero.
            const bool ok = mode <= 7 && st.following != 0;
            if (ok) st.kept[st.following - 1].mode = mode;
            return {{char(183), char(6), char(mode), char(ok ? 1 : 2)}};
        }
        case 26: {  // the window wants the follower's current attributes
            if (st.following == 0) return {};
            const PracticeMercenary& p = st.kept[st.following - 1];
            std::string m{char(183), char(8), char(p.level)};
            bytes::PutI32(m, p.experience);
            bytes::PutI32(m, p.qi);
            bytes::PutI32(m, p.maxQi);
            return {m};
        }
        default: return {};
    }
}
