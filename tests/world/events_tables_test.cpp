// The event archive readers, the scene texts and the scene's effect queue.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/global.h"
#include "base/settings.h"
#include "platform/msgbox.h"
#include "support/event_writer.h"
#include "world/scene_events/vosk_event.h"
#include "world/zor_scene.h"

using namespace fixtures;

namespace {

std::string ConditionItemsTwice() {
    // Kind 1, subject 0, tag 0 with one item, tag 7 (no body), tag 0 again with another, end.
    std::string c{char(1), char(0), char(0)};
    bytes::PutU32(c, 1); bytes::PutU16(c, 100); bytes::PutI32(c, 5);
    c += char(7);
    c += char(0);
    bytes::PutU32(c, 1); bytes::PutU16(c, 200); bytes::PutI32(c, 6);
    c += char(255);
    return c;
}

std::string EffectKind13(uint8_t flag) {
    std::string e(1, char(13));
    bytes::PutI32(e, 7); bytes::PutI32(e, 8); bytes::PutU8(e, flag);
    return e;
}

}  // namespace

TEST(EventTables, ReadsRecordsTagsAndFlags) {
    TVosk_EventPack pack{TVosk_EventPack::NoArchives{}};
    const std::string tables = EventTables(
        {EventRecord(1, {0}, {0, 1}), EventRecord(2, {}, {2})},
        {ConditionItemsTwice()},
        {EffectSceneChange(1002, 5, 6, 2), EffectKind13(0), EffectKind13(5), EffectAnswers(10, {{11, 1}})});
    ASSERT_TRUE(pack.ReadPackedEntry(PackedEventEntry(tables)));
    EXPECT_EQ(pack.eventCount, 2);
    EXPECT_EQ(pack.events[0].status, 1);
    EXPECT_EQ(pack.events[1].status, 0);  // status 2 is off
    EXPECT_EQ(pack.events[0].effects, (std::vector<int32_t>{0, 1}));
    ASSERT_EQ(pack.conditions[0].items.size(), 1u);
    EXPECT_EQ(pack.conditions[0].items[0].code, 200);  // a repeated tag replaces its list
    EXPECT_EQ(pack.effects[0].targetMap, 1002);
    EXPECT_EQ(pack.effects[0].facing, 2);
    EXPECT_EQ(pack.effects[1].k13Flag, 1);
    EXPECT_EQ(pack.effects[2].k13Flag, 0);
    EXPECT_EQ(pack.effects[3].tableIndex, 3);
    EXPECT_EQ(pack.effects[3].answers, (std::vector<TextEvent>{{11, 1}}));
    EXPECT_EQ(pack.GetDoorTarget(0), 1002);
    EXPECT_EQ(pack.GetDoorTarget(-1), 0);

    pack.ClearTables();
    EXPECT_EQ(pack.events[1].status, 1);
    EXPECT_TRUE(pack.events[0].effects.empty());
}

