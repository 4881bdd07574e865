// The sect honour table: who holds the honour places of each sect, and the title a place gives.
#include <array>
#include <string>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "world/zor_directory.h"

namespace {

// Row r + 1 of the honour table belongs to the sect code at index r.
constexpr std::array<int32_t, Tzor_FactionManager::HonourRows> FhRowCodes{25, 36, 32, 26, 33, 21, 22, 10, 11,
                                                                          12, 15, 19, 23, 27, 14, 13, 101};

struct FhTitles {
    int32_t sect;
    std::vector<const char*> titles; // places 1..n, then the female list for the sects that have one
};

// Built once, on the first call. The texts are UTF-8 here and turned into GBK when a title is
// handed out. The empty strings in the longer lists hold places 4 to 7 open, so that the female
// list starts at index 7.
const std::vector<FhTitles>& FhTable() {
    static const std::vector<FhTitles> table{
        {10, {"掌门师兄", "达摩师兄", "罗汉师兄"}},
        {11, {"代理掌门", "代理副掌门", "少侠"}},
        {12, {"豪情侠士", "金顶侠士", "佛光侠士"}},
        {13, {"逍遥传人", "缥缈弟子", "天山弟子"}},
        {14, {"剑圣", "琴圣", "棋圣"}},
        {15, {"武圣", "武尊", "武神"}},
        {19, {"掌门师兄", "首席弟子", "次席弟子", "", "", "", "", "掌门师姐", "首席弟子", "次席弟子"}},
        {21, {"传人", "隐士", "居士"}},
        {22, {"教主", "光明使", "护法"}},
        {23, {"天枢真人", "天璇真人", "天玑真人", "天权真人", "玉衡真人", "开阳真人", "摇光真人"}},
        {25, {"传人", "白衣弟子", "黄衫弟子"}},
        {26, {"帮主", "副帮主", "护法长老"}},
        {27, {"皇族", "家臣", "护卫"}},
        {32, {"少祖", "血魔师兄", "血海师兄"}},
        {33, {"大师兄", "二师兄", "三师兄", "", "", "", "", "大师姐", "二师姐", "三师姐"}},
        {36, {"掌门师兄", "飘渺师兄", "逍遥师兄", "", "", "", "", "掌门师姐", "飘渺师姐", "逍遥师姐"}},
    };
    return table;
}

} // namespace

// Rows count from 1 so that 0 can mean no row: code 25 gives 1 and code 101 gives 17. Callers
// subtract 1 before indexing.
int32_t Tzor_FactionManager::HonourRowOf(int32_t sectCode) {
    if (sectCode == 0) return 0;
    for (size_t r = 0; r < FhRowCodes.size(); ++r)
        if (FhRowCodes[r] == sectCode) return static_cast<int32_t>(r) + 1;
    return 0;
}

// Reads a group count, then for each group a sect code, a number of ids and the ids. The table is
// written while reading: an error or an unknown code later in the payload leaves the earlier rows
// changed, and places past a group's count keep their old ids.
std::optional<int32_t> Tzor_FactionManager::ReadHonours(std::string_view payload) {
    bytes::Cursor in(payload);
    const uint8_t groups = in.U8();
    in.Require();
    for (uint8_t g = 0; g < groups; ++g) {
        const uint8_t code = in.U8(), n = in.U8();
        in.Require();
        // A code above 100 carries a single champion id in place of a list. It ends the read at
        // once, so groups after it are not looked at, and the id is returned rather than stored.
        if (code > 100) {
            const int32_t champion = in.I32();
            in.Require();
            if (champion < 0) throw RangeError();
            return champion;
        }
        const int32_t row = HonourRowOf(code);
        // Without a row the group has nowhere to go, and the read stops here with no champion.
        if (row == 0) return std::nullopt;
        if (n > HonourPlaces) throw RangeError();
        for (uint8_t p = 0; p < n; ++p) {
            const int32_t id = in.I32();
            in.Require();
            if (id < 0) throw RangeError();
            honours[static_cast<size_t>(row - 1)][p] = id;
        }
    }
    return std::nullopt;
}

// The first place found decides, in row order and not by rank: a player in two rows gets the title
// of the earlier row, even if that one is empty. Player 0 and ids that isListedId accepts have no
// title.
std::string Tzor_FactionManager::GetHonourTitle(int32_t playerId, uint8_t figure) const {
    if (playerId < 0) throw RangeError();
    if (playerId == 0 || (isListedId && isListedId(playerId))) return {};
    for (size_t r = 0; r < HonourRows; ++r)
        for (size_t p = 0; p < HonourPlaces; ++p) {
            if (honours[r][p] == 0 || honours[r][p] != playerId) continue;
            const int32_t sect = FhRowCodes[r];
            size_t at = p;
            // In the three sects with a second list, a figure of 0x80 or more moves seven entries
            // on: place index 1 reads entry 8. Index 3 would read entry 10, past the ten titles,
            // and gives an empty text.
            if ((sect == 19 || sect == 33 || sect == 36) && figure >= 0x80) at += 7;
            for (const FhTitles& t : FhTable())
                if (t.sect == sect) return at < t.titles.size() ? platform::Utf8ToGbk(t.titles[at]) : std::string();
            return {};
        }
    return {};
}

bool Tzor_FactionManager::IsFirstPlace(int32_t sectCode, int32_t playerId) const {
    // The test against 0 keeps an unfilled first place from matching player 0.
    for (size_t r = 0; r < HonourRows; ++r)
        if (FhRowCodes[r] == sectCode && honours[r][0] != 0 && honours[r][0] == playerId) return true;
    return false;
}
