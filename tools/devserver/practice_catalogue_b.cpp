// The second request catalogue as the practice server reads it: the multiplexed games, ships, stalls,
// sects, actions, contests, pets, transport, housing, service and lottery requests, the event-script
// reports and the single-purpose requests. Fixed layouts stand before the wide rows of their type,
// since the first row whose sub-codes match decides.
#include <array>

#include "base/bytes.h"
#include "devserver/practice_catalogue.h"

using RowB = PracticeCatalogueRow;

namespace {

constexpr uint16_t CatBAny = RowB::Unbounded;

// A fixed sub-code: no fields (2 bytes), one byte (3), or the caller's payload (2 and more).
constexpr RowB CatBNone(uint8_t type, uint8_t low, uint8_t high = 0) { return PracticeSubRow(type, low, high ? high : low, 2, 2); }
constexpr RowB CatBByte(uint8_t type, uint8_t low, uint8_t high = 0) { return PracticeSubRow(type, low, high ? high : low, 3, 3); }
constexpr RowB CatBText(uint8_t type, uint8_t low, uint8_t high = 0) { return PracticeSubRow(type, low, high ? high : low, 2, CatBAny); }
constexpr RowB CatBSized(uint8_t type, uint8_t sub, uint16_t length) { return PracticeSubRow(type, sub, sub, length, length); }

// Two texts behind their length bytes, and nothing after them.
bool CatBTwoShort(std::string_view m) {
    bytes::Cursor c(m, 2);
    c.Text8();
    c.Text8();
    return !c.Overrun() && c.Remaining() == 0;
}
bool CatBOneShort(std::string_view m) {
    bytes::Cursor c(m, 2);
    c.Text8();
    return !c.Overrun() && c.Remaining() == 0;
}
// 107 and 111 carry the byte sum of everything after their checksum.
bool CatBSummed(std::string_view m) {
    uint32_t sum = 0;
    for (char ch : m.substr(5)) sum += static_cast<uint8_t>(ch);
    return bytes::GetU32(m, 1) == sum;
}
bool CatBEventReport(std::string_view m) {
    const size_t listed = 2 * size_t(bytes::At(m, 19));
    return CatBSummed(m) && m.size() >= 20 + listed && (m.size() - 20 - listed) % 2 == 0;
}
bool CatBWords(std::string_view m) { return (m.size() - 1) % 2 == 0; }
constexpr uint16_t CatBSeq = 5;  // sequence value and check byte

const auto CatalogueBRows = std::to_array<RowB>({
    // 152: the fixed layouts, then the sub-codes the multiplexed builder takes.
    CatBSized(152, 1, 16),
    PracticeSubRow(152, 13, 13, 4, 2 + 2 * 256, CatBTwoShort),
    CatBSized(152, 41, 4),
    PracticeSubRow(152, 43, 53, 4, CatBAny),
    CatBText(152, 60, 63), CatBText(152, 65, 66),
    CatBSized(152, 80, 7), CatBSized(152, 81, 4), CatBSized(152, 82, 6), CatBSized(152, 83, 4),
    CatBSized(152, 110, 7), CatBSized(152, 111, 6), CatBSized(152, 112, 4), CatBSized(152, 113, 8),
    CatBSized(152, 163, 5),
    CatBText(152, 170), CatBText(152, 176),
    CatBText(152, 2, 3), CatBNone(152, 4, 6), CatBText(152, 8, 12), CatBText(152, 14, 29), CatBText(152, 90, 162),
    CatBText(152, 171, 175), CatBText(152, 177, 193),
    // 156 (the click-walk is x and y), 166.
    CatBSized(156, 46, 6), CatBText(156, 1, 70),
    CatBText(166, 0, 255),
    // 160: the work request, the furnace, then the stall and life-skill sub-codes.
    CatBSized(160, 4, 16), CatBSized(160, 32, 16),
    CatBSized(160, 29, 4), CatBNone(160, 30, 31),
    CatBText(160, 1, 50),
    // 161, 164, 163, 155.
    CatBText(161, 1, 40), CatBText(164, 0, 255), CatBText(163, 1, 20), CatBSized(163, 21, 9), CatBText(155, 0, 255),
    // 79: dissolve (the password), merge, leave.
    CatBText(79, 2), CatBText(79, 4), PracticeSubRow(79, 5, 5, 6, CatBAny), CatBSized(79, 6, 6), CatBNone(79, 7),
    // 107, 111, 87.
    PracticeRow(107, 20, CatBAny, CatBEventReport),
    PracticeRow(111, 16, 16, CatBSummed),
    PracticeSubRow(87, 3, 6, 2 + CatBSeq, 2 + CatBSeq),
    // 151.
    PracticeSubRow(151, 1, 1, 3, CatBAny), CatBNone(151, 2, 3), PracticeSubRow(151, 4, 4, 3, CatBAny), CatBByte(151, 5, 6),
    PracticeSubRow(151, 7, 7, 3, 4), CatBText(151, 8), CatBNone(151, 9, 10), CatBByte(151, 11, 12), CatBSized(151, 13, 4),
    CatBNone(151, 14), CatBSized(151, 15, 4), CatBNone(151, 16, 17), CatBText(151, 18), CatBNone(151, 19, 20),
    CatBSized(151, 21, 6), CatBByte(151, 22), PracticeSubRow(151, 23, 23, 3, CatBAny), CatBSized(151, 24, 6),
    CatBNone(151, 25, 26), CatBText(151, 27, 29), PracticeSubRow(151, 30, 30, 3, CatBAny), CatBSized(151, 31, 6),
    CatBSized(151, 32, 6), CatBNone(151, 33, 35), CatBText(151, 40), CatBNone(151, 41), CatBText(151, 42),
    CatBSized(151, 43, 7), CatBNone(151, 44), PracticeSubRow(151, 45, 45, 4, CatBAny), CatBNone(151, 46),
    // 159: horses, the leap, then the shark games' own sub-codes.
    CatBText(159, 1), CatBByte(159, 2), CatBNone(159, 3, 5), CatBByte(159, 6), CatBSized(159, 7, 10),
    CatBText(159, 0, 255),
    // 153: the fixed layouts, then the carriage and teaching payloads.
    CatBNone(153, 15), CatBSized(153, 18, 2 + 4 + 4 + CatBSeq), PracticeSubRow(153, 19, 19, 4, 2 + 2 * 256, CatBTwoShort),
    PracticeSubRow(153, 30, 30, 3, 4), CatBByte(153, 31, 33), PracticeSubRow(153, 34, 34, 3, 4),
    PracticeSubRow(153, 36, 36, 3, 2 + 256, CatBOneShort), PracticeSubRow(153, 44, 44, 3, 2 + 256, CatBOneShort),
    CatBSized(153, 39, 7),
    CatBText(153, 0, 255),
    // 157: interior signals and storage, then the payloads that start with their sub-code.
    CatBNone(157, 1), CatBText(157, 2), CatBNone(157, 3, 4), CatBByte(157, 5, 6), CatBSized(157, 7, 8),
    CatBSized(157, 8, 8), CatBByte(157, 14),
    CatBText(157, 0, 255),
    // 158/1..36.
    CatBText(158, 1, 2), CatBNone(158, 3), CatBText(158, 4, 5), CatBNone(158, 6, 7), PracticeSub2Row(158, 8, 1, 2, 3, 3),
    CatBText(158, 9, 12), CatBNone(158, 13), CatBText(158, 15), CatBNone(158, 16), CatBText(158, 17, 19),
    CatBNone(158, 20), CatBText(158, 21, 23), CatBNone(158, 24), CatBText(158, 25, 27), CatBNone(158, 28, 29),
    CatBText(158, 30, 32), CatBNone(158, 33, 36),
    // 158/37..89.
    CatBNone(158, 37, 38), CatBByte(158, 39), CatBNone(158, 40), CatBText(158, 41), CatBNone(158, 42),
    PracticeSub2Row(158, 43, 1, 2, 3, CatBAny), CatBNone(158, 44), CatBText(158, 45, 46), CatBNone(158, 47),
    CatBText(158, 48, 49), CatBNone(158, 50), CatBByte(158, 51), CatBNone(158, 52, 53), CatBByte(158, 54, 55),
    CatBNone(158, 56, 57), CatBText(158, 58, 60), CatBNone(158, 61), CatBText(158, 62, 63), CatBNone(158, 64),
    CatBText(158, 65, 69), CatBNone(158, 70), CatBText(158, 71), CatBNone(158, 72), CatBText(158, 73, 75),
    CatBNone(158, 77), CatBText(158, 78, 89),
    // 162.
    CatBNone(162, 1), CatBText(162, 2), CatBByte(162, 3), PracticeSubRow(162, 5, 5, 6, 7), CatBText(162, 6),
    CatBNone(162, 7, 9), CatBSized(162, 11, 6), CatBText(162, 21), CatBSized(162, 22, 4), CatBText(162, 23, 25),
    CatBSized(162, 26, 6), CatBSized(162, 27, 4), CatBSized(162, 28, 9), CatBSized(162, 29, 4),
    // The single-purpose requests.
    PracticeRow(122, 1, 1), PracticeRow(127, 2, CatBAny), PracticeRow(128, 10, 10),
    PracticeRow(130, 1, CatBAny, CatBWords), PracticeRow(131, 1, CatBAny, CatBWords),
    CatBSized(139, 1, 4), CatBSized(139, 2, 8), CatBSized(139, 3, 6),
    PracticeRow(145, 3 + CatBSeq, 4 + CatBSeq), CatBText(165, 0, 255), CatBText(199, 3, 4),
});

}  // namespace

void AddCatalogueB(PracticeCatalogue& catalogue) { catalogue.Add(CatalogueBRows); }
