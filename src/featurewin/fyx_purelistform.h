#pragma once
// The prison list of the jail NPC: who sits in jail and for how long. The NPC service that opens it sets
// the list mode (0..2 list modes, 3 the escape) and the prison it asked for; the player's pick names the
// prisoner a rescue is for.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form_instance.h"
#include "ui/zor_menu.h"

struct PrisonEntry {
    int32_t id = 0;
    std::string name;  // GBK, at most 16 bytes
    int32_t timeValue = 0;
};

class Tfyx_PureListForm : public Tzor_Form {
public:
    Tfyx_PureListForm();
    ~Tfyx_PureListForm() override;
    // Fills the name and time columns from the entries and shows them.
    void ShowList(uint8_t aMode);
    void Close() { CloseFormLater(this); }

    std::string title;  // GBK
    std::vector<PrisonEntry> entries;
    std::vector<std::string> nameColumn, timeColumn;
    uint8_t mode = 0;
    int32_t prisonNumber = 0;
    std::string chosenName;  // GBK
};
