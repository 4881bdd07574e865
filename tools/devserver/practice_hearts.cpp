#include "devserver/practice_hearts.h"

#include "base/bytes.h"
#include "devserver/practice_chat.h"
#include "devserver/practice_children.h"
#include "devserver/practice_kin.h"
#include "devserver/practice_walkers.h"

namespace {

constexpr uint8_t ActionRequestType = 163;
constexpr uint8_t AnswerSub = 10, EndSub = 11;

// 190/15 with one entry: the spouse first, the other character second, then the action.
std::string DisplayMessage(int32_t otherId, uint8_t action) {
    std::string m = bytes::Of({190, 15});
    bytes::PutI32(m, PracticeSpouseId);
    bytes::PutI32(m, otherId);
    m.push_back(static_cast<char>(action));
    return m;
}

}  // namespace

PracticeHeartsAnswer PracticeHearts::Chat(int32_t ownId, uint16_t map, uint16_t x, uint16_t y,
                                          std::string_view chatRequest) {
    if (chatRequest.empty()) return {};
    const uint8_t type = bytes::At(chatRequest, 0);
    if (type < 2 || type > 4) return {};
    if (chatRequest.find("/hearts end") != std::string_view::npos)
        return End(ownId, "hearts end asked by chat");
    if (chatRequest.find("/hearts") == std::string_view::npos) return {};
    PracticeHeartsAnswer a;
    Step& step = steps_[ownId];
    // Asked again while circling: only the question, and the hearts go on whatever the answer.
    if (step != Step::Paired) {
        // A child or a mercenary beside the speaker would refuse the hearts: the practice child goes
        // home (191/78) and the mercenary stops following (183/4 with no number) first.
        std::string home = bytes::Of({191, 78});
        bytes::PutI32(home, ownId + PracticeChildIdOffset);
        a.replies.push_back(home);
        a.replies.push_back(bytes::Of({183, 4, 0}));
        // The client asks only about a requester it knows, and circles only with a character in view.
        a.replies.push_back(PlayerRecordMessage(PracticeSpouseId));
        std::string inView(1, char(48));
        bytes::PutI32(inView, PracticeSpouseId);
        bytes::PutU16(inView, map);
        inView += ViewEntryBytes(static_cast<uint16_t>(x + 60), y, 4, PracticeCharacterName(PracticeSpouseId), 2,
                                 PracticeWalkers::SpeedLevel);
        a.replies.push_back(inView);
        a.replies.push_back(DisplayMessage(0, 1));
        step = Step::Asked;
    }
    std::string ask = bytes::Of({190, 11});
    bytes::PutI32(ask, PracticeSpouseId);
    a.replies.push_back(ask);
    a.log = "hearts: the practice spouse asks";
    return a;
}

PracticeHeartsAnswer PracticeHearts::Answer(int32_t ownId, std::string_view request) {
    // Shorter than a type and a sub-code, a request is none of the couple's.
    if (request.size() < 2 || bytes::At(request, 0) != ActionRequestType) return {};
    const uint8_t sub = bytes::At(request, 1);
    if (sub == EndSub) return End(ownId, "hearts request " + bytes::Hex(request));
    if (sub != AnswerSub) return {};
    PracticeHeartsAnswer a;
    a.log = "hearts request " + bytes::Hex(request);
    if (request.size() != 3) return {a.log + ": refused, not one answer byte", {}};
    Step& step = steps_[ownId];
    if (step == Step::None) return {a.log + ": refused, nothing asked", {}};
    if (bytes::At(request, 2) != 1) {
        if (step == Step::Asked) step = Step::None;
        return {a.log + ": declined", {}};
    }
    if (step == Step::Paired) return {a.log + ": already paired", {}};
    step = Step::Paired;
    a.replies.push_back(DisplayMessage(ownId, 2));
    a.log += ": paired";
    return a;
}

PracticeHeartsAnswer PracticeHearts::End(int32_t ownId, std::string log) {
    Step& step = steps_[ownId];
    if (step != Step::Paired) return {log + ": no hearts under way", {}};
    step = Step::None;
    return {log + ": ended", {DisplayMessage(ownId, 3)}};
}
