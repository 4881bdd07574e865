/*
 * Turns a scene's packed archive entry into event, condition and effect records, and answers scene
 * texts by number from two separately loaded text blocks. A scene entry is looked up,
 * LZSS-unpacked and read front to back into fixed-size tables, whose counts say how many leading
 * records are in use. A text block is inflated, checked against its index, unscrambled in place
 * with the current key and then given a lookup table. Events refer to conditions and effects by
 * table index, and those indexes are not checked while reading, so users of the lists must check
 * them.
 */
#include "world/scene_events/vosk_event.h"

#include <zlib.h>

#include <algorithm>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/settings.h"
#include "media/lzss.h"
#include "media/zor_file.h"
#include "platform/msgbox.h"

// Battle number, kind, side and the status flag and value keep their last contents. The two
// settings lists become empty here, while a newly constructed record holds one default setting in
// each.
void TVosk_War::Clear() {
    status.settings.clear();
    status.extraSettings.clear();
    enemies.clear();
    outcome1Event = -1;
    outcome0Event = -1;
}

// Status goes back to 1, the value of a new event, so a blank record counts as switched on until
// the reader writes its own status.
void TVosk_Event::Clear() {
    conditions.clear();
    effects.clear();
    name.clear();
    status = 1;
}

// The bounds return to 255 and the comparisons to -1, the same marks a new record has, so a kind
// that does not write them leaves them recognisably unset.
void TVosk_Condition::Clear() {
    kind = 0;
    subject = 0;
    for (auto& b : lower) b = 255;
    for (auto& b : upper) b = 255;
    for (auto& w : worn) w = 0;
    comparison = firstComparison = secondComparison = -1;
    items.clear();
    attributes.clear();
    skills.clear();
}

// The table and event indexes are left alone; the table reader sets the table index right after
// clearing. The embedded war record is only cleared as far as its own Clear goes.
void TVosk_Effect::Clear() {
    kind = 0;
    option[0] = 0;
    parameter = number = 0;
    targetMap = -1;
    cellX = cellY = 0;
    facing = 0;
    k13Value1 = k13Value2 = -1;
    k13Flag = 1;
    itemList.clear();
    choices.clear();
    skillList.clear();
    texts.clear();
    events.clear();
    answers.clear();
    war.Clear();
}

// Works on mirror pairs, so a second pass with the same key restores the input. Bytes that are not
// part of a processed pair come from the initial copy unchanged.
void UnscrambleInto(std::string_view stored, uint8_t key, std::string& out) {
    // Read from the stored bytes, never from the result: for an odd length an in-place pass would read
    // bytes it has already swapped.
    out.assign(stored);
    const size_t n = stored.size();
    const char* in = stored.data();
    char* o = out.data();
    const char k = static_cast<char>(key);
    // 0-based: position p (even) takes the byte at n-1-p.
    if (n % 2 == 1) {
        // For length 5, positions 0, 2 and 4 take bytes 4, 2 and 0, each XORed with the key; the
        // middle byte is its own mirror. Positions 1 and 3 stay as copied.
        for (size_t p = 0; p < n; p += 2) o[p] = static_cast<char>(in[n - 1 - p] ^ k);
    } else {
        // An even length pairs an even position with an odd one, so both halves of the swap are
        // written together and the loop stops at the middle. For length 6, 0 swaps with 5 and 2
        // with 3, while 1 and 4 stay as copied.
        for (size_t p = 0; p < n / 2; p += 2) {
            o[p] = static_cast<char>(in[n - 1 - p] ^ k);
            o[n - 1 - p] = static_cast<char>(in[p] ^ k);
        }
    }
}

bool InflateTextBlock(std::string_view packed, uint32_t size, std::string& out) {
    out.assign(size, '\0');
    z_stream z{};
    if (inflateInit2(&z, 32 + 15) != Z_OK) return false;  // gzip or zlib header, whichever it has
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = size;
    int rc = inflate(&z, Z_FINISH);
    // A finished stream must have produced exactly the wanted size, so a shorter one fails. A
    // stream that fills the output before zlib reaches its end reports Z_BUF_ERROR and is accepted
    // as well.
    const bool ok = (rc == Z_STREAM_END || (rc == Z_BUF_ERROR && z.avail_out == 0)) && z.total_out == size;
    inflateEnd(&z);
    if (!ok) out.clear();
    return ok;
}