// A malformed entry keeps the records read before the fault; a table count above its room keeps
// that table empty; no count of the last scene survives a new entry.
TEST(EventTables, MalformedEntriesKeepWhatWasReadBeforeTheFault) {
    const std::string good = EventTables({EventRecord(1, {}, {0}), EventRecord(1, {}, {1})}, {},
                                         {EffectNumber(10, 3), EffectNumber(10, 4)});
    std::string overCapacity;
    bytes::PutU32(overCapacity, 2049);
    std::string hugeList;
    bytes::PutU32(hugeList, 1);
    hugeList += std::string(21, '\0');
    bytes::PutU32(hugeList, 0x40000000);  // a condition list far longer than the entry
    struct Case {
        const char* what;
        std::string bytes;
        int32_t events, effects;
        std::vector<int32_t> secondEffects;
    };
    for (const Case& c : {Case{"cut in the last effect", good.substr(0, good.size() - 1), 2, 2, {1}},
                          Case{"cut in the second event", good.substr(0, 4 + 33 + 29 + 2), 2, 0, {}},
                          Case{"over capacity", overCapacity, 0, 0, {}},
                          Case{"list longer than entry", hugeList, 1, 0, {}}}) {
        SCOPED_TRACE(c.what);
        TVosk_EventPack pack{TVosk_EventPack::NoArchives{}};
        ASSERT_TRUE(pack.ReadTables(good));
        EXPECT_FALSE(pack.ReadTables(c.bytes));
        EXPECT_EQ(pack.eventCount, c.events);
        EXPECT_EQ(pack.effectCount, c.effects);
        EXPECT_EQ(pack.events[0].effects, (c.events == 2 ? std::vector<int32_t>{0} : std::vector<int32_t>{}));
        EXPECT_EQ(pack.events[1].effects, c.secondEffects);
    }
    // The first effect of a cut entry is whole; the cut one is cleared behind its kind.
    TVosk_EventPack pack{TVosk_EventPack::NoArchives{}};
    pack.ReadTables(good.substr(0, good.size() - 1));
    EXPECT_EQ(pack.effects[0].number, 3);
    EXPECT_FALSE(pack.ReadPackedEntry("not a pack"));
    EXPECT_EQ(pack.eventCount, 0);
}

// A pack that unpacks to less than its header announces is said so in a message box and read as far as
// it goes.
TEST(EventTables, PackShorterThanAnnouncedIsToldAndReadAsFarAsItGoes) {
    const std::string tables = EventTables({EventRecord(1, {}, {0})}, {}, {EffectNumber(10, 3)});
    std::string packed = PackedEventEntry(tables);
    const uint32_t more = uint32_t(tables.size() + 40);
    for (int i = 0; i < 4; ++i) packed[size_t(4 + i)] = char(more >> (8 * i));
    TVosk_EventPack pack{TVosk_EventPack::NoArchives{}};
    const int boxes = platform::MessageBoxCount();
    EXPECT_FALSE(pack.ReadPackedEntry(packed));
    EXPECT_EQ(platform::MessageBoxCount(), boxes + 1);
    EXPECT_EQ(pack.eventCount, 1);
    EXPECT_EQ(pack.effects[0].number, 3);
    // The whole pack is read without a word.
    EXPECT_TRUE(pack.ReadPackedEntry(PackedEventEntry(tables)));
    EXPECT_EQ(platform::MessageBoxCount(), boxes + 1);
}

TEST(EventTexts, ScrambleSwapsOddPositionsFromACopy) {
    auto UnscrambleText = [](std::string_view stored, uint8_t key) {
        std::string out;
        UnscrambleInto(stored, key, out);
        return out;
    };
    EXPECT_EQ(UnscrambleText("a", 0x20), "A");
    EXPECT_EQ(UnscrambleText("ab", 0x20), "BA");
    // Odd length: positions 1, 3, 5 take their mirror bytes of the stored text.
    EXPECT_EQ(UnscrambleText("abcde", 0), "ebcda");
    for (std::string s : {"", "x", "hello", "even"}) EXPECT_EQ(UnscrambleText(UnscrambleText(s, 0x5C), 0x5C), s);
    // The writers scramble with their own code: the client reads every length back.
    for (std::string s : {"", "x", "ab", "abc", "hello", "even", "eight ch", "江湖路远"})
        EXPECT_EQ(UnscrambleText(fixtures::ScrambleEventText(s, 0x5C), 0x5C), s) << s;
    EXPECT_EQ(fixtures::ScrambleEventText("abcde", 0), "ebcda");
    EXPECT_EQ(fixtures::ScrambleEventText("abcd", 0x20), "DbcA");
}

