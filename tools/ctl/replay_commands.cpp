// replay: the device event thread and the key-press service thread fed with input reports
// from a script, as the window runs them.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/text.h"
#include "commands.h"
#include "device/device_threads.h"
#include "device/upload.h"
#include "emulator/virtual_mouse.h"
#include "i18n/languages.h"
#include "mouse_link.h"
#include "termination_guard.h"
#include "upload_macros.h"

namespace novu::ctl {

namespace {

// Filled by the command-line parser before RunReplay runs. When untilMs is absent, the deadline
// given to WaitUntilSettled is nullopt.
struct ReplayOptions {
    std::string script;
    std::string traceFile;
    std::optional<double> untilMs;
};

// One line of a script: an input report and when it arrives, after the threads started.
struct ScriptReport {
    // The script's own line number, blank and comment lines counted, so that Where can point an
    // error at the right line.
    int line = 0;
    // An offset from the start time taken in RunReplay. ParseScript keeps these offsets
    // non-decreasing down the script.
    Duration at{};
    std::vector<std::uint8_t> bytes;  // zero-padded to the input report length once it is known
};

// Accepts exactly two hex digits, in either case. For example, "3f" gives 3*16+15 = 63, while "F",
// "0x3F" and "3g" give nullopt.
std::optional<std::uint8_t> HexByte(std::string_view text) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        return -1;
    };
    if (text.size() != 2 || digit(text[0]) < 0 || digit(text[1]) < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(digit(text[0]) * 16 + digit(text[1]));
}

// Milliseconds as written in a script: digits with an optional fraction.
std::optional<Duration> Milliseconds(std::string_view text) {
    // A missing '.' leaves point at npos: whole is then the entire text and fraction is empty.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Rejects ".5", "5.", signs and any text holding more than 9 whole digits. The digit limit
    // keeps the whole part times 1,000,000 well inside int64.
    if (whole.empty() || !IsAllDigits(whole) || whole.size() > 9 ||
        (point != std::string_view::npos && (fraction.empty() || !IsAllDigits(fraction)))) {
        return std::nullopt;
    }
    std::int64_t nanoseconds = 0;
    for (char c : whole) {
        nanoseconds = nanoseconds * 10 + (c - '0');
    }
    // The count is kept in millionths of a millisecond. For example, "12.345" gives 12,000,000,
    // then 300,000 + 40,000 + 5,000, for 12,345,000 in all.
    nanoseconds *= 1000000;
    std::int64_t scale = 100000;
    // After six fraction digits, scale reaches 0 and the loop stops, so further digits are dropped
    // without rounding.
    for (std::size_t i = 0; i < fraction.size() && scale > 0; ++i, scale /= 10) {
        nanoseconds += (fraction[i] - '0') * scale;
    }
    return Duration(nanoseconds);
}

// Splits on spaces, tabs and '\r', so CRLF files parse like LF files. Runs of separators yield no
// empty words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) {
            ++at;
        }
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') {
            ++at;
        }
        if (at > start) {
            words.push_back(line.substr(start, at - start));
        }
    }
    return words;
}

// Builds the "name:line: " prefix that every script error message starts with.
std::string Where(const std::string& name, int line) {
    return name + ":" + FormatDecimal(line) + ": ";
}

// "<ms> <b0> <b1> ..." per line; blank lines and everything from a '#' on are ignored.
Result<std::vector<ScriptReport>> ParseScript(const std::string& name, std::string_view text) {
    std::vector<ScriptReport> reports;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line with no trailing newline is still parsed; the text then becomes empty and
        // the loop ends.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        // With no '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            continue;
        }
        const auto fail = [&](const std::string& why) {
            return MakeError(Fault::Caller, Where(name, lineNumber) + why);
        };
        const std::optional<Duration> at = Milliseconds(words[0]);
        if (!at) {
            return fail("\"" + std::string(words[0]) + "\" is no time in milliseconds");
        }
        // Only a decrease is rejected, so several reports may share one time. Each time is checked
        // only against the report before it.
        if (!reports.empty() && *at < reports.back().at) {
            return fail("the time goes back");
        }
        // A line holding only a time is an error and is not treated as an empty report.
        if (words.size() < 2) {
            return fail("a report needs at least its report ID");
        }
        // The bytes stay unpadded here because the length is only known once the mouse link is
        // open. PadReports fills them in later.
        ScriptReport report{lineNumber, *at, {}};
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::optional<std::uint8_t> byte = HexByte(words[i]);
            if (!byte) {
                return fail("\"" + std::string(words[i]) + "\" is no two-digit hex byte");
            }
            report.bytes.push_back(*byte);
        }
        reports.push_back(std::move(report));
    }
    return reports;
}

