/*
 * Builds the scrambled companion of a screenshot and writes it to disk. CollectInView can prepare
 * the list of others, Build lays the shared facts into records 0 to 4 and the others after them,
 * and WriteCompanion saves the bytes. One salt scrambles the map, id and position values and is
 * itself stored in record 0, so a reader must recover it with SaltOf before Unmix can work.
 */
#include "app/rald_phcamera.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "base/bytes.h"
#include "base/random.h"
#include "platform/files.h"

namespace {

// Any fixed values serve; whatever reads companion files uses these.
constexpr uint32_t SaltAddend = 0x2F1D, SaltMask = 0x6A3C91E5;
constexpr uint32_t KindAddend = 0x0B71, KindMask = 0x19E4C2A7;
constexpr uint32_t SimplifiedMarker = 0x43534751, TraditionalMarker = 0x43544751;
struct Scramble {
    uint32_t addend, mask;
    bool squared;  // t = s x s for ids and maps, s for coordinates
};
// Indexed by the Field enum, so the rows must keep its order.
constexpr std::array<Scramble, 6> Fields{{
    {0x1357, 0x5B2E8D41, true},   // map
    {0x0246, 0x2C7A19F3, false},  // shown x
    {0x08A1, 0x71D34E0B, false},  // shown y
    {0x4F3B, 0x3E95A6C7, true},   // id
    {0x0C2D, 0x0F6B72D9, false},  // x
    {0x0E91, 0x64C1B835, false},  // y
}};

// Low byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::string& buf, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) buf[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

void PutRecord(std::string& buf, size_t k, uint32_t a, uint32_t b, uint32_t c, const std::string& text) {
    // Records beyond the last are dropped, which keeps a long list of others from writing past the
    // buffer.
    if (k >= RALD_PhCamera::RecordCount) return;
    const size_t at = k * RALD_PhCamera::RecordSize;
    PutU32(buf, at, a);
    PutU32(buf, at + 4, b);
    PutU32(buf, at + 8, c);
    // Reversed first, then cut: a long text keeps its last 24 bytes.
    std::string reversed(text.rbegin(), text.rend());
    if (reversed.size() > RALD_PhCamera::TextBytes) reversed.resize(RALD_PhCamera::TextBytes);
    buf[at + 12] = char(reversed.size());
    // Record 4 can be written twice in a battle; clearing the text area first leaves nothing of a
    // longer earlier name.
    std::fill(buf.begin() + ptrdiff_t(at + 13), buf.begin() + ptrdiff_t(at + 13 + RALD_PhCamera::TextBytes), '\0');
    std::copy(reversed.begin(), reversed.end(), buf.begin() + ptrdiff_t(at + 13));
}

// Whole characters only: a name cut to 24 bytes never ends in half a double-byte character.
std::string CutName(const std::string& name) {
    size_t n = 0;
    while (n < name.size()) {
        // A byte of 0x80 or more starts a two-byte character. After 23 single bytes such a
        // character no longer fits, as 23 + 2 exceeds 24, so the cut falls at 23; a lone lead byte
        // at the end is dropped too.
        const size_t step = uint8_t(name[n]) >= 0x80 ? 2 : 1;
        if (n + step > RALD_PhCamera::TextBytes || n + step > name.size()) break;
        n += step;
    }
    return name.substr(0, n);
}

}  // namespace

// Unsigned sums wrap, so negative values survive the round trip. With salt 10, an id adds 100 (10
// x 10) and a coordinate adds 10 before the field's addend and mask.
uint32_t RALD_PhCamera::Mix(Field field, int32_t value, uint32_t salt) {
    const Scramble& s = Fields[size_t(field)];
    const uint32_t t = s.squared ? salt * salt : salt;
    return (uint32_t(value) + t + s.addend) ^ s.mask;
}