void TVosk_TextBlock::Clear() {
    index_.clear();
    data_.clear();
    storedEntry_.clear();
    direct_.clear();
    sorted_.clear();
}

// Reads into locals and moves them into the members only after the last check, so each refusal
// leaves the block empty as Clear made it. The layout is three u32 values (unpacked size, packed
// size, entry count), the index, then the packed bytes.
bool TVosk_TextBlock::Load(std::string_view entry) {
    Clear();
    bytes::Cursor c(entry);
    const uint32_t unpacked = c.U32();
    const uint32_t packed = c.U32();
    const uint32_t count = c.U32();
    // An index entry takes 10 bytes (4 + 2 + 4). Testing the count against what remains comes
    // before the vector is sized, so a false count cannot cause a huge allocation.
    if (c.Overrun() || count > c.Remaining() / 10) return false;
    std::vector<TextIndexEntry> index(count);
    for (auto& e : index) {
        e.number = c.U32();
        e.length = c.U16();
        e.offset = c.U32();
    }
    std::string_view block = c.Bytes(packed);
    // A block can at most grow a thousandfold when inflated; a larger promise is not honoured.
    if (c.Overrun() || uint64_t(unpacked) > 1000ull * packed + 1024) return false;
    std::string data;
    if (!InflateTextBlock(block, unpacked, data)) return false;
    // The two highest offsets mark the direct table's entries (and lie past any block held in memory).
    for (const auto& e : index)
        if (uint64_t(e.offset) + e.length > data.size() || e.offset >= TextSpan::Stored) return false;
    index_ = std::move(index);
    data_ = std::move(data);
    // The key is remembered because the bytes are kept unscrambled with it: lookups compare
    // against it, and Find needs it to get back to the stored form. The unscrambling must come
    // before the tables below, which read its stored marks.
    plainKey_ = TheSharedKeys().eventTextKey;
    UnscrambleInPlace();
    uint32_t highest = 0;
    for (const auto& e : index_) highest = std::max(highest, e.number);
    // A direct table costs 6 bytes a number; it is taken while it stays within a few times the index.
    if (!index_.empty() && uint64_t(highest) < 8ull * index_.size() + 65536) {
        // With 1000 entries this table is taken for numbers up to 73535 (8 * 1000 + 65536 - 1).
        // Numbers without an entry keep the Absent mark. A repeated number finds its span already
        // set and is skipped, so the first index entry wins; an empty text still counts as
        // present, with length 0.
        direct_.assign(size_t(highest) + 1, TextSpan{});
        for (uint32_t i = 0; i < index_.size(); ++i) {
            const TextIndexEntry& e = index_[i];
            TextSpan& span = direct_[e.number];
            if (span.Offset() != TextSpan::Absent) continue;
            span.length = e.length;
            span.SetOffset(storedEntry_[i] ? TextSpan::Stored : e.offset);
            if (storedEntry_[i]) sorted_.emplace_back(e.number, i);
        }
        // One pair a number (its first entry, the one its table entry names), by number.
        std::sort(sorted_.begin(), sorted_.end());
    } else {
        sorted_.reserve(index_.size());
        for (uint32_t i = 0; i < index_.size(); ++i) sorted_.emplace_back(index_[i].number, i);
        // Stable: among repeats of a number the first index entry stays first.
        std::stable_sort(sorted_.begin(), sorted_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    return true;
}

// Sorts the non-empty entries by place and sweeps over them once, deciding for each run of
// overlapping texts whether its bytes can be turned plain. Expects the index to have been checked
// against the data already, since it slices the data without testing.
void TVosk_TextBlock::UnscrambleInPlace() {
    storedEntry_.assign(index_.size(), false);
    // The entries by place; texts that overlap, chained, form a run. A run of more than one distinct
    // place has no single plain form of its bytes: its texts stay as stored. Empty texts hold no bytes.
    std::vector<uint32_t> order;
    order.reserve(index_.size());
    for (uint32_t i = 0; i < index_.size(); ++i)
        if (index_[i].length > 0) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const TextIndexEntry &x = index_[a], &y = index_[b];
        return x.offset != y.offset ? x.offset < y.offset : x.length < y.length;
    });
    std::string one;
    for (size_t first = 0; first < order.size();) {
        const TextIndexEntry& head = index_[order[first]];
        uint64_t end = uint64_t(head.offset) + head.length;
        bool shared = false;
        size_t last = first + 1;
        // The end grows with the run, so texts that do not touch each other can still be linked by
        // one between them: (offset 0, length 10), (5, 10) and (14, 6) extend the end to 10, 15
        // and 20 and form one run. A text starting exactly at the end shares no byte and opens a
        // new run.
        for (; last < order.size() && index_[order[last]].offset < end; ++last) {
            const TextIndexEntry& e = index_[order[last]];
            shared |= e.offset != head.offset || e.length != head.length;
            end = std::max(end, uint64_t(e.offset) + e.length);
        }
        if (shared) {
            for (size_t k = first; k < last; ++k) storedEntry_[order[k]] = true;
        } else {
            // One place (named by one or more entries): unscrambled once.
            UnscrambleInto(std::string_view(data_).substr(head.offset, head.length), plainKey_, one);
            // The result goes through a separate buffer because the unscramble must not write over
            // its own source. Doing it once per place matters: a second pass for a duplicate entry
            // would scramble the text again.
            std::copy(one.begin(), one.end(), data_.begin() + ptrdiff_t(head.offset));
        }
        first = last;
    }
}

