/*
 * Reads three forms of learning request into an art and a number of points, which PasTeach applies
 * to one state shared by the process. The whole message must be read exactly to its end before
 * PasTeach runs, so a malformed one changes nothing.
 */
#include "devserver/practice_arts_study.h"

#include <algorithm>

#include "base/bytes.h"

namespace {

// Each point raises the level by one and costs 2 essence while the essence lasts; levels stop at 255.
std::string PasTeach(uint16_t art, uint16_t points) {
    PracticeStudyState& st = ThePracticeStudy();
    // Asking for more points than are left is refused outright, which keeps the subtraction below
    // from going under zero.
    if (art == 0 || points == 0 || points > st.learningPoints) return {};
    auto it = std::find_if(st.arts.begin(), st.arts.end(), [art](const auto& a) { return a.id == art; });
    // insert returns an iterator to the new entry; the old one may be invalid once the vector has
    // grown.
    if (it == st.arts.end()) it = st.arts.insert(st.arts.end(), PracticeStudyState::Art{art, 0, 0});
    // The sum is taken as int before the cap: level 250 plus 10 points gives 255, and all 10
    // points are still charged.
    it->level = static_cast<uint16_t>(std::min(255, it->level + points));
    it->proficiency += 10 * points;
    st.learningPoints = static_cast<uint16_t>(st.learningPoints - points);
    st.essence = static_cast<uint16_t>(std::max(0, st.essence - 2 * points));
    std::string m(1, char(104));
    bytes::PutU16(m, art);
    bytes::PutU16(m, it->level);
    bytes::PutI32(m, it->proficiency);
    bytes::PutU16(m, st.learningPoints);
    bytes::PutU16(m, st.essence);
    return m;
}

}  // namespace

PracticeStudyState& ThePracticeStudy() {
    static PracticeStudyState state;
    return state;
}

std::vector<std::string> AnswerLearnRequest(const std::string& request) {
    bytes::Cursor c(request);
    const uint8_t type = c.U8();
    uint16_t art = 0, points = 0;
    // The sub-code is read inside the conditions below, only once the type has matched.
    if (type == 94) {
        c.U16();  // the NPC: every practice master teaches
        art = c.U16();
        points = c.U16();
        c.U32();  // sequence value
        c.U8();   // check byte
    } else if (type == 153 && c.U8() == 18) {
        c.U32();  // the master's id
        art = c.U16();
        points = c.U16();
        c.U32();
        c.U8();
    } else if (type == 163 && c.U8() == 2) {
        art = c.U16();
        points = 1;
    } else {
        return {};
    }
    if (c.Overrun() || !c.AtEnd()) return {};
    std::string answer = PasTeach(art, points);
    if (answer.empty()) return {};
    return {answer};
}
