/*
 * Emulates the mouse behind the HidDevice interface. VirtualMouseHandle objects, opened per
 * interface and access mode, forward feature set and get reports and input reads to one
 * VirtualMouse, which keeps all its state behind a single mutex. Set reports are logged and
 * dispatched by command: memory-access steps place a chunk's bytes one at a time and a commit
 * writes the placed bytes into memory, while injection commands become HostEvents as a host would
 * see them. Get reports answer with the last byte read and the active profile. Input reports are
 * queued with a virtual time and handed out in time order once the clock reaches them. Irregular
 * traffic is noted rather than refused.
 */
#include "emulator/virtual_mouse.h"

#include <algorithm>
#include <cstdio>

#include "device/feature_transport.h"
#include "device/memory_image.h"
#include "device/mouse_identity.h"
#include "device/report_layout.h"

namespace novu {

namespace {

using namespace report_byte;

// These eight bytes are what LastCommand keeps per command.
constexpr std::size_t kReportHead = 8;  // report ID, command, six arguments
// Button reports carry buttons in bits 0..2 only.
constexpr int kButtons = 3;

// For example, Hex(0x3A, 4) gives "0x003A".
std::string Hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// Report fields put the high byte first, unlike the little-endian words of the memory image:
// Word(0x12, 0x34) is 0x1234.
std::uint16_t Word(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint16_t>((high << 8) | low);
}

}  // namespace

// One open interface of the mouse.
class VirtualMouseHandle final : public HidDevice {
public:
    VirtualMouseHandle(VirtualMouse& mouse, MouseInterface which, HidAccess access)
        : mouse_(mouse), which_(which), access_(access) {
        // Only an input interface opened for reading registers its reader, so only such handles
        // are woken by WakeReaders. The handle keeps a reference, so the mouse must outlive it.
        if (Reads()) {
            mouse_.AddReader(reader_);
        }
    }
    ~VirtualMouseHandle() override {
        if (Reads()) {
            mouse_.RemoveReader(reader_);
        }
    }
    // The mouse stores the address of reader_, so handles are not copied.
    VirtualMouseHandle(const VirtualMouseHandle&) = delete;
    VirtualMouseHandle& operator=(const VirtualMouseHandle&) = delete;

    // Set and get both need the feature interface opened for writing.
    Result<void> SetFeature(std::span<const std::uint8_t> report) override {
        if (auto allowed = FeatureAllowed(); !allowed) {
            return allowed;
        }
        return mouse_.ReceiveFeature(report);
    }
    Result<void> GetFeature(std::span<std::uint8_t> report) override {
        if (auto allowed = FeatureAllowed(); !allowed) {
            return allowed;
        }
        return mouse_.AnswerFeature(report);
    }
    Result<std::size_t> ReadInput(std::span<std::uint8_t> report) override {
        // The wrong interface is a device fault and the wrong access a caller fault.
        if (which_ != MouseInterface::Input) {
            return MakeError(Fault::Device, "the feature interface sends no input reports");
        }
        if (access_ != HidAccess::Read) {
            return MakeError(Fault::Caller, "the interface was not opened for reading");
        }
        return mouse_.ReadInput(reader_, report);
    }
    // Makes a ReadInput blocked on this handle's reader return 0 bytes.
    void Interrupt() override { mouse_.Interrupt(reader_); }

private:
    bool Reads() const { return which_ == MouseInterface::Input && access_ == HidAccess::Read; }
    Result<void> FeatureAllowed() const {
        if (which_ != MouseInterface::Feature) {
            return MakeError(Fault::Device, "the input interface has no feature reports");
        }
        if (access_ != HidAccess::Write) {
            return MakeError(Fault::Caller, "the interface was not opened for writing");
        }
        return Ok();
    }

