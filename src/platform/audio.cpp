#include "platform/audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// Mixer channels at start; more are added when every one is busy, so overlapping plays never fail.
constexpr int StartChannels = 32;
constexpr int MaxChannels = 256;
// Raw bytes taken from the music reader per step of Update.
constexpr int32_t ReadStep = 8192;
// Sound one Update adds at most: the buffer fills over a few frames instead of costing one frame the
// whole conversion of two seconds.
constexpr int32_t FillStepMs = 250;

}  // namespace

// An effect converted to the device's format. The volume is read by the audio thread while it mixes,
// so a change reaches copies already sounding.
struct MixChunk {
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    std::atomic<int> volume{SDL_MIX_MAXVOLUME};
};

namespace {

// The game hands the device only raw PCM it has converted itself, so the mixer is a list of voices
// summed with saturation on SDL's audio callback, under the music; no decoder library is needed.
struct Voice {
    const MixChunk* chunk = nullptr;  // none: the voice is free
    uint32_t at = 0;
    bool loop = false;
};

struct Mixer {
    SDL_AudioDeviceID id = 0;
    SDL_AudioFormat format = AUDIO_S16SYS;
    std::vector<Voice> voices;                             // touched only under the device's lock
    void (*music)(void*, uint8_t*, int) = nullptr;         // fills the stream first; effects go on top
    void* musicArg = nullptr;
};
Mixer mixer;  // one device per process (AudioDevice::Open refuses a second)

// Holds SDL's audio lock: the callback is not running while it is held.
class AudioLock {
public:
    AudioLock() { SDL_LockAudioDevice(mixer.id); }
    ~AudioLock() { SDL_UnlockAudioDevice(mixer.id); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

void MixInto(void*, Uint8* stream, int len) {
    if (len <= 0) return;
    if (mixer.music) mixer.music(mixer.musicArg, stream, len);
    else SDL_memset(stream, 0, static_cast<size_t>(len));
    for (Voice& v : mixer.voices) {
        uint32_t at = 0;
        while (v.chunk && at < static_cast<uint32_t>(len)) {
            const uint32_t piece = std::min(static_cast<uint32_t>(len) - at, v.chunk->length - v.at);
            SDL_MixAudioFormat(stream + at, v.chunk->data + v.at, mixer.format, piece,
                               v.chunk->volume.load(std::memory_order_relaxed));
            at += piece;
            v.at += piece;
            if (v.at < v.chunk->length) continue;
            v.at = 0;
            if (!v.loop) v.chunk = nullptr;
        }
    }
}

void HookMusic(void (*feed)(void*, uint8_t*, int), void* arg) {
    AudioLock hold;
    mixer.music = feed;
    mixer.musicArg = arg;
}

bool deviceOpen = false;

uint16_t Le16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t Le32(std::string_view b, size_t at) { return Le16(b, at) | static_cast<uint32_t>(Le16(b, at + 2)) << 16; }

SDL_AudioFormat SdlFormatOf(uint16_t bits) { return bits == 8 ? AUDIO_U8 : AUDIO_S16LSB; }

// ALSA writes every failed step of its device search to the terminal itself (eight lines for a machine
// without a sound card). SDL loads the library on demand, so its error handler is replaced through the
// same loaded library before SDL opens it; without ALSA there is nothing to quiet.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsaErrors() {
    static bool done = false;
    if (done) return;
    done = true;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(SilentAlsaError);
    // The library stays loaded for the process: SDL shares it, and with it the handler.
}

// One line of ours instead: the reason, and that the game goes on without sound.
std::nullptr_t NoDevice(const char* step) {
    std::fprintf(stderr, "sound: %s failed (%s); the game plays silently\n", step, SDL_GetError());
    return nullptr;
}

}  // namespace

std::optional<PcmFormat> ParsePcmFormat(std::string_view b) {
    if (b.size() < 16) return std::nullopt;
    PcmFormat f;
    f.formatTag = Le16(b, 0);
    f.channels = Le16(b, 2);
    f.samplesPerSec = Le32(b, 4);
    f.avgBytesPerSec = Le32(b, 8);
    f.blockAlign = Le16(b, 12);
    f.bitsPerSample = Le16(b, 14);
    return f;
}

bool Playable(const PcmFormat& f) {
    return f.formatTag == 1 && (f.channels == 1 || f.channels == 2) && (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           f.samplesPerSec >= 1 && f.samplesPerSec <= 384'000;
}

int MixerVolume(int32_t hundredthsDb) {
    if (hundredthsDb >= 0) return SDL_MIX_MAXVOLUME;
    if (hundredthsDb <= -10'000) return 0;
    return static_cast<int>(std::lround(SDL_MIX_MAXVOLUME * std::pow(10.0, hundredthsDb / 2000.0)));
}

// ---- device ----

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    if (deviceOpen) return nullptr;
    QuietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return NoDevice("starting the audio system");
    SDL_AudioSpec want{};
    want.freq = 44'100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = MixInto;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        NoDevice("opening the audio device");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer.id = id;
    mixer.format = have.format;
    mixer.voices.assign(StartChannels, Voice{});
    mixer.music = nullptr;
    mixer.musicArg = nullptr;
    std::unique_ptr<AudioDevice> d(new AudioDevice);
    d->rate_ = have.freq;
    d->format_ = have.format;
    d->channels_ = have.channels;
    deviceOpen = true;
    SDL_PauseAudioDevice(id, 0);
    return d;
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(mixer.id);  // stops the callback before it returns
    mixer = Mixer{};
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

// ---- effects ----

SoundWave::SoundWave(AudioDevice& device) : device_(device) {}

SoundWave::~SoundWave() { FreeChunk(); }

void SoundWave::FreeChunk() {
    // Every voice playing the chunk is stopped before it goes.
    if (chunk_) {
        AudioLock hold;
        for (Voice& v : mixer.voices)
            if (v.chunk == chunk_) v.chunk = nullptr;
    }
    delete chunk_;
    chunk_ = nullptr;
    converted_.clear();
    preparedFrequency_ = -1;
}

bool SoundWave::LoadWav(std::string_view bytes) {
    FreeChunk();
    pcm_.clear();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)));
    if (!rw) return false;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return false;
    if (length > 0 && spec.channels >= 1 && spec.channels <= 8 && spec.freq > 0) {
        pcm_.assign(reinterpret_cast<const char*>(buffer), length);
        pcmFormat_ = spec.format;
        pcmChannels_ = spec.channels;
        pcmRate_ = spec.freq;
    }
    SDL_FreeWAV(buffer);
    return Loaded();
}

