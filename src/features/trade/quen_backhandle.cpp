#include "features/trade/quen_backhandle.h"

#include "base/global.h"

TQuen_BackHandle::~TQuen_BackHandle() { forget<TQuen_BackHandle>(this); }
