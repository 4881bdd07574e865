#pragma once
// Type 169: Player and scene state settings, NPC dialogue, server requests and small effects.
// Each routine takes the sub-code and the whole body (the sub-code at offset 0), so the offsets of
// the message tables are read as they stand.
#include <cstdint>
#include <string_view>


void HandleStateSettings(uint8_t sub, std::string_view body);
void HandleNpcDialogue(uint8_t sub, std::string_view body);
void HandleSkillMasterRefusal(uint8_t sub, std::string_view body);
void HandleServerRequests(uint8_t sub, std::string_view body);
void HandleEndSceneEffect(uint8_t sub, std::string_view body);
void HandleUnequipWeapon(uint8_t sub, std::string_view body);

