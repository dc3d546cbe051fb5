#pragma once

#include <optional>

namespace novu::test {

// The X server's pointer acceleration and threshold, read on a connection of its own (Xlib's
// macros stay out of the tests that use it).
struct PointerControl {
    int numerator = 0;
    int denominator = 0;
    int threshold = 0;
};
std::optional<PointerControl> ReadPointerControl();

}  // namespace novu::test