    VirtualMouse& mouse_;
    const MouseInterface which_;
    const HidAccess access_;
    VirtualMouse::Reader reader_;
};

VirtualMouse::VirtualMouse(Clock& clock, int variant, std::string product)
    : clock_(clock),
      variant_(variant == 0 ? 0 : 1),
      product_(std::move(product)),
      memory_(kMemorySize, 0) {}

VirtualMouse::~VirtualMouse() = default;

HidInterfaceInfo VirtualMouse::Describe(MouseInterface which, std::string path) const {
    const bool input = which == MouseInterface::Input;
    // The product ID follows the variant. The input interface reports only an input length, and
    // the feature interface only a feature length.
    return HidInterfaceInfo{
        .path = std::move(path),
        .vendorId = kMouseVendorId,
        .productId = variant_ == 0 ? kProductIdVariant0 : kProductIdVariant1,
        .product = product_,
        .usagePage = input ? kInputUsagePage : kFeatureUsagePage,
        .usage = kVendorUsage,
        .inputReportLength = input ? kInputReportLength : 0,
        .featureReportLength = input ? 0 : kFeatureReportLength,
    };
}

std::unique_ptr<HidDevice> VirtualMouse::Open(MouseInterface which, HidAccess access) {
    return std::make_unique<VirtualMouseHandle>(*this, which, access);
}

void VirtualMouse::SetConnected(bool connected) {
    std::lock_guard lock(mutex_);
    connected_ = connected;
    if (!connected) {
        // Pulled out, the mouse holds nothing for the computer any more: the system lets go
        // of every key and button it reported as pressed.
        heldKeys_ = {};
        // Buttons are active-low, so 0xFF means none is pressed.
        buttonState_ = 0xFF;
    }
    // Waking on both connect and disconnect lets a blocked ReadInput see the change; on disconnect
    // it returns an error.
    WakeReaders();
}

bool VirtualMouse::Connected() const {
    std::lock_guard lock(mutex_);
    return connected_;
}

// --- Feature reports ------------------------------------------------------------------------

Result<void> VirtualMouse::ReceiveFeature(std::span<const std::uint8_t> report) {
    // A disconnected mouse refuses every report. Otherwise a report needs the feature report ID
    // and at least eight bytes. Known commands without emulated effects are kept only as their
    // last report, and unknown ones are noted but still succeed.
    std::lock_guard lock(mutex_);
    if (!connected_) {
        return MakeError(Fault::Device, "the mouse is not connected");
    }
    // Logged before any check, so malformed reports also appear in Exchanges.
    exchanges_.push_back({clock_.Now(), false, {report.begin(), report.end()}});
    if (report.empty() || report[kReportId] != kFeatureReportId) {
        Note("a set report without report ID 0x07");
        return MakeError(Fault::Device, "the mouse has no such feature report");
    }
    if (report.size() < kReportHead) {
        Note("a set report shorter than 8 bytes");
        return MakeError(Fault::Device, "the feature report is too short");
    }
    std::array<std::uint8_t, kReportHead> head{};
    std::copy_n(report.begin(), kReportHead, head.begin());
    // A later report of the same command overwrites the kept head.
    lastCommand_[report[kCommand]] = head;
    switch (report[kCommand]) {
        case command::kMemoryAccess:
            MemoryAccess(report);
            break;
        case command::kMouseMove:
        case command::kKeyboardKeys:
        case command::kMouseButtons:
        case command::kConsumerKey:
            Inject(report);
            break;
        case command::kSetKeyFunction:
        case command::kHoldSignal:
        case command::kLightingEffect:
        case command::kLevelColour:
        case command::kCloseDevice:
            break;  // kept as the last report of its command
        default:
            Note("unknown command " + Hex(report[kCommand], 2));
            break;
    }
    return Ok();
}

Result<void> VirtualMouse::AnswerFeature(std::span<std::uint8_t> report) {
    std::lock_guard lock(mutex_);
    if (!connected_) {
        return MakeError(Fault::Device, "the mouse is not connected");
    }
    if (report.empty() || report[kReportId] != kFeatureReportId) {
        return MakeError(Fault::Device, "the mouse has no such feature report");
    }
    // The answer is zeroed with the ID restored. The data byte comes from the last read step, and
    // the status byte holds the active profile in bits 2..3, so profile 2 gives 0x08. Buffers too
    // short for a field leave it out.
    std::fill(report.begin(), report.end(), std::uint8_t{0});
    report[kReportId] = kFeatureReportId;
    if (report.size() > kAnswerData) {
        report[kAnswerData] = answerByte_;
    }
    if (report.size() > kAnswerStatus) {
        report[kAnswerStatus] = static_cast<std::uint8_t>(activeProfile_ << 2);
    }
    exchanges_.push_back({clock_.Now(), true, {report.begin(), report.end()}});
    return Ok();
}

void VirtualMouse::MemoryAccess(std::span<const std::uint8_t> report) {
    // One byte moves per report; the step flags choose what the report does.
    const std::uint8_t index = report[kChunkIndex];
    const std::uint16_t address = Word(report[kAddressHigh], report[kAddressLow]);
    const std::uint8_t lengthMinusOne = report[kLengthMinusOne];
    switch (report[kStepFlags]) {
        case memory_step::kWriteByte:
            // A chunk holds at most 8 bytes, and the index must lie within it.
            if (lengthMinusOne > 7 || index > lengthMinusOne) {
                Note("placement at index " + std::to_string(index) + " of a chunk of " +
                     std::to_string(lengthMinusOne + 1) + " bytes");
                return;
            }
            // A placement for another address or length starts a new chunk and drops uncommitted
            // placements, noting them if there were any.
            if (!chunk_ || chunk_->address != address || chunk_->lengthMinusOne != lengthMinusOne) {
                if (chunk_ && chunk_->placed != 0) {
                    Note("placements at " + Hex(chunk_->address, 4) +
                         " dropped by a placement at " + Hex(address, 4));
                }
                chunk_ = Chunk{.address = address, .lengthMinusOne = lengthMinusOne};
            }
            chunk_->bytes[index] = report[kData];
            // For example, placing indexes 0, 1 and 2 gives the mask 0x07.
            chunk_->placed = static_cast<std::uint8_t>(chunk_->placed | (1u << index));
            break;
        case memory_step::kCommit:
            Commit(address, lengthMinusOne);
            break;
        case memory_step::kReadByte:
            // address + index wraps at 16 bits, so 0xFFFF with index 1 reads 0x0000. The byte
            // waits for the next get report.
            answerByte_ = memory_[static_cast<std::uint16_t>(address + index)];
            break;
        case memory_step::kIdle:
            chunk_.reset();  // placements that were not committed are dropped
            break;
        case memory_step::kFinish:
            // A finish is counted and also drops any open chunk.
            ++finishes_;
            chunk_.reset();
            break;
        default:
            Note("unknown memory step " + Hex(report[kStepFlags], 2));
            break;
    }
}

void VirtualMouse::Commit(std::uint16_t address, std::uint8_t lengthMinusOne) {
    // A commit must match the open chunk's address and length. Bytes never placed keep their old
    // memory value and are noted, while the rest are written, wrapping at 16 bits. A partial
    // commit still counts, and the chunk is dropped, so repeating the commit is noted.
    if (!chunk_ || chunk_->address != address || chunk_->lengthMinusOne != lengthMinusOne) {
        Note("commit at " + Hex(address, 4) + " without placements for that chunk");
        chunk_.reset();
        return;
    }
    for (unsigned i = 0; i <= lengthMinusOne; ++i) {
        const auto target = static_cast<std::uint16_t>(address + i);
        if ((chunk_->placed & (1u << i)) == 0) {
            Note("commit at " + Hex(address, 4) + ": byte " + std::to_string(i) +
                 " was never placed");
            continue;
        }
        memory_[target] = chunk_->bytes[i];
        if (target == memory_address::kProfileByte) {
            // Writing the profile byte moves the active profile to its bits 5..6, as the decoder
            // reads them.
            activeProfile_ = (memory_[target] >> 5) & 3;
        }
    }
    ++commits_;
    chunk_.reset();
}

void VirtualMouse::Inject(std::span<const std::uint8_t> report) {
    const TimePoint now = clock_.Now();
    // All events of one report share a single timestamp.
    const auto event = [&](HostEvent::Kind kind, std::uint16_t code) {
        hostEvents_.push_back({now, kind, code, 0, 0});
    };
    switch (report[kCommand]) {
        case command::kMouseMove:
            // x comes from bytes 2..3 and y from bytes 4..5, each high byte first and read as
            // signed.
            hostEvents_.push_back({now, HostEvent::Kind::Move, 0,
                                   static_cast<std::int16_t>(Word(report[2], report[3])),
                                   static_cast<std::int16_t>(Word(report[4], report[5]))});
            break;
        case command::kKeyboardKeys: {
            std::array<std::uint8_t, 6> keys{};
            std::copy_n(report.begin() + 2, keys.size(), keys.begin());
            const auto contains = [](const auto& set, std::uint8_t key) {
                return std::find(set.begin(), set.end(), key) != set.end();
            };
            // The six slots from byte 2 are compared with the held keys, and 0 is an empty slot.
            // Releases come first: held {4, 5} followed by {5, 6} gives KeyUp 4, then KeyDown 6.
            for (std::uint8_t key : heldKeys_) {
                if (key != 0 && !contains(keys, key)) {
                    event(HostEvent::Kind::KeyUp, key);
                }
            }
            for (std::uint8_t key : keys) {
                if (key != 0 && !contains(heldKeys_, key)) {
                    event(HostEvent::Kind::KeyDown, key);
                }
            }
            heldKeys_ = keys;
            break;
        }
        case command::kMouseButtons: {
            // Byte 3 is active-low: going from 0xFF to 0xFE gives ButtonDown 0. Only bits 0..2
            // produce events, though the whole byte is stored.
            const std::uint8_t state = report[3];
            for (int bit = 0; bit < kButtons; ++bit) {
                const bool wasPressed = ((buttonState_ >> bit) & 1) == 0;
                const bool pressed = ((state >> bit) & 1) == 0;
                if (pressed != wasPressed) {
                    event(pressed ? HostEvent::Kind::ButtonDown : HostEvent::Kind::ButtonUp,
                          static_cast<std::uint16_t>(bit));
                }
            }
            buttonState_ = state;
            break;
        }
        case command::kConsumerKey:
            // The consumer usage takes byte 2 as its high byte.
            event(HostEvent::Kind::ConsumerKey, Word(report[2], report[3]));
            break;
        default:
            break;
    }
}

// Does not lock; its callers here already hold mutex_.
void VirtualMouse::Note(std::string irregularity) {
    irregularities_.push_back(std::move(irregularity));
}

// --- The mouse's own state ------------------------------------------------------------------

std::vector<std::uint8_t> VirtualMouse::Memory() const {
    // Returns a copy taken under the lock.
    std::lock_guard lock(mutex_);
    return memory_;
}

std::uint8_t VirtualMouse::Peek(std::uint16_t address) const {
    std::lock_guard lock(mutex_);
    return memory_[address];
}

// Writes memory directly: addresses wrap past 0xFFFF to 0, and unlike Commit it does not update
// the active profile, even at the profile byte.
void VirtualMouse::Poke(std::uint16_t address, std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        memory_[static_cast<std::uint16_t>(address + i)] = bytes[i];
    }
}

