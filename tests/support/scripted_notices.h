#pragma once
// A subscriber to the notices service for tests: each notice or chat line runs its std::function when
// a test sets it. Made, it subscribes; destroyed, it puts back the subscriber there was before.
#include <cstdint>
#include <functional>
#include <string>

#include "base/notices.h"

class ScriptedNotices : public NoticeSink {
public:
    ScriptedNotices() : previous_(notices::Subscriber()) { notices::Subscribe(this); }
    ~ScriptedNotices() override {
        if (notices::Subscriber() == this) notices::Subscribe(previous_);
    }
    ScriptedNotices(const ScriptedNotices&) = delete;
    ScriptedNotices& operator=(const ScriptedNotices&) = delete;

    std::function<void(const std::string& text, uint8_t colour)> notice;
    std::function<void(const std::string& text, int32_t kind, int32_t senderId, uint8_t checkLinks)> chatLine;

    void AddNotice(const std::string& text, uint8_t colour) override {
        if (notice) notice(text, colour);
    }
    void AddChatLine(const std::string& text, int32_t kind, int32_t senderId, uint8_t checkLinks) override {
        if (chatLine) chatLine(text, kind, senderId, checkLinks);
    }

private:
    NoticeSink* previous_;
};
