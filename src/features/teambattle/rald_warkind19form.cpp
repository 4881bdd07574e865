/*
 * The destructor hands the form to forget under its own type.
 */
#include "features/teambattle/rald_warkind19form.h"

#include "base/global.h"

Trald_Warkind_19_Form::~Trald_Warkind_19_Form() { forget<Trald_Warkind_19_Form>(this); }
