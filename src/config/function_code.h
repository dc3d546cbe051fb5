#pragma once

#include <cstdint>

namespace novu {

// FunctionCode: what a button does, the value of its K key. The ranges below are tested in
// this order by every reader of a code; the user macro codes carry a group and an index.
namespace function_code {
constexpr std::int32_t kNone = 0;
constexpr std::int32_t kLeftButton = 1;
constexpr std::int32_t kLastBasic = 6;
constexpr std::int32_t kFunction15 = 15;
constexpr std::int32_t kHoldSignal = 18;
constexpr std::int32_t kFirstProfileSwitch = 19;  // 19..22: switch to profile 0..3
constexpr std::int32_t kLastProfileSwitch = 22;
constexpr std::int32_t kFirstMultimedia = 23;
constexpr std::int32_t kLastMultimedia = 32;
constexpr std::int32_t kFirstBuiltin = 33;
// Built-in macros from here on are played by the utility, not by the mouse.
constexpr std::int32_t kFirstHostBuiltin = 41;
constexpr std::int32_t kLastBuiltin = 49;
constexpr std::int32_t kFirstPreset = 50;
// A macro descriptor reads codes from here on as positions of the keyboard picture.
constexpr std::int32_t kFirstKeyPosition = 70;
constexpr std::int32_t kLastPreset = 255;
constexpr std::int32_t kFirstUserMacro = 256;
constexpr std::int32_t kLastUserMacro = 29999;
constexpr std::int32_t kFirstSkinFunction = 30000;
constexpr std::int32_t kSkinFunctionCount = 5;  // 30000..30004 have names in the skin
constexpr std::int32_t kLeftAlias = 40000;      // shown with the name of code 41
constexpr std::int32_t kGroupStride = 256;      // user macro code = (group + 1) * 256 + index
}  // namespace function_code

// Where a user macro lives: group and macro index, both zero-based.
struct UserMacroPosition {
    int group = 0;
    int index = 0;
    bool operator==(const UserMacroPosition&) const = default;
};

constexpr std::int32_t UserMacroCode(UserMacroPosition position) {
    return (position.group + 1) * function_code::kGroupStride + position.index;
}

// The group and index a code carries as a user macro. The mouse reads every code from
// kFirstUserMacro on this way, so the arithmetic is defined beyond the user macro range.
constexpr UserMacroPosition UserMacroOf(std::int32_t code) {
    return {code / function_code::kGroupStride - 1, code % function_code::kGroupStride};
}

enum class FunctionKind {
    Invalid,        // a negative code
    Plain,          // 0..17: no function, the basic and the named functions
    HoldSignal,     // 18
    ProfileSwitch,  // 19..22
    Multimedia,     // 23..32
    BuiltinMacro,   // 33..49
    RecoilPreset,   // 50..255
    UserMacro,      // 256..29999
    SkinFunction,   // 30000 and up, except the left alias
    LeftAlias,      // 40000
};

// What a code names. `index` is the plain code, the profile (0..3), the multimedia function
// (0..9), the built-in macro, the recoil preset or the user macro within its group; `group`
// is set for user macros only.
struct FunctionTarget {
    FunctionKind kind = FunctionKind::Invalid;
    int index = 0;
    int group = 0;
    bool operator==(const FunctionTarget&) const = default;
};

constexpr FunctionTarget ResolveFunctionCode(std::int32_t code) {
    namespace fc = function_code;
    if (code < 0) {
        return {FunctionKind::Invalid, 0, 0};
    }
    if (code == fc::kHoldSignal) {
        return {FunctionKind::HoldSignal, 0, 0};
    }
    if (code < fc::kHoldSignal) {
        return {FunctionKind::Plain, code, 0};
    }
    if (code <= fc::kLastProfileSwitch) {
        return {FunctionKind::ProfileSwitch, code - fc::kFirstProfileSwitch, 0};
    }
    if (code <= fc::kLastMultimedia) {
        return {FunctionKind::Multimedia, code - fc::kFirstMultimedia, 0};
    }
    if (code <= fc::kLastBuiltin) {
        return {FunctionKind::BuiltinMacro, code - fc::kFirstBuiltin, 0};
    }
    if (code <= fc::kLastPreset) {
        return {FunctionKind::RecoilPreset, code - fc::kFirstPreset, 0};
    }
    if (code <= fc::kLastUserMacro) {
        const UserMacroPosition position = UserMacroOf(code);
        return {FunctionKind::UserMacro, position.index, position.group};
    }
    if (code == fc::kLeftAlias) {
        return {FunctionKind::LeftAlias, 0, 0};
    }
    return {FunctionKind::SkinFunction, code - fc::kFirstSkinFunction, 0};
}

// Codes that name a macro: a built-in macro, a recoil preset or a user macro.
constexpr bool NamesMacro(std::int32_t code) {
    const FunctionKind kind = ResolveFunctionCode(code).kind;
    return kind == FunctionKind::BuiltinMacro || kind == FunctionKind::RecoilPreset ||
           kind == FunctionKind::UserMacro;
}

constexpr bool IsMultimedia(std::int32_t code) {
    return ResolveFunctionCode(code).kind == FunctionKind::Multimedia;
}

// Codes the utility serves itself in software macro mode: the hold signal and everything
// above the mouse's own functions (built-in macros from 41, presets, user macros and on).
constexpr bool IsHostFunction(std::int32_t code) {
    return code == function_code::kHoldSignal || code >= function_code::kFirstHostBuiltin;
}

}  // namespace novu
