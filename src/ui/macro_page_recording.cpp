#include "macro/macro_library.h"
#include "ui/macro_page_view.h"
#include "ui/window_services.h"

namespace novu {

void MacroPageView::SetKeyboardCapturers(KeyboardCapturerFactory capturers) {
    AbandonRecording();
    keyboard_.reset();
    capturers_ = std::move(capturers);
}

void MacroPageView::ToggleRecording() {
    MacroRecord* macro = SelectedMacro();
    if (!tree_ || macro == nullptr) {
        return;
    }
    if (recorder_.IsRecording()) {
        beforeRecording_.reset();
        Apply(recorder_.ToggleRecording(macro));
        return;
    }
    EndEdits();
    SaveEdits();
    // The keyboard is taken before the macro is emptied, so a refused grab changes nothing.
    if (!keyboard_) {
        keyboard_ = capturers_(window_);
    }
    const bool taken = keyboard_->Take([this](const CapturedKeyEvent& key) { RecordKey(key); },
                                       [this] { AbandonRecording(); });
    if (!taken) {
        services_.notices.ShowMessageBox(kKeyboardNotCapturedText);
        return;
    }
    beforeRecording_ = *macro;
    recordingIndex_ = services_.library.CurrentMacro();
    Apply(recorder_.ToggleRecording(macro));
}

void MacroPageView::AbandonRecording() {
    if (!recorder_.IsRecording()) {
        return;
    }
    recorder_.AbandonRecording();
    if (keyboard_) {
        keyboard_->Release();
    }
    // A half-recorded macro must not reach its file by a later write of the same record.
    if (beforeRecording_) {
        services_.library.Record(recordingIndex_) = *beforeRecording_;
        beforeRecording_.reset();
    }
    if (tree_) {
        ShowSelectedMacro();
        emit repaintRequested();
    }
}

void MacroPageView::RecordKey(const CapturedKeyEvent& event) {
    // The keyboard's own repeat is not the user pressing the key again.
    if (event.autoRepeat) {
        return;
    }
    const std::optional<std::uint8_t> vk =
        KeyEventToVk(event.codes, services_.store.LanguageIndex());
    MacroRecord* macro = SelectedMacro();
    if (!vk || macro == nullptr) {
        return;
    }
    const KeyMessageKind kind = event.press ? KeyMessageKind::KeyDown : KeyMessageKind::KeyUp;
    Apply(recorder_.RecordKeyMessage(*macro, kind, *vk));
    if (!recorder_.IsRecording()) {
        beforeRecording_.reset();
    }
}

}  // namespace novu
