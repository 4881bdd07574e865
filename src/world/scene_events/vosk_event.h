#pragma once
// The event scripts of a scene: the event, condition and effect tables read from the scene's event
// archive entry, the scene texts, and the pack that owns them.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/settings.h"
#include "world/scene_events/vosk_objects.h"

class Tzor_MrgFile;

struct WarSetting {
    uint8_t kind = 0;
    int16_t a = 0;
    int32_t b = 0, c = 0, d = 0;
    bool operator==(const WarSetting&) const = default;
};
struct WarEnemy {
    int16_t number = 0;
    std::string name;
    uint8_t value1 = 0, value2 = 0, count = 0;
    bool operator==(const WarEnemy&) const = default;
};
struct RVosk_War_Status {
    uint8_t flag = 0;
    std::vector<WarSetting> settings{WarSetting{}}, extraSettings{WarSetting{}};
    int32_t value = 0;
    bool operator==(const RVosk_War_Status&) const = default;
};

struct TVosk_War {
    uint8_t kindByte = 0;
    int32_t battleNumber = 0;
    uint8_t sideByte = 0;
    RVosk_War_Status status;
    std::vector<WarEnemy> enemies;
    int32_t outcome1Event = -1, outcome0Event = -1;
    void Clear();
    void Assign(const TVosk_War& source) { *this = source; }
    bool operator==(const TVosk_War&) const = default;
};

struct TVosk_Event {
    std::vector<int32_t> conditions;
    uint8_t status = 1;
    std::string name;
    std::vector<int32_t> effects;
    void Clear();
};

struct CodeValue {
    uint16_t code = 0;
    int32_t value = 0;
    bool operator==(const CodeValue&) const = default;
};
struct CodeValue2 {
    uint16_t code = 0;
    int32_t value = 0, third = 0;
    bool operator==(const CodeValue2&) const = default;
};
struct TextEvent {
    int32_t text = 0, event = 0;
    bool operator==(const TextEvent&) const = default;
};

struct TVosk_Condition {
    uint8_t subject = 0;
    uint8_t kind = 0;
    uint8_t lower[5]{255, 255, 255, 255, 255};
    uint8_t upper[5]{255, 255, 255, 255, 255};
    int16_t worn[9]{};
    int32_t comparison = -1, subKind = 0, firstComparison = -1, firstValue = 0, secondComparison = -1,
            secondValue = 0;
    std::vector<CodeValue> items, attributes;
    std::vector<CodeValue2> skills;
    // Sub-kind and both values keep their last value: the file only writes them for some kinds.
    void Clear();
};

struct TVosk_Effect {
    std::vector<CodeValue> itemList;
    uint8_t kind = 0;
    std::vector<CodeValue> choices;
    uint8_t option[2]{};
    TVosk_War war;
    int32_t parameter = 0;
    int32_t number = 0;
    std::vector<CodeValue2> skillList;
    int32_t targetMap = -1, cellX = 0, cellY = 0;
    uint8_t facing = 0;
    int32_t k13Value1 = -1, k13Value2 = -1;
    uint8_t k13Flag = 1;
    std::vector<int32_t> texts;
    std::vector<int32_t> events;
    int32_t tableIndex = 0;
    std::vector<TextEvent> answers;
    int32_t eventIndex = 0;
    // A cleared record keeps its second option byte, as the loader leaves it.
    void Clear();
    void AssignFrom(const TVosk_Effect& source, int32_t event) {
        *this = source;
        eventIndex = event;
    }
};

struct TextIndexEntry {
    uint32_t number = 0;
    uint16_t length = 0;
    uint32_t offset = 0;
};

