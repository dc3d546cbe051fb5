#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

#include "base/clock.h"
#include "config/settings.h"
#include "device/feature_transport.h"

namespace novu {

// Shows lighting edits on the mouse before they are applied, with the live lighting command
// the lighting resynchronisation sends, and takes them back when they are left unapplied.
//
// A drag would ask for a report on every step it passes: reports are kept at least
// kPreviewSpacing apart on the clock, and a request inside that time waits and is replaced
// by the next, so the mouse gets the latest lighting once the spacing has passed. A request
// that shows what the mouse already shows sends nothing.
class LightingPreview : public QObject {
    Q_OBJECT

public:
    static constexpr Duration kPreviewSpacing = Ms(30);

    LightingPreview(FeatureTransport& transport, Clock& clock,
                    const std::atomic<std::uint8_t>& lightingMode, QObject* parent = nullptr);

    // The edited lighting, shown now or once the spacing has passed.
    void Show(const SharedSettings& edited);
    // A full upload wrote these settings: the mouse shows them, and they are what a
    // take-back returns to.
    void Applied(const SharedSettings& applied);
    // The lighting was sent by someone else with the same command (the resynchronisation).
    void Shown(const SharedSettings& shown);
    // Previews the user left unapplied are taken back: the mouse gets the applied lighting
    // again. A waiting preview is dropped.
    void TakeBack();

    // Whether the mouse shows lighting that was not applied.
    bool Unapplied() const;
    bool Waiting() const { return pending_.has_value(); }

private:
    using Bytes = std::array<std::uint8_t, 6>;
    Bytes BytesOf(const SharedSettings& shared) const;
    void Send(const SharedSettings& shared);
    void SendWaiting();

    FeatureTransport& transport_;
    Clock& clock_;
    const std::atomic<std::uint8_t>& lightingMode_;
    QTimer spacing_;
    std::optional<SharedSettings> applied_;
    std::optional<Bytes> shown_;  // what the mouse shows as far as this program knows
    std::optional<SharedSettings> pending_;
    std::optional<TimePoint> lastSent_;
};

}  // namespace novu