void SoundWave::SetVolume(int32_t hundredthsDb) {
    volume_ = hundredthsDb;
    if (chunk_) chunk_->volume.store(MixerVolume(volume_), std::memory_order_relaxed);
}

void SoundWave::SetFrequency(int32_t hz) {
    frequency_ = hz < 0 ? 0 : hz;
    if (chunk_ && frequency_ != preparedFrequency_) Prepare();
}

bool SoundWave::Prepare() {
    if (!Loaded()) return false;
    FreeChunk();
    const int32_t from = frequency_ > 0 ? frequency_ : pcmRate_;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, pcmFormat_, pcmChannels_, from, device_.format_, static_cast<Uint8>(device_.channels_),
                          device_.rate_) < 0)
        return false;
    cvt.len = static_cast<int>(pcm_.size());
    std::string work(static_cast<size_t>(cvt.len) * static_cast<size_t>(std::max(cvt.len_mult, 1)), '\0');
    std::memcpy(work.data(), pcm_.data(), pcm_.size());
    cvt.buf = reinterpret_cast<Uint8*>(work.data());
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    work.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    if (work.empty()) return false;
    converted_ = std::move(work);
    if (converted_.size() > UINT32_MAX) {
        converted_.clear();
        return false;
    }
    chunk_ = new MixChunk;
    chunk_->data = reinterpret_cast<const uint8_t*>(converted_.data());
    chunk_->length = static_cast<uint32_t>(converted_.size());
    chunk_->volume.store(MixerVolume(volume_), std::memory_order_relaxed);
    preparedFrequency_ = frequency_;
    return true;
}

