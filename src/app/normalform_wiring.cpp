#include "app/normalform_wiring.h"

#include "base/global.h"
#include "hud/bolk_normalform.h"
#include "shell/zor_stagectrl.h"

void WireNormalForm() {
    TBolk_NormalForm::elixirState = []() -> ElixirStateBlock* {
        auto* stage = find<Tzor_StageCtrl>();
        return stage ? &stage->ElixirState : nullptr;
    };
}

void UnwireNormalForm() {
    if (find<TBolk_NormalForm>()) TBolk_NormalForm::CloseInstance();
    TBolk_NormalForm::elixirState = nullptr;
}
