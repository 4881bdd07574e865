#include "account/dask_form.h"

#include "shell/global.h"

TDask_Form::~TDask_Form() { forget<TDask_Form>(this); }
