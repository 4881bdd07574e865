#pragma once
// Emotes: a short animated picture over a character and a line in the message log that says who did
// what to whom. Emote numbers outside the table (0..27) are ignored.
#include <cstdint>
#include <string>

namespace platform {
class Surface;
}
class Tzor_Man;

constexpr int32_t EmoteCount = 28;

// Text i (0..8) of the emote's nine, GBK; empty outside the table.
const std::string& EmoteText(int32_t emote, int32_t i);
// 4 frames for emotes 0..15, 22 and 25, 5 for the others, 0 outside the table.
int32_t EmoteFrames(int32_t emote);
// "fce" and the emote + 1 in three digits.
std::string EmotePictureName(int32_t emote);

// Who the emote is aimed at, as the line needs it.
enum class EmoteTarget { None, Own, Actor, Other };
// The message line: actor (A) and target (T) are display names.
std::string EmoteLine(int32_t emote, bool actorIsOwn, EmoteTarget target, const std::string& actorName,
                      const std::string& targetName);

// Starts the emote on the character and writes its line to the message log (kind 7, links looked up).
// Numbers outside the table change nothing.
void StartEmote(Tzor_Man& actor, int32_t emote, int32_t targetId);
// The emote picture over the character for 4000 ms after its start; then the emote ends.
void DrawManEmote(Tzor_Man& man, int32_t viewX, int32_t viewY, platform::Surface& back);
