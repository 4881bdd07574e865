#pragma once
// The attribute weapons the stage keeps for the weapon windows and the character drawing: the first
// table of 24-byte records (places 1..4: 1 and 2 the player's own, 3 and 4 other players'), the second
// of 25-byte records (places 1..40: 1..20 own, 21..40 others'). A record starts with its key (u16, the
// item value of the weapon) and the owner's id (i32); key 0 marks a free place. Places are 1-based in
// the accessors and stored from index 0.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class AttributeWeaponTable {
public:
    AttributeWeaponTable(size_t places, size_t recordBytes, size_t ownPlaces)
        : records_(places, std::string(recordBytes, '\0')), recordBytes_(recordBytes), ownPlaces_(ownPlaces) {}

    size_t Places() const { return records_.size(); }
    size_t RecordBytes() const { return recordBytes_; }
    size_t OwnPlaces() const { return ownPlaces_; }
    // Place 1..Places(); an empty text outside.
    const std::string& Record(size_t place) const;
    std::string& MutableRecord(size_t place);
    static uint16_t KeyOf(const std::string& record);
    static int32_t OwnerOf(const std::string& record);
    void Clear();

private:
    std::vector<std::string> records_;
    size_t recordBytes_, ownPlaces_;
};

struct AttributeWeaponTables {
    AttributeWeaponTable first{4, 24, 2};
    AttributeWeaponTable second{40, 25, 20};
};
AttributeWeaponTables& TheAttributeWeapons();
