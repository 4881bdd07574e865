#include "app/notice_wiring.h"

#include "base/global.h"
#include "base/notices.h"
#include "hud/zor_noteform.h"

namespace {

// The message window comes and goes with the game windows; a notice while none is made goes nowhere.
class MessageWindowNotices final : public NoticeSink {
public:
    void AddNotice(const std::string& text, uint8_t colour) override {
        if (auto* notes = find<Tzor_NoteForm>()) notes->AddNotice(text, colour);
    }
    void AddChatLine(const std::string& text, int32_t kind, int32_t senderId, uint8_t checkLinks) override {
        if (auto* notes = find<Tzor_NoteForm>()) notes->AddChatLine(text, kind, senderId, checkLinks);
    }
};

MessageWindowNotices& Sink() {
    static MessageWindowNotices sink;
    return sink;
}

} // namespace

void WireNotices() {
    notices::Subscribe(&Sink());
}

void UnwireNotices() {
    notices::Unsubscribe(&Sink());
}