// The range test comes before the cast to 32 bits, as a larger number would otherwise wrap onto a
// valid one. Lower bound lands on the first pair of a number, which is its first index entry. The
// outputs are written only on success.
bool TVosk_TextBlock::LocateSorted(int64_t number, uint32_t& offset, uint16_t& length, bool& stored) const {
    if (number < 0 || number > UINT32_MAX) return false;
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), uint32_t(number),
                               [](const auto& a, uint32_t n) { return a.first < n; });
    if (it == sorted_.end() || it->first != number) return false;
    const TextIndexEntry& e = index_[it->second];
    offset = e.offset;
    length = e.length;
    stored = storedEntry_[it->second];
    return true;
}

// Tries the direct table first and goes to the sorted pairs when there is none or when the span is
// marked as stored. The offset may hold a mark after a false return, so callers may use the
// outputs only after true.
bool TVosk_TextBlock::Locate(int64_t number, uint32_t& offset, uint16_t& length, bool& stored) const {
    if (direct_.empty()) return LocateSorted(number, offset, length, stored);
    if (number < 0 || uint64_t(number) >= direct_.size()) return false;
    const TextSpan& span = direct_[size_t(number)];
    offset = span.Offset();
    if (offset == TextSpan::Absent) return false;
    if (offset == TextSpan::Stored) return LocateSorted(number, offset, length, stored);
    length = span.length;
    stored = false;
    return true;
}

// Serves the inline CopyPlain for blocks without a direct table. The key was compared there
// already, so only the stored mark is left to test; a stored text is left for Find.
bool TVosk_TextBlock::CopyPlainSorted(int64_t number, std::string& text) const {
    uint32_t offset = 0;
    uint16_t length = 0;
    bool stored = false;
    if (!LocateSorted(number, offset, length, stored) || stored) return false;
    CopyInto(data_.data() + offset, length, text);
    return true;
}

