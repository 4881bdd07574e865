/*
 * Expands tables of closed item number ranges into flat vectors, built once, in which position n -
 * 1 holds the item of line n, so reordering the ranges changes which book a line means.
 */
#include "account/list_item_use.h"

#include <iterator>
#include <utility>

namespace {

// The binding lists in line order, as closed ranges of item numbers.
constexpr std::pair<uint16_t, uint16_t> IubManuals[] = {
    {57001, 57001}, {57004, 57004}, {57007, 57018}, {57021, 57026}, {57040, 57040}, {57043, 57043},
    {57045, 57046}, {57048, 57049}, {57051, 57053}, {57062, 57062}, {57065, 57066}, {57068, 57069},
    {57071, 57071}, {57074, 57074}, {57169, 57169}, {57075, 57082}, {57084, 57086}, {57094, 57095},
    {57097, 57102}, {57104, 57108}, {57111, 57112}, {57114, 57117}, {57119, 57121}, {57123, 57123},
    {57170, 57172}, {57124, 57128}, {57131, 57134}, {57136, 57136}, {57138, 57138}, {57140, 57141},
    {57143, 57148}, {57150, 57150}, {57152, 57156}, {57158, 57158}, {57161, 57162}, {57164, 57165},
    {57168, 57168}, {57002, 57002}, {57005, 57006}, {57019, 57020}, {57028, 57030}, {57033, 57033},
    {57036, 57036}, {57041, 57042}, {57044, 57044}, {57047, 57047}, {57050, 57050}, {57064, 57064},
    {57067, 57067}, {57070, 57070}, {57072, 57073}, {57090, 57091}, {57173, 57173}, {57096, 57096},
    {57103, 57103}, {57109, 57110}, {57174, 57178}, {57129, 57129}, {57139, 57139}, {57142, 57142},
    {57149, 57149}, {57179, 57193}, {57151, 57151}, {57157, 57157}, {57054, 57054}, {57194, 57196},
    {57198, 57280},
};
constexpr std::pair<uint16_t, uint16_t> IubTreasureBooks[] = {
    {57701, 57860}, {57862, 57900}, {33553, 33557}, {33624, 33635}, {33742, 33742}, {33788, 33813},
};

template <size_t N> std::vector<uint16_t> IubExpand(const std::pair<uint16_t, uint16_t> (&ranges)[N]) {
    std::vector<uint16_t> out;
    // The ranges are walked as written, without sorting: {57001, 57001}, {57004, 57004}, {57007,
    // 57018} give 57001, 57004, 57007, 57008 and so on. The 32-bit counter lets a range end at
    // 65535, where a 16-bit one would wrap to 0 and loop forever.
    for (const auto& [first, last] : ranges)
        for (uint32_t item = first; item <= last; ++item) out.push_back(static_cast<uint16_t>(item));
    return out;
}

}  // namespace

const std::vector<uint16_t>& BindableBooks(int32_t kind) {
    // Filled on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<uint16_t> manuals = IubExpand(IubManuals), treasures = IubExpand(IubTreasureBooks);
    static const std::vector<uint16_t> none;
    return kind == 1 ? manuals : kind == 2 ? treasures : none;
}
