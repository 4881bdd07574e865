#pragma once
// The inner-force windows' reads of the role.
void WireArtsMore();
void UnwireArtsMore();
