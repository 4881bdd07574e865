#include "devserver/practice_catalogue.h"

#include <algorithm>
#include <array>

#include "base/bytes.h"

using Row = PracticeCatalogueRow;

std::string CatalogueVerdict::Describe() const {
    std::string out = "type " + std::to_string(type);
    if (sub >= 0) out += "/" + std::to_string(sub);
    if (sub2 >= 0) out += "/" + std::to_string(sub2);
    out += ", " + std::to_string(length) + " bytes";
    if (kind == Kind::Dropped) out += ": dropped, " + why;
    if (kind == Kind::Refused) out += ": refused, " + why;
    return out;
}

void PracticeCatalogue::Add(std::span<const PracticeCatalogueRow> rows) { rows_.insert(rows_.end(), rows.begin(), rows.end()); }

bool PracticeCatalogue::Knows(uint8_t type) const {
    return std::any_of(rows_.begin(), rows_.end(), [type](const Row& r) { return r.type == type; });
}

CatalogueVerdict PracticeCatalogue::Decode(std::string_view message, bool granted) const {
    CatalogueVerdict v;
    v.length = message.size();
    if (message.empty()) return v;
    v.type = bytes::At(message, 0);
    auto drop = [&v](std::string why) {
        v.kind = CatalogueVerdict::Kind::Dropped;
        v.why = std::move(why);
        return v;
    };
    bool known = false;
    for (const Row& r : rows_) {
        if (r.type != v.type) continue;
        known = true;
        // A sub-code the message is too short to hold is no sub-code at all.
        v.sub = v.sub2 = -1;
        if (r.subAt) {
            if (message.size() <= r.subAt) return drop("too short for its sub-code");
            v.sub = bytes::At(message, r.subAt);
            if (v.sub < r.subLow || v.sub > r.subHigh) continue;
        }
        if (r.sub2At) {
            if (message.size() <= r.sub2At) return drop("too short for its sub-code");
            v.sub2 = bytes::At(message, r.sub2At);
            if (v.sub2 < r.sub2Low || v.sub2 > r.sub2High) continue;
        }
        if (message.size() < r.minLength || message.size() > r.maxLength) return drop("length");
        if (r.wellFormed && !r.wellFormed(message)) return drop("layout");
        if (r.gate == Row::Gate::GameMasterTools && !granted) {
            v.kind = CatalogueVerdict::Kind::Refused;
            v.why = "sender not granted";
            return v;
        }
        v.kind = CatalogueVerdict::Kind::Taken;
        return v;
    }
    if (known) return drop("unknown sub-code");
    return v;
}