int VirtualMouse::ActiveProfile() const {
    std::lock_guard lock(mutex_);
    return activeProfile_;
}

void VirtualMouse::SetActiveProfile(int profile) {
    std::lock_guard lock(mutex_);
    // Only the low two bits are kept; memory is not changed.
    activeProfile_ = profile & 3;
}

int VirtualMouse::DpiLevel() const {
    std::lock_guard lock(mutex_);
    return memory_[memory_address::kDpiLevel] & 7;
}

void VirtualMouse::SetDpiLevel(int level) {
    std::lock_guard lock(mutex_);
    // The level lives in the low three bits of the DPI level byte in memory, and the other bits
    // are kept.
    memory_[memory_address::kDpiLevel] =
        static_cast<std::uint8_t>((memory_[memory_address::kDpiLevel] & ~7u) | (level & 7));
}

int VirtualMouse::Commits() const {
    std::lock_guard lock(mutex_);
    return commits_;
}

int VirtualMouse::Finishes() const {
    std::lock_guard lock(mutex_);
    return finishes_;
}

// --- Input reports --------------------------------------------------------------------------

Result<void> VirtualMouse::QueueInput(TimePoint at, std::span<const std::uint8_t> report) {
    // Reports of 1..kInputReportLength bytes are accepted and padded with zeros to full length.
    // The copy is built before the lock is taken.
    if (report.empty() || report.size() > kInputReportLength) {
        return MakeError(Fault::Caller,
                         "an input report has 1.." + std::to_string(kInputReportLength) + " bytes");
    }
    PendingReport pending{at, std::vector<std::uint8_t>(kInputReportLength, 0)};
    std::copy(report.begin(), report.end(), pending.bytes.begin());
    std::lock_guard lock(mutex_);
    // upper_bound places a report after all reports with the same or an earlier time, so equal
    // times stay in queue order: 5, 3, 5 are read as 3, the first 5, then the second 5.
    const auto place = std::upper_bound(
        input_.begin(), input_.end(), at,
        [](TimePoint time, const PendingReport& queued) { return time < queued.at; });
    input_.insert(place, std::move(pending));
    WakeReaders();
    return Ok();
}

