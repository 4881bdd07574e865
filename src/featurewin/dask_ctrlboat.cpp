/*
 * Takes the ship panel out of the global registry on destruction.
 */
#include "featurewin/dask_ctrlboat.h"

#include "base/global.h"

TDask_CtrlBoat::~TDask_CtrlBoat() { forget<TDask_CtrlBoat>(this); }
