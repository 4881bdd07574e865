#pragma once
// Type 188 serves many unrelated features under one type: land and houses with their rights, signboards,
// doors, taxes, loans, stalls and services; the logistics centre and the bank lists, life-skill training, the hired owl, the hired servant and the furnace, the sect merge vote, the wish lanterns, the
// treasure box, the lottery period and the weather. DispatchType188 reads the sub-code and hands the whole
// body (sub-code at offset 0) to the routine of that sub-code; unlisted sub-codes are dropped. The plot list
// (16) and the plot update (34) run two routines each: the records first, then the map's pictures.
#include <cstdint>
#include <optional>
#include <string>

void DispatchType188(const std::string& body);

// Sub-code 97 asks the client to prove it is genuine: one raw message, type 37 and the 32-bit answer low
// byte first. The answer is a setting ([Codes] GenuineReply of setting\Setting.ini) that the server side
// shares; without it nothing is sent. The value is never logged.
std::optional<std::string> GenuineClientReply();
