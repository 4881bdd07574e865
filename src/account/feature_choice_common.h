#pragma once
// What the feature-choice handlers of the list window share: the raw requests they queue, the
// confirmations they ask and the notices they show. Internal to the feature_choice_*.cpp files.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

class TDask_Form;
class Tzor_Role;

namespace fchoice {

// A whole message, type byte first, queued raw; nothing without a connection object.
void Raw(const std::string& message);
std::string Bytes(std::initializer_list<int> bytes);
std::string Word(int32_t value);
std::string DWord(uint32_t value);
void Notice(const std::string& text);
Tzor_Role* Role();
std::string ItemName(uint16_t item);
// "确定选择「" + name + "」？"
std::string ChosenPrompt(const std::string& name);
// The shared OK/Cancel question; nothing when the dialog is absent.
void Ask(int32_t id, const std::string& prompt, std::function<void(bool ok, int32_t id)> answer);
// The per-line lists of the list window, emptied after a confirmed send.
void ClearLineLists(TDask_Form& list);
// A line with its text and up to three values, kept side by side for the choice that follows.
void AddValued(TDask_Form& list, const std::string& line, const std::string& text, int32_t v1, int32_t v2 = 0,
               int32_t v3 = 0);
// The leading decimal digits of a text; 0 when there are none or the number passes 32 bits.
int32_t ParseDecimal(std::string_view text);

}  // namespace fchoice
