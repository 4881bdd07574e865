#include "featurewin/dask_casino.h"

#include "base/global.h"

TDask_Casino::~TDask_Casino() { forget<TDask_Casino>(this); }
TDask_CasinoMenu::~TDask_CasinoMenu() { forget<TDask_CasinoMenu>(this); }
