// novu-gmousectl: the command-line tool. Its options, output formats and exit statuses are a
// stable interface that scripts depend on.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <system_error>

#include "command_table.h"

namespace {

std::filesystem::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return self.parent_path();
    }
    return std::filesystem::absolute(argv0, ec).parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace novu::ctl;

    CLI::App app{"NOVU GMouse command-line tool", "novu-gmousectl"};
    GlobalOptions options;
    std::string dataDir;
    Session session(options, ExecutableFolder(argv[0]));
    int status = kSuccess;
    BuildCommandTable(app, options, dataDir, session, status);
    app.parse_complete_callback([&] {
        if (!dataDir.empty()) {
            options.dataDir = dataDir;
        }
    });

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kUsage;
    }
    return status;
}
