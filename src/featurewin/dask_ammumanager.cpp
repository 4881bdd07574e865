/*
 * Copies the latest throw and impact into its own strings, overwriting the previous one, and
 * counts them so an identical repeat still shows.
 */
#include "featurewin/dask_ammumanager.h"

#include "base/global.h"
#include "ui/form_instance.h"

TDask_AmmuManager::~TDask_AmmuManager() { forget<TDask_AmmuManager>(this); }

void TDask_AmmuManager::StartThrow(uint8_t kind, std::string_view data) {
    throwKind = kind;
    throwData = std::string(data);
    ++throws;
}

void TDask_AmmuManager::ShowImpact(uint8_t kind, std::string_view data) {
    impactKind = kind;
    impactData = std::string(data);
    ++impacts;
}
