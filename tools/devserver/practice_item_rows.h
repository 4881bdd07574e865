#pragma once
// The practice server's answers to the requests the shortcut bar's item rows send: the timed pills
// (158/80), the elemental-defence pills (158/74), the sea pills (166/9), the game items the server takes
// back (152/150), the fireworks and item commands (152/3, 152/4, 152/8, 152/10) and the beggar's
// request (148/4). Each well-formed request is answered with a system notice that says what the server
// read; a request of the wrong length gets no answer and a note for the log.
#include <string>
#include <vector>

std::vector<std::string> AnswerItemRowRequest(const std::string& request, std::string& note);
