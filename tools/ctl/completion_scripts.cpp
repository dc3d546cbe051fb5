/*
 * Turns a CLI11 command table into completion scripts for bash, zsh and fish and into a plain
 * listing. CompletionCommands walks the app tree depth first into a flat list with one entry per
 * command: its path of subcommand names, its long options with their value kinds, and its
 * subcommand names; every generator reads only that list. Each script walks the words typed before
 * the cursor, tracking the command path reached and whether the previous word was an option still
 * waiting for its value, then offers files, nothing, or that command's subcommands and options.
 */
#include "completion_scripts.h"

#include <sstream>

namespace novu::ctl {

namespace {

// CLI11 names the value of a text or path option "TEXT"; numbers are "INT", "UINT", "FLOAT".
ValueKind KindOf(const CLI::Option& option) {
    // A maximum of zero values means nothing follows the option.
    if (option.get_expected_max() == 0) {  // a flag
        return ValueKind::None;
    }
    // Any option whose type name is TEXT gets file completion.
    return option.get_type_name() == "TEXT" ? ValueKind::File : ValueKind::Other;
}

void Collect(const CLI::App& app, const std::string& path,
             std::vector<CompletionCommand>& commands) {
    CompletionCommand command;
    command.path = path;
    command.description = app.get_description();
    for (const CLI::Option* option : app.get_options()) {
        // Positionals are never offered as words; a TEXT positional only makes the command offer
        // files.
        if (option->get_positional()) {
            command.takesFiles |= KindOf(*option) == ValueKind::File;
            continue;
        }
        // Each long name gets its own entry; short names are not offered.
        for (const std::string& name : option->get_lnames()) {
            command.options.push_back({"--" + name, KindOf(*option), option->get_description()});
        }
    }
    // The predicate accepts every subcommand.
    const auto subcommands = app.get_subcommands([](const CLI::App*) { return true; });
    for (const CLI::App* sub : subcommands) {
        command.subcommands.push_back(sub->get_name());
    }
    // The parent is stored before its children, so the root, with an empty path, comes first; a
    // child x gets path "x" and its child y gets "x y".
    commands.push_back(command);
    for (const CLI::App* sub : subcommands) {
        Collect(*sub, path.empty() ? sub->get_name() : path + " " + sub->get_name(), commands);
    }
}

std::string Words(const CompletionCommand& command) {
    std::string words;
    for (const auto& sub : command.subcommands) {
        // Space-separated, subcommands first and then options.
        words += (words.empty() ? "" : " ") + sub;
    }
    for (const auto& option : command.options) {
        words += (words.empty() ? "" : " ") + option.name;
    }
    return words;
}

const char* KindWord(ValueKind kind) {
    return kind == ValueKind::File ? "file" : "value";
}

// The walk over the words before the cursor, the same in bash and zsh: `expect` remembers an
// option waiting for its value, `cmdpath` the command reached so far.
void WriteWalk(std::ostringstream& out, const std::vector<CompletionCommand>& commands,
               const char* open) {
    // The word after a value-taking option is skipped and clears expect, so a value is never taken
    // for a subcommand.
    out << "        if [[ -n $expect ]]; then expect=\"\"; continue; fi\n"
        << "        case \"$cmdpath|$word\" in\n";
    for (const auto& command : commands) {
        for (const auto& option : command.options) {
            if (option.value != ValueKind::None) {
                // Keys are "path|option": at the root, --data-dir matches "|--data-dir". zsh gets
                // "(" before each pattern, bash none.
                out << "            " << open << "\"" << command.path << "|" << option.name
                    << "\") expect=" << KindWord(option.value) << "; continue ;;\n";
            }
        }
    }
    out << "        esac\n"
        << "        case \"$cmdpath|$word\" in\n";
    for (const auto& command : commands) {
        for (const auto& sub : command.subcommands) {
            // cmdpath moves on only when a word names a subcommand of the current path; flags and
            // positionals leave it unchanged.
            const std::string to = command.path.empty() ? sub : command.path + " " + sub;
            out << "            " << open << "\"" << command.path << "|" << sub << "\") cmdpath=\""
                << to << "\" ;;\n";
        }
    }
    out << "        esac\n";
}

std::string FishQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // Inside single quotes only quotes and backslashes are escaped: it's becomes 'it\'s'.
        if (c == '\'' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "'";
}

}  // namespace

std::vector<CompletionCommand> CompletionCommands(const CLI::App& app) {
    std::vector<CompletionCommand> commands;
    Collect(app, "", commands);
    return commands;
}

std::string BashCompletion(const std::vector<CompletionCommand>& commands) {
    std::ostringstream out;
    out << "# bash completion for novu-gmousectl, generated from the tool's command table.\n"
        << "_novu_gmousectl() {\n"
        << "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" cmdpath=\"\" expect=\"\" word i\n"
        << "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        << "        word=\"${COMP_WORDS[i]}\"\n";
    WriteWalk(out, commands, "");
    out << "    done\n"
        << "    COMPREPLY=()\n"
        << "    if [[ $expect == file ]]; then\n"
        << "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        << "        return 0\n"
        << "    fi\n"
        << "    [[ -n $expect ]] && return 0\n"
        << "    local words=\"\" files=\"\"\n"
        << "    case \"$cmdpath\" in\n";
    for (const auto& command : commands) {
        // Each arm sets the words for one command path; files=1 also offers file names unless the
        // current word starts with a dash.
        out << "        \"" << command.path << "\") words=\"" << Words(command) << "\""
            << (command.takesFiles ? "; files=1" : "") << " ;;\n";
    }
    out << "    esac\n"
        << "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
        << "    if [[ -n $files && $cur != -* ]]; then\n"
        << "        COMPREPLY+=($(compgen -f -- \"$cur\"))\n"
        << "    fi\n"
        << "    return 0\n"
        << "}\n"
        << "complete -o filenames -F _novu_gmousectl novu-gmousectl\n";
    return out.str();
}

std::string ZshCompletion(const std::vector<CompletionCommand>& commands) {
    std::ostringstream out;
    out << "#compdef novu-gmousectl\n"
        << "# zsh completion for novu-gmousectl, generated from the tool's command table.\n"
        << "_novu-gmousectl() {\n"
        << "    local cmdpath=\"\" expect=\"\" word i\n"
        << "    for ((i = 2; i < CURRENT; i++)); do\n"
        << "        word=\"${words[i]}\"\n";
    WriteWalk(out, commands, "(");
    out << "    done\n"
        << "    if [[ $expect == file ]]; then\n"
        << "        _files\n"
        << "        return\n"
        << "    fi\n"
        << "    [[ -n $expect ]] && return 1\n"
        << "    local -a candidates\n"
        << "    local files=\"\"\n"
        << "    case \"$cmdpath\" in\n";
    for (const auto& command : commands) {
        out << "        (\"" << command.path << "\") candidates=(" << Words(command) << ")"
            << (command.takesFiles ? "; files=1" : "") << " ;;\n";
    }
    out << "    esac\n"
        << "    compadd -a candidates\n"
        << "    if [[ -n $files && ${words[CURRENT]} != -* ]]; then\n"
        << "        _files\n"
        << "    fi\n"
        << "}\n"
        << "_novu-gmousectl \"$@\"\n";
    return out.str();
}

std::string FishCompletion(const std::vector<CompletionCommand>& commands) {
    std::ostringstream out;
    out << "# fish completion for novu-gmousectl, generated from the tool's command table.\n"
        << "function __novu_gmousectl_complete\n"
        << "    set -l cmdpath ''\n"
        << "    set -l expect ''\n"
        << "    for word in (commandline -opc)[2..-1]\n"
        << "        if test -n \"$expect\"\n"
        << "            set expect ''\n"
        << "            continue\n"
        << "        end\n"
        << "        switch \"$cmdpath|$word\"\n";
    for (const auto& command : commands) {
        for (const auto& option : command.options) {
            if (option.value != ValueKind::None) {
                out << "            case " << FishQuoted(command.path + "|" + option.name) << "\n"
                    << "                set expect " << KindWord(option.value) << "\n"
                    << "                continue\n";
            }
        }
    }
    out << "        end\n"
        << "        switch \"$cmdpath|$word\"\n";
    for (const auto& command : commands) {
        for (const auto& sub : command.subcommands) {
            const std::string to = command.path.empty() ? sub : command.path + " " + sub;
            out << "            case " << FishQuoted(command.path + "|" + sub) << "\n"
                << "                set cmdpath " << FishQuoted(to) << "\n";
        }
    }
    out << "        end\n"
        << "    end\n"
        << "    set -l cur (commandline -ct)\n"
        << "    if test \"$expect\" = file\n"
        << "        __fish_complete_path \"$cur\"\n"
        << "        return\n"
        << "    end\n"
        << "    test -n \"$expect\"; and return\n"
        << "    switch \"$cmdpath\"\n";
    // For each command path, every subcommand and option is printed as name, tab, description;
    // fish shows the description beside the candidate.
    const std::string descriptions = [&] {
        std::ostringstream d;
        for (const auto& command : commands) {
            d << "        case " << FishQuoted(command.path) << "\n";
            for (const auto& sub : command.subcommands) {
                const std::string to = command.path.empty() ? sub : command.path + " " + sub;
                std::string text;
                // A subcommand's description is the one stored on the entry whose path is the
                // subcommand's full path.
                for (const auto& c : commands) {
                    if (c.path == to) {
                        text = c.description;
                    }
                }
                d << "            printf '%s\\t%s\\n' " << FishQuoted(sub) << " "
                  << FishQuoted(text) << "\n";
            }
            for (const auto& option : command.options) {
                d << "            printf '%s\\t%s\\n' " << FishQuoted(option.name) << " "
                  << FishQuoted(option.description) << "\n";
            }
            if (command.takesFiles) {
                // Files are offered only when the current token does not start with a dash.
                d << "            string match -q -- '-*' \"$cur\"; or __fish_complete_path "
                     "\"$cur\"\n";
            }
        }
        return d.str();
    }();
    out << descriptions << "    end\n"
        << "end\n"
        << "complete -c novu-gmousectl -f -a '(__novu_gmousectl_complete)'\n";
    return out.str();
}

std::string CommandListing(const std::vector<CompletionCommand>& commands) {
    std::ostringstream out;
    // One "command <path>" line per command except the root, then one "option <name> <path>" line
    // per option; a root option has no path, as in "option --json".
    for (const auto& command : commands) {
        if (!command.path.empty()) {
            out << "command " << command.path << "\n";
        }
        for (const auto& option : command.options) {
            out << "option " << option.name << (command.path.empty() ? "" : " ") << command.path
                << "\n";
        }
    }
    return out.str();
}

}  // namespace novu::ctl
