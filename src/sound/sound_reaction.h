#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>

#include "base/clock.h"
#include "device/clock_mutex.h"
#include "device/feature_transport.h"
#include "sound/level_history.h"
#include "sound/peak_meter.h"
#include "sound/sound_reports.h"

namespace novu {

// The sound window's levels as the graph draws them.
struct SoundLevels {
    LevelHistory history{};
    std::int32_t count = 0;     // levelCount
    std::uint64_t samples = 0;  // samples taken so far: a new one asks for a repaint
};

// The reaction modes of the sound window.
namespace sound_mode {
inline constexpr std::int32_t kLevelMeter = 2;  // the lights run up to the level and back
inline constexpr std::int32_t kBeatFlash = 3;   // flashes as fast as it is loud, colours cycle
inline constexpr std::int32_t kPulse = 4;       // one lighting per level every 480 ms
}  // namespace sound_mode

// The sound-reactive lighting: the meter sampled every 96 ms into the level history, a tick
// every 480 ms, and a worker that turns the level count into lighting reports by the chosen
// mode while the wave is on. Everything waits on the clock seam, so the whole reaction runs
// on virtual time in tests.
//
// The worker sends from a report buffer of its own through the transport's lock, so its
// reports never land inside an upload or another thread's sequence. It sends nothing while
// the wave is off, while no mode is chosen and while the meter measures nothing (no sound
// server): it then blocks until something changes.
class SoundReaction {
public:
    using MeterFactory = std::function<std::unique_ptr<PeakMeter>()>;

    // `dpiLevel` is the mouse's current DPI level as the device threads keep it; the flashing
    // reaction colours that level.
    SoundReaction(Clock& clock, FeatureTransport& transport, const std::atomic<int>& dpiLevel,
                  MeterFactory meters);
    ~SoundReaction();
    SoundReaction(const SoundReaction&) = delete;
    SoundReaction& operator=(const SoundReaction&) = delete;

    // Opens the meter and starts the timers and the worker. Once only: later calls do nothing.
    void Start(std::int32_t mode, bool waveOn);
    bool Started() const { return started_; }
    // Ends the worker and the timers and closes the meter. Nothing is sent once it returns.
    void Stop();

    void SetMode(std::int32_t mode);
    std::int32_t Mode() const { return mode_.load(); }
    // Switching the wave off returns once the worker has ended its step: a pulse cut short
    // has sent its closing report, and nothing more follows.
    void SetWave(bool on);
    bool WaveOn() const { return waveOn_.load(); }

    SoundLevels Levels() const;
    MeterState Meter() const;

    static constexpr Duration kSamplePeriod = Ms(96);
    static constexpr Duration kTickPeriod = Ms(480);

private:
    void Launch(std::thread& thread, void (SoundReaction::*body)());
    void RunTimers();
    void RunWorker();
    void Sample();
    void Tick();
    bool MayAct();
    bool Interrupted() const;
    bool Pause(Duration length);
    void Send(const SoundLighting& report);
    void SendLevelColour();

    void LevelMeterStep(std::int32_t count);
    void BeatFlashStep(std::int32_t count);
    void PulseStep(std::int32_t count);

    Clock& clock_;
    FeatureTransport& transport_;
    const std::atomic<int>& dpiLevel_;
    MeterFactory meters_;
    std::unique_ptr<PeakMeter> meter_;

    std::atomic<std::int32_t> mode_{0};
    std::atomic<bool> waveOn_{false};
    std::atomic<bool> tick_{false};
    std::atomic<bool> measuring_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<std::int32_t> levelCount_{0};
    std::atomic<std::int32_t> newestLevel_{0};

    mutable std::mutex levelsMutex_;
    SoundLevels levels_;

    // Worker-only state.
    std::array<std::uint8_t, kFeatureBufferSize> report_{};
    std::int32_t previousCount_ = 0;
    bool alternate_ = true;
    int colourStep_ = 0;

    ClockEvent wake_;       // the worker: a tick, a switch, a mode, the meter or the end
    ClockEvent timerWake_;  // the timers: the end
    ClockEvent exited_;
    ClockMutex step_;  // held by the worker for each step
    TimePoint start_{};
    bool started_ = false;
    std::atomic<int> running_{0};
    std::latch joined_{2};
    std::thread timers_;
    std::thread worker_;
};

}  // namespace novu
