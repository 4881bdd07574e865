#pragma once
// A role with a small item table, the options' fifty saved shortcut pages and recorded requests and
// notices, for the bag, equipment and shortcut tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/frametick.h"
#include "base/global.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "support/captured_notices.h"
#include "support/scripted_role_host.h"
#include "support/table_writer.h"

struct BagFixture : ::testing::Test {
    Made<Tzor_ItemTable> items;
    Made<Tzor_Role> role;
    ScriptedRoleHost host;
    CapturedNotices captured;
    std::vector<std::string>& notices = captured.texts;  // GBK
    std::vector<std::string> sent;     // "equip 6 11001", "unequip 6", "belt 14 40001", ...
    std::vector<uint8_t> saved = std::vector<uint8_t>(50 * 8 * ShortcutSlot::Bytes, 0);
    int32_t shortcutPage = 1;
    int32_t battleMode = -1;
    int32_t row = 1;

    // Adds an item record; `patch` may change record bytes (offsets of itemrec).
    void Item(uint16_t number, uint8_t kind, uint8_t slot = 0, uint8_t weight = 1, uint8_t handling = 0,
              const std::function<void(std::string&)>& patch = {}) {
        fixtures::ItemSpec s = fixtures::MakeItem(number, "i" + std::to_string(number), kind, 10, weight, slot);
        s.handling = handling;
        std::string r = fixtures::ItemRecordBytes(s);
        if (patch) patch(r);
        items->SetRecord(row++, r);
    }
    void SetUp() override {
        FrameTick = 100'000;
        Item(11001, 1, 6);   // a sword (page 1, slot 6)
        Item(11002, 1, 6);
        Item(20001, 10, 2);  // page 2, slot 2
        Item(16013, 1);
        Item(54005, 30);     // page 3
        Item(45001, 35);     // a tool (page 3)
        Item(45014, 35);     // a farm tool
        Item(40001, 30);
        Item(40943, 30);     // the belt bag
        Item(34001, 34);     // page 4
        Item(50060, 40);     // page 5
        Item(14901, 1, 6);   // a gun
        Item(11128, 1, 6);   // a contest weapon
        Item(12020, 1, 6);   // contest-restricted
        Item(30001, 30, 0, 1, 4);  // handling class 4
        ScriptedRoleHost& h = host;
        h.savedShortcuts = [this] { return &saved; };
        h.currentShortcutPage = [this] { return shortcutPage; };
        h.setShortcutPage = [this](int32_t p) { shortcutPage = p; };
        h.battleMode = [this] { return battleMode; };
        h.sendUseRequest = [this](uint16_t item, uint16_t, uint8_t, uint8_t, int32_t target) {
            sent.push_back("use " + std::to_string(item) + " " + std::to_string(target));
        };
        h.sendEquip = [this](uint8_t slot, uint16_t item, uint16_t, uint8_t) {
            sent.push_back("equip " + std::to_string(slot) + " " + std::to_string(item));
        };
        h.sendUnequip = [this](uint8_t slot) { sent.push_back("unequip " + std::to_string(slot)); };
        h.sendDrop = [this](uint16_t item, uint16_t, uint8_t, uint16_t, uint16_t) { sent.push_back("drop " + std::to_string(item)); };
        h.sendBeltRequest = [this](uint8_t sub, uint16_t item, uint16_t, uint8_t) {
            sent.push_back("belt " + std::to_string(sub) + " " + std::to_string(item));
        };
        h.sendContestRequest = [this](uint8_t sub, uint16_t sect) {
            sent.push_back("contest " + std::to_string(sub) + " " + std::to_string(sect));
        };
        h.sendStudy = [this](uint16_t item, uint16_t value, uint8_t uses) {
            sent.push_back("study " + std::to_string(item) + " " + std::to_string(value) + " " + std::to_string(uses));
        };
    }

    // The online record as the stats block of messages 29, 30 and 159 leaves it: its first word is the
    // time on line in ke of 75 s (the bytes themselves are read in TimedEffects.OnlineTimeConditions).
    void Online(uint32_t ke) {
        for (size_t i = 0; i < 4; ++i) role->onlineRecord[i] = static_cast<uint8_t>(ke >> (8 * i));
    }

    // Adds the item in normal state and returns its slot.
    int32_t Give(uint16_t item, uint16_t value = 0, uint8_t uses = 10) {
        role->AddItem(item, value, 0, uses);
        const BagPage& p = role->Page(role->PageOfItem(item));
        for (int32_t i = p.length - 1; i >= 0; --i)
            if (p.slots[static_cast<size_t>(i)].item == item) return i;
        return -1;
    }
    ShortcutSlot Saved(int32_t page, int32_t entry) const {
        const size_t at = (static_cast<size_t>(page - 1) * 8 + static_cast<size_t>(entry)) * ShortcutSlot::Bytes;
        return {static_cast<uint16_t>(saved[at] | saved[at + 1] << 8), static_cast<uint16_t>(saved[at + 2] | saved[at + 3] << 8),
                saved[at + 4], saved[at + 5], static_cast<uint16_t>(saved[at + 6] | saved[at + 7] << 8), saved[at + 8],
                saved[at + 9]};
    }
    void FillSavedPage(int32_t page, uint16_t item = 16013) {
        for (int32_t e = 0; e < 8; ++e) {
            const size_t at = (static_cast<size_t>(page - 1) * 8 + static_cast<size_t>(e)) * ShortcutSlot::Bytes;
            saved[at] = static_cast<uint8_t>(item & 0xFF);
            saved[at + 1] = static_cast<uint8_t>(item >> 8);
        }
    }
    std::string Joined() const {
        std::string out;
        for (const std::string& s : sent) out += (out.empty() ? "" : "; ") + s;
        return out;
    }
};