TEST(EventTexts, Text2WinsAndBothHeadersInflate) {
    SharedKeys keys;
    keys.eventTextKey = 0x33;
    SetSharedKeysForTest(keys);
    TVosk_EventPack pack{TVosk_EventPack::NoArchives{}};
    ASSERT_TRUE(pack.TextBlock().Load(TextBlockEntry({{1, "one"}, {2, "two"}}, 0x33, true)));
    ASSERT_TRUE(pack.Text2Block().Load(TextBlockEntry({{2, "zwei"}, {2, "later"}}, 0x33, false)));
    std::string text = "kept";
    pack.GetText(-1, text);
    EXPECT_EQ(text, "kept");
    pack.GetText(1, text);
    EXPECT_EQ(text, "one");
    pack.GetText(2, text);
    EXPECT_EQ(text, "zwei");
    pack.GetText(3, text);
    EXPECT_EQ(text, "zwei");
    SetSharedKeysForTest(SharedKeys{});
}

// Without a Text2 block: a number between, below or past the indexed ones leaves the caller's text as it
// was, an empty text reads empty, and a repeated number reads its first entry, through the direct table
// (dense numbers) and the sorted one (sparse numbers).
TEST(EventTexts, OnlyIndexedNumbersChangeTheText) {
    for (const uint32_t far : {9u, 5'000'000u}) {
        TVosk_EventPack pack{TVosk_EventPack::NoArchives{}};
        ASSERT_TRUE(pack.TextBlock().Load(
            TextBlockEntry({{2, "two"}, {4, ""}, {6, "six"}, {6, "again"}, {far, "far"}}, TheSharedKeys().eventTextKey, true)));
        struct Case {
            int32_t number;
            const char* expected;
        };
        for (const Case& c : {Case{-1, "kept"}, Case{0, "kept"}, Case{3, "kept"}, Case{2, "two"}, Case{4, ""},
                              Case{6, "six"}, Case{int32_t(far), "far"}, Case{int32_t(far) + 1, "kept"}}) {
            std::string text = "kept";
            pack.GetText(c.number, text);
            EXPECT_EQ(text, c.expected) << far << " number " << c.number;
        }
    }
}

// A text read into a caller's text that held a longer, an equal or a shorter one comes out whole at
// every length (each way of moving the bytes has its own lengths), through the direct table and the
// sorted one.
TEST(EventTexts, EveryLengthReadsWholeOverTheTextBefore) {
    constexpr uint32_t Longest = 40;
    std::vector<std::pair<uint32_t, std::string>> texts;
    for (uint32_t n = 0; n <= Longest; ++n) {
        std::string t;
        for (uint32_t k = 0; k < n; ++k) t += char('A' + (n * 7 + k * 3) % 53);
        texts.emplace_back(n, t);
    }
    for (const uint32_t far : {Longest + 1, 5'000'000u}) {
        auto withFar = texts;
        withFar.emplace_back(far, "far");
        TVosk_EventPack pack{TVosk_EventPack::NoArchives{}};
        ASSERT_TRUE(pack.TextBlock().Load(TextBlockEntry(withFar, TheSharedKeys().eventTextKey, true)));
        std::string text;
        const auto readAs = [&](uint32_t n, const char* order) {
            pack.GetText(int32_t(n), text);
            EXPECT_EQ(text, texts[n].second) << far << " " << order << " length " << n;
        };
        for (uint32_t n = 0; n <= Longest; ++n) readAs(n, "growing");
        for (uint32_t n = Longest + 1; n-- > 0;) readAs(n, "shrinking");
        for (uint32_t n = 0; n <= Longest; ++n) {
            readAs(Longest - n, "after a longer one");
            readAs(n, "after a shorter one");
            readAs(n, "again");
        }
    }
}

TEST(EventTexts, BadBlocksAreRefused) {
    std::string good = TextBlockEntry({{1, "one"}}, 0, true);
    std::string badOffset = good;
    bytes::SetLE(badOffset, 12 + 6, 100, 4);  // offset past the unpacked bytes
    std::string badSize = good;
    bytes::SetLE(badSize, 0, 4, 4);  // announces more than inflates
    TVosk_TextBlock block;
    for (const std::string& b : {badOffset, badSize, good.substr(0, 20), std::string(3, '\0')})
        EXPECT_FALSE(block.Load(b));
    EXPECT_EQ(block.Count(), 0u);
    EXPECT_TRUE(block.Load(good));
}

