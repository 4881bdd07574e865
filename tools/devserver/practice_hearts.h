#pragma once
// The practice server's hearts between the own character and the practice spouse, with its own readers
// of the couple's requests: "/hearts" in a chat line sends the speaker's practice child home and its
// mercenary off (191/78, 183/4: a client with either beside it refuses the hearts), brings the spouse beside the speaker (its directory
// entry and its place in view, 48), shows its hearts (190/15, action 1) and has it ask (190/11); the
// answer [163][10] with 1 pairs the two (190/15, action 2: they circle and the own pointer is held),
// with 2 only drops the question; the end of the hearts ([163][11], sent when the flight lands or the
// own character's state is reset) or "/hearts end" ends the display (190/15, action 3). Every request's
// bytes go to the log.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct PracticeHeartsAnswer {
    std::string log;  // empty: not a hearts request
    std::vector<std::string> replies;
};

class PracticeHearts {
public:
    // map, x, y: where the speaker stands; the spouse appears 60 pixels east of it.
    PracticeHeartsAnswer Chat(int32_t ownId, uint16_t map, uint16_t x, uint16_t y, std::string_view chatRequest);
    PracticeHeartsAnswer Answer(int32_t ownId, std::string_view request);

private:
    enum class Step : uint8_t { None, Asked, Paired };
    PracticeHeartsAnswer End(int32_t ownId, std::string log);
    std::map<int32_t, Step> steps_;  // by the own character's id
};
