#pragma once
// The confession board of the Valentine matchmaker (NPC service 208): the list window offers viewing
// the ranking, posting, cheering and deleting; the ranking's hover shows one confession in full in a
// TValentNotePop beside the list. The two lists it shows are the server's, stored by the handler of
// their answer into TheConfessionBoardLists().
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "ui/zor_popform.h"

// One record of the confession ranking.
struct ConfessionRecord {
    int32_t popularity = 0;
    int32_t id = 0;  // 0: no record
    std::string author, text, target, reply, title;  // GBK; an empty reply: none
    uint8_t flag = 0;  // byte 281: set, a letter answering its author to its partner needs no board mark
};

// One record of the roster of every confession on the board.
struct ConfessionRosterEntry {
    int32_t authorId = 0;  // 0: no record
    std::string author, target;
    uint16_t popularity = 0;
};

struct ConfessionBoardLists {
    static constexpr size_t RankingCapacity = 100;
    static constexpr size_t RosterCapacity = 1000;
    // Entries past the capacities are dropped by the setters.
    void SetRanking(std::vector<ConfessionRecord> records);
    void SetRoster(std::vector<ConfessionRosterEntry> entries);
    // The NPC service empties both before it asks for them again.
    void Clear();

    std::vector<ConfessionRecord> ranking;
    std::vector<ConfessionRosterEntry> roster;
};
ConfessionBoardLists& TheConfessionBoardLists();

struct ConfessionBoardHooks {
    // The mail editor for a new confession: empty recipient, the fixed title (GBK) not editable, the
    // focus on the recipient.
    Hook<void(const std::string& title)> openConfessionMail{"ConfessionBoardHooks.openConfessionMail"};
};
ConfessionBoardHooks& TheConfessionBoardHooks();

// Cuts a text into display lines of whole characters (a byte of 0x80 or more leads two bytes): each line
// takes characters until it holds 25 bytes or more, the last takes the rest; an empty text gives none.
std::vector<std::string> CutConfessionLines(std::string_view text);

class TValentNotePop : public TDask_PopForm {
public:
    TValentNotePop();
    ~TValentNotePop() override;

    void BuildScrollControls() override;
    void Update(Tzor_MenuHandler& manager) override;

    // The lines that show one confession (empty record: an empty page).
    static std::vector<std::string> LinesOf(const ConfessionRecord& record);

    std::vector<std::string> lines;   // GBK, the displayed lines
    std::vector<std::string> second;
    int32_t shownRow = -1;            // the ranking row the lines were built from

private:
    int32_t background_ = -1;
};

// The handlers of the board's lists and questions.
void ChooseValentineService(int32_t line);
void AnswerDeleteConfession(bool ok, int32_t id);
// The ranking list's hover: row 0 … 99; another row hides the pop-up.
void ShowConfessionPop(int32_t row);
void ChooseConfessionToCheer(int32_t line);
void AnswerCheerConfession(bool ok, int32_t id);