void SoundWave::Play() {
    if (!chunk_ && !Prepare()) return;
    AudioLock hold;
    auto free = std::find_if(mixer.voices.begin(), mixer.voices.end(), [](const Voice& v) { return !v.chunk; });
    if (free == mixer.voices.end()) {
        // Every voice is busy: more are added, so overlapping plays don't fail, up to a bound.
        const size_t now = mixer.voices.size();
        if (now >= static_cast<size_t>(MaxChannels)) return;
        mixer.voices.resize(std::min(std::max<size_t>(now * 2, 1), static_cast<size_t>(MaxChannels)));
        free = mixer.voices.begin() + static_cast<std::ptrdiff_t>(now);
    }
    *free = Voice{chunk_, 0, looped_};
    ++plays_;
}

void SoundWave::Stop() {
    if (!chunk_) return;
    AudioLock hold;
    for (Voice& v : mixer.voices)
        if (v.chunk == chunk_) v.chunk = nullptr;
}

int32_t SoundWave::CopiesSounding() const {
    if (!chunk_) return 0;
    AudioLock hold;
    return static_cast<int32_t>(
        std::count_if(mixer.voices.begin(), mixer.voices.end(), [this](const Voice& v) { return v.chunk == chunk_; }));
}

// ---- music ----

// Converted sound waiting for the audio thread; the only state both threads touch.
struct MusicPlayer::Ring {
    std::mutex lock;
    std::vector<uint8_t> bytes;
    size_t head = 0;  // next byte the audio thread takes
    size_t count = 0;
    int gain = SDL_MIX_MAXVOLUME;
    uint16_t format = AUDIO_S16SYS;

    size_t Free() const { return bytes.size() - count; }
    // At most two pieces: to the end of the ring, then from its start.
    void Put(const uint8_t* data, size_t n) {
        const size_t tail = (head + count) % bytes.size();
        const size_t first = std::min(n, bytes.size() - tail);
        std::memcpy(bytes.data() + tail, data, first);
        std::memcpy(bytes.data(), data + first, n - first);
        count += n;
    }
};

MusicPlayer::MusicPlayer(AudioDevice& device) : device_(device), ring_(std::make_unique<Ring>()) {
    ring_->format = device_.format_;
}

MusicPlayer::~MusicPlayer() {
    Unhook();
    if (converter_) SDL_FreeAudioStream(converter_);
}

void MusicPlayer::Unhook() {
    // Taking the hook away holds the audio lock, so the audio thread is out of Feed when this returns.
    if (playing_) HookMusic(nullptr, nullptr);
    playing_ = false;
}

void MusicPlayer::Attach(Reader read, std::function<void()> rewind) {
    Detach();
    read_ = std::move(read);
    rewind_ = std::move(rewind);
    ended_ = false;
}

void MusicPlayer::Detach() {
    Unhook();
    read_ = nullptr;
    rewind_ = nullptr;
    std::lock_guard<std::mutex> g(ring_->lock);
    ring_->head = ring_->count = 0;
}

void MusicPlayer::SetVolume(int32_t hundredthsDb) {
    volume_ = hundredthsDb;
    std::lock_guard<std::mutex> g(ring_->lock);
    ring_->gain = MixerVolume(volume_);
}

