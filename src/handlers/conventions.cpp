#include "handlers/conventions.h"

#include "handlers/handler_hooks.h"

void HandleBodyLengthEcho(const std::string& body) {
    CallHook(Hooks().showMessageThen, std::to_string(body.size()), std::function<void()>());
}
