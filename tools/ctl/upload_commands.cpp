/*
 * Runs the full settings upload the way Apply does, over the mouse link, and shows progress on
 * stderr when stderr is a terminal. The order is: option check, config existence, startup read,
 * link open, upload, trace finish, optional memory image, then checks of the upload's outcome. A
 * termination request never interrupts the upload; it only closes the mouse afterwards and is
 * reported after the summary.
 */
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "base/file_io.h"
#include "commands.h"
#include "device/device_session.h"
#include "device/pointer_settings.h"
#include "device/upload.h"
#include "i18n/languages.h"
#include "mouse_link.h"
#include "platform/backends.h"
#include "termination_guard.h"
#include "upload_macros.h"

namespace novu::ctl {

namespace {

struct UploadOptions {
    std::string traceFile;
    std::string imageFile;
    bool noDesktop = false;
};

// Formats as four uppercase hex digits; for example, 255 gives "0x00FF".
std::string Hex4(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

void PrintSummary(const UploadSummary& summary, bool json) {
    const double ms = ToMilliseconds(summary.duration);
    if (json) {
        std::cout << nlohmann::ordered_json{{"written", summary.written},
                                            {"reports", summary.reports},
                                            {"writeBlocks", summary.writeBlocks},
                                            {"bytes", summary.bytes},
                                            {"durationMs", ms},
                                            {"macroEnd", summary.macroEnd}}
                         .dump()
                  << '\n';
        return;
    }
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.3f ms", ms);
    std::cout << "Reports        " << summary.reports << '\n'
              << "Bytes          " << summary.bytes << " in " << summary.writeBlocks << " blocks\n"
              << "Duration       " << duration << '\n'
              << "Macro end      " << Hex4(summary.macroEnd) << '\n';
}

void RunUpload(Session& session, const UploadOptions& options, int& status) {
    status = kSuccess;
    // Rejected before any config is read or device opened, and reported with kUsage rather than
    // kFailed.
    if (!options.imageFile.empty() && !session.Options().emulate) {
        PrintError("--image needs --emulate: only the virtual mouse's memory can be saved");
        status = kUsage;
        return;
    }
    ConfigFiles* config = session.ExistingConfig();
    if (config == nullptr) {
        status = kFailed;
        return;
    }
    if (!config->ReadStartup(UnusableConfig::Refuse)) {
        status = kFailed;
        return;
    }

    auto link = OpenMouseLink(session, options.traceFile, status);
    if (!link) {
        return;
    }
    const UploadMacros macros(config->Folder().root,
                              LanguageFolderName(session.Store().LanguageIndex()), session.Layout(),
                              session.Ini(), session.Notices(), session.Texts(), link->LinkClock());

    // With --no-desktop, the uploader receives a null PointerSettings.
    const std::unique_ptr<PointerSettings> pointer =
        options.noDesktop ? nullptr : MakePointerSettings();
    UploadState state(link->LinkClock());
    Uploader uploader(UploadContext{link->Transport(), session.Store(), macros.Sources(),
                                    pointer.get(), session.Notices(), link->LinkClock(), state,
                                    link->Link().Variant(), kLightingModeFound});
    // The upload is not cut short (the window waits for it too); the mouse is closed after it.
    const TerminationGuard termination;
    // The '\r' rewrites one progress line in place, and a newline ends it once every planned
    // report has been sent.
    const bool terminal = MakeProcessInfo()->IsTerminal(stderr);
    const auto summary = uploader.FullUpload(UploadTrigger::Apply, [&](const UploadProgress& p) {
        if (terminal) {
            std::fprintf(stderr, "\rUploading %d of %d reports", p.reportsSent, p.reportsPlanned);
            if (p.reportsSent == p.reportsPlanned) {
                std::fputc('\n', stderr);
            }
        }
    });
    const std::string request = termination.Received();
    if (!request.empty()) {
        // The device is closed only after a termination request; otherwise FinishMouseTrace
        // follows the upload directly.
        link->Device().Close();
    }
    FinishMouseTrace(*link, status);

    // The image is written before the upload's outcome is checked, so it is saved even when those
    // checks then fail the run.
    if (!options.imageFile.empty()) {
        const std::vector<std::uint8_t> memory = link->Emulator()->Memory();
        const std::string bytes(memory.begin(), memory.end());
        if (auto written = WriteFileAtomically(options.imageFile, bytes); !written) {
            PrintError(written.error().message);
            status = kFailed;
        }
    }
    // An upload that wrote nothing is checked first; undelivered reports are checked after it.
    if (!summary->written) {
        PrintError("the upload was abandoned before its first report: nothing was written");
        status = kFailed;
        return;
    }
    if (summary->undelivered > 0) {
        PrintError("the mouse stopped answering during the upload (" +
                   std::to_string(summary->undelivered) + " of " +
                   std::to_string(summary->reports) +
                   " reports not delivered): its settings may be incomplete; upload again once "
                   "it is connected");
        status = kFailed;
        return;
    }
    PrintSummary(*summary, session.Options().json);
    // The request notice comes after a successful summary and leaves status at kSuccess.
    if (!request.empty()) {
        PrintError(request +
                   " arrived during the upload: it was completed, then the mouse was closed");
    }
}

}  // namespace

// Options are held by the callback's shared_ptr; session and status must outlive the app.
void AddUploadCommands(CLI::App& app, Session& session, int& status) {
    auto options = std::make_shared<UploadOptions>();
    CLI::App* command =
        app.add_subcommand("upload", "The full upload of the settings, exactly as Apply does it");
    AddTraceOption(*command, options->traceFile);
    command->add_option("--image", options->imageFile,
                        "With --emulate: save the virtual mouse's memory (65,536 bytes)");
    command->add_flag("--no-desktop", options->noDesktop,
                      "Leave the desktop's pointer speed and wheel scroll lines alone");
    command->callback([&session, &status, options] { RunUpload(session, *options, status); });
}

}  // namespace novu::ctl
