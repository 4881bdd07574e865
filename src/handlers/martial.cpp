#include "handlers/martial.h"

#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "handlers/scene_need.h"
#include "martial/quen_kf_unit.h"

void HandleSelfCreatedArts(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    in.Require();
    const std::string_view rest = std::string_view(body).substr(1);
    auto& kf = NeedForMessage<TQuen_KFManager>();
    switch (sub) {
        case 3: {
            // Whole records only: a cut last record is left out.
            std::vector<SelfCreatedArt> list;
            for (size_t at = 0; at + SelfCreatedArt::Bytes <= rest.size(); at += SelfCreatedArt::Bytes)
                list.push_back(SelfCreatedArt::Parse(rest.substr(at, SelfCreatedArt::Bytes)));
            kf.ReplaceOwnSelfCreated(std::move(list));
            break;
        }
        case 16: {
            SelfCreatedArt art;
            art.Number = in.U16();
            art.BaseIndex = in.U8();
            art.Kept = in.U8();
            for (auto& l : art.Layers) l = in.U8();
            art.Sound = in.U8();
            in.Require();
            art.Name = std::string(in.Rest().substr(0, 14));
            kf.PutOwnSelfCreated(art);
            break;
        }
        case 19: kf.AddFighterStatuses(rest); break;
        default: break;
    }
}