// Undoes Mix in reverse order: the mask comes off first, then the salt term and the addend.
int32_t RALD_PhCamera::Unmix(Field field, uint32_t stored, uint32_t salt) {
    const Scramble& s = Fields[size_t(field)];
    const uint32_t t = s.squared ? salt * salt : salt;
    return int32_t((stored ^ s.mask) - t - s.addend);
}

// Takes the first value of record 0 as Build stored it.
uint32_t RALD_PhCamera::SaltOf(uint32_t stored) { return (stored ^ SaltMask) - SaltAddend; }

uint32_t RALD_PhCamera::DrawSalt() { return 1 + ClientRandom(200); }

std::string RALD_PhCamera::Build(const CompanionFacts& f, uint32_t salt) {
    // Scene 2 needs kind 2, scene 1 needs kind 1 and scene 0 takes either; scene 1 with kind 2,
    // for one, yields an empty string.
    const bool battleCase = f.sceneKind == 2 && f.kind == 2;
    const bool viewCase = f.sceneKind == 0 || (f.sceneKind == 1 && f.kind == 1);
    if (!battleCase && !viewCase) return {};
    std::string buf(FileSize, '\0');
    PutRecord(buf, 0, (salt + SaltAddend) ^ SaltMask, (uint32_t(f.kind) + KindAddend) ^ KindMask,
              f.simplified ? SimplifiedMarker : TraditionalMarker, f.dateTime);
    PutRecord(buf, 1, 0, 0, 0, f.serverAddress);
    PutRecord(buf, 2, 0, 0, 0, f.localAddress);
    PutRecord(buf, 3, Mix(Map, f.ownMap, salt), Mix(ShownX, f.shownX, salt), Mix(ShownY, f.shownY, salt), f.serverTime);
    PutRecord(buf, 4, Mix(Id, f.ownId, salt), Mix(X, f.viewX, salt), Mix(Y, f.viewY, salt), CutName(f.ownName));
    size_t n = 5;
    for (const CompanionEntry& e : f.others) {
        // In a battle the own combatant replaces record 4 and does not advance n, so the others
        // stay without a gap: with the own one second of three, the entries go to records 5, 4 and
        // 6.
        const size_t k = battleCase && e.id == f.ownId ? 4 : n++;
        PutRecord(buf, k, Mix(Id, e.id, salt), Mix(X, e.x, salt), Mix(Y, e.y, salt), CutName(e.name));
    }
    return buf;
}

std::vector<CompanionEntry> RALD_PhCamera::CollectInView(const std::vector<ViewCandidate>& candidates, int32_t ownMap,
                                                         int32_t left, int32_t top, int32_t right, int32_t bottom,
                                                         int32_t viewLeft, int32_t viewTop) {
    std::vector<CompanionEntry> out;
    auto inside = [&](const CompanionEntry& e) { return e.x >= left && e.x <= right && e.y >= top && e.y <= bottom; };
    auto take = [&](const ViewCandidate& c) {
        // With 250 entries from record 5 on, the last lands in record 254, still inside the 256.
        if (out.size() >= InViewCap) return;
        out.push_back({c.entry.id, c.entry.x - viewLeft, c.entry.y - viewTop, CutName(c.entry.name)});
    };
    // Characters are taken before NPCs, so a full list loses NPCs first. The rectangle test uses
    // map pixels and includes the edges; take then shifts the position to the view.
    for (const ViewCandidate& c : candidates)
        if (!c.npc && c.map == ownMap && !c.own && c.shown && inside(c.entry)) take(c);
    for (const ViewCandidate& c : candidates)
        if (c.npc && c.shown && inside(c.entry)) take(c);
    return out;
}

std::filesystem::path RALD_PhCamera::CompanionName(const std::filesystem::path& screenshot) {
    std::filesystem::path p = screenshot;
    p.replace_extension(".psf");
    return p;
}

bool RALD_PhCamera::WriteCompanion(const std::filesystem::path& screenshot, const CompanionFacts& facts, uint32_t salt) {
    return platform::WriteWholeFile(CompanionName(screenshot), Build(facts, salt));
}
