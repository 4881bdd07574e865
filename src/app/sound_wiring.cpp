/*
 * Builds the sound manager over the archive paths and an audio device that may be absent, then
 * starts the login piece on it and logs how that went.
 */
#include "app/sound_wiring.h"

#include <array>

#include "base/filelog.h"
#include "base/global.h"
#include "martial/quen_kf_unit.h"
#include "media/sernsound.h"
#include "platform/audio.h"

void MakeSoundManager() {
    std::array<std::string, SoundArchiveCount> paths;
    for (size_t i = 0; i < paths.size(); ++i) paths[i] = SoundArchiveNames[i];
    auto device = platform::AudioDevice::Open();
    LogInfo(device ? "sound: audio device open" : "sound: no audio device, playing silently");
    make<TsoundForm>(paths, std::move(device));
    // The effect pages' sounds go through the one sound manager, a repeat within 720 ms skipped.
    TQuen_KFManager::Hooks().playSound = [](const std::string& name) { PlaySoundEffect(name, true); };
}

void PlayLoginMusic() {
    TsoundForm* sound = find<TsoundForm>();
    if (!sound) return;
    // Toggled only while the music is off, as a toggle with it already on would silence it.
    if (!sound->MusicOn()) sound->ToggleMusic();
    try {
        PlayMusic(LoginMusicName);
        // The device is tested first, so a client without one logs "(silent)" whether or not the
        // piece has a stream.
        const char* state = !sound->Available() ? " (silent)" : sound->MusicStream() ? " playing" : " not found";
        std::string line("sound: login music ");
        line.append(LoginMusicName).append(state);
        LogInfo(line);
    } catch (const WaveStreamError& e) {
        LogError(std::string("sound: login music ") + LoginMusicName + ": " + e.what());
    }
}
