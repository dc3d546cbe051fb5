// Loading and saving the four profiles of a full config.ini, and how many file parses that
// takes (the counter "parses" per iteration).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "base/recorded_notices.h"
#include "config/config_files.h"

namespace novu {
namespace {

struct Fixture {
    Fixture() {
        root = std::filesystem::temp_directory_path() / "novu-config-bench";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "config");
        std::filesystem::copy_file(
            std::filesystem::path(NOVU_SHIPPED_DATA) / "config" / "config.ini",
            root / "config" / "config.ini");
    }
    ~Fixture() { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

void LoadFourProfiles(benchmark::State& state) {
    Fixture fixture;
    IniFiles ini;
    SettingsStore store;
    RecordedNotices notices;
    ConfigFiles files(DataFolder{fixture.root}, ini, store, notices);
    std::uint64_t parses = 0;
    for (auto _ : state) {
        // A fresh cache each time: the first load of a run, as at start-up.
        IniFiles cold;
        ConfigFiles coldFiles(DataFolder{fixture.root}, cold, store, notices);
        for (int p = 0; p < kProfileCount; ++p) {
            coldFiles.LoadProfile(p, false);
        }
        parses += cold.ParseCount();
    }
    state.counters["parses"] =
        benchmark::Counter(static_cast<double>(parses), benchmark::Counter::kAvgIterations);
}
BENCHMARK(LoadFourProfiles)->Unit(benchmark::kMicrosecond);

// The largest config.ini the read limit takes (the shipped file padded with a section of
// filler keys to just under the limit), loaded as start-up loads it: the worst a file can cost.
// Argument 1: the same file in UTF-16LE, which halves the number of lines the limit allows.
void LoadLargestAllowedConfig(benchmark::State& state) {
    Fixture fixture;
    const auto file = fixture.root / "config" / "config.ini";
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const bool utf16 = state.range(0) == 1;
    const std::size_t room = (utf16 ? read_limit::kProfileText / 2 - 1 : read_limit::kProfileText);
    text += "[Filler]\r\n";
    const std::string line = "KEY_PADDING_0000000=0123456789012345678901234567890123456789\r\n";
    while (text.size() + line.size() <= room) {
        text += line;
    }
    std::string bytes = text;
    if (utf16) {
        bytes = "\xFF\xFE";
        for (char c : text) {
            bytes.push_back(c);
            bytes.push_back('\0');
        }
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    SettingsStore store;
    RecordedNotices notices;
    for (auto _ : state) {
        IniFiles cold;
        ConfigFiles coldFiles(DataFolder{fixture.root}, cold, store, notices);
        benchmark::DoNotOptimize(coldFiles.ReadStartup(UnusableConfig::Refuse));
    }
    state.counters["fileBytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(LoadLargestAllowedConfig)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void LoadFourProfilesCached(benchmark::State& state) {
    Fixture fixture;
    IniFiles ini;
    SettingsStore store;
    RecordedNotices notices;
    ConfigFiles files(DataFolder{fixture.root}, ini, store, notices);
    for (auto _ : state) {
        for (int p = 0; p < kProfileCount; ++p) {
            files.LoadProfile(p, false);
        }
    }
    state.counters["parses"] = benchmark::Counter(static_cast<double>(ini.ParseCount()),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(LoadFourProfilesCached)->Unit(benchmark::kMicrosecond);

void SaveAllProfiles(benchmark::State& state) {
    Fixture fixture;
    IniFiles ini;
    SettingsStore store;
    RecordedNotices notices;
    ConfigFiles files(DataFolder{fixture.root}, ini, store, notices);
    files.ReadStartup();
    int flip = 0;
    for (auto _ : state) {
        // A real change each time, so every save writes the file.
        store.Update([&](Settings& s) { s.shared.FIRE_TIME = 50 + (flip++ % 2); });
        if (!files.SaveAll()) {
            state.SkipWithError("save failed");
        }
    }
}
BENCHMARK(SaveAllProfiles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace novu

BENCHMARK_MAIN();
