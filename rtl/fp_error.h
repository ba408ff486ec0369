// Floating-point faults, raised as C++ exceptions with the messages the
// platform has always shown for them. They propagate out of event handlers
// to the application object, which reports them.
#pragma once

#include <stdexcept>
#include <string>

namespace rtl {

class FloatingPointError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FloatOverflow : public FloatingPointError {
public:
    FloatOverflow() : FloatingPointError("Floating point overflow") {}
};

class FloatInvalidOperation : public FloatingPointError {
public:
    FloatInvalidOperation() : FloatingPointError("Invalid floating point operation") {}
};

class FloatZeroDivide : public FloatingPointError {
public:
    FloatZeroDivide() : FloatingPointError("Floating point division by zero") {}
};

} // namespace rtl
