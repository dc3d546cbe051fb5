#pragma once

namespace novu {

// What a peak meter can say about the sound the computer plays.
enum class MeterState {
    Starting,   // still connecting to the sound server
    Measuring,  // peaks of the default output arrive
    NoServer,   // no sound server could be reached, or it went away
};

// The peak meter of the default audio output, read on the program's own timer. Peaks may
// arrive unevenly (an idle output sends nothing), so a read takes the highest peak since the
// previous read and an interval without news reads as silence.
//
// State and TakePeak may be called from any thread.
class PeakMeter {
public:
    virtual ~PeakMeter() = default;

    virtual MeterState State() const = 0;
    // The highest peak, 0.0..1.0, since the previous call; 0 when nothing arrived.
    virtual float TakePeak() = 0;
};

}  // namespace novu
