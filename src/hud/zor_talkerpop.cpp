#include "hud/zor_talkerpop.h"

#include <algorithm>

#include "base/global.h"

Tzor_TalkerPop::~Tzor_TalkerPop() { forget<Tzor_TalkerPop>(this); }

void Tzor_TalkerPop::AddTalker(int32_t id, const std::string& name) {
    talkers.erase(std::remove_if(talkers.begin(), talkers.end(), [id](const Talker& t) { return t.id == id; }),
                  talkers.end());
    talkers.insert(talkers.begin(), Talker{id, name});
    if (talkers.size() > MaxTalkers) talkers.resize(MaxTalkers);
}
