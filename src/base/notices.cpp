#include "base/notices.h"

namespace {
NoticeSink*& Sink() {
    static NoticeSink* sink = nullptr;
    return sink;
}
}  // namespace

namespace notices {
void Subscribe(NoticeSink* sink) { Sink() = sink; }

void Unsubscribe(NoticeSink* sink) {
    if (Sink() == sink) Sink() = nullptr;
}

NoticeSink* Subscriber() { return Sink(); }

void Notice(const std::string& text, uint8_t colour) {
    if (NoticeSink* s = Sink()) s->AddNotice(text, colour);
}

void ChatLine(const std::string& text, int32_t kind, int32_t senderId, uint8_t checkLinks) {
    if (NoticeSink* s = Sink()) s->AddChatLine(text, kind, senderId, checkLinks);
}
}  // namespace notices
