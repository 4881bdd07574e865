#include "handlers/contest_rewards.h"

void HandleRewardNotice(uint8_t, std::string_view) {}
void HandleRecordLists(uint8_t, std::string_view) {}
void HandleCardMarket(uint8_t, std::string_view) {}
void HandleChampionTeams(uint8_t, std::string_view) {}
void HandleChampionPrizes(uint8_t, std::string_view) {}
void HandleRemainingTime(uint8_t, std::string_view) {}
void HandleInlayRecords(uint8_t, std::string_view) {}
void HandleItemShower(uint8_t, std::string_view) {}
void HandleZodiacDraw(uint8_t, std::string_view) {}
void HandleSlotSpin(uint8_t, std::string_view) {}
void HandleBattleTopList(uint8_t, std::string_view) {}