// One text block (the "Text" or "Text2" entry): its index, the unpacked bytes and a lookup by number
// that finds the first index entry of that number. The texts are unscrambled once at load, in place, so
// the block keeps one copy of its bytes; a text whose bytes overlap another text's differently cannot be
// kept plain in place and stays as stored, unscrambled when it is asked for.
class TVosk_TextBlock {
public:
    // Replaces the block by an entry's bytes; false (and the block empty) when the entry is malformed:
    // an index running past the entry, a packed block that does not inflate to its announced size, or an
    // index entry pointing outside the unpacked bytes.
    bool Load(std::string_view entry);
    void Clear();
    // The plain text of a number as `key` unscrambles it into text; false (text untouched) when the
    // number is not indexed.
    bool Find(int64_t number, uint8_t key, std::string& text) const;
    // Copies into text the plain text of a number, kept from the load when it was unscrambled with
    // `key`; false (text untouched) when the number is not indexed or its text is not kept plain for
    // that key (Find gives it then). Inline: dialogues and NPC lines ask per frame.
    bool CopyPlain(int64_t number, uint8_t key, std::string& text) const {
        if (key != plainKey_) return false;
        // A negative number wraps far past the direct table. The offset tells a plain text from an
        // absent or stored one: the common lookup is one table read and one test.
        if (uint64_t(number) < direct_.size()) {
            const TextSpan& span = direct_[size_t(number)];
            const uint32_t offset = span.Offset();
            if (offset >= TextSpan::Stored) return false;
            CopyInto(data_.data() + offset, span.length, text);
            return true;
        }
        return direct_.empty() && CopyPlainSorted(number, text);
    }
    size_t Count() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }

private:
    // Copies the bytes into text. A caller that asks again with the same text (a dialogue line drawn
    // every frame) has room for them already: they are written over its characters, short ones with two
    // overlapping word moves in place of the library copy, whose call and size dispatch cost more than
    // moving the bytes of such a text.
    static void CopyInto(const char* from, size_t length, std::string& text) {
        if (length > text.size() || length > 32) {
            text.assign(from, length);
            return;
        }
        text.resize(length);
        char* to = text.data();
        if (length >= 16) {
            MoveOverlapping<16>(from, length, to);
        } else if (length >= 8) {
            MoveOverlapping<8>(from, length, to);
        } else if (length >= 4) {
            MoveOverlapping<4>(from, length, to);
        } else if (length > 0) {
            const char first = from[0], middle = from[length / 2], last = from[length - 1];
            to[0] = first;
            to[length / 2] = middle;
            to[length - 1] = last;
        }
    }
    // Width <= length <= 2 * width: the first and the last `width` bytes, both read before either is
    // written.
    template <size_t Width> static void MoveOverlapping(const char* from, size_t length, char* to) {
        char head[Width], tail[Width];
        std::memcpy(head, from, Width);
        std::memcpy(tail, from + length - Width, Width);
        std::memcpy(to, head, Width);
        std::memcpy(to + length - Width, tail, Width);
    }
    // A direct table entry: where a text lies in the unpacked bytes, or a mark for a number without a
    // text and for a text still as the file has it (its bytes overlap another text's; its place is in
    // sorted_ then). Six bytes, two-aligned: a dense block's table is three quarters of 8-byte entries.
    struct TextSpan {
        static constexpr uint32_t Absent = UINT32_MAX, Stored = UINT32_MAX - 1;
        uint16_t offsetLow = 0xFFFF, offsetHigh = 0xFFFF;
        uint16_t length = 0;
        uint32_t Offset() const { return offsetLow | uint32_t(offsetHigh) << 16; }
        void SetOffset(uint32_t offset) {
            offsetLow = uint16_t(offset);
            offsetHigh = uint16_t(offset >> 16);
        }
    };
    static_assert(sizeof(TextSpan) == 6 && alignof(TextSpan) == 2);
    // Where the text of a number lies (the first index entry of a repeated number) and whether it is
    // still stored; false without a text. Places were checked against the unpacked size at load.
    bool Locate(int64_t number, uint32_t& offset, uint16_t& length, bool& stored) const;
    bool LocateSorted(int64_t number, uint32_t& offset, uint16_t& length, bool& stored) const;
    bool CopyPlainSorted(int64_t number, std::string& text) const;
    // Unscrambles, in place, every text that shares its bytes with no differently placed text, and
    // marks the others as stored.
    void UnscrambleInPlace();
    std::vector<TextIndexEntry> index_;
    // Whether each index entry's text stayed as stored (by index position).
    std::vector<bool> storedEntry_;
    std::string data_;
    // Looked up per frame by dialogues: a direct table of spans by number when the numbers are dense
    // enough, else (number, entry) pairs sorted by number. With a direct table the pairs hold the
    // entries of the stored texts only.
    std::vector<TextSpan> direct_;
    std::vector<std::pair<uint32_t, uint32_t>> sorted_;
    uint8_t plainKey_ = 0;
};

