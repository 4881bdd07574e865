#pragma once
// The mail pigeon's side of the mailbox: the new-mail notice (63) and the mail results of the common
// result message (26 codes 3, 4, 5 and 7..9). The mailbox list (62), the letter (70) and the other result
// codes belong to the mail windows and the feature services that are not part of this client yet.
#include <cstdint>
#include <string>

// Type 63: a sender with the top bit set or a body shorter than five bytes raises RangeError first.
void HandleMailNotice(const std::string& body);
// True for the result codes of type 26 that answer a letter.
bool IsMailResultCode(uint8_t code);
// Type 26 with a mail result code; other codes change nothing here.
void HandleMailResult(const std::string& body);
