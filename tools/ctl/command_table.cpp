/*
 * Sets up the tool's global options on a CLI11 app and hands the same app, session and status to
 * each group of subcommands. Exactly one subcommand is required on every call.
 */
#include "command_table.h"

#include "commands.h"

namespace novu::ctl {

void BuildCommandTable(CLI::App& app, GlobalOptions& options, std::string& dataDir,
                       Session& session, int& status) {
    app.require_subcommand(1);
    app.add_option("--data-dir", dataDir, "The data folder (holds config/config.ini)");
    app.add_flag("--json", options.json, "Machine-readable output");
    auto* layout = app.add_option("--layout", options.layout,
                                  "LanguageIndex for key conversion (default: VER_SEL)");
    // Layout indexes outside 0 to 255 are rejected while the command line is parsed.
    layout->check(CLI::Range(0, 255));
    auto* emulate = app.add_flag("--emulate", options.emulate,
                                 "Talk to the built-in virtual mouse (on the virtual clock)");
    app.add_option("--emulate-variant", options.emulateVariant,
                   "Product variant of the virtual mouse: 0 (0x1201) or 1 (0x1040, default)")
        ->check(CLI::IsMember({0, 1}))
        ->needs(emulate);
    app.add_flag("--real-time", options.realTime, "Keep the real clock with --emulate")
        ->needs(emulate);
    // A device path cannot be combined with --emulate.
    app.add_option("--device", options.device, "Use this hidraw interface path")->excludes(emulate);

    AddConfigCommands(app, session, status);
    AddKeysCommands(app, session, status);
    AddMacroCommands(app, session, status);
    AddStatusCommands(app, session, status);
    AddImageCommands(app, session, status);
    AddUploadCommands(app, session, status);
    AddDevicesCommands(app, session, status);
    AddReplayCommands(app, session, status);
}

}  // namespace novu::ctl
