/*
 * Keeps fixed-size weapon records in strings addressed by 1-based place. A read outside the table
 * yields a shared empty string, from which KeyOf and OwnerOf return 0, while MutableRecord throws
 * RangeError.
 */
#include "player/attribute_weapon_tables.h"

#include "base/bytes.h"

const std::string& AttributeWeaponTable::Record(size_t place) const {
    static const std::string None;
    return place >= 1 && place <= records_.size() ? records_[place - 1] : None;
}

std::string& AttributeWeaponTable::MutableRecord(size_t place) {
    if (place < 1 || place > records_.size()) throw RangeError();
    return records_[place - 1];
}

uint16_t AttributeWeaponTable::KeyOf(const std::string& record) {
    return record.size() >= 2 ? bytes::GetU16(record, 0) : 0;
}

int32_t AttributeWeaponTable::OwnerOf(const std::string& record) {
    return record.size() >= 6 ? bytes::GetI32(record, 2) : 0;
}

void AttributeWeaponTable::Clear() {
    // Assigning the full length also restores any record whose size was changed through
    // MutableRecord.
    for (auto& r : records_) r.assign(recordBytes_, '\0');
}

AttributeWeaponTables& TheAttributeWeapons() {
    static AttributeWeaponTables tables;
    return tables;
}
