#pragma once
// The genuine-client answer of message 188/97: [Codes] GenuineReply of setting\Setting.ini (hexadecimal,
// 32 bits), delivered with the server side and read by LoadSettingIni. There is no built-in value: while
// the key is missing the client does not answer. Never logged.
#include <cstdint>
#include <optional>

const std::optional<uint32_t>& GenuineReplySetting();
void SetGenuineReplyForTest(std::optional<uint32_t> reply);

// The same for the house's genuine-client answer of message 187/20: [Codes] FurnitureReply.
const std::optional<uint32_t>& FurnitureReplySetting();
void SetFurnitureReplyForTest(std::optional<uint32_t> reply);
