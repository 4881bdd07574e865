// The sound archives: short effects and the background music pieces, synthesised here from tones and
// noise and stored as whole RIFF/WAVE entries, so that effects and music can be heard.
#include <cmath>
#include <string>
#include <vector>

#include "datakit.h"
#include "support/mrg_writer.h"
#include "support/wav_writer.h"

namespace {

// Builds each sound from a list of timed voices, turns it into a WAV file in memory and stores the
// results in archives. Short effects list their voices directly, while a Piece is a step pattern
// that Compose expands into melody, bass and beat voices. Both paths end in Wav, which uses this
// one rate for the samples and for the header, so that pitch and length agree. WriteSounds gathers
// the entries and writes the archives.
constexpr uint32_t Rate = 22'050;

// Equal temperament, doubling every 12 semitones: 0 is 440 Hz, 15 about 1047 Hz and -24 is 110 Hz.
double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

std::string Wav(double ms, const std::vector<fixtures::Voice>& voices, uint32_t seed = 1) {
    return fixtures::BuildWav(1, Rate, 16, fixtures::SynthesiseMono16(Rate, ms, voices, seed));
}

// A looping piece: a melody over a bass line on a pentatonic scale, with a soft noise beat. Each
// piece has its own scale root, tempo and pattern.
struct Piece {
    const char* name;
    int root;             // semitones from A4
    double beatMs;        // one step
    std::vector<int> melody;  // scale degrees, -1 a rest
    bool drums;
};

std::string Compose(const Piece& p) {
    static const int Pentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};
    std::vector<fixtures::Voice> voices;
    const double total = p.beatMs * static_cast<double>(p.melody.size());
    for (size_t i = 0; i < p.melody.size(); ++i) {
        const double at = p.beatMs * static_cast<double>(i);
        // A rest adds no voice, but its step still takes its time. The modulus keeps the degree
        // inside the eight-entry scale. In SCENE1 the first degree, 4, gives -3 + 9 = 6 semitones,
        // about 622 Hz; at 1.5 steps long, a note sounds on into the next step.
        if (int d = p.melody[i]; d >= 0)
            voices.push_back({.hz = NoteHz(p.root + Pentatonic[d % 8]), .startMs = at, .lengthMs = p.beatMs * 1.5,
                              .amplitude = 0.22, .decayMs = p.beatMs * 0.8});
        // One bass note per four steps, two octaves below the root, alternating between the root
        // and the tone 7 semitones above it.
        if (i % 4 == 0)
            voices.push_back({.hz = NoteHz(p.root - 24 + Pentatonic[(i / 4) % 2 ? 3 : 0]), .startMs = at,
                              .lengthMs = p.beatMs * 4, .amplitude = 0.18, .decayMs = p.beatMs * 3});
        // The beat falls on even steps, louder on every second one: 0.1 at steps 0 and 4, 0.05 at
        // 2 and 6.
        if (p.drums && i % 2 == 0)
            voices.push_back({.hz = 0, .startMs = at, .lengthMs = 60, .amplitude = i % 4 ? 0.05 : 0.1, .decayMs = 25});
    }
    // The offset keeps the seed positive for the negative roots in use: -10 gives 90.
    return Wav(total, voices, static_cast<uint32_t>(p.root + 100));
}

void WriteSounds(const datakit::Folders& f) {
    const std::vector<Piece> pieces = {
        {"BAK001", -5, 300, {0, 2, 3, 4, 3, 2, 0, -1, 1, 2, 4, 5, 4, 2, 1, -1, 0, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2, 0, -1, -1, -1}, false},
        {"SCENE1", -3, 250, {4, 3, 2, 3, 4, 4, 4, -1, 3, 3, 3, -1, 4, 5, 5, -1, 4, 3, 2, 3, 4, 4, 4, 4, 3, 3, 4, 3, 2, -1, -1, -1}, true},
        {"SCENE2", -8, 350, {2, -1, 4, -1, 5, 4, 2, -1, 1, -1, 2, -1, 4, 2, 1, -1, 0, 1, 2, 4, 2, 1, 0, -1, 1, 2, 1, 0, 0, -1, -1, -1}, false},
        {"sea", -10, 400, {0, 4, 7, 4, 5, 4, 2, -1, 0, 3, 5, 3, 4, 2, 0, -1}, false},
        {"fight3", 0, 160, {0, 0, 3, 0, 4, 3, 0, 5, 0, 0, 3, 0, 4, 5, 6, 5, 0, 0, 3, 0, 4, 3, 0, 2, 3, 2, 1, 0, 1, 2, 0, -1}, true},
        {"fight", -2, 180, {5, 4, 3, 4, 5, 5, 6, -1, 5, 4, 3, 2, 3, 4, 0, -1, 5, 4, 3, 4, 5, 6, 7, 6, 5, 3, 4, 2, 0, -1, -1, -1}, true},
    };
    // Lengths are matched to the voices: in LEVELUP the last note starts at 540 ms and runs for
    // 360, which fills the 900 exactly. Its notes start 180 ms apart and the earlier ones last
    // 200, so each overlaps the next.
    std::vector<fixtures::MrgEntry> effects = {
        {"CLICK", Wav(60, {{.hz = 1800, .lengthMs = 40, .amplitude = 0.3, .decayMs = 10}})},
        {"DOOR", Wav(400, {{.hz = 0, .lengthMs = 80, .amplitude = 0.3, .decayMs = 40},
                           {.hz = 110, .startMs = 20, .lengthMs = 350, .amplitude = 0.4, .decayMs = 90}})},
        {"HIT01", Wav(200, {{.hz = 0, .lengthMs = 150, .amplitude = 0.5, .decayMs = 50},
                            {.hz = 90, .lengthMs = 180, .amplitude = 0.4, .decayMs = 60}})},
        {"COIN", Wav(300, {{.hz = NoteHz(15), .lengthMs = 90, .amplitude = 0.25, .decayMs = 60},
                           {.hz = NoteHz(20), .startMs = 80, .lengthMs = 220, .amplitude = 0.25, .decayMs = 90}})},
        {"LEVELUP", Wav(900, {{.hz = NoteHz(3), .lengthMs = 200, .amplitude = 0.2},
                              {.hz = NoteHz(7), .startMs = 180, .lengthMs = 200, .amplitude = 0.2},
                              {.hz = NoteHz(10), .startMs = 360, .lengthMs = 200, .amplitude = 0.2},
                              {.hz = NoteHz(15), .startMs = 540, .lengthMs = 360, .amplitude = 0.25, .decayMs = 300}})},
    };
    std::vector<fixtures::MrgEntry> music;
    for (const Piece& p : pieces) music.push_back({p.name, Compose(p)});
    fixtures::WriteMrg(f.data / "Sound" / "Sounds.mrg", effects);
    fixtures::WriteMrg(f.data / "Sound" / "Sound2.mrg", music);
    for (const char* empty : {"Sound3.mrg", "Sound4.mrg", "Radar.mrg", "Lighten.mrg"})
        fixtures::WriteMrg(f.data / "Sound" / empty, {});
    fixtures::WriteMrg(f.data / "pic" / "Laba.mrg",
                       {{"LABA", Wav(500, {{.hz = NoteHz(-2), .lengthMs = 450, .amplitude = 0.25, .decayMs = 200},
                                           {.hz = NoteHz(5), .lengthMs = 450, .amplitude = 0.15, .decayMs = 200}})}});
}

bool registered = datakit::AddStep("sounds and music", WriteSounds);

}  // namespace
