/*
 * Finds sounds by name in a fixed series of archives, decodes effects whole into reusable wave
 * slots and streams music piece by piece from its entry. An effect passes from PlaySoundEffect
 * through LoadEffect, which finds or fills a slot, to PlayEffect, which looks the item up again by
 * name. Music passes from PlayMusic through OpenMusic, which attaches a Tzor_WaveStream to the
 * player, and UpdateMusic then keeps that player going. The stream borrows its archive and the
 * player's callbacks borrow the stream, so the player must be detached before a stream is freed.
 * Slots point at items owned by the list, and list positions are handed out as plain numbers.
 */
#include "media/sernsound.h"

#include <cstring>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "media/zor_file.h"
#include "platform/audio.h"

// The order matters: Locate takes the first archive that holds a name, so an entry in an earlier
// archive hides one of the same name in a later one.
const char* const SoundArchiveNames[SoundArchiveCount] = {
    "Sound\\Sounds.mrg", "Sound\\Sound2.mrg", "Sound\\Sound3.mrg", "Sound\\Sound4.mrg",
    "Sound\\Radar.mrg",  "Sound\\Lighten.mrg", "pic\\Laba.mrg",
};

// These four live outside the manager and outlast it, which is why the constructor has to clear
// CurrentMusicName.
std::string LastEffectName;
uint32_t LastEffectTime = 0;
std::string RequestedMusicName;
std::string CurrentMusicName;

namespace {

std::string Cut(std::string_view text, size_t max) { return std::string(text.substr(0, max)); }

}  // namespace

// ---- the music stream ----

Tzor_WaveStream::Tzor_WaveStream(Tzor_MrgFile& archive, int32_t entry)
    : archive_(archive), entry_(entry), entrySize_(archive.EntrySize(entry)) {}

void Tzor_WaveStream::Open() {
    if (opened_) throw WaveStreamError("Stream has already been opened");
    // Set before the checks, so an Open that throws still counts as the one allowed call: a second
    // gives "already opened", and DataSize stays 0.
    opened_ = true;
    char head[12];
    if (entrySize_ < 12 || archive_.ReadAt(entry_, head, 12, 0) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        throw WaveStreamError("Wave is invalid");
    int32_t at = 12;  // the next chunk header
    // A chunk header takes 8 bytes, so a shorter tail ends the walk. For example, a 16-byte "fmt "
    // chunk at 12 has its body at 20 and puts the next header at 36; if that is "data", the sound
    // starts at 44.
    while (entrySize_ - at >= 8) {
        char header[8];
        archive_.ReadAt(entry_, header, 8, at);
        bytes::Cursor c(std::string_view(header, sizeof header));
        const std::string_view chunk = c.Bytes(4);
        const int32_t length = c.I32();
        if (chunk == std::string_view("\0\0\0\0", 4)) break;
        const int32_t body = at + 8;
        // Compared by subtraction because body + length could overflow for a huge length.
        if (length < 0 || length > entrySize_ - body) break;
        if (chunk == "fmt ") {
            format.assign(static_cast<size_t>(length), '\0');
            if (length > 0) archive_.ReadAt(entry_, format.data(), length, body);
        } else if (chunk == "data") {
            dataStart_ = body;
            dataSize_ = length;
        }
        if (length % 2 != 0) break;
        at = body + length;
    }
}

int32_t Tzor_WaveStream::DataSize() const { return opened_ ? dataSize_ : 0; }

// Leaves position alone and is limited by the entry's end only; Read adds the limit of the data
// chunk and the advance.
int32_t Tzor_WaveStream::ReadData(char* buffer, int32_t count) {
    if (!opened_) throw WaveStreamError("Stream not opend");
    // Never past the entry: the archive would go on into the next entry's bytes.
    const int64_t offset = static_cast<int64_t>(dataStart_) + position;
    const int64_t room = entrySize_ - offset;
    if (count <= 0 || room <= 0) return 0;
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(count, room));
    return archive_.ReadAt(entry_, buffer, n, static_cast<int32_t>(offset));
}

