#include "devserver/practice_events.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "base/bytes.h"
#include "devserver/practice_world.h"
#include "media/lzss.h"
#include "media/zor_file.h"

namespace {

// Reads the three sections of an event entry. Every count is checked against the bytes left before
// anything is sized by it; a kind's body cut short fails the whole entry.
class ScriptReader {
public:
    ScriptReader(std::string_view bytes, PracticeEventScripts& out) : in_(bytes), out_(out) {}

    bool Read() {
        return Events() && Conditions() && Effects() && !in_.Overrun();
    }

private:
    // A list count whose entries of `width` bytes must all lie in what is left.
    bool Count(size_t width, uint32_t& n) {
        n = in_.U32();
        return !in_.Overrun() && uint64_t(n) * width <= in_.Remaining();
    }
    bool SkipList(size_t width) {
        uint32_t n = 0;
        if (!Count(width, n)) return false;
        in_.Skip(size_t(n) * width);
        return true;
    }
    bool Numbers(std::vector<int32_t>& list) {
        uint32_t n = 0;
        if (!Count(4, n)) return false;
        list.resize(n);
        for (int32_t& v : list) v = in_.I32();
        return true;
    }
    // Tagged lists end with tag 255: tag 0 holds 6-byte entries, tag 1 10-byte entries, tag 2 6-byte
    // entries (counted in `tag2`, a repeated tag replacing the list); any other tag has no body.
    bool Tagged(uint32_t* tag2) {
        for (;;) {
            const uint8_t tag = in_.U8();
            if (in_.Overrun()) return false;
            if (tag == 255) return true;
            if (tag > 2) continue;
            uint32_t n = 0;
            if (!Count(tag == 1 ? 10 : 6, n)) return false;
            in_.Skip(size_t(n) * (tag == 1 ? 10 : 6));
            if (tag == 2 && tag2) *tag2 = n;
        }
    }

    bool Events() {
        uint32_t n = in_.U32();
        if (in_.Overrun() || n > PracticeEventScripts::MaxEvents) return false;
        out_.events.resize(n);
        for (PracticeEventScripts::Event& e : out_.events) {
            in_.Skip(20 + 1);  // the name, dropped, and the switch, which the server does not judge
            if (!Numbers(e.conditions) || !Numbers(e.effects)) return false;
        }
        return !in_.Overrun();
    }

    bool Conditions() {
        uint32_t n = in_.U32();
        if (in_.Overrun() || n > PracticeEventScripts::MaxConditions) return false;
        for (uint32_t i = 0; i < n; ++i)
            if (!Condition()) return false;
        out_.conditionCount = n;
        return true;
    }
    bool Condition() {
        const uint8_t kind = in_.U8();
        switch (kind) {
        case 1: case 2: case 3: case 4: case 11: case 12: case 13: case 14:
            in_.Skip(1);
            return Tagged(nullptr);
        case 5: in_.Skip(1 + 18); break;
        case 6: in_.Skip(10); break;
        case 7: in_.Skip(24); break;
        case 8:
            in_.Skip(1);
            return SkipList(6);
        case 9: in_.Skip(1); break;
        case 10: case 20: in_.Skip(4); break;
        case 15: case 22: case 31: in_.Skip(12); break;
        case 16: case 17: case 18: case 19: case 21: case 27: case 28: in_.Skip(8); break;
        case 23: case 24: case 25: case 26: return SkipList(6);
        case 32: in_.Skip(20); break;
        default: break;  // 0, 29, 30 and 33 up: no body
        }
        return !in_.Overrun();
    }

    bool Effects() {
        uint32_t n = in_.U32();
        if (in_.Overrun() || n > PracticeEventScripts::MaxEffects) return false;
        out_.effects.resize(n);
        for (PracticeEventScripts::Effect& f : out_.effects)
            if (!Effect(f)) return false;
        return true;
    }
    bool Effect(PracticeEventScripts::Effect& f) {
        f.kind = in_.U8();
        uint32_t count = 0;
        switch (f.kind) {
        case 1: case 21:
            if (!Count(4, count)) return false;
            in_.Skip(size_t(count) * 4);
            f.texts = count;
            break;
        case 2: {
            in_.Skip(4 + 4 + 4 + 1 + 1);  // battle number, the two outcome events, kind and side bytes
            if (!SkipList(26)) return false;  // the enemies
            in_.Skip(1 + 4);                  // the status flag and value
            if (!SkipList(15) || !SkipList(15)) return false;  // the two setting lists
            break;
        }
        case 3: in_.Skip(13); break;
        case 4: case 5:
            in_.Skip(2);
            return Tagged(&f.choices);
        case 9:
            f.number = in_.I32();
            if (!Count(8, count)) return false;
            in_.Skip(size_t(count) * 8);
            f.answers = count;
            break;
        case 10: case 14: case 18: case 19: case 20: case 22: case 23: f.number = in_.I32(); break;
        case 11: case 36: f.parameter = in_.I32(); break;
        case 13: in_.Skip(9); break;
        case 16:
            if (!Count(4, count)) return false;
            in_.Skip(size_t(count) * 4);
            f.events = count;
            break;
        case 25: case 26:
            f.number = in_.I32();
            in_.Skip(8);
            break;
        case 27: case 34:
            f.number = in_.I32();
            f.parameter = in_.I32();
            break;
        case 28:
            if (!Count(6, count)) return false;
            in_.Skip(size_t(count) * 6);
            f.choices = count;
            break;
        case 29: case 30: case 31: case 35:
            f.parameter = in_.I32();
            f.number = in_.I32();
            break;
        case 32:
            f.number = in_.I32();
            if (!Count(4, count)) return false;
            in_.Skip(size_t(count) * 4);
            f.events = count;
            break;
        default: break;  // 0, 6, 7, 8, 12, 15, 17, 24, 33 and above 36: no body
        }
        return !in_.Overrun();
    }

