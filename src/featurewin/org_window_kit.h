#pragma once
// What the organisation and sect windows share: the picture of a pair chosen by the display script, the
// blank trim of typed and received texts, the notice line, and closing a single-instance window.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/global.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

namespace orgwin {

// The second name of a pair in simplified Chinese, the first otherwise.
const char* PicName(const char* traditional, const char* simplified);
int32_t Pic(const char* traditional, const char* simplified);
int32_t Pic(const char* name);
std::string Trim(std::string_view text);
void Notice(const std::string& text);
// Closes a window, its own click included (the memory goes at the next queue pass).
template <class W> void CloseForm(W* w) { CloseFormLater(w); }
// Registers, focuses and makes the window modal.
void ShowModal(Tzor_GrBasic* w);
// The number of decimal digits of a value (1 for 0, the sign not counted).
int32_t Digits(int64_t value);

}  // namespace orgwin