// Handles the three states a text can be in: stored (unscrambled now with the given key), plain
// for this key (copied), or plain for another key.
bool TVosk_TextBlock::Find(int64_t number, uint8_t key, std::string& text) const {
    uint32_t offset = 0;
    uint16_t length = 0;
    bool stored = false;
    if (!Locate(number, offset, length, stored)) return false;
    const std::string_view kept(data_.data() + offset, length);
    if (stored) {
        UnscrambleInto(kept, key, text);
    } else if (key == plainKey_) {
        text.assign(kept);
    } else {
        // Kept plain for another key (the setting changed since): scrambled back first.
        std::string asStored;
        // Unscrambling is its own inverse, so applying the load key again gives the stored bytes,
        // which the new key can then work on. The block itself is not changed, so this costs two
        // passes at each lookup.
        UnscrambleInto(kept, plainKey_, asStored);
        UnscrambleInto(asStored, key, text);
    }
    return true;
}

TVosk_EventPack::TVosk_EventPack(NoArchives) { MakeTables(); }

// The tables as without archives, then the archives.
TVosk_EventPack::TVosk_EventPack() : TVosk_EventPack(NoArchives{}) {
    evt2_ = std::make_unique<Tzor_MrgFile>("pic\\EvtMrg2.mrg");
    evt3_ = std::make_unique<Tzor_MrgFile>("pic\\EvtMrg3.mrg");
    // The text archive is only needed during the load, as the block holds its own inflated copy;
    // the two event archives stay open for later scene loads. A missing entry leaves the block
    // empty without a log line, a malformed one is logged.
    auto loadText = [](const char* archive, const char* name, TVosk_TextBlock& block) {
        Tzor_MrgFile mrg(archive);
        const int32_t entry = mrg.IndexOf(name);
        if (entry < 0) return;
        if (!block.Load(mrg.ReadEntry(entry))) LogError(std::string("event texts refused: ") + archive);
    };
    loadText("pic\\TextMrg2.mrg", "Text2", text2_);
    loadText("pic\\TextMrg.mrg", "Text", text_);
}

// Defined here because the header only forward-declares the archive class, and the unique pointers
// need its full type to destroy it.
TVosk_EventPack::~TVosk_EventPack() = default;

// The tables get their full capacity once. Loading a scene reuses the records and changes only the
// counts, so a table's size says nothing about how many records are in use.
void TVosk_EventPack::MakeTables() {
    events.resize(EventCapacity);
    conditions.resize(ConditionCapacity);
    effects.resize(EffectCapacity);
}

// Clears just the records the current counts cover and leaves the counts themselves. Callers must
// therefore zero the counts afterwards; zeroing them first would leave the old scene's records in
// place.
void TVosk_EventPack::ClearTables() {
    currentCondition.Clear();
    for (int32_t i = 0; i < eventCount; ++i) events[size_t(i)].Clear();
    for (int32_t i = 0; i < conditionCount; ++i) conditions[size_t(i)].Clear();
    for (int32_t i = 0; i < effectCount; ++i) effects[size_t(i)].Clear();
}

// Text2 is asked first, so its text hides one with the same number in Text. Find also covers texts
// kept as stored and a key changed since the load, the cases the inline path gives up on.
void TVosk_EventPack::GetTextSlow(int32_t number, std::string& text) const {
    const uint8_t key = keys_.eventTextKey;
    for (const TVosk_TextBlock* block : {&text2_, &text_}) {
        // Most scenes have no Text2 block: it costs no lookup then.
        if (!block->Empty() && block->Find(number, key, text)) return;
    }
}

// A negative event and a first effect that is out of range or of another kind give 0. An event
// index past the count, or an event without effects, throws RangeError instead, so callers must be
// ready for it.
int32_t TVosk_EventPack::GetDoorTarget(int32_t eventIndex) const {
    if (eventIndex < 0) return 0;
    if (eventIndex >= eventCount) throw RangeError();
    const auto& list = events[size_t(eventIndex)].effects;
    if (list.empty()) throw RangeError();
    const int32_t e = list.front();
    if (e < 0 || e >= effectCount) return 0;
    return effects[size_t(e)].kind == 3 ? effects[size_t(e)].targetMap : 0;
}

