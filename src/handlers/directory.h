#pragma once
// Incoming messages that fill the client's directories of players, sects, organisations and parties,
// and two small character changes (an emote, a nickname). Each takes the body after the type byte.
#include <functional>
#include <string>

// Type 19: i32 actor, i32 target, u8 emote (only while option 66 is on).
void HandleCharacterEmote(const std::string& body);
// Type 21: i32 player id, then the new nickname to the end (kept to 16 bytes).
void HandleNicknameChange(const std::string& body);
// Type 64: i32 player id and a directory entry, repeated.
void HandlePlayerRecords(const std::string& body);
// Reads the repeated (i32 id, directory entry) pairs of a body into the player directory, telling
// onEach each id read; a negative id or a cut entry raises RangeError.
void ReadPlayerEntries(const std::string& body, const std::function<void(int32_t id)>& onEach);
// Type 67: u16 count (0: nothing), then 47-byte sect records.
void HandleFactionRecord(const std::string& body);
// Type 68: u16 organisation number and the organisation record, repeated.
void HandleOrgRecords(const std::string& body);
// Type 69: u16 party, i32 leader, u8 length and the name, repeated.
void HandlePartyRecords(const std::string& body);

// Message 157 sub-code 6: the organisation ranking (the body, sub-code first).
void HandleTopOrganisations(const std::string& body);
