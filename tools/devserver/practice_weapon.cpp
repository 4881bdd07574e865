/*
 * Turns one player message into ready reply messages plus a log line, and leaves the sending to
 * its caller. Chat text is tried first and handled as a command; other messages are matched on
 * their first two bytes, and their fields are read in wire order through a cursor. The per-player
 * account carries what must last between messages: announced weapons, bonus points, the referrer
 * and recycled units. The order of calls matters for upgrades, because "/weaponkit" has to
 * announce a weapon before 49/114 will accept it. Gun and reward replies are worked out from the
 * request alone.
 */
#include "devserver/practice_weapon.h"

#include "base/bytes.h"

namespace {

// Low byte first: 0x1234 becomes the bytes 34 12.
std::string PwU16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }

std::string PwEntry(uint16_t item, uint16_t value, uint8_t uses, uint8_t count) {
    // The sum starts with a string, so the two chars are appended as bytes and not added up as
    // integers.
    return PwU16(item) + PwU16(value) + char(uses) + char(count);
}

// The chat line's command from the first '/', or empty for any other message.
std::string_view PwChat(std::string_view r) {
    while (!r.empty() && r.back() == '\0') r.remove_suffix(1);
    // The first byte must be a chat type, 2 to 4, so a binary request that happens to contain a
    // slash is not taken for a command.
    if (r.empty() || uint8_t(r[0]) < 2 || uint8_t(r[0]) > 4) return {};
    const size_t slash = r.find('/');
    return slash == std::string_view::npos ? std::string_view{} : r.substr(slash);
}

// A 25-byte attribute-weapon record: key (the item value), owner, item number, nothing set.
std::string PwRecord(int32_t owner, uint16_t value, uint16_t item) {
    // Value, owner and item fill bytes 0 to 7 (2 + 4 + 2), so the attribute places begin at byte
    // 8, where the upgrade branch of Answer writes.
    std::string r = PwU16(value);
    bytes::PutI32(r, owner);
    r += PwU16(item);
    r.resize(25, '\0');
    return r;
}

PracticeWeaponAnswer PwNote(std::string log, std::vector<std::string> replies = {}) {
    return {std::move(replies), std::move(log)};
}

// Apart from "/marquee ", which takes the rest of the line as its text, a command must match the
// whole line. Text that matches nothing gives an empty answer, and Answer returns that without
// trying the binary requests.
PracticeWeaponAnswer PwChatCommand(PracticeWeaponAccount& a, int32_t player, std::string_view line) {
    if (line.starts_with("/marquee ")) {
        const std::string m = std::string{char(188), 66} + std::string(line.substr(9));
        return PwNote("marquee: " + bytes::Hex(m), {m});
    }
    if (line == "/referrer" || line == "/referrername") {
        const std::string m{char(174), char(line == "/referrer" ? 20 : 21)};
        return PwNote("referrer question: " + bytes::Hex(m), {m});
    }
    if (line == "/checkin") {
        std::string m{char(184), 13};
        std::string code = "QL00012345", pass = "breeze";
        // Both fields have a fixed width, 10 and 20 bytes padded with zeros, which makes the
        // message 32 bytes with its two header bytes.
        code.resize(10, '\0');
        pass.resize(20, '\0');
        m += code + pass;
        return PwNote("check-in code: " + bytes::Hex(m), {m});
    }
    if (line == "/weaponkit") {
        // Stored under the item value, since that is the key a later 49/114 request sends; without
        // this entry the upgrade is refused.
        a.announced[PracticeWeapons::KitWeaponValue] = PracticeWeapons::KitWeapon;
        const std::string give = std::string{char(119)} + PwEntry(PracticeWeapons::KitWeapon, PracticeWeapons::KitWeaponValue, 1, 1) +
                                 PwEntry(PracticeWeapons::KitCrystal, 0, 1, 1);
        const std::string announce = std::string{char(50), 105} + PwRecord(player, PracticeWeapons::KitWeaponValue, PracticeWeapons::KitWeapon);
        return PwNote("weapon kit: " + bytes::Hex(give) + " " + bytes::Hex(announce), {give, announce});
    }
    if (line == "/gunkit") {
        const std::string give = std::string{char(119)} + PwEntry(PracticeWeapons::Bullet, 0, 200, 3);
        return PwNote("gun kit: " + bytes::Hex(give), {give});
    }
    return {};
}

}  // namespace

