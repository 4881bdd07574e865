// Message 189 sub-codes 66 and 69 on any bytes: the first byte picks the question (even) or the elixir
// message (odd), the rest follows the sub-code. The window and the elixir block carry over from input to
// input; a message may be dropped with a client error but never read past its body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/global.h"
#include "handlers/question_elixir.h"
#include "hud/bolk_normalform.h"
#include "ui/zor_menuhandler.h"

namespace {

struct FqeGame {
    ElixirStateBlock block;
    FqeGame() {
        make<Tzor_MenuHandler>();
        TBolk_NormalForm::elixirState = [this] { return &block; };
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FqeGame game;
    if (size == 0) return 0;
    const bool question = (data[0] & 1) == 0;
    std::string body(1, static_cast<char>(question ? 66 : 69));
    body.append(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (question) HandleQuestion(body);
        else HandleElixir(body);
        if (auto* w = find<TBolk_NormalForm>()) {
            w->ShowElixirLinesFull();
            w->Tick();
        }
    } catch (const ClientError&) {
    }
    the<Tzor_MenuHandler>().ProcessQueues();
    return 0;
}
