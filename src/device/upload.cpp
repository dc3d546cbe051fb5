/*
 * Runs a full upload. It claims the busy flag in UploadState, builds an UploadPlan from a snapshot
 * of the settings and writes its blocks through the feature transport. It then publishes the new
 * key tables and macro end and sets the desktop pointer settings and host-side button functions.
 * The plan's settings changes go back into the store before anything is sent. A Claim releases the
 * flag in its destructor, so UploadJob moves one onto a worker thread and drops it there before
 * reporting completion.
 */
#include "device/upload.h"

#include "device/host_function_keys.h"

namespace novu {

namespace {

// A dead code is cleared only if the slot still holds it, so a code changed since the snapshot is
// kept.
void ApplyToSettings(const UploadPlan& plan, Settings& settings) {
    for (const DeadCode& dead : plan.deadCodes) {
        std::int32_t& code = settings.profiles[static_cast<std::size_t>(dead.profile)]
                                 .K[static_cast<std::size_t>(dead.slot)];
        if (code == dead.code) {
            code = 0;
        }
    }
    settings.shared.CYC_7COL_EN = plan.cycleMask;
    settings.shared.RateCode = 7;
}

}  // namespace

void DeriveAsUploadWould(SettingsStore& store, const MacroSources& macros, UploadState& state) {
    UploadInput input;
    input.settings = store.Snapshot();
    input.device = store.Device();
    // The input keeps its default product variant, lighting mode and previous macro end; only the
    // plan's keys, dead codes and cycle mask are used here.
    const UploadPlan plan = BuildUploadPlan(input, macros);
    store.Update([&](Settings& settings) { ApplyToSettings(plan, settings); });
    state.Publish(plan.macroEnd, plan.keys);
}

std::optional<Uploader::Claim> Uploader::TryClaim(UploadTrigger trigger) {
    // Apply gives up when the flag is taken; the other triggers go through Claim.
    if (trigger == UploadTrigger::Apply) {
        if (!context_.state.TryClaimForApply()) {
            return std::nullopt;
        }
    } else {
        context_.state.Claim();
    }
    return std::optional<Claim>(std::in_place, context_.state);
}

std::optional<UploadSummary> Uploader::FullUpload(UploadTrigger trigger,
                                                  const UploadProgressFn& progress) {
    std::optional<Claim> claim = TryClaim(trigger);
    if (!claim) {
        return std::nullopt;
    }
    return Run(*claim, progress);
}

UploadSummary Uploader::Run(const Claim&, const UploadProgressFn& progress) {
    const UploadContext& c = context_;
    // Held for the whole run, so a second claimed upload waits here until this one has written
    // everything and set the pointer settings.
    std::lock_guard writing(c.state.WriteLock());
    UploadSummary summary;

    if (c.press != nullptr) {
        // Any armed button is disarmed, so after an upload the left button plays its own function
        // until it is armed again.
        c.press->armed.store(false);
    }
    UploadInput input;
    input.settings = c.store.Snapshot();
    input.device = c.store.Device();
    input.productVariant = c.productVariant;
    input.lightingMode = c.lightingMode;
    input.previousMacroEnd = c.state.MacroEnd();
    if (c.soundStartLevel != nullptr) {
        c.soundStartLevel->store(input.settings.shared.DPI_LEVEL);
    }

    // Everything is decided before the first report: an image that does not fit is not
    // started, so the mouse keeps its previous image whole.
    const UploadPlan plan = BuildUploadPlan(input, c.macros);
    c.store.Update([&](Settings& settings) { ApplyToSettings(plan, settings); });
    // The local copy gets the same changes, so the host keys and summary.shared match what the
    // store now holds.
    ApplyToSettings(plan, input.settings);
    for (int tip : plan.warnings) {
        c.notices.ShowTip(tip);
    }
    // The settings changes above are kept even when nothing is sent; the failure is shown as a tip
    // unless the plan carries its own text.
    if (!plan.Fits()) {
        if (plan.failureText.empty()) {
            c.notices.ShowTip(*plan.failureTip);
        } else {
            c.notices.ShowWarningText(plan.failureText);
        }
        summary.failureTip = plan.failureTip;
        return summary;
    }

    const std::vector<std::uint8_t> hostKeys = HostFunctionKeys(input.settings, input.device);
    // Planned reports are one status read, the block writes, two for Finish and one per host key:
    // 40 write reports and 3 host keys give 46.
    UploadProgress sent{0, 1 + plan.WriteReports() + 2 + static_cast<int>(hostKeys.size())};
    auto report = [&](int reports) {
        sent.reportsSent += reports;
        if (progress) {
            progress(sent);
        }
    };
    if (progress) {
        progress(sent);
    }
    const TimePoint start = c.clock.Now();
    // Only the growth of the transport's undelivered count during this run is reported.
    const std::uint64_t undeliveredBefore = c.transport.Undelivered();
    c.transport.ReadStatus();  // the answer is not needed; it starts the exchange
    report(1);
    for (const BlockWrite& block : plan.blocks) {
        c.transport.WriteBlock(block.address, block.Bytes());
        report(ReportsOf(block));
    }
    c.transport.Finish();
    report(2);
    // The new macro end and key tables are published only after Finish; a plan that did not fit
    // returns earlier and leaves the old ones.
    c.state.Publish(plan.macroEnd, plan.keys);

    ApplyPointerSettings(input.settings.shared, summary);
    for (std::uint8_t hardwareKey : hostKeys) {
        c.transport.SetKeyFunction(hardwareKey, 0);
        report(1);
    }

    summary.written = true;
    summary.reports = sent.reportsSent;
    summary.writeBlocks = static_cast<int>(plan.blocks.size());
    summary.bytes = plan.Bytes();
    summary.duration = c.clock.Now() - start;
    summary.macroEnd = plan.macroEnd;
    summary.shared = input.settings.shared;
    summary.undelivered = c.transport.Undelivered() - undeliveredBefore;
    return summary;
}

void Uploader::ApplyPointerSettings(const SharedSettings& shared, UploadSummary& summary) {
    PointerSettings* pointer = context_.pointer;
    if (pointer == nullptr) {
        return;
    }
    // As the settings always did: a setting the desktop cannot read is not written. What was
    // not applied is told, never skipped in silence.
    std::string notice;
    const auto tell = [&notice](const char* what, const Error& error) {
        notice += notice.empty() ? "" : "\n";
        notice += std::string(what) + " could not be applied: " + error.message + ".";
    };
    // Each setting is read before it is written: a failed read skips the write, and either failure
    // adds a line to the notice instead of setting the summary flag.
    if (const Result<int> speed = pointer->MouseSpeed(); !speed) {
        tell("The pointer speed", speed.error());
    } else if (const Result<void> set = pointer->SetMouseSpeed(SliderMappingOf(shared.DPI_SPEED));
               !set) {
        tell("The pointer speed", set.error());
    } else {
        summary.mouseSpeedSet = true;
    }
    if (const Result<int> lines = pointer->WheelScrollLines(); !lines) {
        tell("The wheel scroll lines", lines.error());
    } else if (const Result<void> set =
                   pointer->SetWheelScrollLines(WheelLinesOfWheelSpeed(shared.WHEEL_SPEED));
               !set) {
        tell("The wheel scroll lines", set.error());
    } else {
        summary.wheelLinesSet = true;
    }
    // A notice is shown only the first time its exact text occurs; one that differs in either line
    // is shown again.
    if (!notice.empty() && toldPointerNotices_.insert(notice).second) {
        context_.notices.ShowWarningText(notice);
    }
}

std::unique_ptr<UploadJob> UploadJob::Start(Uploader& uploader, UploadTrigger trigger,
                                            UploadProgressFn progress, DoneFn done) {
    std::optional<Uploader::Claim> claim = uploader.TryClaim(trigger);
    if (!claim) {
        return nullptr;
    }
    std::unique_ptr<UploadJob> job(new UploadJob());
    UploadJob* self = job.get();
    self->thread_ = std::thread([self, &uploader, claim = std::move(claim),
                                 progress = std::move(progress), done = std::move(done)]() mutable {
        // The summary is stored before done_ is set, so once Done() is true Summary() is filled.
        self->summary_ = uploader.Run(*claim, progress);
        claim.reset();  // not busy any more once the completion is told
        self->done_.store(true);
        if (done) {
            done(self->summary_);
        }
    });
    return job;
}

// Joins, so destroying a job blocks until its upload and callback have finished.
UploadJob::~UploadJob() {
    Join();
}

void UploadJob::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace novu