// The per-text unscramble into an existing text, reusing its storage (stored must not alias out): odd
// 1-based positions come from their mirror position XORed with the key. It is its own inverse.
void UnscrambleInto(std::string_view stored, uint8_t key, std::string& out);
// Inflates gzip or zlib data to exactly `size` bytes; false otherwise.
bool InflateTextBlock(std::string_view packed, uint32_t size, std::string& out);
// Unpacks a scene entry's LZSS pack as far as its stream goes, never past the length its header
// announces (nor past what the stream could hold); false when that is not exactly the announced length
// (a block without a header unpacks to nothing). What was unpacked stays in out either way.
bool UnpackAnnounced(std::string_view block, std::string& out);

class TVosk_EventPack {
public:
    static constexpr int32_t EventCapacity = 2048, ConditionCapacity = 2048, EffectCapacity = 3200;

    // Opens the four archives under the data root and loads the two text blocks.
    TVosk_EventPack();
    // No archives: the tables and text blocks start empty (the tables the constructor above starts
    // from; tests and the fuzzer use it alone).
    struct NoArchives {};
    explicit TVosk_EventPack(NoArchives);
    ~TVosk_EventPack();
    TVosk_EventPack(const TVosk_EventPack&) = delete;
    TVosk_EventPack& operator=(const TVosk_EventPack&) = delete;

    // Replaces the tables by the scene's. A missing entry leaves no events. True when the whole entry
    // was read.
    bool LoadScene(std::string_view sceneKey);
    // Reads an unpacked entry into the tables. A record that runs past the entry or out of its table
    // ends the reading there (false): the records read before it stay, with the counts read so far; a
    // table count above its capacity keeps that table empty.
    bool ReadTables(std::string_view unpacked);
    // Unpacks an archive entry (LZSS pack) and reads it. A pack that does not unpack to the length it
    // announces shows "Evt express error" in a message box and is read as far as it unpacked.
    bool ReadPackedEntry(std::string_view packed);
    void ClearTables();
    // Fills text with the scene text of the number, Text2 before Text; untouched when neither has it.
    // The common case (no Text2 block, texts unscrambled with the current key) is inline.
    void GetText(int32_t number, std::string& text) const {
        if (text2_.Empty() && text_.CopyPlain(number, keys_.eventTextKey, text)) return;
        GetTextSlow(number, text);
    }
    void GetTextSlow(int32_t number, std::string& text) const;
    // The first effect of the event when it is a scene change: its target map; 0 otherwise.
    int32_t GetDoorTarget(int32_t eventIndex) const;
    static void AddCollectedAnswer(TVosk_Effect& effect, int32_t number, int32_t parameter) {
        effect.answers.push_back({number, parameter});
    }

    TVosk_TextBlock& TextBlock() { return text_; }
    TVosk_TextBlock& Text2Block() { return text2_; }

    int32_t eventCount = 0, conditionCount = 0, effectCount = 0;
    std::vector<TVosk_Event> events;
    std::vector<TVosk_Condition> conditions;
    std::vector<TVosk_Effect> effects;

    // Firing state.
    int16_t contextKey = 0;
    uint8_t interior = 0;
    TVosk_Condition currentCondition;
    TVosk_Effect collecting;
    std::vector<int32_t> results;
    void* context = nullptr;
    bool FWaitAnswer = false, FNeedServer = false, FFired = false, FWaitResult = false, FRequestLock = false,
         FByMonster = false, CloseFight = false;
    // A dialogue of the event engine is open: no object fires until it closes.
    bool dialogueOpen = false;
    int32_t outcomeYes = -1, outcomeNo = -1;
    uint32_t requestTick = 0;

