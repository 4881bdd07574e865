/*
 * Shows the body's byte count through the host, with an empty follow-up callback.
 */
#include "handlers/conventions.h"

#include "handlers/handler_host.h"

void HandleBodyLengthEcho(const std::string& body) {
    TheHandlerHost().ShowMessageThen(std::to_string(body.size()), std::function<void()>());
}
