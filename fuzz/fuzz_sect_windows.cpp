// The sect windows' readers of message 191: byte 0 picks the window and its mode (0 status for the
// master, 1 status for a member, 2 rules for the master, 3 rules for a member, 4 features from the
// payload, 5 features of a founding kind (byte 1), 6 notes for the master, 7 notes for a member); the
// rest is the payload. An opened window also builds what it would send, so every cut and every line
// it keeps is walked.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/global.h"
#include "society/windows/dask_factionrule.h"
#include "society/windows/dask_myfactionfeature.h"
#include "society/windows/dask_myfactionmember.h"
#include "society/windows/dask_myfactionrecord.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 14)) return 0;
    static Made<Tzor_MenuHandler> windows;
    static Made<Tzor_FactionManager> sects;
    const std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 8) {
            case 0:
            case 1: {
                auto& w = FormInstance<TDask_MyFactionMember>(data[0] % 8 == 0 ? 1 : 2);
                if (w.Fill(body))
                    for (int32_t row = 0; row < 8; ++row) {
                        w.selectedRow = row;
                        w.OnHolderName(true, "");
                    }
                break;
            }
            case 2:
            case 3: {
                auto& w = FormInstance<TDask_FactionRule>(data[0] % 8 == 2 ? 1 : 2);
                if (w.Fill(body)) {
                    if (w.CollectRuleChanges().size() != 0) __builtin_trap();  // nothing edited yet
                    w.OnRuleEdited(true, std::string(body.substr(0, 100)));
                    (void)w.CollectRuleChanges();
                    (void)w.CheckPunishRules();
                }
                break;
            }
            case 4:
            case 5: {
                auto& w = FormInstance<TDask_MyFactionFeature>();
                const uint8_t kind = data[0] % 8 == 5 && !body.empty() ? static_cast<uint8_t>(body[0]) : 0;
                if (w.Open(kind, body)) {
                    for (int32_t c = 0; c <= 11; ++c) w.AddPoint(c);
                    w.RemovePoint(1);
                }
                break;
            }
            default: {
                auto& w = FormInstance<TDask_MyFactionRecord>();
                if (w.Open(body, data[0] % 8 == 6)) {
                    for (int32_t n = 0; n < 15; ++n) w.SelectNote(n);
                    w.OnDeleteAnswer(true);
                    if (w.master) (void)w.BuildChanges();
                }
                break;
            }
        }
    } catch (const ClientError&) {
        // A cut field: the message guard drops the message.
    }
    destroy<TDask_MyFactionMember>();
    destroy<TDask_FactionRule>();
    destroy<TDask_MyFactionFeature>();
    destroy<TDask_MyFactionRecord>();
    windows->ProcessQueues();
    return 0;
}
