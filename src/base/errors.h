#pragma once
// The error kinds the client raises. An incoming message's handler runs inside a guard that catches
// ClientError, logs it and drops only that message.
#include <stdexcept>
#include <string>

struct ClientError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// An index, count or value outside what the operation allows.
struct RangeError : ClientError {
    RangeError() : ClientError("range check error") {}
    using ClientError::ClientError;
};
struct IntOverflowError : ClientError {
    IntOverflowError() : ClientError("integer overflow") {}
    using ClientError::ClientError;
};
struct DivByZeroError : ClientError {
    DivByZeroError() : ClientError("division by zero") {}
    using ClientError::ClientError;
};
// A text that should hold a number or a date does not.
struct ConvertError : ClientError {
    ConvertError() : ClientError("conversion error") {}
    using ClientError::ClientError;
};
// A file or folder could not be opened, read or written.
struct InOutError : ClientError {
    InOutError() : ClientError("input/output error") {}
    using ClientError::ClientError;
};
// Any other failure, carrying its own text.
struct GeneralError : ClientError {
    using ClientError::ClientError;
};
