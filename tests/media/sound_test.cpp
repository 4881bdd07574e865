// The sound manager: the music stream's chunk walk, the effect slots and their cycle, the repeat guard
// on the frame clock, the music switch and name rules, and real plays on SDL's dummy audio driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/frametick.h"
#include "base/global.h"
#include "media/sernsound.h"
#include "media/zor_file.h"
#include "platform/audio.h"
#include "support/mrg_writer.h"
#include "support/tempdir.h"
#include "support/wav_writer.h"

namespace {

using fixtures::WavChunk;

std::string Tone(double hz, double ms = 200) { return fixtures::SynthesiseMono16(22'050, ms, {{.hz = hz, .lengthMs = ms}}); }
std::string Effect(double hz, double ms = 200) { return fixtures::BuildWav(1, 22'050, 16, Tone(hz, ms)); }

// ---- the chunk walk ----

struct Walk {
    bool invalid = false;
    std::string format;
    int32_t dataStart = 0, dataSize = 0;
};

Walk WalkEntry(const std::string& wav) {
    auto archive = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"a", wav}, {"b", std::string(64, 'x')}}));
    Tzor_WaveStream s(*archive, archive->IndexOf("a"));
    Walk w;
    try {
        s.Open();
    } catch (const WaveStreamError& e) {
        EXPECT_STREQ(e.what(), "Wave is invalid");
        w.invalid = true;
    }
    w.format = s.format;
    w.dataStart = s.DataStart();
    w.dataSize = s.DataSize();
    return w;
}

TEST(WaveStream, FindsFormatAndDataWhateverTheChunkOrder) {
    const std::string fmt = fixtures::PcmFormatChunk(1, 22'050, 16);
    const std::string data(100, '\x11');
    struct Case {
        const char* what;
        std::vector<WavChunk> chunks;
        int32_t dataStart;
    } cases[] = {
        {"fmt, data", {{"fmt ", fmt}, {"data", data}}, 12 + 8 + 16 + 8},
        {"data first", {{"data", data}, {"fmt ", fmt}}, 12 + 8},
        {"extra chunks between", {{"LIST", std::string(10, 'L')}, {"fmt ", fmt}, {"fact", "1234"}, {"data", data}},
         12 + 18 + 24 + 12 + 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walk w = WalkEntry(fixtures::BuildRiff(c.chunks));
        EXPECT_FALSE(w.invalid);
        EXPECT_EQ(w.format, fmt);
        EXPECT_EQ(w.dataStart, c.dataStart);
        EXPECT_EQ(w.dataSize, 100);
    }
}

TEST(WaveStream, BadChunkLengthsEndTheWalk) {
    const std::string fmt = fixtures::PcmFormatChunk(1, 22'050, 16);
    struct Case {
        const char* what;
        std::vector<WavChunk> chunks;
        int32_t dataSize;  // 0: the data chunk was not taken
        bool hasFormat;
    } cases[] = {
        {"negative length", {{"fmt ", fmt}, {"junk", "", -8}, {"data", std::string(10, 'd')}}, 0, true},
        {"length past the entry", {{"fmt ", fmt}, {"data", std::string(10, 'd'), 1'000'000}}, 0, true},
        {"data length -1 (an unknown length)", {{"fmt ", fmt}, {"data", std::string(10, 'd'), 0xFFFFFFFF}}, 0, true},
        // The odd chunk is taken; what follows it is not, since its place is uncertain.
        {"odd data first", {{"data", std::string(9, 'd')}, {"fmt ", fmt}}, 9, false},
        {"odd junk before fmt", {{"junk", "abc"}, {"fmt ", fmt}, {"data", "dd"}}, 0, false},
        {"four zero bytes end it", {{"fmt ", fmt}, {std::string(4, '\0'), ""}, {"data", "dd"}}, 0, true},
        {"a header cut short", {{"fmt ", fmt}, {"dat", ""}}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string wav = fixtures::BuildRiff(c.chunks);
        if (std::string_view(c.what) == "a header cut short") wav.resize(wav.size() - 3);
        Walk w = WalkEntry(wav);
        EXPECT_FALSE(w.invalid);
        EXPECT_EQ(w.dataSize, c.dataSize);
        EXPECT_EQ(!w.format.empty(), c.hasFormat);
    }
}

TEST(WaveStream, RefusesWhatIsNotRiffWaveAndASecondOpen) {
    for (std::string bad : {std::string("RIFF\0\0\0\0WAVX", 12), std::string("RIFX\0\0\0\0WAVE", 12), std::string("RIFF"),
                            std::string()})
        EXPECT_TRUE(WalkEntry(bad).invalid) << bad.size();

    auto archive = Tzor_MrgFile::FromBytes(fixtures::BuildMrg({{"a", Effect(440)}}));
    Tzor_WaveStream s(*archive, 0);
    char b[4];
    EXPECT_THROW(s.ReadData(b, 4), WaveStreamError);
    EXPECT_EQ(s.DataSize(), 0);
    s.Open();
    try {
        s.Open();
        FAIL();
    } catch (const WaveStreamError& e) {
        EXPECT_STREQ(e.what(), "Stream has already been opened");
    }
}

TEST(WaveStream, ReadsStopAtTheDataEndAndNeverLeaveTheEntry) {
    const std::string data = "0123456789";
    // A data chunk followed by a trailer chunk: reads must stop at the data's end.
    auto archive = Tzor_MrgFile::FromBytes(fixtures::BuildMrg(
        {{"a", fixtures::BuildRiff({{"fmt ", fixtures::PcmFormatChunk(1, 8000, 8)}, {"data", data}, {"tail", "TTTT"}})},
         {"b", "next entry bytes"}}));
    Tzor_WaveStream s(*archive, archive->IndexOf("a"));
    s.Open();
    char buf[32] = {};
    EXPECT_EQ(s.Read(buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(s.Read(buf, 32), 6);
    EXPECT_EQ(std::string(buf, 6), "456789");
    EXPECT_EQ(s.Read(buf, 32), 0);
    // A raw read far past the data stops at the entry's end, not in the next entry.
    s.position = 10;
    EXPECT_EQ(s.ReadData(buf, 32), 12);
    EXPECT_EQ(std::string(buf, 12), std::string("tail\x04\0\0\0TTTT", 12));
}

// ---- the manager ----

std::array<std::string, SoundArchiveCount> ArchivePaths() {
    std::array<std::string, SoundArchiveCount> p;
    for (int i = 0; i < SoundArchiveCount; ++i) p[size_t(i)] = SoundArchiveNames[i];
    return p;
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        SetRoots(dir.path(), dir.path());
        std::vector<fixtures::MrgEntry> first, second;
        for (int i = 1; i <= 20; ++i) first.push_back({"fx" + std::to_string(i), Effect(200 + 20 * i, 60)});
        first.push_back({"door", Effect(300)});
        first.push_back({"BAK001", fixtures::BuildWav(1, 22'050, 16, Tone(220, 3000))});
        first.push_back({"bad", "not a wave"});
        // A later archive holding a name again is not reached for it.
        second.push_back({"door", Effect(900)});
        second.push_back({"SCENE1", fixtures::BuildWav(2, 11'025, 8, std::string(11'025 * 2, '\x80'))});
        second.push_back({"LongMusicName16c", fixtures::BuildWav(1, 22'050, 16, Tone(330, 500))});
        fixtures::WriteMrg(dir / "Sound" / "Sounds.mrg", first);
        fixtures::WriteMrg(dir / "pic" / "Laba.mrg", second);
        FrameTick = 1'000'000;
        LastEffectName.clear();
        LastEffectTime = 0;
        CurrentMusicName.clear();
        RequestedMusicName.clear();
    }
    void TearDown() override {
        destroy<TsoundForm>();
        SetRoots({}, {});
    }
    TsoundForm& Make(bool withDevice = true) {
        // Run by hand as well as under CTest: the dummy driver needs no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto device = withDevice ? platform::AudioDevice::Open() : nullptr;
        if (withDevice && !device) ADD_FAILURE() << "the dummy audio driver did not open";
        return make<TsoundForm>(ArchivePaths(), std::move(device));
    }
    TsoundForm& MakeOn() {
        TsoundForm& s = Make();
        s.ToggleEffects();
        s.ToggleMusic();
        return s;
    }
    int32_t Plays(TsoundForm& s, const std::string& name) {
        platform::SoundWave* w = s.WaveAt(s.FindEffect(name));
        return w ? w->PlaysStarted() : -1;
    }
    TempDir dir;
};

TEST_F(Sound, SwitchesStartOffAndToggle) {
    TsoundForm& s = Make();
    EXPECT_TRUE(s.Available());
    EXPECT_FALSE(s.EffectsOn());
    EXPECT_FALSE(s.MusicOn());
    EXPECT_EQ(s.LoadEffect("door", 0, 0, 0), -1);  // effects off
    EXPECT_TRUE(s.ToggleEffects());
    EXPECT_TRUE(s.ToggleMusic());
    EXPECT_FALSE(s.ToggleEffects());
    EXPECT_EQ(s.ListCount(), 20);
    EXPECT_EQ(s.NextSlot(), 4);
}

TEST_F(Sound, RepeatGuardOnTheFrameClock) {
    TsoundForm& s = MakeOn();
    PlaySoundEffect("door", true);
    EXPECT_EQ(Plays(s, "door"), 1);
    EXPECT_EQ(LastEffectName, "DOOR");
    EXPECT_EQ(LastEffectTime, FrameTick);
    FrameTick += 720;
    PlaySoundEffect("DOOR", true);  // one name whatever its case, and within the guard
    EXPECT_EQ(Plays(s, "door"), 1);
    FrameTick += 1;
    PlaySoundEffect("door", true);
    EXPECT_EQ(Plays(s, "door"), 2);
    PlaySoundEffect("door", false);
    EXPECT_EQ(Plays(s, "door"), 3);
    // Another name in between: the guard compares with that one.
    PlaySoundEffect("fx1", true);
    PlaySoundEffect("door", true);
    EXPECT_EQ(Plays(s, "door"), 4);
    // The guard measures a tick that wrapped round zero.
    FrameTick = 0xFFFF'FF00u;
    PlaySoundEffect("door", true);
    FrameTick += 0x200;
    PlaySoundEffect("door", true);
    EXPECT_EQ(Plays(s, "door"), 5);
}

TEST_F(Sound, EffectsOffNeitherPlaysNorRecords) {
    TsoundForm& s = Make();
    PlaySoundEffect("door", false);
    EXPECT_EQ(LastEffectName, "");
    EXPECT_EQ(s.SlotName(4), "");
    // A name no archive holds is still recorded.
    s.ToggleEffects();
    PlaySoundEffect("nothing", true);
    EXPECT_EQ(LastEffectName, "NOTHING");
    EXPECT_EQ(s.FindEffect("nothing"), -1);
    // Names longer than 100 bytes are cut in the record.
    PlaySoundEffect(std::string(130, 'q'), false);
    EXPECT_EQ(LastEffectName, std::string(100, 'Q'));
}

TEST_F(Sound, TheSeventeenEffectSlotsCycle) {
    TsoundForm& s = MakeOn();
    for (int i = 1; i <= 17; ++i) EXPECT_GE(s.LoadEffect("fx" + std::to_string(i), 0, 0, 0), 0);
    EXPECT_EQ(s.SlotName(4), "FX1");
    EXPECT_EQ(s.SlotName(20), "FX17");
    EXPECT_EQ(s.LoadEffect("fx5", 0, 0, 0), s.SlotPosition(8));  // loaded already: nothing moves
    s.LoadEffect("fx18", 0, 0, 0);
    EXPECT_EQ(s.SlotName(4), "FX18");
    EXPECT_EQ(s.NextSlot(), 5);
    EXPECT_EQ(s.SlotPosition(4), 19);  // the new item joined the list at its end
    EXPECT_EQ(s.SlotPosition(5), 3);
    s.LoadEffect("fx19", 0, 0, 0);
    EXPECT_EQ(s.SlotName(5), "FX19");
    // The first one, gone now, loads again into the next slot of the cycle.
    EXPECT_EQ(s.FindEffect("fx1"), -1);
    s.LoadEffect("fx1", 0, 0, 0);
    EXPECT_EQ(s.SlotName(6), "FX1");
    EXPECT_EQ(s.ListCount(), 20);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(s.SlotName(slot), "");
}

TEST_F(Sound, LoadSetsVolumeFrequencyAndLoopingOnTheItem) {
    TsoundForm& s = MakeOn();
    int32_t at = s.LoadEffect("door", 1, -600, 44'100);
    ASSERT_GE(at, 0);
    platform::SoundWave* w = s.WaveAt(at);
    EXPECT_TRUE(w->Loaded());
    EXPECT_TRUE(w->Looped());
    EXPECT_EQ(w->Volume(), -600);
    EXPECT_EQ(w->Frequency(), 44'100);
    EXPECT_EQ(s.LoadEffect("door", 0, 0, 0), at);
    EXPECT_FALSE(w->Looped());
    // The first archive that holds a name wins.
    EXPECT_EQ(s.SlotName(4), "DOOR");
    // A file the reader rejects keeps its slot and name, and plays nothing.
    int32_t bad = s.LoadEffect("bad", 0, 0, 0);
    ASSERT_GE(bad, 0);
    EXPECT_FALSE(s.WaveAt(bad)->Loaded());
    s.PlayEffect("bad");
    EXPECT_EQ(s.WaveAt(bad)->PlaysStarted(), 0);
}

TEST_F(Sound, OverlappingPlaysAndStopAllCopies) {
    TsoundForm& s = MakeOn();
    s.LoadEffect("door", 1, 0, 0);  // looped, so the copies keep sounding until stopped
    for (int i = 0; i < 40; ++i) s.PlayEffect("door");  // more than the mixer's first 32 channels
    platform::SoundWave* w = s.WaveAt(s.FindEffect("door"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PlaysStarted(), 40);
    EXPECT_EQ(w->CopiesSounding(), 40);
    s.StopEffect("door");
    EXPECT_EQ(w->CopiesSounding(), 0);
    s.PlayEffect("door");
    s.ToggleEffects();  // off stops every effect
    EXPECT_EQ(w->CopiesSounding(), 0);
    EXPECT_EQ(s.FindEffect("door"), -1);
}

TEST_F(Sound, MusicPlaysAndIsFedByTheTick) {
    TsoundForm& s = MakeOn();
    PlayMusic("BAK001");
    EXPECT_EQ(CurrentMusicName, "BAK001");
    EXPECT_EQ(RequestedMusicName, "BAK001");
    ASSERT_NE(s.MusicStream(), nullptr);
    EXPECT_TRUE(s.Player()->Playing());
    // Starting fills the two-second buffer: the 3-second piece is read that far and no further.
    const int32_t afterStart = s.MusicStream()->position;
    EXPECT_GT(afterStart, 0);
    EXPECT_LT(afterStart, s.MusicStream()->DataSize());
    EXPECT_GT(s.Player()->Buffered(), 0u);
    s.UpdateMusic();
    EXPECT_GE(s.MusicStream()->position, afterStart);
    // The same name again does not restart; another name does.
    const int32_t first = s.MusicOpenings();
    PlayMusic("BAK001");
    EXPECT_EQ(s.MusicOpenings(), first);
    PlayMusic("SCENE1");  // 8-bit stereo at another rate
    EXPECT_EQ(s.MusicOpenings(), first + 1);
    EXPECT_TRUE(s.Player()->Playing());
    StopMusic();
    EXPECT_FALSE(s.Player()->Playing());
    EXPECT_EQ(CurrentMusicName, "SCENE1");  // stopping keeps the name
}

TEST_F(Sound, MusicNamesAreComparedAsStored) {
    TsoundForm& s = MakeOn();
    PlayMusic("LongMusicName16c");  // 16 bytes: 15 are kept
    EXPECT_EQ(CurrentMusicName, "LongMusicName16");
    const int32_t first = s.MusicOpenings();
    PlayMusic("LongMusicName16c");
    EXPECT_EQ(s.MusicOpenings(), first);  // not restarted
    // With case: "bak001" is another name than "BAK001" and restarts the same piece.
    PlayMusic("BAK001");
    const int32_t bak = s.MusicOpenings();
    PlayMusic("bak001");
    EXPECT_EQ(s.MusicOpenings(), bak + 1);
}

TEST_F(Sound, MusicOffEmptiesTheNameSoItStartsAgainLater) {
    TsoundForm& s = MakeOn();
    PlayMusic("BAK001");
    s.ToggleMusic();
    EXPECT_FALSE(s.Player()->Playing());
    PlayMusic("BAK001");
    EXPECT_EQ(CurrentMusicName, "");
    s.ToggleMusic();
    PlayMusic("BAK001");
    EXPECT_EQ(CurrentMusicName, "BAK001");
    EXPECT_TRUE(s.Player()->Playing());
}

TEST_F(Sound, AMusicEntryThatIsNotAWaveRaisesAndIsFreedByTheNext) {
    TsoundForm& s = MakeOn();
    EXPECT_THROW(PlayMusic("bad"), WaveStreamError);
    EXPECT_EQ(CurrentMusicName, "bad");
    EXPECT_EQ(s.OpenMusic("missing", 1, 0, 0), -1);
    EXPECT_GE(s.OpenMusic("BAK001", 1, 0, 0), 0);
    EXPECT_TRUE(s.MusicStream()->Opened());
}

TEST_F(Sound, WithoutADeviceOnlyTheNamesChange) {
    TsoundForm& s = Make(false);
    EXPECT_FALSE(s.Available());
    s.ToggleEffects();
    s.ToggleMusic();
    EXPECT_EQ(s.LoadEffect("door", 0, 0, 0), -1);
    PlaySoundEffect("door", true);
    EXPECT_EQ(LastEffectName, "DOOR");
    PlayMusic("BAK001");
    EXPECT_EQ(CurrentMusicName, "BAK001");
    EXPECT_EQ(RequestedMusicName, "BAK001");
    EXPECT_EQ(s.MusicStream(), nullptr);
    s.UpdateMusic();
}

TEST(AudioUnits, VolumeInHundredthsOfADecibel) {
    EXPECT_EQ(platform::MixerVolume(0), 128);
    EXPECT_EQ(platform::MixerVolume(500), 128);
    EXPECT_EQ(platform::MixerVolume(-600), 64);  // -6 dB is half
    EXPECT_EQ(platform::MixerVolume(-10'000), 0);
    EXPECT_FALSE(platform::ParsePcmFormat(std::string(15, '\0')));
    auto f = platform::ParsePcmFormat(fixtures::PcmFormatChunk(2, 11'025, 8));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->channels, 2);
    EXPECT_EQ(f->samplesPerSec, 11'025u);
    EXPECT_EQ(f->blockAlign, 2);
    EXPECT_TRUE(platform::Playable(*f));
    f->formatTag = 3;
    EXPECT_FALSE(platform::Playable(*f));
}

}  // namespace
