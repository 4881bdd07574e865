#pragma once
// What the notices service carries while it lives: subscribed when made, and the subscriber before it
// is back when it goes. The texts are kept as they came (GBK) or turned into UTF-8.
#include <cstdint>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "base/notices.h"

class CapturedNotices final : public NoticeSink {
public:
    enum class Keep { Gbk, Utf8 };
    explicit CapturedNotices(Keep keep = Keep::Gbk) : keep_(keep), before_(notices::Subscriber()) {
        notices::Subscribe(this);
    }
    ~CapturedNotices() override {
        if (notices::Subscriber() == this) notices::Subscribe(before_);
    }
    CapturedNotices(const CapturedNotices&) = delete;
    CapturedNotices& operator=(const CapturedNotices&) = delete;

    void AddNotice(const std::string& text, uint8_t colour) override {
        texts.push_back(keep_ == Keep::Utf8 ? GbkToUtf8(text) : text);
        colours.push_back(colour);
    }
    void AddChatLine(const std::string& text, int32_t, int32_t, uint8_t) override {
        chatLines.push_back(keep_ == Keep::Utf8 ? GbkToUtf8(text) : text);
    }

    std::vector<std::string> texts;  // the notices in order, with their colours
    std::vector<uint8_t> colours;
    std::vector<std::string> chatLines;

private:
    Keep keep_;
    NoticeSink* before_;
};
