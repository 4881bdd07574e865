#include "handlers/type188.h"

#include <utility>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/global.h"
#include "base/genuine_reply.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "handlers/effect_timers.h"
#include "handlers/furnace_messages.h"
#include "handlers/logistics_messages.h"
#include "handlers/merge_lantern_messages.h"
#include "handlers/number_lottery.h"
#include "handlers/training_owl_messages.h"
#include "net/zor_comm.h"

namespace {

constexpr uint8_t GenuineReplyType = 37;

void AnswerGenuineProbe() {
    std::optional<std::string> reply = GenuineClientReply();
    if (!reply) {
        LogError("188/97: [Codes] GenuineReply is not set in setting\\Setting.ini; no answer sent");
        return;
    }
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(*reply));
}

}  // namespace

std::optional<std::string> GenuineClientReply() {
    const std::optional<uint32_t>& value = GenuineReplySetting();
    if (!value) return std::nullopt;
    std::string m(1, static_cast<char>(GenuineReplyType));
    bytes::PutU32(m, *value);
    return m;
}

void DispatchType188(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    switch (sub) {
        // 1-43, 45: land, houses, house stalls and home services (the housing handlers)
        case 44:
            // The player rents a strong box: the porter may carry to it.
            if (auto* skills = find<Tmirv_HighLevelSkill>()) skills->hasStrongBox = true;
            break;
        case 46: case 47: case 48: case 49: case 50: case 51: case 52: case 53:
            HandleLogisticsMessage(sub, body);
            break;
        case 54: HandleLifeSkillTraining(body); break;
        case 55: HandleToolInUse(body); break;
        case 56: HandleOwlFound(body); break;
        case 57: HandleServantDismissed(body); break;
        case 58: HandleOwlMarksCleared(body); break;
        case 59: HandleOwlMarksSet(body); break;
        case 60: HandleOwlGone(body); break;
        case 61: HandleHeadquartersNpcTalk(body); break;
        case 62: HandleTrainerStates(body); break;
        case 63: HandlePlayerMarksA(body); break;
        case 64: HandleWeather(body); break;
        case 65: HandleTripleEffect(body); break;
        case 66: HandleImportantNotice(body); break;
        case 67: HandleSectMergeInvitation(body); break;
        case 68: HandleSectMergeAccepted(body); break;
        case 70: HandleSectMerged(body); break;
        case 71: HandleSectMergeStoreFull(body); break;
        case 72: HandleSectMergeVote(body); break;
        case 73: HandleSectMergeAgreed(body); break;
        case 74: HandleWishLantern(body); break;
        case 75: HandleWishLanternList(body); break;
        case 76: HandleWishEditor(body); break;
        case 77: HandleLanternsEnd(body); break;
        case 78: HandleItemPrizePeriod(body); break;
        case 79: HandleTreasureBoxOpen(body); break;
        case 80: case 81: HandleTreasureBoxMoved(sub, body); break;
        // 82-90: sea-base forts and ammunition (the sea bases)
        case 91: HandlePillEffect(body); break;
        case 92: HandleRoleWord(body); break;
        case 93: HandleTradeExtraValue(body); break;
        case 94: HandleRefiningPointer(body); break;
        case 95: HandleEffectSlot(body); break;
        case 96: HandlePlayerMarksB(body); break;
        case 97: AnswerGenuineProbe(); break;
        case 98: HandleBigPracticePill(body); break;
        case 99: HandleTokenTimeLeft(body); break;
        default: break;  // 0, 33, 69 and above 99 have no routine
    }
}
