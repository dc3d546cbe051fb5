// novu-gmousectl: the command-line tool. Its options, output formats and exit statuses are a
// stable interface that scripts depend on.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <system_error>

#include "command_table.h"
#include "platform/backends.h"

namespace {

std::filesystem::path ExecutableFolder(const char* argv0) {
    if (const auto self = novu::MakeProcessInfo()->ExecutablePath()) {
        return self->parent_path();
    }
    std::error_code ec;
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
    } catch (const std::exception& e) {
        // The commands report their failures themselves; whatever still escapes them is a
        // failed operation with a message, never an abort.
        PrintError(e.what());
        return kFailed;
    }
    return status;
}
