// The mail readers: byte 0 picks the reader, the rest is its input. 0: the saved-mail file (whatever
// loads writes back to bytes that load the same); 1: a mailbox list body (every entry consumes bytes and
// counts); 2: a letter body (dropped whole with a range error, or read to its end).
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "hud/mirv_maillist.h"
#include "hud/vosk_mailunit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0:
        try {
            const auto mails = ParseSavedMails(input);
            if (mails.size() > SavedMailLimit) __builtin_trap();
            const auto again = ParseSavedMails(FormatSavedMails(mails));
            if (again.size() != mails.size()) __builtin_trap();
            for (size_t i = 0; i < mails.size(); ++i)
                if (again[i].title != mails[i].title || again[i].body != mails[i].body) __builtin_trap();
        } catch (const RangeError&) {
        }
        break;
    case 1: {
        TVosk_Mail list;
        int32_t entries = 0;
        while (!input.empty()) {
            const size_t before = input.size();
            list.AddListEntry(input);
            if (input.size() >= before) __builtin_trap();
            ++entries;
        }
        if (list.Count != entries || list.Titles.size() != static_cast<size_t>(entries)) __builtin_trap();
        for (const std::string& t : list.Titles)
            if (t.size() > TVosk_Mail::TitleBytes) __builtin_trap();
        list.Delete(entries / 2);
        break;
    }
    default: {
        TVosk_Mail letter;
        try {
            while (!input.empty()) letter.AddContent(input);
        } catch (const RangeError&) {
        }
        for (const std::string& t : letter.Titles)
            if (t.size() != TVosk_Mail::TitleBytes) __builtin_trap();
        if (!letter.Senders.empty()) CleanSenderName(letter.Senders.front());
        break;
    }
    }
    return 0;
}
