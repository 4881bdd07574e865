#include "app/rules_wiring.h"

#include "base/global.h"
#include "base/random.h"
#include "artwin/dask_drillwugon.h"
#include "hud/zor_commandform.h"
#include "media/zor_file.h"
#include "player/item_use_frame.h"
#include "player/rule_tables.h"
#include "player/zor_role.h"
#include "app/main_form.h"

void WireRuleHooks() {
    RuleTableHooks& r = RuleHooks();
    // The rules keep their own copy of the data root: the child travel routes build their file names from it.
    RuleModulePath() = DataRoot();
    r.frameRate = [] {
        const TForm1* form = find<TForm1>();
        return form ? form->measuredFps : 0;
    };
    r.editionMark = [](int32_t i) {
        const TForm1* form = find<TForm1>();
        return form && i >= 0 && i < 4 && form->edition[i] != 0;
    };
    AbortHooks& a = AbortActionHooks();
    a.closeDrill = [] {
        if (find<TDask_DrillWugon>()) TDask_DrillWugon::CloseInstance();
    };
    // A pointer held by a heart display: the command panel's reset tells the server the hearts end, and
    // the server's end of the display frees the pointer.
    a.resetOwnCharacterState = [] {
        if (auto* panel = find<Tzor_CommandForm>()) panel->ResetOwnCharacterState();
    };
}

void UnwireRuleHooks() {
    // The rules' other hooks (battle mode, attribute weapons, slot limits, reduced costs) are wired once
    // for the whole run by their features.
    RuleTableHooks& r = RuleHooks();
    r.frameRate = nullptr;
    r.editionMark = nullptr;
    RuleModulePath().clear();
    // Only the abort steps wired here: the others are wired once for the whole run (stalls, auction,
    // pop-ups) and must outlive a game stage.
    AbortHooks& a = AbortActionHooks();
    a.closeDrill = nullptr;
    a.resetOwnCharacterState = nullptr;
}
