/*
 * Passes three message bodies on unchanged to the functions that show mail and answer pass-code
 * requests.
 */
#include "handlers/mail_messages.h"

#include "handlers/pass_code_messages.h"
#include "hud/bolk_passform.h"
#include "hud/vosk_mailunit.h"

void HandleMailList(const std::string& body) { ShowMailList(body); }

void HandleMailLetter(const std::string& body) { ShowMailLetter(body); }

void HandlePassCode(const std::string& body) { HandlePassCodeRequest(body); }
