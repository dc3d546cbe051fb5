/*
 * Checks how ResolveFunctionCode splits a button's stored function code into a kind and its
 * numbers, and that user-macro codes and positions convert both ways. It also checks which codes
 * IsHostFunction reports as handled by the host.
 */
#include "config/function_code.h"

#include <gtest/gtest.h>

namespace novu {
namespace {

TEST(FunctionCode, ResolvesEveryRangeAtItsEdges) {
    struct Case {
        std::int32_t code;
        FunctionTarget target;
    };
    // Each range's index is the code minus the range's first code: 22 - 19 = 3 and 255 - 50 = 205.
    // A user macro is (group + 1) * 256 + index, so 29999 = 117 * 256 + 47 gives index 47 and
    // group 116. 40000 is the left alias, and codes above it are skin functions again.
    const Case cases[] = {
        {-1, {FunctionKind::Invalid, 0, 0}},
        {0, {FunctionKind::Plain, 0, 0}},
        {17, {FunctionKind::Plain, 17, 0}},
        {18, {FunctionKind::HoldSignal, 0, 0}},
        {19, {FunctionKind::ProfileSwitch, 0, 0}},
        {22, {FunctionKind::ProfileSwitch, 3, 0}},
        {23, {FunctionKind::Multimedia, 0, 0}},
        {32, {FunctionKind::Multimedia, 9, 0}},
        {33, {FunctionKind::BuiltinMacro, 0, 0}},
        {49, {FunctionKind::BuiltinMacro, 16, 0}},
        {50, {FunctionKind::RecoilPreset, 0, 0}},
        {255, {FunctionKind::RecoilPreset, 205, 0}},
        {256, {FunctionKind::UserMacro, 0, 0}},
        {0x0203, {FunctionKind::UserMacro, 3, 1}},
        {29999, {FunctionKind::UserMacro, 47, 116}},
        {30000, {FunctionKind::SkinFunction, 0, 0}},
        {30004, {FunctionKind::SkinFunction, 4, 0}},
        {39999, {FunctionKind::SkinFunction, 9999, 0}},
        {40000, {FunctionKind::LeftAlias, 0, 0}},
        {40001, {FunctionKind::SkinFunction, 10001, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveFunctionCode(c.code), c.target) << c.code;
    }
}

TEST(FunctionCode, UserMacroCodeAndPositionAreInverse) {
    for (int group = 0; group < 12; ++group) {
        // A step of 17 samples indexes 0 through 255 in every group while keeping the loop short.
        for (int index = 0; index < 256; index += 17) {
            const std::int32_t code = UserMacroCode({group, index});
            EXPECT_EQ(UserMacroOf(code), (UserMacroPosition{group, index})) << code;
            EXPECT_TRUE(NamesMacro(code)) << code;
        }
    }
    // Group 2, macro 3 as the button menu counts them (one-based).
    EXPECT_EQ(UserMacroCode({1, 2}), 514);
}

TEST(FunctionCode, HostFunctionsAreTheHoldSignalAndEverythingFromBuiltin41) {
    // Host functions are 18 and every code from 41 up, the upper part of the built-in macro range
    // included.
    for (const std::int32_t code : {18, 41, 49, 50, 256, 30000, 40000}) {
        EXPECT_TRUE(IsHostFunction(code)) << code;
    }
    for (const std::int32_t code : {0, 1, 17, 19, 32, 33, 40}) {
        EXPECT_FALSE(IsHostFunction(code)) << code;
    }
}

}  // namespace
}  // namespace novu