std::size_t VirtualMouse::PendingInput() const {
    std::lock_guard lock(mutex_);
    return input_.size();
}

// Under the lock, an interrupt is checked first, then the connection, then a report that is due. A
// report longer than `out` is cut to fit. With no report due, it waits until the front report's
// time, or, with an empty queue, until the wake event is raised.
Result<std::size_t> VirtualMouse::ReadInput(Reader& reader, std::span<std::uint8_t> out) {
    for (;;) {
        std::optional<TimePoint> due;
        {
            std::lock_guard lock(mutex_);
            if (reader.interrupted) {
                return std::size_t{0};
            }
            if (!connected_) {
                return MakeError(Fault::Device, "the mouse is not connected");
            }
            if (!input_.empty()) {
                if (input_.front().at <= clock_.Now()) {
                    const std::vector<std::uint8_t> bytes = std::move(input_.front().bytes);
                    input_.pop_front();
                    const std::size_t length = std::min(bytes.size(), out.size());
                    std::copy_n(bytes.begin(), length, out.begin());
                    return length;
                }
                due = input_.front().at;
            }
        }
        // Outside the lock: the wait lets virtual time run on to the next report. A report
        // queued or an interrupt meanwhile raises the event, so nothing is missed.
        clock_.WaitFor(reader.wake, due);
    }
}

