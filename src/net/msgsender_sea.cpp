// Messages 156 (ships and the own character's click-walk) and 166 (sea zones, sea bases, holy beasts).
#include "net/msgsender.h"

void Tzor_MsgSender::SendShipCommand(uint8_t subCode, std::string_view payload) {
    if (subCode < 1 || subCode > 70) return Refuse("156: sub-code " + std::to_string(subCode) + " outside 1..70");
    QueueFixed({156, subCode}, payload);
    // The server takes a 156 as the end of the scene effect that waited for it, whoever sent it.
    if (Reads().endHeadSceneEffect) Reads().endHeadSceneEffect();
}

void Tzor_MsgSender::SendSeaZoneCommand(uint8_t subCode, std::string_view payload) {
    QueueFixed({166, subCode}, payload);
}
