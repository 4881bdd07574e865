/*
 * Works out the slot for a chosen art and sends the art back with it, keeping no state.
 */
#include "devserver/practice_arts_panel.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace {

// The category slot an ultimate art is used in, by the weapon it needs (-1 none).
int32_t UltimateSlot(int32_t art) {
    const auto in = [art](std::initializer_list<int32_t> l) { return std::find(l.begin(), l.end(), art) != l.end(); };
    if (in({5500, 5502, 5504, 5508, 5511, 5513, 5515, 5518, 5523, 5524, 5525, 5527, 5529})) return 11;
    if (in({5501, 5503, 5505, 5512, 5514, 5516, 5526})) return 2;
    if (in({5507, 5517})) return 0;
    if (in({5509, 5519, 5528})) return 3;
    if (in({5510, 5520, 5521})) return 4;
    if (art == 5522) return 1;
    return -1;
}

}  // namespace

std::vector<std::string> AnswerArtChoice(std::string_view request) {
    if (request.size() != 4 || static_cast<uint8_t>(request[0]) != 97) return {};
    const int32_t list = static_cast<uint8_t>(request[1]);
    // Low byte first: 7C 15 is 0x157C, art 5500.
    const int32_t art = static_cast<uint8_t>(request[2]) | static_cast<uint8_t>(request[3]) << 8;
    int32_t slot = -1;
    // The art is not examined on lists 0 to 14. The slot stays -1 for list 15, lists above 16, and
    // art 0 or an unlisted art on list 16.
    if (list <= 14) slot = list;
    else if (list == 16 && art != 0) slot = UltimateSlot(art);
    if (slot < 0) return {};
    return {std::string{char(110), char(slot), request[2], request[3]}};
}
