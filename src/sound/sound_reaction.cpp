/*
 * Drives the mouse lighting from the sound the computer plays, on two threads that share one
 * Clock. The timer thread samples the peak meter every kSamplePeriod into the level history and,
 * in the three tick-driven modes, flags a tick every kTickPeriod. The worker thread runs one step
 * of the current mode at a time, holding step_, and sends lighting reports through the transport.
 * The threads share their state through atomics, plus levels_ under levelsMutex_. Start launches
 * both threads once; Stop, also run by the destructor, wakes and joins them.
 */
#include "sound/sound_reaction.h"

#include <algorithm>

namespace novu {

namespace {

constexpr std::uint8_t kAllColours = 0x7F;
constexpr std::uint8_t kAllLights = 11;

// The running light of the level-meter mode, lit up to `lights`.
constexpr SoundLighting RunningLight(int lights) {
    return {kAllColours, 6, 1, 1, static_cast<std::uint8_t>(lights), 0, kSoundWordFull, 0};
}
// What a level-meter pulse cut short by the wave switch leaves on the mouse.
constexpr SoundLighting kPulseClosing{kAllColours, 9, 1, 1, kAllLights, 3, kSoundWordFull, 0};
constexpr SoundLighting kQuietFlash{kAllColours, 13, 2, 0, kAllLights, 0, kSoundWordFlash, 0};

constexpr SoundLighting kFlashOn{kAllColours, 2, 2, 0, kAllLights, 0, kSoundWordFull, 0};
constexpr SoundLighting kFlashOff{kAllColours, 13, 2, 0, kAllLights, 0, kSoundWordFlash, 0};
constexpr SoundLighting kSilentOn{kAllColours, 2, 2, 0, kAllLights, 4, kSoundWordFull, 0};
constexpr SoundLighting kSilentOff{kAllColours, 13, 2, 0, kAllLights, 3, kSoundWordFull, 0};

// The pulse mode's lighting by level count 0..11.
constexpr std::array<SoundLighting, 8> kPulseByCount = {{
    {kAllColours, 4, 0, 0, kAllLights, 3, kSoundWordFull, 1},
    {kAllColours, 8, 0, 0, kAllLights, 2, kSoundWordFull, 0},
    {kAllColours, 8, 1, 0, kAllLights, 2, kSoundWordFull, 0},
    {kAllColours, 8, 1, 0, kAllLights, 1, kSoundWordFull, 0},
    {kAllColours, 8, 2, 0, kAllLights, 1, kSoundWordFull, 0},
    {kAllColours, 8, 3, 0, kAllLights, 0, kSoundWordFull, 0},
    {kAllColours, 8, 4, 0, kAllLights, 0, kSoundWordFull, 0},
    {kAllColours, 8, 5, 0, kAllLights, 1, kSoundWordFull, 0},  // 7..11
}};

// The quiet flash of the level-meter mode takes two of these pauses; the silent beat flash holds
// each half for kFlashPeriod.
constexpr Duration kQuietPause = Ms(240);
constexpr Duration kFlashPeriod = Ms(480);

// The next deadline of a periodic timer after `now`: a timer that fell behind (a suspended
// system) skips what it missed instead of firing in a burst.
TimePoint Following(TimePoint deadline, Duration period, TimePoint now) {
    // The result is always later than now: with deadline 100, period 50 and now 260, it steps
    // through 150, 200 and 250 and returns 300.
    deadline += period;
    while (deadline <= now) {
        deadline += period;
    }
    return deadline;
}

}  // namespace

SoundReaction::SoundReaction(Clock& clock, FeatureTransport& transport,
                             const std::atomic<int>& dpiLevel, MeterFactory meters)
    : clock_(clock),
      transport_(transport),
      dpiLevel_(dpiLevel),
      meters_(std::move(meters)),
      step_(clock) {}

// The threads use this object, so they must be joined before its members go away.
SoundReaction::~SoundReaction() {
    Stop();
}

void SoundReaction::Launch(std::thread& thread, void (SoundReaction::*body)()) {
    // The count goes up before the thread exists, so a Stop that comes right away still waits for
    // this thread.
    running_.fetch_add(1);
    thread = std::thread([this, body] {
        {
            // The participation ends before running_ drops and exited_ is raised, so Stop sees the
            // thread already gone from the clock.
            ClockParticipation participation(clock_);
            joined_.count_down();
            (this->*body)();
        }
        running_.fetch_sub(1);
        clock_.Raise(exited_);
    });
}

void SoundReaction::Start(std::int32_t mode, bool waveOn) {
    // started_ is never reset, so a second Start, even after Stop, does nothing.
    if (started_) {
        return;
    }
    started_ = true;
    // The mode and the switch are stored before the threads start, so the first step already sees
    // them.
    mode_.store(mode);
    waveOn_.store(waveOn);
    // Without a factory, or when it yields null, Meter reports NoServer and every sample records
    // 0.
    meter_ = meters_ ? meters_() : nullptr;
    start_ = clock_.Now();
    Launch(timers_, &SoundReaction::RunTimers);
    Launch(worker_, &SoundReaction::RunWorker);
    // Until both threads take part in the clock, virtual time could run past their first
    // deadlines.
    joined_.wait();
}

void SoundReaction::Stop() {
    // This returns at once when Start never ran or Stop already joined the threads.
    if (!timers_.joinable() && !worker_.joinable()) {
        return;
    }
    stopping_.store(true);
    // Both wakes are needed: the worker may be waiting on wake_ and the timer thread on
    // timerWake_.
    clock_.Raise(wake_);
    clock_.Raise(timerWake_);
    // A thread blocked in join looks busy to the virtual clock; waiting here lets the
    // worker's last pause pass first.
    while (running_.load() > 0) {
        clock_.WaitFor(exited_, std::nullopt);
    }
    timers_.join();
    worker_.join();
    // The meter is released only after both joins, so no thread can still be reading it.
    meter_.reset();
}

void SoundReaction::SetMode(std::int32_t mode) {
    mode_.store(mode);
    clock_.Raise(wake_);
}

void SoundReaction::SetWave(bool on) {
    waveOn_.store(on);
    clock_.Raise(wake_);
    // Locking step_ waits for a step already under way to end (a cut-short pulse still sends its
    // closing lighting first). Once this returns, MayAct refuses every further step until the wave
    // is on again.
    if (!on && worker_.joinable()) {
        std::lock_guard step(step_);
    }
}

SoundLevels SoundReaction::Levels() const {
    std::lock_guard lock(levelsMutex_);
    // A copy taken under the lock, so the history, the count and the sample number always belong
    // together.
    return levels_;
}

MeterState SoundReaction::Meter() const {
    if (!started_) {
        return MeterState::Starting;
    }
    return meter_ ? meter_->State() : MeterState::NoServer;
}

// --- Timers -------------------------------------------------------------------------------

void SoundReaction::RunTimers() {
    // Deadlines count from start_, not from when the thread first runs.
    TimePoint nextSample = start_ + kSamplePeriod;
    TimePoint nextTick = start_ + kTickPeriod;
    for (;;) {
        const TimePoint next = std::min(nextSample, nextTick);
        // The wait loops because timerWake_ is raised only by Stop, and a wait may end early.
        while (!stopping_.load() && clock_.Now() < next) {
            clock_.WaitFor(timerWake_, next);
        }
        if (stopping_.load()) {
            return;
        }
        const TimePoint now = clock_.Now();
        // When both are due at once, Sample runs first, so the worker woken by the tick reads the
        // fresh count.
        if (now >= nextSample) {
            Sample();
            nextSample = Following(nextSample, kSamplePeriod, now);
        }
        if (now >= nextTick) {
            Tick();
            nextTick = Following(nextTick, kTickPeriod, now);
        }
    }
}

void SoundReaction::Sample() {
    const bool measuring = meter_ && meter_->State() == MeterState::Measuring;
    // While nothing is measured, zeros are pushed, so the history runs down toward silence.
    const std::int32_t level = measuring ? LevelOfPeak(meter_->TakePeak()) : 0;
    {
        std::lock_guard lock(levelsMutex_);
        PushLevel(levels_.history, level);
        levels_.count = LevelCountOf(levels_.history);
        ++levels_.samples;
        // These atomics mirror the count and newest level, so the worker can read them without
        // levelsMutex_.
        levelCount_.store(levels_.count);
        newestLevel_.store(level);
    }
    // The worker is woken only when measuring starts or stops, because MayAct depends on it.
    if (measuring_.exchange(measuring) != measuring) {
        clock_.Raise(wake_);
    }
}

void SoundReaction::Tick() {
    const std::int32_t mode = mode_.load();
    if (mode == sound_mode::kLevelMeter || mode == sound_mode::kBeatFlash ||
        mode == sound_mode::kPulse) {
        tick_.store(true);
        clock_.Raise(wake_);
    }
}

// --- Worker -------------------------------------------------------------------------------

void SoundReaction::RunWorker() {
    for (;;) {
        {
            // step_ is held for a whole step, pauses included, which is what lets SetWave(false)
            // wait for it to end.
            std::lock_guard step(step_);
            if (stopping_.load()) {
                return;
            }
            if (MayAct()) {
                const std::int32_t count = levelCount_.load();
                switch (mode_.load()) {
                    case sound_mode::kLevelMeter:
                        LevelMeterStep(count);
                        break;
                    case sound_mode::kBeatFlash:
                        BeatFlashStep(count);
                        break;
                    default:
                        PulseStep(count);
                        break;
                }
                // continue skips the wait, so the beat flash runs step after step, timed only by
                // its own pauses.
                continue;
            }
        }
        // Nothing to do: sleep until a tick, a switch, a mode, the meter or the end.
        clock_.WaitFor(wake_, std::nullopt);
    }
}

bool SoundReaction::MayAct() {
    if (!waveOn_.load() || !measuring_.load()) {
        return false;
    }
    switch (mode_.load()) {
        case sound_mode::kBeatFlash:
            return true;  // runs on its own pauses, not on the tick
        case sound_mode::kLevelMeter:
        case sound_mode::kPulse:
            // exchange consumes the tick, so ticks that come while a step runs fold into one later
            // step.
            return tick_.exchange(false);
        default:
            return false;  // no mode chosen: no reaction
    }
}

bool SoundReaction::Interrupted() const {
    return stopping_.load() || !waveOn_.load();
}

bool SoundReaction::Pause(Duration length) {
    const TimePoint deadline = clock_.Now() + length;
    while (!Interrupted() && clock_.Now() < deadline) {
        // Mode changes and samples also raise wake_, but the loop keeps waiting until the deadline
        // unless stopping or the wave switch interrupts it.
        clock_.WaitFor(wake_, deadline);
    }
    return !Interrupted();
}

void SoundReaction::Send(const SoundLighting& report) {
    const auto bytes = EncodeSoundLighting(report);
    // report_ is reused for every send; only the worker thread writes it.
    std::copy(bytes.begin(), bytes.end(), report_.begin());
    transport_.SendOwnReport(report_);
}

void SoundReaction::SendLevelColour() {
    // Only the mouse sees the cycling colour: the stored colour of the level stays the
    // user's, so the lighting restored after the wave is the one the user set.
    colourStep_ = (colourStep_ + 1) & 3;
    const int level = std::clamp(dpiLevel_.load(), 0, 7);
    const auto bytes = EncodeLevelColour(level, FlashColour(colourStep_));
    report_[0] = kFeatureReportId;
    report_[1] = command::kLevelColour;
    report_[2] = bytes[0];
    report_[3] = bytes[1];
    transport_.SendOwnReport(report_);
}

void SoundReaction::LevelMeterStep(std::int32_t count) {
    // A pulse cut short by the wave switch ends on the closing lighting; the program's
    // closing sends nothing more.
    const auto cutShort = [this] {
        if (!stopping_.load()) {
            Send(kPulseClosing);
        }
    };
    if (previousCount_ > 1) {
        // previousCount_ is at most 11 here, so the divisor is at least 1. For example, a previous
        // count of 5 gives 98 ms for each of the six reports, 5 lights down to 0.
        const Duration fall = Ms(392 / (previousCount_ - 1));
        for (int lights = previousCount_; lights >= 0; --lights) {
            Send(RunningLight(lights));
            if (!Pause(fall)) {
                cutShort();
                return;
            }
        }
    }
    if (count > 0) {
        // For example, count 3 waits 29 ms before each light and sends lights 0, 1 and 2; count 11
        // gives 7 ms and sends all 11 lights each time.
        const Duration rise = Ms(87 / count);
        if (!Pause(rise)) {
            cutShort();
            return;
        }
        for (int i = 0; i < count; ++i) {
            if (!Pause(rise)) {
                cutShort();
                return;
            }
            Send(RunningLight(count >= 10 ? kAllLights : i));
        }
        if (count > 6 && !Pause(rise)) {
            cutShort();
            return;
        }
    }
    // This is reached only when the rise ran to its end, so a cut-short step falls from the old
    // count next time.
    previousCount_ = count;
    // These reads are fresh, not the count the step started with, so a sample taken during the
    // step decides whether the quiet flash follows.
    if (newestLevel_.load() < 2 || levelCount_.load() < 1) {
        if (!Pause(kQuietPause)) {
            cutShort();
            return;
        }
        Send(kQuietFlash);
        if (!Pause(kQuietPause)) {
            cutShort();
            return;
        }
        Send(RunningLight(0));
    }
}

void SoundReaction::BeatFlashStep(std::int32_t count) {
    if (count == 0) {
        Send(alternate_ ? kSilentOn : kSilentOff);
        if (!Pause(kFlashPeriod)) {
            return;
        }
        if (alternate_) {
            SendLevelColour();
        }
    } else {
        Send(alternate_ ? kFlashOff : kFlashOn);
        // For example, count 5 holds the flash for 480 / 6 = 80 ms.
        if (!Pause(Ms(480 / (count + 1)))) {
            return;
        }
        if (!alternate_) {
            SendLevelColour();
        }
    }
    // A step that was interrupted returns before this, so the next step repeats the same half.
    alternate_ = !alternate_;
}

void SoundReaction::PulseStep(std::int32_t count) {
    // Counts 7 to 11 all use the last row.
    Send(kPulseByCount[static_cast<std::size_t>(std::clamp(count, 0, 7))]);
}

}  // namespace novu