    // ---- firing (vosk_fire.cpp) ----
    std::vector<int32_t> pending;
    int32_t pendingPosition = 0;
    std::vector<int32_t> tested;

    bool Happen1(int32_t number, void* object);
    bool RunEvent(int32_t number, void* object);
    bool CheckConditions(const TVosk_Event& event);
    void SetContext(void* object);
    void SetResultEffects(uint32_t count, std::string_view body);
    void RunOutcomeEvent(int32_t outcome, int32_t effectIndex);
    // Stops the running event script: no request is awaited any more, the pending events are dropped
    // and the last tested event no longer counts as needing the server. A battle whose outcome ends its
    // event calls it, so that nothing of the event fires after the battle.
    void ResetRun();
    int32_t EffectCheckValue(int32_t effectIndex) const;
    // The integrity value an event request carries: the tested condition numbers and the check values
    // of its effects, summed into 31 bits. The practice server computes it from the same tables.
    int32_t IntegrityValue(const std::vector<int32_t>& tested, const std::vector<int32_t>& effects) const;
    // Fires the pending list from position `from` on; true as soon as one fires.
    bool FirePending(size_t from, void* object);
    // The server's answer to an event request (message 125 after its type).
    void HandleEventAnswer(std::string_view body);

    // ---- objects, lists and triggers (vosk_objects.cpp, vosk_trigger.cpp) ----
    static constexpr int32_t NpcListCapacity = 800, MonsterListCapacity = 500;
    std::vector<NpcListEntry> npcList = std::vector<NpcListEntry>(NpcListCapacity + 1);
    std::vector<MonsterListEntry> monsterList = std::vector<MonsterListEntry>(MonsterListCapacity + 1);
    int32_t npcCount = 0, monsterCount = 0;
    // The slots whose area holds the own position go to `hits` (slot order); 1 when a trigger area lies
    // under the pointer, else -1.
    int32_t FindObjects(int32_t ownX, int32_t ownY, std::vector<int32_t>& hits, int32_t pointerY, int32_t pointerX);
    void BuildNpcLists();
    bool AddListEntry(int32_t slot);
    // Message 185, sub-codes 41..44 (the body after the sub-code); only 41 adds an NPC.
    void ReadServerNpc(uint8_t subCode, std::string_view body);
    void AddServerNpc();
    // Copies the object's events into the pending list and fires them in order until one fires.
    bool FireEvents(TVosk_Object& object, Tzor_Object* context);
    // Whether the object in the slot fires now, and fires it.
    bool Happen(uint32_t slot, Tzor_Object* context);
    bool CanTriggerObject(uint16_t slot);
    int32_t RollPercent();
    int32_t RollPermille();
    bool IsEncounterMap() const;
    // The game master's "EvtNO:" answer: runs the event on its road without its switch or conditions.
    void DebugFireEvent(const std::string& text);
    // Whether the own character may use the "EvtNO:" prompt (server-granted game-master mode and an id
    // listed in the test-id setting).
    static bool MayDebugFire();
    // Draws 0..n-1; tests replace it.
    std::function<int32_t(int32_t n)> random;

    // ---- conditions (vosk_check.cpp) ----
    // Tests the current condition against the own character, the scene clock and the managers.
    bool CheckCondition();

private:
    // The encounter rule of an encounter area: 1 fired, 0 not.
    int32_t EncounterRule(TVosk_Object& area, uint32_t slot);
    bool Fire(int32_t number, void* object, bool byObject);
    void MakeTables();
    std::unique_ptr<Tzor_MrgFile> evt2_, evt3_;
    TVosk_TextBlock text_, text2_;
    // The settings' keys, read on every text lookup (the key can change when the settings are read
    // again); the reference outlives the pack.
    const SharedKeys& keys_ = TheSharedKeys();
};
