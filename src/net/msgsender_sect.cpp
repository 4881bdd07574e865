// Messages 161 (player-founded sects), 164 (children) and 79 (dissolving, merging and leaving
// organisations).
#include <string>

#include "net/msgsender.h"

// Builds messages from a fixed lead of type and sub-code bytes followed by the caller's bytes, and
// hands both to QueueFixed, which joins and queues them. Sub-codes and ids that are checked are
// checked before that call, so a refused request queues nothing.
void Tzor_MsgSender::SendSectCommand(uint8_t subCode, std::string_view payload) {
    if (subCode < 1 || subCode > 40) return Refuse("161: sub-code " + std::to_string(subCode) + " outside 1..40");
    QueueFixed({161, subCode}, payload);
}

void Tzor_MsgSender::SendChildCommand(uint8_t subCode, std::string_view payload) { QueueFixed({164, subCode}, payload); }

void Tzor_MsgSender::SendDissolveOrganisation(std::string_view password) { QueueFixed({79, 2}, password); }

void Tzor_MsgSender::SendOrgMergeCommand(uint8_t subCode, std::string_view text, int32_t orgId) {
    switch (subCode) {
        case 4: return QueueFixed({79, 4}, text);
        // The organisation id is tested only for 5 and 6, where it is sent; 4 ignores it, and 6
        // ignores the text.
        case 5:
            if (!NotNegative(orgId, "79/5")) return;
            return QueueFixed({79, 5}, PackDWord(static_cast<uint32_t>(orgId)) + std::string(text));
        case 6:
            if (!NotNegative(orgId, "79/6")) return;
            return QueueFixed({79, 6}, PackDWord(static_cast<uint32_t>(orgId)));
        default: return Refuse("79: sub-code " + std::to_string(subCode) + " not a merge command");
    }
}

void Tzor_MsgSender::SendLeaveGang() { QueueFixed({79, 7}); }