bool MusicPlayer::Rebuild(const PcmFormat& f) {
    Unhook();
    if (converter_) SDL_FreeAudioStream(converter_);
    converter_ = nullptr;
    {
        std::lock_guard<std::mutex> g(ring_->lock);
        ring_->head = ring_->count = 0;
    }
    ended_ = false;
    if (!Playable(f)) return false;
    const int32_t from = frequency_ > 0 ? frequency_ : static_cast<int32_t>(f.samplesPerSec);
    converter_ = SDL_NewAudioStream(SdlFormatOf(f.bitsPerSample), static_cast<Uint8>(f.channels), from,
                                    device_.format_, static_cast<Uint8>(device_.channels_), device_.rate_);
    if (!converter_) return false;
    blockAlign_ = f.channels * (f.bitsPerSample / 8);
    const size_t frameBytes = static_cast<size_t>(device_.channels_) * (SDL_AUDIO_BITSIZE(device_.format_) / 8);
    const size_t size = static_cast<size_t>(device_.rate_) * static_cast<size_t>(std::max(BufferMs, 100)) / 1000 * frameBytes;
    std::lock_guard<std::mutex> g(ring_->lock);
    ring_->bytes.assign(size, 0);
    ring_->gain = MixerVolume(volume_);
    return true;
}

void MusicPlayer::Play() {
    if (!converter_ || !read_) return;
    Update();
    if (!playing_) HookMusic(&MusicPlayer::Feed, ring_.get());
    playing_ = true;
}

void MusicPlayer::Stop() { Unhook(); }

size_t MusicPlayer::Buffered() const {
    std::lock_guard<std::mutex> g(ring_->lock);
    return ring_->count;
}

void MusicPlayer::Update() {
    if (!converter_ || !read_ || ring_->bytes.empty()) return;
    raw_.resize(ReadStep);
    out_.resize(size_t{ReadStep} * 4);
    std::vector<char>& raw = raw_;
    std::vector<uint8_t>& out = out_;
    bool rewoundEmpty = false;
    const size_t frameBytes = static_cast<size_t>(device_.channels_) * (SDL_AUDIO_BITSIZE(device_.format_) / 8);
    size_t budget = static_cast<size_t>(device_.rate_) * FillStepMs / 1000 * frameBytes;
    for (;;) {
        size_t room;
        {
            std::lock_guard<std::mutex> g(ring_->lock);
            room = std::min(ring_->Free(), budget);
        }
        // Converted sound already waiting goes first.
        while (room > 0 && SDL_AudioStreamAvailable(converter_) > 0) {
            const int got = SDL_AudioStreamGet(converter_, out.data(), static_cast<int>(std::min(room, out.size())));
            if (got <= 0) break;
            std::lock_guard<std::mutex> g(ring_->lock);
            ring_->Put(out.data(), static_cast<size_t>(got));
            room -= static_cast<size_t>(got);
            budget -= static_cast<size_t>(got);
        }
        if (room == 0 || ended_) return;
        const int32_t step = ReadStep - ReadStep % std::max(blockAlign_, 1);
        const int32_t n = read_(raw.data(), step);
        if (n > 0) {
            rewoundEmpty = false;
            if (SDL_AudioStreamPut(converter_, raw.data(), n) != 0) ended_ = true;
            continue;
        }
        // The end of the stream: start again when looping (a stream with no data ends for good).
        if (looped_ && rewind_ && !rewoundEmpty) {
            rewind_();
            rewoundEmpty = true;
            continue;
        }
        SDL_AudioStreamFlush(converter_);
        ended_ = true;
    }
}

void MusicPlayer::Feed(void* self, uint8_t* stream, int len) {
    auto* ring = static_cast<Ring*>(self);
    SDL_memset(stream, 0, static_cast<size_t>(std::max(len, 0)));
    std::lock_guard<std::mutex> g(ring->lock);
    size_t left = std::min(static_cast<size_t>(std::max(len, 0)), ring->count);
    size_t at = 0;
    // At most two pieces: to the end of the ring, then from its start.
    while (left > 0) {
        const size_t piece = std::min(left, ring->bytes.size() - ring->head);
        SDL_MixAudioFormat(stream + at, ring->bytes.data() + ring->head, ring->format, static_cast<Uint32>(piece), ring->gain);
        ring->head = (ring->head + piece) % ring->bytes.size();
        ring->count -= piece;
        at += piece;
        left -= piece;
    }
}

}  // namespace platform
