#pragma once
// The organisation and sect messages and what they need of the rest of the client.
void WireOrganisations();
