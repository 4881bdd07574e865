#pragma once
// Our own artwork for the rocket and text fireworks and the money showers: the spark strips "cfb001",
// "cfb003".."cfb006" (20 columns of age, 13 rows), the burst shell "cfb002" (eight 36 × 36 frames), the
// text dots "cfr001" (7 × 7) and "cfr002" (9 × 9) in 12 colour rows of 4 frames, the envelopes
// "rmo001".."rmo003", the money bags "wpa001".."wpa003" (5 frames each) and the prize "ThreeF".
// Also the riddle file "dat\lightQAs.dat" in the quiz-file layout.
#include <cstdint>
#include <string>
#include <vector>

#include "support/mrg_writer.h"

namespace fixtures {

std::vector<MrgEntry> RocketShowPictures();

struct RiddleText {
    std::string question;
    std::string answers[4];  // the first one is right
};
// Count, then 225-byte records with every text XORed with the key (length bytes plain).
std::string RiddleFileBytes(const std::vector<RiddleText>& riddles, uint8_t key);
// Four riddles of our own (GBK).
std::vector<RiddleText> PracticeRiddles();

}  // namespace fixtures