// Texts whose index entries share bytes: an entry placed inside another text's bytes, and one naming the
// same place as another. Each reads as its own stored bytes unscrambled, with the key at load and after the
// key changed, through the direct table (dense numbers) and the sorted one (sparse numbers).
TEST(EventTexts, TextsSharingBytesReadAsTheirOwnStoredBytes) {
    const std::string first = "abcdefgh", second = "xyz";
    for (const uint32_t inside : {2u, 5'000'000u}) {
        SharedKeys keys;
        keys.eventTextKey = 0x33;
        SetSharedKeysForTest(keys);
        std::string entry = TextBlockEntry({{1, first}, {inside, second}, {7, "klm"}, {8, "sole"}}, 0x33, true);
        bytes::SetLE(entry, 12 + 10 + 6, 2, 4);  // the second text lies at bytes 2..4 of the first
        bytes::SetLE(entry, 12 + 20 + 4, 4, 2);  // the third names the fourth's place
        bytes::SetLE(entry, 12 + 20 + 6, first.size() + second.size() + 3, 4);
        TVosk_EventPack pack{TVosk_EventPack::NoArchives{}};
        ASSERT_TRUE(pack.TextBlock().Load(entry));
        const std::string stored = ScrambleEventText(first, 0x33);
        for (const uint8_t key : {uint8_t(0x33), uint8_t(0x41)}) {
            keys.eventTextKey = key;
            SetSharedKeysForTest(keys);
            std::string text, expected;
            UnscrambleInto(stored, key, expected);
            pack.GetText(1, text);
            EXPECT_EQ(text, expected) << inside << " key " << int(key);
            UnscrambleInto(std::string_view(stored).substr(2, 3), key, expected);
            pack.GetText(int32_t(inside), text);
            EXPECT_EQ(text, expected) << inside << " key " << int(key);
            UnscrambleInto(ScrambleEventText("sole", 0x33), key, expected);
            for (const int32_t n : {7, 8}) {
                pack.GetText(n, text);
                EXPECT_EQ(text, expected) << inside << " key " << int(key) << " text " << n;
            }
        }
    }
    SetSharedKeysForTest(SharedKeys{});
}

TEST(EffectQueue, EndingTheOnlyEffectEmptiesTheQueue) {
    Tzor_SceneCtrl scene;
    scene.AddEffect(nullptr).kind = 3;
    scene.effectRunning = true;
    scene.EndEffect();
    EXPECT_TRUE(scene.Effects.empty());
    EXPECT_TRUE(scene.EffectNpcs.empty());
    EXPECT_FALSE(scene.effectRunning);
    EXPECT_EQ(scene.queuedEffects, 0u);
}

TEST(EffectQueue, PendingEffectsAreCopiedInOrderAndStamped) {
    auto& pack = make<TVosk_EventPack>(TVosk_EventPack::NoArchives{});
    ASSERT_TRUE(pack.ReadTables(EventTables({}, {}, {EffectNumber(10, 1), EffectNumber(14, 2)})));
    pack.results = {1, 0, 99};  // 99 lies outside the table
    Tzor_SceneCtrl scene;
    scene.QueuePendingEffects(7);
    ASSERT_EQ(scene.Effects.size(), 2u);
    EXPECT_EQ(scene.Effects[0]->kind, 14);
    EXPECT_EQ(scene.Effects[1]->kind, 10);
    EXPECT_EQ(scene.Effects[0]->eventIndex, 7);
    pack.FWaitAnswer = true;
    scene.EndEffect();
    EXPECT_FALSE(pack.FWaitAnswer);
    EXPECT_EQ(scene.Effects[0]->kind, 10);
    destroy<TVosk_EventPack>();
}