PracticeWeaponAnswer PracticeWeapons::Answer(int32_t player, std::string_view r) {
    // The lookup creates the account on a player's first message, whatever that message is, so new
    // players start with the default points.
    PracticeWeaponAccount& a = AccountOf(player);
    if (const std::string_view line = PwChat(r); !line.empty()) return PwChatCommand(a, player, line);
    if (r.size() < 2) return {};
    const std::string hex = bytes::Hex(r, r.size());
    const uint8_t type = uint8_t(r[0]), sub = uint8_t(r[1]);
    bytes::Cursor in(r, 2);
    if (type == 49 && sub == 114) {
        // The two reads run left to right, so the weapon value is taken before the crystal, as
        // they stand in the request.
        const uint16_t value = in.U16(), crystal = in.U16();
        // One byte left after the two values means the seven-byte form. It must be tested before
        // the length check below, which would refuse it.
        if (!in.Overrun() && in.Remaining() == 1) return PwNote("ancient weapon attribute " + std::to_string(in.U8()) + " raised: " + hex);
        if (in.Overrun() || in.Remaining() != 0) return PwNote("weapon upgrade refused (length): " + hex);
        const auto it = a.announced.find(value);
        if (crystal < 44076 || crystal > 44086 || it == a.announced.end())
            return PwNote("weapon upgrade refused (no such weapon or crystal): " + hex);
        // The record is built afresh from the announced item and the upgrade is not stored, so
        // repeating the request gives the same first attribute at level 1.
        std::string record = PwRecord(player, value, it->second);
        record[8] = 1, record[9] = 1;  // the first attribute place: kind 1, level 1
        return PwNote("weapon upgrade: " + hex, {std::string{char(11)} + PwEntry(crystal, 0, 1, 1), std::string{char(50), 105} + record});
    }
    if (type == 165 && sub == 1) {
        if (r.size() != 2) return PwNote("learning-point conversion refused (length): " + hex);
        return PwNote("learning-point conversion: " + hex);
    }
    if (type == 163 && (sub == 7 || sub == 8)) {
        const uint16_t gun = in.U16(), value = in.U16();
        const uint8_t uses = in.U8();
        if (in.Overrun()) return PwNote("gun request refused (length): " + hex);
        // The gun's value packs two counts: loaded shots from bit 10 up, and free room in bits 2
        // to 7. 0x080C therefore means 2 loaded and room for 3.
        const int32_t loaded = value >> 10, room = (value & 0xFF) >> 2;
        if ((sub == 7 && room == 0) || (sub == 8 && loaded == 0)) return PwNote("gun request refused (full or empty): " + hex);
        const int32_t newLoaded = loaded + (sub == 7 ? 1 : -1), newRoom = room + (sub == 7 ? -1 : 1);
        // One shot moves between the two counts while bits 0, 1, 8 and 9 are carried over
        // unchanged. Loading 0x080C gives 3 loaded and room for 2, which is 0x0C08.
        const uint16_t newValue = static_cast<uint16_t>((newLoaded << 10) | (value & 0x0300) | (newRoom << 2) | (value & 3));
        const std::string m = std::string{char(190), char(sub == 7 ? 9 : 10)} + PwU16(gun) + PwU16(newValue) + char(uses);
        return PwNote(std::string(sub == 7 ? "gun loaded: " : "gun unloaded: ") + hex, {m});
    }
    if (type == 138 && sub == 16) {
        const int32_t id = in.I32();
        // Zero in the account means that no referrer is named yet, so an id of 0 or below must not
        // get as far as being stored.
        if (in.Overrun() || id <= 0) return PwNote("referrer refused (length): " + hex);
        if (a.referrer != 0) return PwNote("referrer refused (already named): " + hex);
        a.referrer = id;
        return PwNote("referrer " + std::to_string(id) + ": " + hex);
    }
    if (type == 138 && sub == 17) {
        const uint8_t pack = in.U8();
        if (in.Overrun() || pack < 1 || pack > 3) return PwNote("bonus redemption refused (pack): " + hex);
        static constexpr int32_t costs[3] = {3, 5, 10};
        // A player short of points still gets a reply, with result 0 and the balance untouched.
        // From 12 points, pack 3 costs 10 and leaves 2; asking for it again answers 0 and 2.
        const bool enough = a.bonusPoints >= costs[pack - 1];
        if (enough) a.bonusPoints -= costs[pack - 1];
        const std::string m = std::string{char(174), 19, char(enough ? 1 : 0)} + PwU16(static_cast<uint16_t>(a.bonusPoints));
        return PwNote("bonus redemption " + std::to_string(pack) + (enough ? "" : " (too few points)") + ": " + hex, {m});
    }
    if (type == 49 && sub == 60) {
        if (r.size() < 3 || r.size() > 2 + 16) return PwNote("referrer name refused (length): " + hex);
        return PwNote("referrer name: " + hex);
    }
    if (type == 152 && sub >= 100 && sub <= 102) {
        const uint8_t row = in.U8();
        if (in.Overrun() || row < 1 || row > 6) return PwNote("reward exchange refused: " + hex);
        // Each sub-type has its own block of ten item numbers, with the row counted from 1:
        // sub-type 101, row 4 gives 37000 + 10 + 4 = 37014.
        const uint16_t reward = static_cast<uint16_t>(37000 + (sub - 100) * 10 + row);
        return PwNote("reward exchange: " + hex, {std::string{char(119)} + PwEntry(reward, 0, 1, 1)});
    }
    if (type == 152 && sub == 9) return PwNote("treasure dig: " + hex);
    if (type == 153 && sub == '#') {
        int32_t units = 0;
        // An entry takes 7 bytes (2 + 2 + 1 + 2), and just its last field, the count, is added up.
        // A partial entry stays unread and is caught by the check after the loop.
        while (in.Remaining() >= 7) {
            in.U16(), in.U16(), in.U8();
            units += in.U16();
        }
        // Zero units covers both an empty list and entries whose counts are all 0. The account is
        // changed only after this check, so a refused list adds nothing.
        if (in.Remaining() != 0 || units == 0) return PwNote("system recycling refused (entries): " + hex);
        a.recycled += units;
        return PwNote("system recycling of " + std::to_string(units) + " units: " + hex);
    }
    // The empty log tells the caller that the message was not one of these requests.
    return {};
}
