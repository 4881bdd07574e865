#pragma once
// The practice server's carriage ticket counter, with its own reader of the ticket purchase ([153][5]:
// line, boarding place, destination place, persons). A sale takes the price from the ledger's money and
// puts the ticket in its bag; the answer is the shop's purchase result (10: status, item, value, money),
// status 3 when the money is short. Every request's bytes go to the log.
#include <cstdint>
#include <string>
#include <vector>

struct PracticeLedger;

struct PracticeTicketAnswer {
    std::string log;  // empty: not a ticket purchase
    std::vector<std::string> replies;
};

// The price of one stop on a line 1..6 (the data kit writes it into the ticket items); 0 outside.
int32_t PracticeTicketUnitPrice(int32_t line);
// The stops of line 1..6 counted as the client's tables count them (the return to the start included).
int32_t PracticeLineStops(int32_t line);
// A ticket's item value: first place in bits 3..7, persons in 8..10, last place in 11..15.
uint16_t PracticeTicketValue(int32_t from, int32_t persons, int32_t to);

PracticeTicketAnswer AnswerPracticeTicket(PracticeLedger& ledger, const std::string& request);
