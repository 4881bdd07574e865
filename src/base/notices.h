#pragma once
// The one road for "tell the player": any layer raises a notice (the scrolling system-notice line) or a
// line for the chat log here, and the message window, which sits above every model, subscribes to take
// them. Without a subscriber (before the game windows exist, in tests) a notice goes nowhere.
#include <cstdint>
#include <string>

class NoticeSink {
public:
    virtual ~NoticeSink() = default;
    virtual void AddNotice(const std::string& text, uint8_t colour) = 0;
    virtual void AddChatLine(const std::string& text, int32_t kind, int32_t senderId, uint8_t checkLinks) = 0;
};

namespace notices {
// One subscriber at a time: a second one replaces the first; Unsubscribe clears it only when it is that one.
void Subscribe(NoticeSink* sink);
void Unsubscribe(NoticeSink* sink);
NoticeSink* Subscriber();

void Notice(const std::string& text, uint8_t colour = 0);
void ChatLine(const std::string& text, int32_t kind, int32_t senderId = -1, uint8_t checkLinks = 1);
}  // namespace notices
