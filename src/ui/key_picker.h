#pragma once

#include <optional>

#include "macro/macro_page_effects.h"

namespace novu {

// Where the step editor asks the user for a key: the key capture dialog, or a prepared answer
// in tests.
class KeyPicker {
public:
    virtual ~KeyPicker() = default;
    // Shows `current` (the step's key) until a key is pressed. The key the user confirmed (the
    // current one when no key was pressed); nothing when the user cancelled.
    virtual std::optional<KeyCaptureRequest> PickKey(const KeyCaptureRequest& current) = 0;
};

// The key picker the services hand out before the window exists: it asks the picker set on
// it, which the program sets once the window (and so the key capture dialog) is built.
class ForwardingKeyPicker final : public KeyPicker {
public:
    void SetTarget(KeyPicker* target) { target_ = target; }
    std::optional<KeyCaptureRequest> PickKey(const KeyCaptureRequest& current) override {
        return target_ != nullptr ? target_->PickKey(current) : std::nullopt;
    }

private:
    KeyPicker* target_ = nullptr;
};

}  // namespace novu