namespace {

// A u32 count of entries of `width` bytes, refused when the rest of the data cannot hold them.
uint32_t EvtListCount(bytes::Cursor& c, size_t width) {
    const uint32_t n = c.U32();
    if (c.Overrun() || n > c.Remaining() / width) throw RangeError();
    return n;
}
void EvtReadI32s(bytes::Cursor& c, std::vector<int32_t>& list) {
    list.resize(EvtListCount(c, 4));
    for (auto& v : list) v = c.I32();
}
void EvtReadPairs(bytes::Cursor& c, std::vector<CodeValue>& list) {
    list.resize(EvtListCount(c, 6));
    for (auto& v : list) {
        v.code = c.U16();
        v.value = c.I32();
    }
}
void EvtReadTriples(bytes::Cursor& c, std::vector<CodeValue2>& list) {
    list.resize(EvtListCount(c, 10));
    for (auto& v : list) {
        v.code = c.U16();
        v.value = c.I32();
        v.third = c.I32();
    }
}
// Tag 0, 1, 2 fill the three lists (a repeated tag replaces its list); other tags carry no body.
void EvtReadTagged(bytes::Cursor& c, std::vector<CodeValue>& tag0, std::vector<CodeValue2>& tag1,
                   std::vector<CodeValue>& tag2) {
    for (;;) {
        const uint8_t tag = c.U8();
        if (c.Overrun()) throw RangeError();
        if (tag == 255) return;
        if (tag == 0) EvtReadPairs(c, tag0);
        else if (tag == 1) EvtReadTriples(c, tag1);
        else if (tag == 2) EvtReadPairs(c, tag2);
    }
}
// The width of 15 is one byte, one 16-bit and three 32-bit values.
void EvtReadSettings(bytes::Cursor& c, std::vector<WarSetting>& list) {
    list.resize(EvtListCount(c, 15));
    for (auto& s : list) {
        s.kind = c.U8();
        s.a = c.I16();
        s.b = c.I32();
        s.c = c.I32();
        s.d = c.I32();
    }
}

// Records carry no length, so the kind alone decides how many bytes follow. Reading one field too
// many or too few shifts every later record. Kinds without a case have no body, and fields a kind
// does not read keep what the record held before.
void EvtReadCondition(bytes::Cursor& c, TVosk_Condition& k) {
    k.kind = c.U8();
    switch (k.kind) {
    case 1: case 2: case 3: case 4: case 11: case 12: case 13: case 14:
        k.subject = c.U8();
        EvtReadTagged(c, k.items, k.skills, k.attributes);
        break;
    case 5:
        k.subject = c.U8();
        for (auto& w : k.worn) w = c.I16();
        break;
    case 6:
        for (auto& b : k.lower) b = c.U8();
        for (auto& b : k.upper) b = c.U8();
        break;
    case 7:
        k.comparison = c.I32(); k.subKind = c.I32(); k.firstComparison = c.I32();
        k.firstValue = c.I32(); k.secondComparison = c.I32(); k.secondValue = c.I32();
        break;
    case 8:
        k.subject = c.U8();
        EvtReadPairs(c, k.attributes);
        break;
    case 9: k.subject = c.U8(); break;
    case 10: case 20: k.subKind = c.I32(); break;
    case 15: k.subKind = c.I32(); k.firstValue = c.I32(); k.secondValue = c.I32(); break;
    case 16: case 17: case 18: case 19: case 21: case 27: case 28:
        k.firstValue = c.I32(); k.secondValue = c.I32();
        break;
    case 22: k.subKind = c.I32(); k.comparison = c.I32(); k.firstValue = c.I32(); break;
    case 23: case 24: case 25: case 26: EvtReadPairs(c, k.attributes); break;
    case 31: k.subKind = c.I32(); k.firstComparison = c.I32(); k.firstValue = c.I32(); break;
    case 32:
        k.subKind = c.I32(); k.firstComparison = c.I32(); k.firstValue = c.I32();
        k.secondComparison = c.I32(); k.secondValue = c.I32();
        break;
    default: break;
    }
}

// Follows the same rule as conditions: the kind fixes the body, and the order of the reads is the
// file layout. Several kinds reuse the same fields, so a field has meaning only together with the
// kind.
void EvtReadEffect(bytes::Cursor& c, TVosk_Effect& e) {
    e.kind = c.U8();
    switch (e.kind) {
    case 1: case 21: EvtReadI32s(c, e.texts); break;
    case 2: {
        TVosk_War& w = e.war;
        w.battleNumber = c.I32();
        w.outcome1Event = c.I32();
        w.outcome0Event = c.I32();
        w.kindByte = c.U8();
        w.sideByte = c.U8();
        // An enemy takes 26 bytes: a 16-bit number, a 21-byte name field and three single bytes.
        w.enemies.resize(EvtListCount(c, 26));
        for (auto& en : w.enemies) {
            en.number = c.I16();
            std::string_view name = c.Bytes(21);
            // The name field is a length byte followed by room for 20 characters. A length of 5
            // takes the next five; one above 20 is cut to 20, so the padding and the following
            // fields stay out of the name.
            if (!name.empty()) en.name = std::string(name.substr(1, std::min<size_t>(uint8_t(name[0]), 20)));
            en.value1 = c.U8();
            en.value2 = c.U8();
            en.count = c.U8();
        }
        w.status.flag = c.U8();
        w.status.value = c.I32();
        EvtReadSettings(c, w.status.settings);
        EvtReadSettings(c, w.status.extraSettings);
        break;
    }
    case 3:
        e.targetMap = c.I32(); e.cellX = c.I32(); e.cellY = c.I32(); e.facing = c.U8();
        break;
    case 4: case 5:
        // Here tag 1 fills the skill list and tag 2 the choices, matching the argument order of
        // the tagged reader. These two kinds are the only ones that write the second option byte.
        e.option[0] = c.U8();
        e.option[1] = c.U8();
        EvtReadTagged(c, e.itemList, e.skillList, e.choices);
        break;
    case 9:
        e.number = c.I32();
        e.answers.resize(EvtListCount(c, 8));
        for (auto& a : e.answers) {
            a.text = c.I32();
            a.event = c.I32();
        }
        break;
    case 10: case 14: case 18: case 19: case 20: case 22: case 23: e.number = c.I32(); break;
    case 11: case 36: e.parameter = c.I32(); break;
    case 13:
        // The flag is kept inverted: a file byte of 0 becomes 1, and anything else becomes 0.
        e.k13Value1 = c.I32(); e.k13Value2 = c.I32(); e.k13Flag = c.U8() == 0 ? 1 : 0;
        break;
    case 16: EvtReadI32s(c, e.events); break;
    // The outcome events go into the war record although no battle data is read, so these kinds
    // share the outcome fields with kind 2.
    case 25: case 26:
        e.number = c.I32(); e.war.outcome1Event = c.I32(); e.war.outcome0Event = c.I32();
        break;
    case 27: case 34: e.number = c.I32(); e.parameter = c.I32(); break;
    case 28: EvtReadPairs(c, e.choices); break;
    // Parameter first, then number: the reverse of kinds 27 and 34, so the two cases cannot be
    // merged.
    case 29: case 30: case 31: case 35: e.parameter = c.I32(); e.number = c.I32(); break;
    case 32: e.number = c.I32(); EvtReadI32s(c, e.events); break;
    default: break;
    }
}

// Tests the count against the table's capacity rather than the bytes left, because these records
// vary in length.
uint32_t EvtTableCount(bytes::Cursor& c, int32_t capacity) {
    const uint32_t n = c.U32();
    if (c.Overrun() || n > uint32_t(capacity)) throw RangeError();
    return n;
}

}  // namespace

