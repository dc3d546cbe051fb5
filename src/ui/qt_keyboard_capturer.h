#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <set>

#include "input/keyboard_capturer.h"

namespace novu {

// The keyboard capture of a window through the toolkit's keyboard grab. On X11 the grab takes
// every key from every application until it is released. Wayland has no global grab for
// ordinary windows: there the capture holds while the window has the keyboard focus and ends
// (as lost) when the window loses it. The window must be shown before the keyboard is taken.
class QtKeyboardCapturer final : public QObject, public KeyboardCapturer {
    Q_OBJECT

public:
    explicit QtKeyboardCapturer(QWidget& window);
    ~QtKeyboardCapturer() override;

    bool Take(KeyHandler onKey, LostHandler onLost) override;
    void Release() override;
    bool Taken() const override { return taken_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Lose();

    QPointer<QWidget> window_;
    KeyHandler onKey_;
    LostHandler onLost_;
    bool taken_ = false;
    bool focusBound_ = false;
    // The X connection's repeat reporting before the capture changed it.
    std::optional<bool> repeatBefore_;
    // The keys pressed during the capture and not released since, by scan code.
    std::set<quint32> held_;
};

}  // namespace novu
