/*
 * Spaces out live lighting previews. Show sends at once if the last report is at least
 * kPreviewSpacing old; otherwise it parks the edit in pending_ and arms a single-shot timer for
 * the time left. When the timer fires, SendWaiting sends the edit. shown_ holds the six command
 * bytes the mouse is known to show, so repeats are skipped. applied_ is what TakeBack sends again.
 */
#include "ui/lighting_preview.h"

#include <chrono>

#include "device/live_commands.h"

namespace novu {

LightingPreview::LightingPreview(FeatureTransport& transport, Clock& clock,
                                 const std::atomic<std::uint8_t>& lightingMode, QObject* parent)
    : QObject(parent), transport_(transport), clock_(clock), lightingMode_(lightingMode) {
    spacing_.setSingleShot(true);
    connect(&spacing_, &QTimer::timeout, this, &LightingPreview::SendWaiting);
}

LightingPreview::Bytes LightingPreview::BytesOf(const SharedSettings& shared) const {
    return LiveLightingBytes(shared, lightingMode_.load());
}

void LightingPreview::Show(const SharedSettings& edited) {
    // While a report is waiting, a newer edit only replaces it, and the timer keeps its original
    // deadline.
    if (pending_) {
        pending_ = edited;  // the waiting report will carry the latest edit
        return;
    }
    if (shown_ == BytesOf(edited)) {
        return;
    }
    const TimePoint now = clock_.Now();
    // Example: after a send at 0 ms, a request at 12 ms waits 18 ms. The wait is rounded up to
    // whole milliseconds, so the timer never fires early.
    if (!lastSent_ || now - *lastSent_ >= kPreviewSpacing) {
        Send(edited);
        return;
    }
    pending_ = edited;
    const Duration left = *lastSent_ + kPreviewSpacing - now;
    spacing_.start(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
}

void LightingPreview::SendWaiting() {
    if (!pending_ || !lastSent_) {
        return;
    }
    // The timer runs on the window's time; the spacing is kept on the clock the reports are
    // timed by (the same clock in the program, virtual time in tests).
    clock_.SleepUntil(*lastSent_ + kPreviewSpacing);
    const SharedSettings waiting = *pending_;
    pending_.reset();
    // The waiting edit may already be what the mouse shows, after Applied or Shown, and then
    // nothing is sent.
    if (shown_ != BytesOf(waiting)) {
        Send(waiting);
    }
}

void LightingPreview::Send(const SharedSettings& shared) {
    SendLiveLighting(transport_, shared, lightingMode_.load());
    shown_ = BytesOf(shared);
    lastSent_ = clock_.Now();
}

void LightingPreview::Applied(const SharedSettings& applied) {
    applied_ = applied;
    shown_ = BytesOf(applied);
}

void LightingPreview::Shown(const SharedSettings& shown) {
    shown_ = BytesOf(shown);
}

void LightingPreview::TakeBack() {
    spacing_.stop();
    pending_.reset();
    if (Unapplied()) {
        Send(*applied_);
    }
}

bool LightingPreview::Unapplied() const {
    return applied_ && shown_ && *shown_ != BytesOf(*applied_);
}

}  // namespace novu