// Sizes the output before decoding, by the smaller of the announced length and what the input
// could yield, so a header announcing too much cannot force a large allocation.
bool UnpackAnnounced(std::string_view block, std::string& out) {
    out.clear();
    if (block.size() > 0x7FFFFFFFu) return false;
    const auto* data = reinterpret_cast<const uint8_t*>(block.data());
    const auto length = static_cast<int32_t>(block.size());
    const int32_t announced = ReadPackHeader(data, length);
    // No header, or one that announces nothing: there is nothing to read.
    if (announced <= 0) return false;
    // A group of 17 bytes (a flag and eight references) unpacks to at most 144.
    const int64_t most = (int64_t(length - LzssHeaderSize) / 17 + 1) * 144;
    // With 170 bytes after the header the bound is (170 / 17 + 1) * 144 = 1584; the added group
    // covers a partial last one.
    out.resize(size_t(std::min<int64_t>(announced, most)));
    const int32_t got = LzssDecode(length, data, reinterpret_cast<uint8_t*>(out.data()), int32_t(out.size()));
    // A negative decoder result leaves the output empty, and a short one keeps just the bytes that
    // were produced.
    out.resize(size_t(std::max(got, 0)));
    return got == announced;
}

// Reads the three tables in their file order, each a count followed by its records. The old counts
// must still be there when the tables are cleared, so they are zeroed after that.
bool TVosk_EventPack::ReadTables(std::string_view unpacked) {
    ClearTables();
    // The counts of the last scene go with its records: a table this entry never reaches stays empty.
    eventCount = conditionCount = effectCount = 0;
    bytes::Cursor c(unpacked);
    try {
        // The count is stored before its records are read. When a record breaks off the reading,
        // the ones after it are still counted but blank, and the tables not reached keep a count
        // of 0.
        eventCount = int32_t(EvtTableCount(c, EventCapacity));
        for (int32_t i = 0; i < eventCount; ++i) {
            TVosk_Event& ev = events[size_t(i)];
            // These 20 bytes are skipped, so the event's name stays empty.
            c.Bytes(20);
            ev.status = c.U8() == 1 ? 1 : 0;
            EvtReadI32s(c, ev.conditions);
            EvtReadI32s(c, ev.effects);
        }
        conditionCount = int32_t(EvtTableCount(c, ConditionCapacity));
        for (int32_t i = 0; i < conditionCount; ++i) {
            conditions[size_t(i)].Clear();
            EvtReadCondition(c, conditions[size_t(i)]);
        }
        effectCount = int32_t(EvtTableCount(c, EffectCapacity));
        for (int32_t i = 0; i < effectCount; ++i) {
            TVosk_Effect& e = effects[size_t(i)];
            // Needed even after ClearTables, which covers only the last scene's records: one not
            // loaded before still has the default setting in its war lists, and clearing makes a
            // first load equal to a later one.
            e.Clear();
            e.tableIndex = i;
            EvtReadEffect(c, e);
        }
        // Single values do not throw when the data runs out; the cursor only notes it. This last
        // test catches a short final record that no list or table count noticed.
        if (c.Overrun()) throw RangeError();
        return true;
    } catch (const RangeError&) {
        // The reading stops at the record that did not fit; what was read before it stays loaded.
        return false;
    }
}

