#pragma once
// The account messages: the login answer (type 1) with its refusals and branch markers, the server's
// end of a connection or removal of a character (type 5), the password results (type 22) and the
// character deletion result (type 54). Each takes the body (the bytes after the type byte).
#include <array>
#include <cstdint>
#include <string>

// What the login answer leaves behind for the stages that follow it.
struct LoginRecord {
    uint8_t loggedIn = 0;
    uint8_t secondPasswordThenCreate = 0;
    uint8_t secondPasswordThenGame = 0;
    std::array<uint8_t, 7> startingValues{};  // a new character's (first branch table)
    std::array<uint8_t, 7> characterBytes{};  // the character's (second branch table)
    std::string characterName;
    // The slots of the login path: the login answer fills the first and counts it, the new character's
    // name request takes the next one.
    std::string firstSlotText, secondSlotText;
    int32_t slotCount = 0;
};
LoginRecord& TheLoginRecord();

void HandleLoginReply(const std::string& body);
void HandleConnectionEnd(const std::string& body);
void HandlePasswordResult(const std::string& body);
void HandleDeleteRoleResult(const std::string& body);
// Type 32 in the new-character stage: the name check's answer, byte 0 not 0 when the name is taken. In
// other stages type 32 starts a secure trade, which is a feature's and dropped here.
void HandleNameCheckReply(const std::string& body);
// Type 37: the same answer as the name check's (non-zero: the name is taken), which servers send as a
// message of its own; outside the new-character stage it changes nothing.
void HandleNameTaken(const std::string& body);
// Type 118 in the new-character stage: code 3 with seven new attribute base values. In other stages the
// type carries the own character's skill tables, which are the role handlers'.
// True while a new character is being made: some message types mean other things there.
bool InNewRoleStage();
void HandleRoleOptionReply(const std::string& body);
// Type 3: accepted, nothing to do.
void HandleIgnored(const std::string& body);