int32_t Tzor_WaveStream::Read(char* buffer, int32_t count) {
    // With 1000 data bytes and position 900, a request for 400 gives 100 and the next gives 0.
    // Setting position back to 0 makes the data readable again.
    const int32_t left = DataSize() - position;
    if (count > left) count = left;
    if (count <= 0) return 0;
    const int32_t n = ReadData(buffer, count);
    position += n;
    return n;
}

// ---- the manager ----

struct TsoundForm::WaveItem {
    explicit WaveItem(platform::AudioDevice& device) : wave(device) {}
    std::string name;  // upper-cased; empty marks a free slot
    platform::SoundWave wave;
};

TsoundForm::TsoundForm(const std::array<std::string, SoundArchiveCount>& paths,
                       std::unique_ptr<platform::AudioDevice> device)
    : device_(std::move(device)) {
    for (size_t i = 0; i < archives_.size(); ++i) {
        try {
            archives_[i] = std::make_unique<Tzor_MrgFile>(paths[i]);
        } catch (const ClientError& e) {
            // A damaged archive costs its sounds, not the client.
            LogError("sound archive " + paths[i] + ": " + e.what());
        }
    }
    // Nothing plays on a new manager, whatever an earlier one played.
    CurrentMusicName.clear();
    // Without a device the list stays empty and the slot pointers and player stay null, so the
    // operations must test available_ before touching them.
    available_ = device_ != nullptr;
    if (!available_) return;
    for (int32_t slot = 1; slot <= SlotCount; ++slot) {
        // The list owns each item and the slot only points at it. Items are allocated one by one,
        // so the pointers hold when the vector grows or closes a gap. At first slot n sits at list
        // position n - 1.
        list_.push_back(std::make_unique<WaveItem>(*device_));
        slots_[static_cast<size_t>(slot)] = list_.back().get();
    }
    player_ = std::make_unique<platform::MusicPlayer>(*device_);
    player_->BufferMs = 2000;
}

TsoundForm::~TsoundForm() {
    forget<TsoundForm>(this);
    // The player's callbacks hold a bare pointer to the stream, so it is detached before the
    // stream goes. The player and the waves were made on the device, so it goes last.
    if (player_) player_->Detach();
    player_.reset();
    musicStream_.reset();
    list_.clear();
    device_.reset();
}

bool TsoundForm::ToggleEffects() {
    effectsOn_ = !effectsOn_;
    if (!effectsOn_) StopAllEffects();
    return effectsOn_;
}

bool TsoundForm::ToggleMusic() {
    musicOn_ = !musicOn_;
    if (!musicOn_) StopMusicStream();
    return musicOn_;
}

// Expects a name already in upper case. A null archive in the result means not found; otherwise
// the pointer is borrowed from archives_.
TsoundForm::Found TsoundForm::Locate(const std::string& upperName) const {
    for (const auto& archive : archives_) {
        if (!archive) continue;
        const int32_t entry = archive->IndexOf(upperName);
        if (entry >= 0) return {archive.get(), entry};
    }
    return {};
}

int32_t TsoundForm::PositionOf(const WaveItem* item) const {
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i].get() == item) return static_cast<int32_t>(i);
    return -1;
}

void TsoundForm::FillItem(WaveItem& item, const std::string& name, const Found& at, int32_t volume, int32_t frequency) {
    // Named before decoding, so a later LoadEffect of a rejected file finds the slot by name and
    // does not read the entry again.
    item.name = name;
    const std::string bytes = at.archive->ReadEntry(at.entry);
    // A rejected file leaves the slot named and silent, as the reader's failure would.
    if (!item.wave.LoadWav(bytes)) {
        LogError("sound " + name + ": not a wave the reader takes");
        return;
    }
    item.wave.SetVolume(volume);
    item.wave.SetFrequency(frequency);
    item.wave.Prepare();
}

