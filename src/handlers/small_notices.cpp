/*
 * Carries out a set of small, separate messages: tool and escort failures, challenge marks, mentor
 * recommendations, organisation mail, lottery tips, fireworks and the checksum request. Each
 * handler reads its body, looks up the role, map, people or windows it needs, and ends in a notice
 * or a change to them. They share no state of their own; the helpers at the top serve the escort
 * texts and the player names in notices.
 */
#include "handlers/small_notices.h"

#include <memory>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "base/scene_need.h"
#include "handlers/conventions.h"
#include "handlers/handler_host.h"
#include "handlers/helpers.h"
#include "hud/chat_options.h"
#include "hud/fireworks.h"
#include "hud/vosk_editmailform.h"
#include "hud/vosk_mailunit.h"
#include "pets/windows/fyx_petform.h"
#include "player/zor_role.h"
#include "world/shows/dask_letcharfire.h"
#include "world/shows/show_random.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"

namespace {

// Both ends belong to the range, so a single item has first equal to last.
struct SnRange {
    uint16_t first, last;
    int text;  // index into SnTexts
};

// The ranges do not overlap, so their order has no effect on the result. Item 47162 gives text 2
// and its neighbour 47163 text 0.
constexpr SnRange EscortRanges[] = {
    {47001, 47036, 0}, {47091, 47114, 0}, {47163, 47163, 0},
    {47037, 47072, 1}, {47085, 47090, 1}, {47115, 47138, 1}, {47147, 47161, 1},
    {47073, 47084, 2}, {47139, 47146, 2}, {47162, 47162, 2},
    {51019, 51054, 3}, {51204, 51209, 3}, {51283, 51320, 3}, {51501, 51501, 3},
};

std::string SnPlayerName(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
    return p ? p->name : std::string();
}

// Tells a player who is not in the directory from one whose name is empty, which SnPlayerName
// alone cannot do.
bool SnKnownPlayer(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players && players->GetPlayer(players->IndexOfId(id)) != nullptr;
}

}  // namespace

// Searches the ranges from the top: 47040 lies in 47037 to 47072 and gives text 1. An item outside
// them gives an empty string, which the caller takes as no notice.
std::string EscortFailureText(uint16_t item) {
    static const std::string* const Texts[] = {&"代送镖局包裹失败！"_gbk, &"保镖失败！"_gbk, &"代送驿站信件失败！"_gbk,
                                               &"保护雇主失败！"_gbk};
    for (const SnRange& r : EscortRanges)
        if (item >= r.first && item <= r.last) return *Texts[r.text];
    return {};
}

void HandleToolResult(const std::string& body) {
    if (bytes::At(body, 5) == 2) notices::Notice("使用工具失败"_gbk, 0);
}

void HandleEscortFailure(const std::string& body) {
    auto& role = NeedForMessage<Tzor_Role>();
    // Each entry is 6 bytes: item, value, uses and the number of pieces to take.
    ForEachEntry(body, 6, [&](std::string_view e) {
        const uint16_t item = bytes::GetU16(e, 0), value = bytes::GetU16(e, 2);
        const uint8_t uses = bytes::At(e, 4), count = bytes::At(e, 5);
        for (uint8_t k = 0; k < count; ++k) {
            bool gone = false;
            // One piece goes per round. The bag is searched for state 0, then 20, then 2, and the
            // first hit ends the search; a piece found in none of them is looked for among the
            // worn items.
            for (uint8_t state : {uint8_t{0}, uint8_t{20}, uint8_t{2}})
                if (role.RemoveItem(item, value, state, uses) != 0) {
                    gone = true;
                    break;
                }
            if (!gone) role.UnequipIfWorn(item, value, uses);
        }
        // Shown once per entry, however many pieces it took away.
        if (const std::string text = EscortFailureText(item); !text.empty()) notices::Notice(text, 2);
    });
    // The pet window lives on hidden between openings; its feed grid must not keep items that just left the bag.
    if (auto* pets = find<Tfyx_PetForm>()) pets->RebuildFeedList();
}

void HandleChallengeMark(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t id = in.I32();
    in.Require();
    auto* men = find<Tzor_ManManager>();
    if (Tzor_Man* man = men ? men->FindMan(id) : nullptr) man->ShowFightMark();
}

