#pragma once
// The mail windows and the pass-code window answer the pigeon, the confession board and the picture
// cache's upkeep.
void WireMail();
void UnwireMail();
