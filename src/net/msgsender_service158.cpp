// Message 158 with sub-codes 37 to 89: the porter and logistics services, advanced-skill work and
// training books, the treasure box, crystal refining, wish lanterns, the headquarters entry and the
// answers to the server's questions.
#include <string>

#include "base/gbk.h"
#include "net/msgsender.h"

// Turns each request into the lead bytes 158 and a sub-code, with an optional tail, and passes it
// to QueueFixed to be joined and queued. Payloads are laid out by the caller and go through
// unchecked, so an empty one leaves just the lead. The few methods that take a mode or sub-code as
// a parameter test it first and refuse other values. Two methods also show the player a notice,
// and the headquarters entry asks a hook from Reads() before it sends.
void Tzor_MsgSender::SendCancelPorter() {
    QueueFixed({158, 38});
    // The notice appears as soon as the request is queued, without waiting for an answer from the
    // server.
    Notice("脚夫功能已取消"_gbk);
}

// The mode becomes the third lead byte, ahead of the payload: mode 2 sends 158, 43, 2 and then the
// payload.
void Tzor_MsgSender::SendLogisticsAuthorise(uint8_t mode, std::string_view payload) {
    if (mode != 1 && mode != 2) return Refuse("158/43: mode " + std::to_string(mode) + " not taken");
    QueueFixed({158, 43, mode}, payload);
}

void Tzor_MsgSender::SendHeadquartersEntry(uint8_t subCode, std::string_view payload) {
    if (subCode == 70) {
        // The hook is optional: when it is not set, the request is sent and the decision is left
        // to the server. When it reports a refusal, the player sees the notice and nothing is
        // queued.
        if (Reads().headquartersEntryRefused && Reads().headquartersEntryRefused())
            return Notice("不是总坛组织人员或开战时间无法进入"_gbk);
        return QueueFixed({158, 70});
    }
    // Only 71 carries the payload, and it does not consult the hook; 70 drops whatever payload was
    // passed.
    if (subCode == 71) return QueueFixed({158, 71}, payload);
    Refuse("158: headquarters entry sub-code " + std::to_string(subCode) + " not taken");
}

// Takes just 86 and 87, the two sub-codes missing from the run of single-purpose methods between
// 85 and 88.
void Tzor_MsgSender::SendServiceCommand(uint8_t subCode, std::string_view payload) {
    if (subCode != 86 && subCode != 87) return Refuse("158: service sub-code " + std::to_string(subCode) + " not taken");
    QueueFixed({158, subCode}, payload);
}