// Zero-pads every report to the mouse's input report length.
Result<void> PadReports(const std::string& name, std::vector<ScriptReport>& reports,
                        std::size_t reportLength) {
    // Stops at the first report that is too long and names its line. Shorter reports get zeros
    // appended; for example, 3 bytes with a length of 8 gain 5 zeros.
    for (ScriptReport& report : reports) {
        if (report.bytes.size() > reportLength) {
            return MakeError(
                Fault::Caller,
                Where(name, report.line) + "the report is longer than the input report length (" +
                    FormatDecimal(static_cast<std::int64_t>(reportLength)) + " bytes)");
        }
        report.bytes.resize(reportLength, 0);
    }
    return Ok();
}

// Here complete is false only when the --until deadline ended the wait before every scripted
// report was handled.
void PrintSummary(std::uint64_t handled, std::size_t scripted, bool complete, Duration duration,
                  bool json) {
    const double ms = ToMilliseconds(duration);
    if (json) {
        std::cout << nlohmann::ordered_json{{"inputReports", handled},
                                            {"scriptReports", scripted},
                                            {"complete", complete},
                                            {"durationMs", ms}}
                         .dump()
                  << '\n';
        return;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.3f ms", ms);
    std::cout << "Input reports  " << handled << " of " << scripted << '\n'
              << "Duration       " << text << (complete ? "" : " (stopped by --until)") << '\n';
}

// Sets status to kSuccess first; each failure path then overwrites it. The script is read and
// parsed before the startup config is read and before the mouse is opened, so script errors never
// touch the device.
void RunReplay(Session& session, const ReplayOptions& options, int& status) {
    status = kSuccess;
    ConfigFiles* config = session.ExistingConfig();
    if (config == nullptr) {
        status = kFailed;
        return;
    }
    const Result<std::string> text = ReadWholeFile(options.script, read_limit::kScript);
    if (!text) {
        PrintError(text.error().message);
        status = kFailed;
        return;
    }
    auto script = ParseScript(options.script, *text);
    if (!script) {
        PrintError(script.error().message);
        status = kFailed;
        return;
    }
    if (!config->ReadStartup(UnusableConfig::Refuse)) {
        status = kFailed;
        return;
    }

    // Status is passed to OpenMouseLink by reference; when the link cannot open, this path returns
    // without changing status again.
    auto link = OpenMouseLink(session, options.traceFile, status);
    if (!link) {
        return;
    }
    // Keeps the length between 1 and input_report::kLargest. For example, a link reporting 0 pads
    // every report to 1 byte.
    const std::size_t reportLength =
        std::clamp<std::size_t>(link->Link().InputReportLength(), 1, input_report::kLargest);
    if (auto padded = PadReports(options.script, *script, reportLength); !padded) {
        PrintError(padded.error().message);
        // Once the link is open, every exit finishes the trace. On this path, status is set to
        // kFailed after FinishMouseTrace, so the run ends failed whatever that call leaves.
        FinishMouseTrace(*link, status);
        status = kFailed;
        return;
    }

    Clock& clock = link->LinkClock();
    UploadMacros macros(config->Folder().root, LanguageFolderName(session.Store().LanguageIndex()),
                        session.Layout(), session.Ini(), session.Notices(), session.Texts(), clock);
    UploadState uploads(clock);
    // Prepares uploads from the settings store and the macro sources before the device threads
    // receive uploads in their context.
    DeriveAsUploadWould(session.Store(), macros.Sources(), uploads);

    // The tool's thread takes part in the clock: on virtual time nothing moves while it
    // starts and stops the threads.
    ClockParticipation participation(clock);
    // The reference time: each report's offset and the --until bound are added to this point.
    const TimePoint start = clock.Now();
    // The script arrives through the virtual mouse's input queue: the emulated mouse's own,
    // or, in front of a real mouse (whose own events are not read), a virtual mouse's input
    // interface standing in for the mouse's.
    std::unique_ptr<VirtualMouse> standIn;  // outlives every handle opened on it
    VirtualMouse* mouse = link->Emulator();
    InputSource input = InputOf(link->Link());
    if (mouse == nullptr) {
        standIn = std::make_unique<VirtualMouse>(clock, link->Link().Variant());
        mouse = standIn.get();
        std::shared_ptr<HidDevice> scripted = mouse->Open(MouseInterface::Input, HidAccess::Read);
        input = [scripted, reportLength] { return InputInterface{scripted, reportLength}; };
    }
    // Every report is queued at start plus its offset before any thread starts. A rejected report
    // ends the run, naming its script line.
    for (const ScriptReport& report : *script) {
        if (auto queued = mouse->QueueInput(start + report.at, report.bytes); !queued) {
            PrintError(Where(options.script, report.line) + queued.error().message);
            FinishMouseTrace(*link, status);
            status = kFailed;
            return;
        }
    }
    MacroLibrary& library = macros.Library();
    DeviceThreads threads(
        DeviceThreadContext{clock, link->Transport(), session.Store(), *config, macros.Sources(),
                            uploads, link->Device().LightingMode()},
        DeviceThreadCallbacks{{},
                              [&library](const MacroRecord& record, int group, int index) {
                                  return library.WriteMacroEntry(record, group, index);
                              }},
        std::move(input));
    // Asked to end while the script plays: the wait ends, the threads stop (a playing macro
    // releases what it holds) and the mouse is closed.
    TerminationGuard termination([&threads] { threads.AbandonWait(); });
    // The threads are started first; InputChanged is called only once they are running.
    threads.Start();
    threads.InputChanged();
    // Converts the fractional milliseconds to Duration. For example, --until 2.5 gives a deadline
    // of start + 2.5 ms.
    const std::optional<TimePoint> deadline =
        options.untilMs
            ? std::optional<TimePoint>(
                  start + std::chrono::duration_cast<Duration>(
                              std::chrono::duration<double, std::milli>(*options.untilMs)))
            : std::nullopt;
    const bool complete = threads.WaitUntilSettled(script->size(), deadline);
    // The duration is measured before Stop, so shutting the threads down is not counted.
    const Duration duration = clock.Now() - start;
    threads.Stop();
    // After a termination request, the device is closed and the trace finished, a stopped message
    // is printed, and the summary is skipped.
    if (const std::string request = termination.Received(); !request.empty()) {
        link->Device().Close();
        FinishMouseTrace(*link, status);
        PrintError(StoppedMessage(request));
        status = kFailed;
        return;
    }
    FinishMouseTrace(*link, status);
    PrintSummary(threads.ReportsHandled(), script->size(), complete, duration,
                 session.Options().json);
}

}  // namespace

// Options live in a shared_ptr owned by the callback, which runs after this function returns.
// Session and status are captured by reference and must outlive the app.
void AddReplayCommands(CLI::App& app, Session& session, int& status) {
    auto options = std::make_shared<ReplayOptions>();
    CLI::App* command = app.add_subcommand(
        "replay", "Feed input reports from SCRIPT to the device threads, as the window runs them");
    command->add_option("SCRIPT", options->script, "One report a line: <ms> <b0> <b1> ...")
        ->required();
    AddTraceOption(*command, options->traceFile);
    command->add_option("--until", options->untilMs, "Stop at this time (ms) at the latest")
        ->check(CLI::NonNegativeNumber);
    command->callback([&session, &status, options] { RunReplay(session, *options, status); });
}

}  // namespace novu::ctl
