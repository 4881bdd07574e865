#pragma once
// Installs the pets slice: its door for the core, its windows in the opener tables, and the two answers
// only the shell and the chat know (the pet-trade switch of the options, the forbidden-word list).
void WirePets();
void UnwirePets();