namespace {

constexpr uint16_t CatAAny = Row::Unbounded;

constexpr Row CatAPlain(uint8_t type, uint16_t minLength, uint16_t maxLength, bool (*check)(std::string_view) = nullptr) {
    return PracticeRow(type, minLength, maxLength, check);
}
constexpr Row CatAExact(uint8_t type, uint16_t length) { return CatAPlain(type, length, length); }
constexpr Row CatASub(uint8_t type, uint8_t low, uint8_t high, uint16_t minLength, uint16_t maxLength,
                      bool (*check)(std::string_view) = nullptr) {
    return PracticeSubRow(type, low, high, minLength, maxLength, check);
}
constexpr Row CatASub2(uint8_t type, uint8_t first, uint8_t low, uint8_t high, uint16_t minLength, uint16_t maxLength,
                       bool (*check)(std::string_view) = nullptr) {
    return PracticeSub2Row(type, first, low, high, minLength, maxLength, check);
}
constexpr Row CatAGated(Row r) {
    r.gate = Row::Gate::GameMasterTools;
    return r;
}

// ---- closer looks at layouts that carry their own lengths ----

bool CatAEnded(const bytes::Cursor& c) { return !c.Overrun() && c.Remaining() == 0; }

// 103: sequence, then the two passwords behind their length bytes, and nothing after them.
bool CatALeaveSect(std::string_view m) {
    bytes::Cursor c(m, 5);
    c.Text8();
    c.Text8();
    return CatAEnded(c);
}
// 106: kind, the two passwords, then the skill codes.
bool CatAForgetSkills(std::string_view m) {
    bytes::Cursor c(m, 2);
    c.Text8();
    c.Text8();
    return !c.Overrun();
}
// 109: a count and that many ids.
bool CatAIdList(std::string_view m) { return m.size() == 2 + 4 * size_t(bytes::At(m, 1)); }
// 70: the fifteen rule entries, numbered 1..15 in order, each text behind its length.
bool CatAOrgRules(std::string_view m) {
    bytes::Cursor c(m, 1);
    for (uint8_t n = 1; n <= 15; ++n) {
        if (c.U8() != n) return false;
        c.Text8();
    }
    return CatAEnded(c);
}
bool CatAShopSell(std::string_view m) { return (m.size() - 1) % 9 == 0; }
bool CatAShopBuy(std::string_view m) { return (m.size() - 1) % 8 == 0; }
// 61: the recipient behind its length (not empty), then one item run of six bytes.
bool CatAConsign(std::string_view m) {
    bytes::Cursor c(m, 1);
    if (c.Text8().empty()) return false;
    return !c.Overrun() && c.Remaining() == 6;
}
// 100: the target behind its length, then the reward.
bool CatABounty(std::string_view m) {
    bytes::Cursor c(m, 1);
    c.Text8();
    return !c.Overrun() && c.Remaining() == 4;
}
bool CatAInnerForce(std::string_view m) { return m.size() == 7 || m.size() == 11; }
// 36: a code and its value, the auction's close (36/2 alone) or the twelve special options.
bool CatAOptions(std::string_view m) { return m.size() == 3 || m.size() == 25 || (m.size() == 2 && bytes::At(m, 1) == 2); }
// 135: a step alone, or a stake code with its stake.
bool CatADiceStake(std::string_view m) { return m.size() == 2 || m.size() == 6; }
// 142: the 18-byte head, a count, that many ids, then the text.
bool CatAFirework(std::string_view m) { return m.size() >= 19 + 4 * size_t(bytes::At(m, 18)); }
// 46: up to five member entries of 8 bytes; 47: the 9-byte head, then the entries.
bool CatAFormation(std::string_view m) { return (m.size() - 1) % 8 == 0 && m.size() <= 41; }
bool CatAGroupScene(std::string_view m) { return (m.size() - 9) % 8 == 0; }
// 55/255: a recipient count, each name behind its length, then the mail text.
bool CatAMail(std::string_view m) {
    bytes::Cursor c(m, 2);
    const uint8_t count = c.U8();
    for (uint8_t i = 0; i < count; ++i) c.Text8();
    return !c.Overrun();
}
// 120 and 193/8: the card number and password behind 16-bit lengths, then the kind byte.
bool CatACardAt(std::string_view m, size_t from) {
    bytes::Cursor c(m, from);
    c.Text16();
    c.Text16();
    c.U8();
    return CatAEnded(c);
}
bool CatAPointCard(std::string_view m) { return CatACardAt(m, 1); }
bool CatAMonthCard(std::string_view m) { return CatACardAt(m, 2); }
// 115: the target id, then the command number (0..21) and what the command carries.
constexpr Row CatAGmCommand() {
    Row r = CatAPlain(115, 6, CatAAny);
    r.subAt = 5;
    r.subLow = 0;
    r.subHigh = 21;
    r.gate = Row::Gate::GameMasterTools;
    return r;
}

// Sizes that recur: a stored item (number, value, uses) and a sequence value with its check byte.
constexpr uint16_t CatAItem = 5, CatASeq = 5;

const auto CatalogueARows = std::to_array<Row>({
    // battles, martial arts and learning
    CatAExact(48, 1 + 4 + 6 + 8 + 4 + CatASeq),
    CatAPlain(236, 1, CatAAny),  // a battle message the battle engine builds itself
    CatAExact(97, 4),
    CatAExact(83, 2),
    CatASub(112, 1, 1, 6, 6),
    CatAExact(94, 7 + CatASeq),
    CatAPlain(98, 7, 11, CatAInnerForce),
    CatAExact(99, 4 + CatASeq + 2),
    CatAPlain(141, 8, 9),
    // organisations
    CatAExact(68, 5),
    CatAPlain(69, 2, CatAAny),
    CatAExact(71, 5),
    CatASub(73, 1, 2, 6, 6),
    CatAExact(78, 5),
    CatAPlain(80, 5, CatAAny),
    CatASub(81, 1, 4, 2, 2),
    CatASub(82, 1, 2, 2, 2),
    CatAPlain(72, 6, CatAAny),
    CatAPlain(77, 5, CatAAny),
    CatASub(79, 0, 1, 6, 6),  // the answer to an invitation to join
    CatAPlain(70, 31, 1 + 15 * 257, CatAOrgRules),
    CatAExact(140, 1),
    CatASub(136, 1, 5, 2, CatAAny),
    CatAExact(84, 1),
    CatASub(146, 1, 1, 3, 3),
    CatASub(146, 2, 2, 11, 11),
    // trade, shops, bank, escort and auction
    CatASub2(28, 1, 1, 1, 7, 7),
    CatASub2(28, 1, 2, 2, 4, 4),
    CatASub2(28, 1, 3, 3, 12, 12),
    CatASub2(28, 1, 4, 4, 7, 7),
    CatAPlain(50, 10, CatAAny, CatAShopSell),
    CatAPlain(10, 1, CatAAny, CatAShopBuy),  // an empty buy basket still follows a sale
    CatAExact(35, 1),
    CatASub(33, 0, 1, 6 + CatASeq, 6 + CatASeq),
    CatASub(33, 2, 2, 6 + CatASeq, CatAAny),
    CatAExact(113, 1 + CatAItem),
    CatASub(34, 0, 1, 2 + CatAItem + 2 + CatASeq, 2 + CatAItem + 2 + CatASeq),
    CatAExact(62, 1),
    CatAExact(64, 2),
    CatAExact(67, 6 + CatASeq),
    CatAExact(65, 1 + CatAItem + CatASeq),
    CatAExact(60, 1 + CatAItem + CatASeq),
    CatAPlain(61, 9, CatAAny, CatAConsign),
    CatAPlain(63, 3, CatAAny),
    CatAExact(52, 1),
    CatASub(36, 0, 255, 2, 25, CatAOptions),
    CatAExact(54, 7),
    CatAExact(53, 2 + CatAItem + 1 + 4 + 1),
    CatAPlain(100, 6, CatAAny, CatABounty),
    CatAExact(101, 1),
    // gathering work, composition and item use
    CatAExact(90, 1 + 4 + 3 + CatAItem + 1),
    CatAExact(91, 4),
    CatAExact(92, 1 + 4 + 2 + CatAItem + 1),
    CatAExact(27, 3 + CatASeq + CatAItem),
    CatAExact(95, 1 + CatAItem),
    CatAExact(96, 1 + CatAItem),
    // composition and headquarters (147), miscellaneous requests (148)
    CatASub(147, 1, 1, 2, 2),
    CatASub(147, 2, 2, 2, CatAAny),
    CatASub(147, 3, 3, 4 + CatASeq, 4 + CatASeq),
    CatASub(147, 4, 4, 4, 4),
    CatASub(147, 5, 5, 4, CatAAny),
    CatASub(147, 6, 6, 4, 4),
    CatASub(147, 7, 7, 2, 2),
    CatASub(147, 8, 8, 4, CatAAny),
    CatASub(147, 9, 10, 2, CatAAny),
    CatASub(147, 11, 12, 3, CatAAny),
    CatASub(147, 13, 15, 2, CatAAny),
    CatASub(148, 1, 1, 6, 6),
    CatASub(148, 2, 2, 7, 7),
    CatASub(148, 3, 3, 6, 6),
    CatASub(148, 4, 9, 2, 2),
    CatASub(148, 10, 10, 3, 3),
    CatASub(148, 11, 11, 2, 2),
    CatASub(148, 12, 12, 6, 6),
    CatASub(148, 13, 13, 2, 2),
    CatASub(148, 14, 14, 2, CatAAny),
    CatASub(148, 15, 15, 3, 3),
    CatASub(148, 16, 16, 3, CatAAny),
    CatASub(148, 17, 18, 2, CatAAny),
    CatASub(148, 19, 22, 2, 2),
    CatASub(148, 23, 23, 6, 6),
    // marriage, partners and personal commands
    CatASub(138, 6, 6, 6, 6),
    CatASub(138, 10, 10, 2 + CatAItem, 2 + CatAItem),
    CatASub(138, 11, 11, 6, 6),
    CatASub(138, 12, 12, 7, 7),
    CatASub(138, 14, 14, 6, 6),
    CatASub(138, 0, 255, 2, CatAAny),  // the wedding steps build their own payloads
    CatASub(144, 1, 1, 6, 6),
    CatASub(144, 2, 2, 7, 7),
    CatASub(144, 3, 4, 2, 2),
    CatAExact(104, 5),
    CatAExact(143, 5),
    CatAExact(154, 5),
    CatAExact(37, 5),
    CatAExact(117, 5),
    CatASub(137, 1, 4, 3, CatAAny),
    // game-master tools
    CatAGmCommand(),
    CatAGated(CatAExact(149, 4)),
    CatAGated(CatASub(150, 0, 1, 2, 2)),
    CatAGated(CatASub(150, 2, 2, 6, 6)),
    CatAGated(CatASub(150, 3, 3, 4, 4)),
    // --- self-created arts: creation, invitation and answer, reference, preview, joint creation, cancel,
    // light change, self-challenge (names of at most 30 bytes) ---
    CatASub(150, 4, 4, 10, 40),
    CatASub(150, 5, 6, 7, 7),
    CatASub(150, 7, 7, 8, 38),
    CatASub(150, 8, 8, 11, 11),
    CatASub(150, 9, 9, 12, 42),
    CatASub(150, 10, 10, 2, 2),
    CatASub(150, 12, 12, 9, 9),
    CatASub(150, 13, 13, 3, 3),
    // the headquarters necklace upgrade: necklace and stone, item u16, value u16, uses u8 each
    CatASub(150, 200, 200, 12, 12),
    // fireworks, dice, lotteries and mini-game results
    CatASub(142, 0, 255, 19, CatAAny, CatAFirework),
    CatASub(125, 0, 2, 2, 2),
    CatAPlain(126, 1, CatAAny),
    CatASub(135, 1, 5, 2, 6, CatADiceStake),
    CatAExact(132, 4),
    CatAExact(133, 1),
    CatAExact(110, 1 + 4 + 2 + 1),
    // scene, account, mail and panel requests
    CatAPlain(46, 1, 41, CatAFormation),
    CatAPlain(47, 9, CatAAny, CatAGroupScene),
    CatAExact(24, 14),
    CatAExact(9, 3 + CatASeq),
    CatASub(87, 1, 2, 2 + CatASeq, 2 + CatASeq),
    CatASub(86, 0, 255, 2, 2),
    CatAExact(59, 1),
    CatAExact(43, 1),
    CatAExact(114, 1),
    CatAPlain(109, 2, 2 + 4 * 255, CatAIdList),
    CatASub(49, 59, 59, 2 + 2 + 1, 2 + 2 + 20),  // the rename item's new name (37750 and the name)
    // --- the practice windows: the caps request and the point distributions (art u16, points u16 for
    // sub-code 14 and u32 for the others, at most one entry per each of the 50 art slots) ---
    CatASub(49, 16, 16, 2, 2),
    CatASub(49, 14, 14, 2 + 4, 2 + 4 * 50),
    CatASub(49, 92, 92, 2 + 6, 2 + 6 * 50),
    CatASub(49, 94, 94, 2 + 6, 2 + 6 * 50),
    CatASub(49, 158, 161, 2 + 6, 2 + 6 * 50),
    CatASub(49, 167, 167, 2 + 6, 2 + 6 * 50),
    CatASub(49, 196, 196, 2 + 6, 2 + 6 * 50),
    CatASub(49, 198, 199, 2 + 6, 2 + 6 * 50),
    CatASub(49, 168, 168, 2 + 2, 2 + 2),  // --- the offline practice choice: art u16 ---
    // --- the champion tournament: found (password 0..8), join (team, password 0..8), leave (team),
    // take out a prize (1, item u16, count u16) ---
    CatASub(49, 'f', 'f', 2, 2 + 8),
    CatASub(49, 'g', 'g', 3, 3 + 8),
    CatASub(49, 'h', 'h', 3, 3),
    CatASub(49, 'j', 'j', 7, 7),
    // --- the confession board: the two lists, deleting (1 … 4), cheering a confession (5 + id u32) ---
    CatASub2(49, 170, 1, 1, 3, 3),
    CatASub2(49, 170, 2, 2, 4, 4),  // the confession mark carries its kind
    CatASub2(49, 170, 3, 4, 3, 3),
    CatASub2(49, 170, 5, 5, 7, 7),
    // --- the pass code: the acknowledgement (1) and a typed code (2 + four bytes) ---
    CatASub(49, 171, 171, 3, 3 + 4),
    CatASub(49, 30, 30, 3, 3),  // --- the stunt point: stunt 1..5 ---
    // --- the guardian god: follow, stop following and possess (the guardian), end the possession, and the
    // points placed (the guardian and six counts) ---
    CatASub(49, 143, 145, 3, 3), CatASub(49, 146, 146, 2, 2), CatASub(49, 147, 147, 9, 9),
    // --- the cross-server lobby: join (id), leave, camp, close or open, expel, mode, create (a name of 1..16
    // bytes), dissolve and start, confirm and withdraw ---
    CatASub(49, 0x21, 0x21, 6, 6), CatASub(49, 0x22, 0x22, 3, 3), CatASub(49, 0x23, 0x24, 4, 4),
    CatASub(49, 0x25, 0x25, 7, 7), CatASub(49, 0x26, 0x26, 3, 3), CatASub(49, 0x27, 0x27, 3, 18),
    CatASub(49, 0x28, 0x29, 2, 2), CatASub(49, 0x2C, 0x2D, 3, 3),
    // --- the famous-sect event: join (match, camp), leave, battlefield (u16), cancel or start, and the war
    // chest (the battle NPC's own 1 and 6, a hire or purchase with its u16) ---
    CatASub(49, 24, 24, 4, 4),
    CatASub(49, 25, 25, 3, 3),
    CatASub(49, 26, 26, 5, 5),
    CatASub(49, 27, 27, 4, 4),
    CatASub(49, 28, 28, 3, 5),
    CatAExact(49, 6),
    CatAExact(102, 5),
    CatAPlain(103, 7, CatAAny, CatALeaveSect),
    CatAPlain(106, 4, CatAAny, CatAForgetSkills),
    CatASub(55, 255, 255, 3, CatAAny, CatAMail),
    CatAPlain(85, 1, CatAAny),
    CatAPlain(66, 1, CatAAny),
    CatAPlain(58, 2, CatAAny),
    CatAExact(56, 1),
    CatASub(118, 1, 3, 2, 2),
    CatAExact(119, 1),
    // cards, rewards and duels
    CatAPlain(120, 6, CatAAny, CatAPointCard),
    CatASub(193, 8, 8, 7, CatAAny, CatAMonthCard),
    CatASub(193, 5, 5, 2, 2),
    CatASub2(193, 4, 2, 2, 3, 3),
    CatASub2(193, 7, 1, 1, 7, 7),
    CatASub2(193, 7, 2, 2, 8, 8),
    CatASub2(193, 3, 3, 3, 3 + 4 + 2 + CatASeq, 3 + 4 + 2 + CatASeq),
    CatASub2(193, 6, 1, 2, 3, 3),
    // --- received objects: a claim (key u32, entry 1..50) and a refresh (free entries) ---
    CatASub2(193, 1, 2, 2, 8, 8), CatASub2(193, 1, 3, 3, 4, 4),
});

}  // namespace

void AddCatalogueA(PracticeCatalogue& catalogue) { catalogue.Add(CatalogueARows); }
