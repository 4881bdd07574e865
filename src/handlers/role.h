#pragma once
// The own character's attribute lists: type 123 (6-byte entries: code, tagged value), type 114 (7-byte
// entries: kind, index, tagged value) and type 118 (8-byte entries: group, index, field, tagged value).
// A value that does not fit its field, an index out of range or a cut entry raises RangeError: the
// entries before it keep their effect.
#include <string>

void HandleAttributeList(const std::string& body);
void HandleStatusList(const std::string& body);
void HandleSkillList(const std::string& body);