    bytes::Cursor in_;
    PracticeEventScripts& out_;
};

}  // namespace

bool PracticeEventScripts::Read(std::string_view unpacked) {
    *this = {};
    if (ScriptReader(unpacked, *this).Read()) return true;
    *this = {};
    return false;
}

bool PracticeEventScripts::LoadScene(int32_t map) {
    *this = {};
    char key[16];
    std::snprintf(key, sizeof key, "%04d", int(map));
    try {
        for (const char* name : {"pic\\EvtMrg3.mrg", "pic\\EvtMrg2.mrg"}) {
            Tzor_MrgFile archive(name);
            const int32_t entry = archive.IndexOf(key);
            if (entry < 0) continue;
            std::string unpacked;
            return UnpackLzss(archive.ReadEntry(entry), unpacked) && Read(unpacked);
        }
    } catch (const std::exception&) {
        // An unreadable archive leaves the scene without scripts: every request is refused.
    }
    return false;
}

bool PracticeEventScripts::IntegrityValue(const std::vector<int32_t>& tested, const std::vector<int32_t>& effectNumbers,
                                          int32_t& value) const {
    uint32_t total = 0;
    for (int32_t c : tested) total += uint32_t(c);
    for (int32_t e : effectNumbers) {
        if (e < 0 || size_t(e) >= effects.size()) return false;
        const Effect& f = effects[size_t(e)];
        uint32_t share = 131u * f.kind + 7u * uint32_t(f.number) + 3u * uint32_t(f.parameter);
        share += f.texts + 5u * f.events + 11u * f.answers + 13u * f.choices + 17u * uint32_t(e);
        total += share & 0x7FFFFFFFu;
    }
    value = int32_t(total & 0x7FFFFFFFu);
    return true;
}

const PracticeEventScripts& PracticeEventTables() {
    static const PracticeEventScripts scripts = [] {
        PracticeEventScripts s;
        s.LoadScene(ThePracticeWorld().scene);
        return s;
    }();
    return scripts;
}

uint8_t PracticeCheckByte(std::string_view messageSoFar, uint32_t connectionSeed) {
    uint8_t sum = uint8_t(connectionSeed);
    for (char c : messageSoFar) sum = uint8_t(sum + uint8_t(c));
    return sum;
}

std::string AnswerEventReport(const std::string& request, const PracticeEventScripts& scripts, uint32_t connectionSeed,
                              PracticeEventState& state) {
    const std::string refused(1, char(125));
    // 107, byte sum (4), then the body: map (2), sequence (4), event (2), check byte (1), total as a
    // flagged integer (5), count (1), the tested conditions (2 each), the effect numbers (2 each).
    bytes::Cursor in(request);
    if (in.U8() != 107) return refused;
    const uint32_t sum = in.U32();
    const std::string_view body = in.Rest();
    if (in.Overrun()) return refused;
    uint32_t actual = 0;
    for (char c : body) actual += uint8_t(c);
    if (actual != sum) return refused;

    bytes::Cursor b(body);
    const std::string_view checked = b.Bytes(2 + 4 + 2);
    bytes::Cursor head(checked);
    head.U16();  // the map
    const uint32_t sequence = head.U32();
    const uint16_t event = head.U16();
    const uint8_t check = b.U8();
    const uint8_t positive = b.U8();
    const int32_t total = b.I32();
    const uint8_t count = b.U8();
    std::vector<int32_t> tested(count), effectNumbers;
    for (int32_t& c : tested) c = b.U16();
    if (b.Overrun() || b.Remaining() % 2 != 0) return refused;
    while (b.Remaining() >= 2) effectNumbers.push_back(b.U16());

    if (check != PracticeCheckByte(std::string(1, char(107)) + std::string(checked), connectionSeed)) return refused;
    if (sequence <= state.lastSequence || positive != (total >= 0 ? 1 : 0)) return refused;
    if (event >= scripts.events.size()) return refused;
    const PracticeEventScripts::Event& ev = scripts.events[event];
    // The effects are the event's own, in its order; the tested conditions are a leading part of its own
    // (the client stops at the first that fails, and only a passing test is reported).
    if (effectNumbers != ev.effects || tested.size() > ev.conditions.size()) return refused;
    if (!std::equal(tested.begin(), tested.end(), ev.conditions.begin())) return refused;
    int32_t expected = 0;
    if (!scripts.IntegrityValue(tested, effectNumbers, expected) || expected != total) return refused;

    state.lastSequence = sequence;
    std::string answer = refused;
    bytes::PutU32(answer, event);
    for (int32_t e : effectNumbers) bytes::PutU16(answer, uint16_t(e));
    return answer;
}
