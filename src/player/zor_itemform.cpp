/*
 * Hands the bag window to forget when it is destroyed.
 */
#include "player/zor_itemform.h"

#include "base/global.h"

Tzor_ItemForm::~Tzor_ItemForm() { forget<Tzor_ItemForm>(this); }
