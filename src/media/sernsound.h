#pragma once
// The sound manager's two switches and the music request. The effect wave list and the music stream
// come with the sound player; what the options need today is the switches they mirror and the name of
// the music they ask for.
#include <string>
#include <string_view>

class TsoundForm {
public:
    ~TsoundForm();

    // Flip the switch and return its new value; turning effects off stops them, turning music off
    // stops the stream.
    bool ToggleEffects();
    bool ToggleMusic();
    bool EffectsOn() const { return effectsOn; }
    bool MusicOn() const { return musicOn; }

    bool effectsOn = false;
    bool musicOn = false;
    // The music last asked for while music was on; empty when stopped.
    std::string currentMusic;
};

// Switches the background music; nothing while the manager is missing or music is off.
void PlayMusic(std::string_view name);
void StopMusic(std::string_view unused = {});