void Tzor_MsgSender::SendServiceRequest37() { QueueFixed({158, 37}); }
// The tail may view a temporary, which lives until the call ends; QueueFixed copies it into its
// own string before queueing.
void Tzor_MsgSender::SendServiceAnswer39(uint8_t value) { QueueFixed({158, 39}, ByteOf(value)); }
void Tzor_MsgSender::SendLogisticsCommand40() { QueueFixed({158, 40}); }
void Tzor_MsgSender::SendLogisticsTrade41(std::string_view payload) { QueueFixed({158, 41}, payload); }
void Tzor_MsgSender::SendLogisticsCommand42() { QueueFixed({158, 42}); }
void Tzor_MsgSender::SendLogisticsCommand44() { QueueFixed({158, 44}); }
void Tzor_MsgSender::SendServiceRequest45(std::string_view payload) { QueueFixed({158, 45}, payload); }
void Tzor_MsgSender::SendLogisticsTrade46(std::string_view payload) { QueueFixed({158, 46}, payload); }
void Tzor_MsgSender::SendLogisticsCommand47() { QueueFixed({158, 47}); }
void Tzor_MsgSender::SendServiceRequest48(std::string_view payload) { QueueFixed({158, 48}, payload); }
void Tzor_MsgSender::SendServiceRequest49(std::string_view payload) { QueueFixed({158, 49}, payload); }
void Tzor_MsgSender::SendServiceRequest50() { QueueFixed({158, 50}); }
void Tzor_MsgSender::SendServiceRequest51(uint8_t value) { QueueFixed({158, 51}, ByteOf(value)); }
void Tzor_MsgSender::SendServiceRequest52() { QueueFixed({158, 52}); }
void Tzor_MsgSender::SendServiceRequest53() { QueueFixed({158, 53}); }
void Tzor_MsgSender::SendServiceRequest54(uint8_t value) { QueueFixed({158, 54}, ByteOf(value)); }
// Sub-code 55 is built by SendServiceRequest55, which goes to Queue directly instead of through
// QueueFixed, so the run here steps from 54 to 56.
void Tzor_MsgSender::SendServiceRequest56() { QueueFixed({158, 56}); }
void Tzor_MsgSender::SendServiceRequest57() { QueueFixed({158, 57}); }
void Tzor_MsgSender::SendServiceRequest59(std::string_view payload) { QueueFixed({158, 59}, payload); }
void Tzor_MsgSender::SendServiceRequest60(std::string_view payload) { QueueFixed({158, 60}, payload); }
void Tzor_MsgSender::SendServiceRequest61() { QueueFixed({158, 61}); }
void Tzor_MsgSender::SendWishText(std::string_view payload) { QueueFixed({158, 62}, payload); }
void Tzor_MsgSender::SendWishLantern(std::string_view payload) { QueueFixed({158, 63}, payload); }
void Tzor_MsgSender::SendServiceRequest64() { QueueFixed({158, 64}); }
void Tzor_MsgSender::SendJewelBoxRequest65(std::string_view payload) { QueueFixed({158, 65}, payload); }
void Tzor_MsgSender::SendJewelBoxRequest66(std::string_view payload) { QueueFixed({158, 66}, payload); }
void Tzor_MsgSender::SendServiceRequest67(std::string_view payload) { QueueFixed({158, 67}, payload); }
void Tzor_MsgSender::SendServiceRequest69(std::string_view payload) { QueueFixed({158, 69}, payload); }
// The step from 69 to 72 leaves out 70 and 71, which go through SendHeadquartersEntry because 70
// has a condition to meet.
void Tzor_MsgSender::SendServiceRequest72() { QueueFixed({158, 72}); }
void Tzor_MsgSender::SendServiceRequest73(std::string_view payload) { QueueFixed({158, 73}, payload); }
void Tzor_MsgSender::SendServiceRequest74(std::string_view payload) { QueueFixed({158, 74}, payload); }
// Sends the two lead bytes alone, while 78 carries a payload from the caller.
void Tzor_MsgSender::SendCrystalRefine77() { QueueFixed({158, 77}); }
void Tzor_MsgSender::SendCrystalRefine78(std::string_view payload) { QueueFixed({158, 78}, payload); }
void Tzor_MsgSender::SendServiceRequest79(std::string_view payload) { QueueFixed({158, 79}, payload); }
void Tzor_MsgSender::SendServiceRequest80(std::string_view payload) { QueueFixed({158, 80}, payload); }
void Tzor_MsgSender::SendServiceRequest81(std::string_view payload) { QueueFixed({158, 81}, payload); }
void Tzor_MsgSender::SendServiceRequest82(std::string_view payload) { QueueFixed({158, 82}, payload); }
void Tzor_MsgSender::SendServiceRequest83(std::string_view payload) { QueueFixed({158, 83}, payload); }
void Tzor_MsgSender::SendServiceRequest84(std::string_view payload) { QueueFixed({158, 84}, payload); }
void Tzor_MsgSender::SendServiceRequest85(std::string_view payload) { QueueFixed({158, 85}, payload); }
void Tzor_MsgSender::SendServiceRequest88(std::string_view payload) { QueueFixed({158, 88}, payload); }
void Tzor_MsgSender::SendServiceRequest89(std::string_view payload) { QueueFixed({158, 89}, payload); }
