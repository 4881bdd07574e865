#include "account/dask_form.h"

#include "base/global.h"

TDask_Form::~TDask_Form() { forget<TDask_Form>(this); }
