/*
 * Cuts a 10-byte and a 20-byte text from one message, keeps them with the mode and shows the
 * window.
 */
#include "featurewin/dask_bonus.h"

#include "base/global.h"
#include "ui/form_instance.h"
#include "base/bytes.h"

TDask_Bonus::~TDask_Bonus() { forget<TDask_Bonus>(this); }

void TDask_Bonus::SetMode(uint8_t aMode, std::string_view text) {
    mode = aMode;
    bytes::Cursor in(text);
    firstText = std::string(in.FixedText(10));
    secondText = std::string(in.FixedText(20));
    visible = true;
}