int32_t TsoundForm::LoadEffect(std::string_view rawName, int32_t looped, int32_t volume, int32_t frequency) {
    if (!available_ || !effectsOn_) return -1;
    const std::string name = UpperCaseAscii(rawName);
    if (name.empty()) return -1;
    const Found at = Locate(name);
    if (!at.archive) return -1;
    WaveItem* target = nullptr;
    // Slots fill from FirstEffectSlot upwards and are never emptied, so a slot already holding the
    // name comes before the first free one and one pass cannot load a name twice.
    for (int32_t slot = FirstEffectSlot; slot <= SlotCount && !target; ++slot) {
        WaveItem* item = slots_[static_cast<size_t>(slot)];
        if (item->name.empty()) {
            FillItem(*item, name, at, volume, frequency);
            target = item;
        } else if (item->name == name) {
            target = item;
        }
    }
    if (!target) {
        // Every effect slot holds another name: the next one in the cycle gives way, and its item leaves
        // the list (the new one joins at the end, so list positions drift from slot numbers).
        WaveItem* old = slots_[static_cast<size_t>(nextSlot_)];
        // The eighteenth different name is the first to get here, as slots 4 to 20 hold 17. It
        // replaces slot 4: the item at position 3 goes, the new one lands at 19, and slot 5's item
        // moves from 4 to 3. Positions obtained earlier may therefore now mean another item.
        list_.erase(list_.begin() + PositionOf(old));
        list_.push_back(std::make_unique<WaveItem>(*device_));
        target = list_.back().get();
        slots_[static_cast<size_t>(nextSlot_)] = target;
        FillItem(*target, name, at, volume, frequency);
        nextSlot_ = nextSlot_ >= SlotCount ? FirstEffectSlot : nextSlot_ + 1;
    }
    // Looked up again because a replacement shifts positions. The settings below are applied to a
    // reused item too, so the latest caller's volume, frequency and looping win.
    const int32_t position = FindEffect(name);
    if (position >= 0) {
        platform::SoundWave& wave = list_[static_cast<size_t>(position)]->wave;
        wave.SetVolume(volume);
        wave.SetFrequency(frequency);
        wave.SetLooped(looped == 1);
    }
    return position;
}

int32_t TsoundForm::FindEffect(std::string_view rawName) const {
    if (!available_) return -1;
    const std::string name = UpperCaseAscii(rawName);
    if (name.empty()) return -1;
    // The slots only decide which switch governs the name; the position comes from the list, since
    // the two orders can differ.
    for (int32_t slot = 1; slot <= SlotCount; ++slot) {
        if (slots_[static_cast<size_t>(slot)]->name != name) continue;
        if (slot >= FirstEffectSlot && !effectsOn_) return -1;
        if (slot < FirstEffectSlot && !musicOn_) return -1;
    }
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i]->name == name) return static_cast<int32_t>(i);
    return -1;
}

void TsoundForm::PlayEffect(std::string_view name) {
    if (platform::SoundWave* wave = available_ ? WaveAt(FindEffect(name)) : nullptr) wave->Play();
}

void TsoundForm::StopEffect(std::string_view name) {
    if (!available_) return;
    StopEffectAt(FindEffect(name));
}

void TsoundForm::StopEffectAt(int32_t position) {
    if (platform::SoundWave* wave = WaveAt(position)) wave->Stop();
}

void TsoundForm::StopAllEffects() {
    if (!available_) return;
    const bool saved = effectsOn_;
    // FindEffect gives -1 for effect slots while the switch is off, and ToggleEffects has already
    // turned it off when it calls this. The switch is held on for the search and then put back.
    // Free slots have empty names, which also give -1 and stop nothing.
    effectsOn_ = true;
    for (int32_t slot = FirstEffectSlot; slot <= SlotCount; ++slot)
        StopEffectAt(FindEffect(slots_[static_cast<size_t>(slot)]->name));
    effectsOn_ = saved;
}

