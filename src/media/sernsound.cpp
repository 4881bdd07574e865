#include "media/sernsound.h"

#include "base/global.h"

TsoundForm::~TsoundForm() { forget<TsoundForm>(this); }

bool TsoundForm::ToggleEffects() {
    effectsOn = !effectsOn;
    return effectsOn;
}

bool TsoundForm::ToggleMusic() {
    musicOn = !musicOn;
    if (!musicOn) currentMusic.clear();
    return musicOn;
}

void PlayMusic(std::string_view name) {
    TsoundForm* sound = find<TsoundForm>();
    if (!sound || !sound->MusicOn()) return;
    sound->currentMusic = std::string(name);
}

void StopMusic(std::string_view) {
    if (TsoundForm* sound = find<TsoundForm>()) sound->currentMusic.clear();
}
