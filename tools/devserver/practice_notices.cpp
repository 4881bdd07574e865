/*
 * Builds fixed messages, type byte first, for the caller to send in the order returned. The script
 * starts with the same bulletins that can be sent alone, and only its battle start depends on the
 * player.
 */
#include "devserver/practice_notices.h"

#include "base/bytes.h"
#include "platform/codepage.h"

std::vector<std::string> PracticeBulletins() {
    return {std::string{char(20), 1} + platform::Utf8ToGbk("欢迎来到练习场"),
            std::string{char(20), 3} + platform::Utf8ToGbk("练习场每日维护"),
            std::string{char(20), 5} + platform::Utf8ToGbk("练习场公告")};
}

std::vector<std::string> PracticeNoticeScript(int32_t ownId) {
    std::vector<std::string> out = PracticeBulletins();
    // Braces make a string of these two bytes; parentheses would make 93 copies of the second.
    std::string numbered{char(93), 5};
    bytes::PutU16(numbered, 311);
    numbered.push_back(0);
    out.push_back(numbered);
    std::string routed{char(93), 7, 1};
    bytes::PutU16(routed, 3);
    routed.push_back(0);
    out.push_back(routed);
    out.push_back(std::string{char(93), 3, 2, 3});
    // Customer-service game master 5 has written: the pigeon flies in.
    std::string mail(1, char(63));
    bytes::PutI32(mail, 100000005);
    mail.push_back(1);
    out.push_back(mail);
    std::string battle(1, char(209));
    bytes::PutU16(battle, 1);
    // The player's own id goes into the battle start, so this message can't be shared between
    // players.
    bytes::PutI32(battle, ownId);
    battle += std::string{1, 1, 1, 4, 0, 0};
    bytes::PutI32(battle, 0);
    bytes::PutI32(battle, 0);
    bytes::PutU16(battle, 0);
    bytes::PutU16(battle, 0);
    out.push_back(battle);
    return out;
}