void HandleMentorRecommend(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t recommender = in.I32(), recommended = in.I32();
    in.Require();
    auto& role = NeedForMessage<Tzor_Role>();
    const int32_t own = OwnCharacterId();
    // The recommender's counter goes down by one and the recommended player's goes up by one, each
    // on that player's own client. This does not depend on the directory, which matters just for
    // the notice.
    if (own == recommender) role.StoreAttr(246, role.Attr(246) - 1);
    if (own == recommended) role.StoreAttr(246, role.Attr(246) + 1);
    if (SnKnownPlayer(recommender) && SnKnownPlayer(recommended))
        notices::Notice(SnPlayerName(recommender) + "推薦"_gbk + SnPlayerName(recommended) + "为优良导师"_gbk, 0);
}

void HandleOrgMailResult(const std::string& body) {
    // An empty body is ignored; otherwise the result byte and the number must both be there, even
    // for a result that shows nothing.
    if (body.empty()) return;
    bytes::Cursor in(body);
    const uint8_t result = in.U8();
    const int32_t number = in.I32();
    in.Require();
    const std::string n = std::to_string(number);
    if (result == 1) {
        OpenOrganisationLetter();
        notices::Notice("寄信给全组织人员，共需花费："_gbk + n, 0);
    } else if (result == 2) {
        notices::Notice("组织里的钱不够，需花费："_gbk + n, 0);
        // Just state 3 is set back; a mail window in another state is left as it is.
        if (MailWindowState() == 3) SetMailWindowState(0);
    } else if (result == 3) {
        notices::Notice("已经成功寄给"_gbk + n + "人"_gbk, 0);
    }
}

void HandleLotteryTip(const std::string& body) {
    // Option 25 shows the lottery's tips; without the options loaded it counts as off.
    if (TheChatOptions().Option(25, 0) != 0) notices::ChatLine("<字花>: "_gbk + body, 8, -1, 1);
}

void HandleFireworks(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t kind = in.U8();
    int32_t x = 0, y = 0;
    uint8_t first = 0, second = 0;
    // These kinds carry 10 more bytes before the text: x, y and two parameters. For the others the
    // text starts right after the kind byte.
    if (kind == 1 || kind == 2 || kind == 5) {
        x = in.I32();
        y = in.I32();
        first = in.U8();
        second = in.U8();
    }
    in.Require();
    const std::string text(in.Rest());
    auto* map = find<Tzor_MapCtrl>();
    // The shows and fireworks are numbered: a number the drawing has no picture for ends the message.
    if ((kind == 1 && first > 9) || (kind == 5 && second > 3)) throw RangeError();
    // Cleared for every accepted kind, so a theme from an earlier message does not linger; kinds 5
    // and 6 set a new one further down.
    if (map) map->fireworkTheme = 0;
    switch (kind) {
        case 1:
            if (!map) return;
            map->fireworkShowCounter = 1000;
            map->fireworkShowOn = 1;
            // The position arrives in map coordinates and is moved into the view: x 1200 with
            // viewX 1000 starts at 200.
            map->StartFireworks(x - map->viewX, y - map->viewY, second, first);
            return;
        case 2: LaunchTextFirework(x, y, 8, 1, x, y, first, text); return;
        case 3: {
            auto* men = find<Tzor_ManManager>();
            Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
            if (!own) return;
            const size_t n = text.size();
            // The sparks grow with the length in bytes: 31 give 8, 32 give 16, and 96 or more give
            // 32. Sixteen Chinese characters in GBK already make 32 bytes.
            const int32_t sparks = n < 32 ? 8 : n < 64 ? 16 : n < 96 ? 24 : 32;
            LaunchTextFirework(own->x, own->y, sparks, 2, own->x, own->y, 5, text);
            return;
        }
        case 4:
        case 5:
        case 6:
            if (!map) return;
            map->fireworkShowCounter = 0;
            if (kind == 5) map->fireworkTheme = second;
            if (kind == 6) map->fireworkTheme = static_cast<uint8_t>(1 + TheShowRandom().Next(3));
            map->fireworkShowOn = 1;
            return;
        default: return;
    }
}

void HandleChecksumRequest(const std::string& body) {
    // The first byte is handed on as it stands, and the handler host does the sending.
    TheHandlerHost().SendChecksumReport(bytes::At(body, 0));
}
