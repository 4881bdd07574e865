#include "player/zor_role.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"

Tzor_Role::~Tzor_Role() { forget<Tzor_Role>(this); }

bool Tzor_Role::HasBeltItems() const {
    for (uint16_t item : beltItems)
        if (item != 0) return true;
    return false;
}

size_t Tzor_Role::ReadBagBlock(std::string_view block) {
    bytes::Cursor in(block);
    const uint16_t count = in.U16();
    in.Require();
    if (static_cast<size_t>(count) * BagEntryBytes > in.Remaining()) throw RangeError();
    std::vector<BagEntry> read(count);
    for (BagEntry& e : read) {
        e.item = in.U16();
        e.value = in.U16();
        e.uses = in.U8();
    }
    bag = std::move(read);
    return in.Offset();
}

void Tzor_Role::ReadEntryBlock(std::string_view block) {
    const size_t used = ReadBagBlock(block);
    entryValues = std::string(block.substr(used));
}

void Tzor_Role::SettleOnSceneReady() {
    workMark = 0;
    if (cappingByte == 1) cappedValue = 0;
    else if (cappingByte == 0 && cappedValue > 750) cappedValue = 750;
    SettleOnSceneEntry();
}