int32_t TsoundForm::OpenMusic(std::string_view rawName, int32_t looped, int32_t volume, int32_t frequency) {
    if (!available_ || !musicOn_) return -1;
    const std::string name = UpperCaseAscii(rawName);
    const Found at = Locate(name);
    if (!at.archive) return -1;
    if (musicStream_) {
        // Detached first, because the callbacks still point at the stream about to be freed.
        player_->Detach();
        musicStream_.reset();
    }
    musicStream_ = std::make_unique<Tzor_WaveStream>(*at.archive, at.entry);
    ++musicOpenings_;
    // May throw; the new stream is then kept but not attached, and the opening has already been
    // counted.
    musicStream_->Open();
    Tzor_WaveStream* stream = musicStream_.get();
    // The first callback feeds the player, the second rewinds to the start of the wave data. Both
    // use the bare pointer, valid until the next OpenMusic or the destructor frees the stream.
    player_->Attach([stream](char* b, int32_t n) { return stream->Read(b, n); }, [stream] { stream->position = 0; });
    player_->SetLooped(looped == 1);
    player_->SetVolume(volume);
    player_->SetFrequency(frequency);
    // A missing or unreadable format skips Rebuild. Either failure is only logged, and the entry
    // number is still returned.
    if (auto f = platform::ParsePcmFormat(stream->format); !f || !player_->Rebuild(*f))
        LogError("music " + name + ": a wave format the player cannot play");
    return at.entry;
}

void TsoundForm::PlayMusicStream() {
    if (available_) player_->Play();
}

void TsoundForm::StopMusicStream() {
    if (available_) player_->Stop();
}

void TsoundForm::UpdateMusic() {
    if (available_) player_->Update();
}

std::string TsoundForm::SlotName(int32_t slot) const {
    if (!available_ || slot < 1 || slot > SlotCount) return {};
    return slots_[static_cast<size_t>(slot)]->name;
}

int32_t TsoundForm::SlotPosition(int32_t slot) const {
    if (!available_ || slot < 1 || slot > SlotCount) return -1;
    return PositionOf(slots_[static_cast<size_t>(slot)]);
}

// Gives null for a position outside the list, so callers can pass on FindEffect's -1 unchecked.
platform::SoundWave* TsoundForm::WaveAt(int32_t position) const {
    if (position < 0 || position >= ListCount()) return nullptr;
    return &list_[static_cast<size_t>(position)]->wave;
}

// ---- module operations ----

void PlaySoundEffect(std::string_view rawName, bool suppressRepeat) {
    TsoundForm* sound = find<TsoundForm>();
    if (!sound || !sound->EffectsOn()) return;
    const std::string name = UpperCaseAscii(rawName);
    // Unsigned: a tick that wrapped still measures the gap right.
    if (suppressRepeat && name == LastEffectName && FrameTick - LastEffectTime <= EffectRepeatGuardMs) return;
    sound->LoadEffect(name, 0, 0, 0);
    sound->PlayEffect(name);
    // Reached only when the effect was not dropped, so dropped repeats do not extend the guard:
    // after a start at tick 1000, a repeat at 1720 is dropped and one at 1721 plays.
    LastEffectName = Cut(name, LastEffectNameMax);
    LastEffectTime = FrameTick;
}

void StopSoundEffect(std::string_view name) {
    if (TsoundForm* sound = find<TsoundForm>()) sound->StopEffect(name);
}

void PlayMusic(std::string_view name) {
    TsoundForm* sound = find<TsoundForm>();
    if (!sound) return;
    if (!sound->MusicOn()) {
        // Forgetting the name lets the same music start again once the switch is back on.
        CurrentMusicName.clear();
        return;
    }
    // Compared as stored: a long name must not restart its music on every call.
    const std::string stored = Cut(name, MusicNameMax);
    if (CurrentMusicName == stored) return;
    if (!CurrentMusicName.empty()) StopMusic();
    RequestedMusicName = stored;
    CurrentMusicName = stored;
    // The 1 asks for looping, so the music repeats until it is stopped or switched.
    sound->OpenMusic(RequestedMusicName, 1, 0, 0);
    sound->PlayMusicStream();
}

void StopMusic(std::string_view) {
    // Stops the player but keeps the stream open; the next successful lookup in OpenMusic replaces
    // it.
    if (TsoundForm* sound = find<TsoundForm>()) sound->StopMusicStream();
}
