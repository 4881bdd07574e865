/*
 * Passes duel challenges and their answers between two players, with open holding at most one
 * invitation per challenged player. If 7 challenges 9 with 155/20, open[9] names 7 and 9 is told;
 * the yes of 9 then removes the entry and sends 169/34 with id 9 and outcome 6 to 7.
 */
#include "devserver/practice_duel_invite.h"

#include <iterator>

#include "base/bytes.h"

namespace {

constexpr uint8_t ContestNews = 169;
constexpr uint8_t DuelStarts = 6;
constexpr uint8_t DuelRefused = 1;

std::string PdiNews(uint8_t sub, int32_t id) {
    std::string m{char(ContestNews), static_cast<char>(sub)};
    bytes::PutI32(m, id);
    return m;
}

}  // namespace

std::vector<PracticeRelay> PracticeDuelInvites::Relay(int32_t senderId, std::string_view request) {
    bytes::Cursor c(request);
    if (c.U8() != 155) return {};
    const uint8_t sub = c.U8();
    if (sub == 20 || sub == 23) {
        const int32_t challenged = c.I32();
        if (c.Overrun() || c.Remaining() != 0 || challenged == senderId || challenged <= 0) return {};
        const bool team = sub == 23;
        // A newer challenge replaces the one this player had, so an answer to the earlier
        // challenger no longer matches.
        open[challenged] = Invitation{senderId, team};
        return {{PdiNews(team ? 35 : 33, senderId), false, {challenged}}};
    }
    if (sub == 22 || sub == 25) {
        // The map is keyed by the challenged player, so finding a challenger's invitations takes a
        // full pass; erase returns the next valid iterator.
        for (auto it = open.begin(); it != open.end();)
            it = it->second.challenger == senderId ? open.erase(it) : std::next(it);
        return {};
    }
    if (sub != 21 && sub != 24) return {};
    const int32_t challenger = c.I32();
    const uint8_t answer = c.U8();
    if (c.Overrun() || c.Remaining() != 0 || (answer != 1 && answer != 2)) return {};
    const auto it = open.find(senderId);
    const bool team = sub == 24;
    if (it == open.end() || it->second.challenger != challenger || it->second.team != team) return {};
    // Removed before the reply, so a repeated answer finds nothing.
    open.erase(it);
    answersRead.emplace_back(request);
    std::string told = PdiNews(team ? 36 : 34, senderId);
    told.push_back(static_cast<char>(answer == 1 ? DuelStarts : DuelRefused));
    return {{told, false, {challenger}}};
}
