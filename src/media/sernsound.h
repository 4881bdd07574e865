#pragma once
// The sound manager: short effects by name, decoded once into a list of 20 wave slots, and one
// background music streamed from its archive entry. Names are looked up upper-cased in seven archives
// in a fixed order; each entry is a whole RIFF/WAVE file. Two switches (effects, music) gate everything
// and start off; the client options flip them. Without an audio device the manager is silent: loading,
// playing and stopping do nothing, the switches still work.
//
// The rest of the client calls the four module operations at the bottom.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

class Tzor_MrgFile;
namespace platform {
class AudioDevice;
class MusicPlayer;
class SoundWave;
}  // namespace platform

// The archives searched for every name, in this order.
inline constexpr int SoundArchiveCount = 7;
extern const char* const SoundArchiveNames[SoundArchiveCount];

// A music entry that cannot be streamed.
struct WaveStreamError : GeneralError {
    using GeneralError::GeneralError;
};

// The wave data of one archive entry, read in pieces as the music plays. Open walks the RIFF chunks:
// "fmt " gives the format record, "data" the place and length of the sound; others are skipped. A
// chunk length that is negative or runs past the entry ends the walk without that chunk; an odd length
// ends it after that chunk, since writers disagree on the pad byte and the next header cannot be found
// for sure.
class Tzor_WaveStream {
public:
    Tzor_WaveStream(Tzor_MrgFile& archive, int32_t entry);

    // Throws WaveStreamError "Stream has already been opened" on a second call, "Wave is invalid" when
    // the entry is not RIFF/WAVE.
    void Open();
    // The length of the wave data when opened, else 0.
    int32_t DataSize() const;
    // count raw bytes at the data start plus the position; throws WaveStreamError "Stream not opend" before
    // Open. Returns the bytes read (fewer at the end of the entry).
    int32_t ReadData(char* buffer, int32_t count);
    // Reads at the position, limited to the data left, and moves the position on.
    int32_t Read(char* buffer, int32_t count);

    // The format record (the "fmt " chunk's bytes) and the read position inside the wave data.
    std::string format;
    int32_t position = 0;

    int32_t Entry() const { return entry_; }
    int32_t DataStart() const { return dataStart_; }
    bool Opened() const { return opened_; }

private:
    Tzor_MrgFile& archive_;
    int32_t entry_;
    int32_t entrySize_;
    bool opened_ = false;
    int32_t dataStart_ = 0;
    int32_t dataSize_ = 0;
};

class TsoundForm {
public:
    static constexpr int32_t SlotCount = 20;
    static constexpr int32_t FirstEffectSlot = 4;  // slots 1-3 are kept back: no operation loads them

    // Opens the archives (already under DataRoot; a missing one is empty) and, when a device is given,
    // the wave list and the music player. Without a device the manager is silent.
    TsoundForm(const std::array<std::string, SoundArchiveCount>& archivePaths,
               std::unique_ptr<platform::AudioDevice> device);
    ~TsoundForm();
    TsoundForm(const TsoundForm&) = delete;
    TsoundForm& operator=(const TsoundForm&) = delete;

    // Flip the switch and return its new value; turning effects off stops them, turning music off
    // stops the stream.
    bool ToggleEffects();
    bool ToggleMusic();
    bool EffectsOn() const { return effectsOn_; }
    bool MusicOn() const { return musicOn_; }
    bool Available() const { return available_; }

    // Makes the named effect ready in the wave list; its list position, or -1 (off, silent, not found).
    int32_t LoadEffect(std::string_view name, int32_t looped, int32_t volume, int32_t frequency);
    // The list position of the named item; -1 when absent or when its switch is off.
    int32_t FindEffect(std::string_view name) const;
    void PlayEffect(std::string_view name);
    void StopEffect(std::string_view name);
    void StopEffectAt(int32_t position);
    void StopAllEffects();
    // Opens the named entry as the music stream; its entry number or -1. A stream that is not RIFF/WAVE
    // throws WaveStreamError and stays until the next OpenMusic frees it.
    int32_t OpenMusic(std::string_view name, int32_t looped, int32_t volume, int32_t frequency);
    void PlayMusicStream();
    void StopMusicStream();
    // Tops up the player's buffer; the game's tick calls it every frame.
    void UpdateMusic();

    // ---- what tests and tools look at ----
    int32_t NextSlot() const { return nextSlot_; }
    // The name in slot 1..20 (empty: free); empty outside.
    std::string SlotName(int32_t slot) const;
    // The list position of the item in slot 1..20; -1 outside.
    int32_t SlotPosition(int32_t slot) const;
    int32_t ListCount() const { return static_cast<int32_t>(list_.size()); }
    platform::SoundWave* WaveAt(int32_t position) const;
    Tzor_WaveStream* MusicStream() const { return musicStream_.get(); }
    // How many times a music stream was opened: a new stream may reuse a freed one's address.
    int32_t MusicOpenings() const { return musicOpenings_; }
    platform::MusicPlayer* Player() const { return player_.get(); }

private:
    struct WaveItem;
    struct Found {
        Tzor_MrgFile* archive = nullptr;
        int32_t entry = -1;
    };
    Found Locate(const std::string& upperName) const;
    void FillItem(WaveItem& item, const std::string& name, const Found& at, int32_t volume, int32_t frequency);
    int32_t PositionOf(const WaveItem* item) const;

    std::array<std::unique_ptr<Tzor_MrgFile>, SoundArchiveCount> archives_;
    std::unique_ptr<platform::AudioDevice> device_;
    int32_t nextSlot_ = FirstEffectSlot;
    bool effectsOn_ = false;
    bool musicOn_ = false;
    bool available_ = false;
    std::vector<std::unique_ptr<WaveItem>> list_;
    std::array<WaveItem*, SlotCount + 1> slots_{};  // [0] unused
    std::unique_ptr<Tzor_WaveStream> musicStream_;
    int32_t musicOpenings_ = 0;
    std::unique_ptr<platform::MusicPlayer> player_;
};

// ---- module state and operations ----

inline constexpr size_t LastEffectNameMax = 100;
inline constexpr size_t MusicNameMax = 15;
inline constexpr uint32_t EffectRepeatGuardMs = 720;

extern std::string LastEffectName;      // upper-cased, at most LastEffectNameMax bytes
extern uint32_t LastEffectTime;         // FrameTick when it started
extern std::string RequestedMusicName;  // the last name PlayMusic switched to (battles save it)
extern std::string CurrentMusicName;    // what plays now; emptied by PlayMusic with music off

// Plays an effect once. With suppressRepeat, the same name again within 720 ms of its start is dropped.
void PlaySoundEffect(std::string_view name, bool suppressRepeat);
void StopSoundEffect(std::string_view name);
// Switches the background music; the same name (as stored: 15 bytes) as the one playing does nothing.
void PlayMusic(std::string_view name);
void StopMusic(std::string_view unused = {});
