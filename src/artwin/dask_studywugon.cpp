#include "artwin/dask_studywugon.h"

#include "base/global.h"

TDask_StudyWugon::~TDask_StudyWugon() { forget<TDask_StudyWugon>(this); }
