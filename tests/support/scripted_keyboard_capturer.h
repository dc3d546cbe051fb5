#pragma once

#include "input/keyboard_capturer.h"

namespace novu::test {

// The keyboard capture as a test scripts it: taking it succeeds or fails as told, and key
// events are sent by the test. Counts what the owner did with it.
class ScriptedKeyboardCapturer final : public KeyboardCapturer {
public:
    bool refuse = false;  // every Take fails
    int takes = 0;
    int releases = 0;

    bool Take(KeyHandler onKey, LostHandler onLost) override {
        ++takes;
        if (refuse) {
            return false;
        }
        onKey_ = std::move(onKey);
        onLost_ = std::move(onLost);
        taken_ = true;
        return true;
    }
    void Release() override {
        if (taken_) {
            ++releases;
        }
        taken_ = false;
        onKey_ = nullptr;
        onLost_ = nullptr;
    }
    bool Taken() const override { return taken_; }

    // A key pressed and released, as the keyboard delivers it while taken.
    void Tap(KeyEventCodes codes) {
        Send({true, false, codes});
        Send({false, false, codes});
    }
    void Send(const CapturedKeyEvent& event) {
        if (taken_ && onKey_) {
            onKey_(event);
        }
    }
    // Another program took the keyboard away.
    void Lose() {
        LostHandler lost = std::move(onLost_);
        Release();
        if (lost) {
            lost();
        }
    }

private:
    KeyHandler onKey_;
    LostHandler onLost_;
    bool taken_ = false;
};

// Hands a test's own scripted capture to an owner that destroys what it is given, so the
// test still sees what happened after the owner is gone.
class BorrowedKeyboardCapturer final : public KeyboardCapturer {
public:
    explicit BorrowedKeyboardCapturer(KeyboardCapturer& inner) : inner_(inner) {}
    bool Take(KeyHandler onKey, LostHandler onLost) override {
        return inner_.Take(std::move(onKey), std::move(onLost));
    }
    void Release() override { inner_.Release(); }
    bool Taken() const override { return inner_.Taken(); }

private:
    KeyboardCapturer& inner_;
};

}  // namespace novu::test
