// Writes the shell completions of novu-gmousectl from the tool's own command table, at build
// time, so they always offer exactly the commands and options the tool accepts.
//
//   novu-ctl-completions bash|zsh|fish|list OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string_view>

#include "command_table.h"
#include "completion_scripts.h"

int main(int argc, char** argv) {
    using namespace novu::ctl;
    if (argc != 3) {
        std::cerr << "usage: novu-ctl-completions bash|zsh|fish|list OUTPUT\n";
        return kUsage;
    }
    CLI::App app{"NOVU GMouse command-line tool", "novu-gmousectl"};
    GlobalOptions options;
    std::string dataDir;
    Session session(options, {});
    int status = kSuccess;
    BuildCommandTable(app, options, dataDir, session, status);
    const auto commands = CompletionCommands(app);

    const std::string_view shell = argv[1];
    std::string text;
    if (shell == "bash") {
        text = BashCompletion(commands);
    } else if (shell == "zsh") {
        text = ZshCompletion(commands);
    } else if (shell == "fish") {
        text = FishCompletion(commands);
    } else if (shell == "list") {
        text = CommandListing(commands);
    } else {
        std::cerr << "novu-ctl-completions: unknown shell " << shell << '\n';
        return kUsage;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << text;
    if (!out.flush()) {
        std::cerr << "novu-ctl-completions: cannot write " << argv[2] << '\n';
        return kFailed;
    }
    return kSuccess;
}
