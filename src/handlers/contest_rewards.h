#pragma once
// Type 169: Rewards, record lists, the card market, champion teams and prizes, and the small feature windows.
// Each routine takes the sub-code and the whole body (the sub-code at offset 0), so the offsets of
// the message tables are read as they stand.
#include <cstdint>
#include <string>
#include <string_view>

void HandleRewardNotice(uint8_t sub, std::string_view body);
void HandleRecordLists(uint8_t sub, std::string_view body);
void HandleCardMarket(uint8_t sub, std::string_view body);
void HandleChampionTeams(uint8_t sub, std::string_view body);
void HandleChampionPrizes(uint8_t sub, std::string_view body);
void HandleRemainingTime(uint8_t sub, std::string_view body);
void HandleInlayRecords(uint8_t sub, std::string_view body);
void HandleItemShower(uint8_t sub, std::string_view body);
void HandleZodiacDraw(uint8_t sub, std::string_view body);
void HandleSlotSpin(uint8_t sub, std::string_view body);
void HandleBattleTopList(uint8_t sub, std::string_view body);

