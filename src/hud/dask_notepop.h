#pragma once
// The chat-line menu: a right click on a row of the message window opens it; its entries act on the
// row's sender (block, befriend, invite to spar) or its message (copy), or open the colour window.
#include <cstdint>
#include <functional>
#include <string>
#include "base/hook.h"

#include "ui/zor_popform.h"

class Tzor_NoteForm;

class TDask_NotePop : public Tzor_PopForm {
public:
    static constexpr int32_t EntryCount = 5;

    explicit TDask_NotePop(Tzor_NoteForm& notes);

    // Entry 1..5 under a screen point, 0 for none.
    int32_t EntryAt(int32_t x, int32_t y) const;
    // Runs entry i; entries 3..5 only while the pointer is in its normal mode.
    void RunEntry(int32_t entry);

    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    // True while the board-game hall lobby or the shark race room (or its small menu) is open: no spar
    // invitation then. Unset: neither is open.
    static Hook<bool()> sparRoomOpen;
    // Told when an invitation has gone out (the stage controller's spar-waiting flag and the command
    // panel's spar dialog id); unset: nobody waits.
    static Hook<void()> sparSent;

private:
    void InviteToSpar();

    Tzor_NoteForm& notes_;
};
