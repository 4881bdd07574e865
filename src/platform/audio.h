#pragma once
// Sound output: effects held whole in memory and one streamed music, mixed by our own mixer on SDL's audio callback. The device
// is opened once; when no audio device opens, AudioDevice::Open returns none and the caller stays
// silent. Volumes are in hundredths of a decibel (0 plays at full strength, -10,000 is silence) and
// frequencies in Hz (0 keeps the recording's own rate), the units the game's sound calls use.
//
// The mixer mixes on SDL's audio thread; the music is fed from the main thread only (MusicPlayer::Update,
// called by the game's tick), so no thread of ours reads game data.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _SDL_AudioStream;

namespace platform {

struct MixChunk;

// A WAVEFORMATEX record (the "fmt " chunk of a WAV file).
struct PcmFormat {
    uint16_t formatTag = 0;  // 1: PCM
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};
// The record's fields from the chunk's bytes; none when it is shorter than the 16 bytes of PCM.
std::optional<PcmFormat> ParsePcmFormat(std::string_view fmtChunk);
// True for what the players can convert: PCM, 1 or 2 channels, 8 or 16 bits, a rate of 1..384,000 Hz.
bool Playable(const PcmFormat& f);

// The mixer's gain (0..128) for a volume in hundredths of a decibel.
int MixerVolume(int32_t hundredthsDb);

class AudioDevice {
public:
    // Opens the default output (SDL's driver choice; SDL_AUDIODRIVER=dummy works). None when no device
    // opens or one is open already.
    static std::unique_ptr<AudioDevice> Open();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int32_t Rate() const { return rate_; }
    int32_t Channels() const { return channels_; }

private:
    AudioDevice() = default;
    int32_t rate_ = 0;
    uint16_t format_ = 0;
    int32_t channels_ = 0;
    friend class SoundWave;
    friend class MusicPlayer;
};

// One effect: a whole WAV file decoded into the device's format, played any number of times at once.
class SoundWave {
public:
    explicit SoundWave(AudioDevice& device);
    ~SoundWave();
    SoundWave(const SoundWave&) = delete;
    SoundWave& operator=(const SoundWave&) = delete;

    // Reads a complete RIFF/WAVE file with SDL's reader; false (the wave stays empty and silent) when it
    // rejects the bytes or their format.
    bool LoadWav(std::string_view bytes);
    void SetVolume(int32_t hundredthsDb);
    // A rate other than the recording's plays it faster or slower (higher or lower); 0 is the own rate.
    void SetFrequency(int32_t hz);
    void SetLooped(bool on) { looped_ = on; }
    // Builds the playable buffer for the current frequency; false when nothing is loaded.
    bool Prepare();
    // Starts one more copy alongside those already sounding.
    void Play();
    // Stops every sounding copy.
    void Stop();

    bool Loaded() const { return !pcm_.empty(); }
    bool Looped() const { return looped_; }
    int32_t Volume() const { return volume_; }
    int32_t Frequency() const { return frequency_; }
    // Copies started since it was made (tests; the mixer may already have finished them).
    int32_t PlaysStarted() const { return plays_; }
    int32_t CopiesSounding() const;

private:
    void FreeChunk();
    AudioDevice& device_;
    std::string pcm_;  // as read: format below
    uint16_t pcmFormat_ = 0;
    uint8_t pcmChannels_ = 0;
    int32_t pcmRate_ = 0;
    std::string converted_;  // in the device's format; the mixer's chunk points into it
    MixChunk* chunk_ = nullptr;
    int32_t volume_ = 0;
    int32_t frequency_ = 0;
    int32_t preparedFrequency_ = -1;
    bool looped_ = false;
    int32_t plays_ = 0;
};

// The streaming music player: a buffer of BufferMs of converted sound that Update tops up from the
// attached reader; SDL's audio thread drains it. A buffer that runs dry plays silence until the next
// Update.
class MusicPlayer {
public:
    // Reads up to count bytes of raw wave data at the stream's position and advances it; 0 at the end.
    using Reader = std::function<int32_t(char* buffer, int32_t count)>;

    explicit MusicPlayer(AudioDevice& device);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // The stream to play and how to go back to its start (for looping). Detach stops and forgets it.
    void Attach(Reader read, std::function<void()> rewind);
    void Detach();
    void SetLooped(bool on) { looped_ = on; }
    void SetVolume(int32_t hundredthsDb);
    void SetFrequency(int32_t hz) { frequency_ = hz; }
    // Rebuilds the buffer and the converter for the stream's format; false (and silence) when the
    // format cannot be played.
    bool Rebuild(const PcmFormat& format);
    void Play();
    void Stop();
    // Moves the next part of the stream into the buffer: at most 250 ms of sound a call, so a new piece
    // fills the BufferMs buffer over its first frames.
    void Update();

    bool Playing() const { return playing_; }
    bool Attached() const { return static_cast<bool>(read_); }
    // Bytes of converted sound waiting in the buffer.
    size_t Buffered() const;
    int32_t BufferMs = 2000;

private:
    static void Feed(void* self, uint8_t* stream, int len);
    void Unhook();
    AudioDevice& device_;
    Reader read_;
    std::function<void()> rewind_;
    bool looped_ = false;
    bool playing_ = false;
    bool ended_ = false;
    int32_t volume_ = 0;
    int32_t frequency_ = 0;
    struct Ring;
    std::unique_ptr<Ring> ring_;
    _SDL_AudioStream* converter_ = nullptr;
    int32_t blockAlign_ = 1;
    // Update's read and converted steps, kept: it runs every frame.
    std::vector<char> raw_;
    std::vector<uint8_t> out_;
};

}  // namespace platform
