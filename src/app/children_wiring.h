#pragma once
// The children's manager and what it needs of the rest of the client.
void WireChildren();
