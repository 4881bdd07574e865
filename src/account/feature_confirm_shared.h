#pragma once
// What the feature-list choice handlers share: the confirmation they ask, the raw requests they queue,
// the notices they show and the few lookups they make. Internal to the feature_confirm_*.cpp files.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

class TDask_Form;
class Tzor_Man;
class Tzor_MsgSender;
class Tzor_Role;

namespace fconfirm {

// Asks the shared OK/Cancel dialog; the answer comes with the id. Nothing when the dialog is absent.
void Ask(int32_t id, const std::string& prompt, std::function<void(bool ok, int32_t id)> answer);
// The same for a list that stays open: the prompt is recorded on it, and the answer gives it the modal
// state back whatever was answered.
void AskKeepingList(TDask_Form& list, int32_t id, const std::string& prompt,
                    std::function<void(TDask_Form& list, bool ok, int32_t id)> answer);
// A whole message, type byte first, queued raw.
void Raw(std::string message);
std::string Bytes(std::initializer_list<int> bytes);
std::string Word(int32_t value);
void Notice(const std::string& text);
// A UTF-8 table text as the GBK the client shows.
std::string Gbk(std::string_view utf8);
Tzor_MsgSender* Sender();
Tzor_Role* Role();
Tzor_Man* Own();
std::string ItemName(uint16_t item);
// "确定选择「" + name + "」" with the name cut at a whole character so the text stays within 76 bytes.
std::string ChosenItemPrompt(const std::string& name);
// The equipped weapon's item number and value (0 without one).
uint16_t WeaponItem();
uint16_t WeaponValue();
// The own character's map, or the scene's while it has none.
int32_t OwnMap();
// The guide item, scroll or dummy in bag slot `slot` is used (use kind 3, target 0).
void UseBagItem(int32_t slot);

}  // namespace fconfirm
