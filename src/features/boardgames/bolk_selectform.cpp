/*
 * Defines the kit list's destructor, which drops its global registration.
 */
#include "features/boardgames/bolk_selectform.h"

#include "base/global.h"

TBolk_SelectForm::~TBolk_SelectForm() { forget<TBolk_SelectForm>(this); }