bool TVosk_EventPack::ReadPackedEntry(std::string_view packed) {
    std::string unpacked;
    const bool whole = UnpackAnnounced(packed, unpacked);
    if (!whole) platform::ShowMessageBox("Evt express error", "", platform::MessageButtons::Ok);
    // The read must stand before the test of the flag: the other way round, a damaged pack would
    // skip it and leave the previous scene's tables loaded.
    return ReadTables(unpacked) && whole;
}

// Looks in the third archive before the second, so an entry there replaces one with the same key.
// A pack built without archives takes the missing-entry path. False can also mean that part of the
// scene was loaded.
bool TVosk_EventPack::LoadScene(std::string_view sceneKey) {
    Tzor_MrgFile* archive = nullptr;
    int32_t entry = -1;
    if (evt3_ && (entry = evt3_->IndexOf(sceneKey)) >= 0) archive = evt3_.get();
    else if (evt2_ && (entry = evt2_->IndexOf(sceneKey)) >= 0) archive = evt2_.get();
    bool taken = false;
    if (!archive) {
        ClearTables();
        eventCount = conditionCount = effectCount = 0;
    } else if (ReadPackedEntry(archive->ReadEntry(entry))) {
        taken = true;
    } else {
        LogError("event tables of scene " + std::string(sceneKey) + " read only in part");
    }
    // Runs on every path, after the tables and counts have settled, so a missing or partly read
    // scene does not skip the rebuild.
    BuildNpcLists();
    return taken;
}