void VirtualMouse::Interrupt(Reader& reader) {
    std::lock_guard lock(mutex_);
    // The event is raised under the lock, so the flag is set before the reader wakes and checks
    // it.
    reader.interrupted = true;
    clock_.Raise(reader.wake);
}

void VirtualMouse::AddReader(Reader& reader) {
    std::lock_guard lock(mutex_);
    // Stores a pointer; the handle's destructor removes it before the reader goes away.
    readers_.push_back(&reader);
}

void VirtualMouse::RemoveReader(Reader& reader) {
    std::lock_guard lock(mutex_);
    readers_.erase(std::remove(readers_.begin(), readers_.end(), &reader), readers_.end());
}

// Does not lock; SetConnected and QueueInput call it with mutex_ held.
void VirtualMouse::WakeReaders() {
    for (Reader* reader : readers_) {
        clock_.Raise(reader->wake);
    }
}

// --- Logs -----------------------------------------------------------------------------------

std::vector<FeatureExchange> VirtualMouse::Exchanges() const {
    std::lock_guard lock(mutex_);
    return exchanges_;
}

std::vector<HostEvent> VirtualMouse::HostEvents() const {
    std::lock_guard lock(mutex_);
    return hostEvents_;
}

// Clears only the logs; memory, counters, held keys and last commands stay.
void VirtualMouse::ClearLogs() {
    std::lock_guard lock(mutex_);
    exchanges_.clear();
    hostEvents_.clear();
    irregularities_.clear();
}

std::vector<std::string> VirtualMouse::Irregularities() const {
    std::lock_guard lock(mutex_);
    return irregularities_;
}

std::optional<std::array<std::uint8_t, 8>> VirtualMouse::LastCommand(std::uint8_t command) const {
    std::lock_guard lock(mutex_);
    // Empty when no report of that command has arrived.
    return lastCommand_[command];
}

std::array<std::uint8_t, 6> VirtualMouse::HeldKeys() const {
    std::lock_guard lock(mutex_);
    return heldKeys_;
}

std::uint8_t VirtualMouse::ButtonState() const {
    std::lock_guard lock(mutex_);
    return buttonState_;
}

std::unique_ptr<VirtualMouse> MakeVirtualMouse(Clock& clock, int variant,
                                               const std::string& devString) {
    // An empty devString leaves the product name to the constructor's default.
    return devString.empty() ? std::make_unique<VirtualMouse>(clock, variant)
                             : std::make_unique<VirtualMouse>(clock, variant, devString);
}

// --- Input reports the mouse sends -----------------------------------------------------------

std::vector<std::uint8_t> ButtonEventReport(int hardwareKey, bool released, int dpiLevel) {
    // Byte 1 is 0xF0 plus the hardware key, and byte 2 holds the release flag in bit 7 and the DPI
    // level in bits 0..2: key 3 released at level 2 gives 0xF3, 0x82.
    std::vector<std::uint8_t> report(VirtualMouse::kInputReportLength, 0);
    report[0] = VirtualMouse::kInputReportId;
    report[1] = static_cast<std::uint8_t>(0xF0 + hardwareKey);
    report[2] = static_cast<std::uint8_t>((released ? 0x80 : 0x00) | (dpiLevel & 7));
    return report;
}

std::vector<std::uint8_t> MouseEventReport(std::uint8_t code) {
    // Only the code byte follows the report ID; the rest stays zero.
    std::vector<std::uint8_t> report(VirtualMouse::kInputReportLength, 0);
    report[0] = VirtualMouse::kInputReportId;
    report[1] = code;
    return report;
}

}  // namespace novu
