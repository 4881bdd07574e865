#pragma once
// The bank's answers: 38 money results (also remittances from other players, with no bank open), 39 item
// storage results, 40 the bank's contents for the running service and 136 the storage fee offered for
// an item, with the quantity question that follows it.
#include <cstdint>
#include <string>
#include <vector>

struct BankEntry;

void HandleBankMoneyResult(const std::string& body);   // 38
void HandleBankItemResult(const std::string& body);    // 39
void HandleBankContents(const std::string& body);      // 40
void HandleStorageFee(const std::string& body);        // 136
// The quantity question's answer.
void OnStoreCountEntered(bool accepted, int32_t number);

// The listing order of the bank's entries: by the bytes of "item@value@@uses@@@count" (decimal), so an
// item number compares as text (10001 before 9000) and the order never follows the locale. Entries with
// equal keys keep one.
std::string BankEntryKey(const BankEntry& e);
void SortBankEntries(std::vector<BankEntry>& entries);
