/*
 * Manages the program's desktop entry in the autostart folder. EntryFile works out the path again
 * on every call, and EntryText builds the entry's text. ExecArgument encodes the program path for
 * the Exec key. Enable creates the folder and writes the entry, Disable deletes it, and Enabled
 * checks that it exists. The only state is the program path given at construction.
 */
#include "app/autostart.h"

#include <QString>
#include <system_error>

#include "app/desktop_identity.h"
#include "base/file_io.h"

namespace novu {

namespace {

// An unset variable and an empty one both give an empty path, which callers treat as absent.
std::filesystem::path FromEnvironment(const char* name) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? std::filesystem::path() : std::filesystem::path(value.toStdString());
}

// One argument of an Exec key. Plain arguments stay as they are; others are quoted, with the
// characters the desktop entry format reserves inside quotes escaped. The key's value is then
// a string, whose own escape doubles every backslash; a "%" is a field code unless doubled.
std::string ExecArgument(const std::string& argument) {
    // An empty argument is not plain, so it becomes a pair of quotes. For example, /usr/bin/novu
    // stays as it is, while /opt/my app becomes "/opt/my app".
    const bool plain = !argument.empty() && argument.find_first_not_of(
                                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                "abcdefghijklmnopqrstuvwxyz"
                                                "0123456789/._+-,:=@") == std::string::npos;
    std::string quoted;
    if (!plain) {
        quoted += '"';
    }
    for (char c : argument) {
        if (!plain && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            quoted += '\\';
        }
        quoted += c;
    }
    if (!plain) {
        quoted += '"';
    }
    // This second pass doubles every backslash, including those added while quoting. For example,
    // a$b is quoted as "a\$b" and ends up as "a\\$b". The input 50% is not plain, so it becomes
    // "50%" and then "50%%".
    std::string value;
    for (char c : quoted) {
        if (c == '\\') {
            value += "\\\\";
        } else if (c == '%') {
            value += "%%";
        } else {
            value += c;
        }
    }
    return value;
}

}  // namespace

std::filesystem::path Autostart::EntryFile() {
    std::filesystem::path configHome = FromEnvironment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is handled as if it were unset, and HOME/.config is used instead.
    if (configHome.empty() || configHome.is_relative()) {
        const std::filesystem::path home = FromEnvironment("HOME");
        if (home.empty()) {
            return {};
        }
        configHome = home / ".config";
    }
    return configHome / "autostart" / (std::string(kDesktopId) + ".desktop");
}

std::string Autostart::EntryText(const std::filesystem::path& program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=NOVU GMouse\n"
           "Comment=Follows the NOVU gaming mouse from the notification area\n"
           "Exec=" +
           ExecArgument(program.string()) +
           " -HIDE\n"
           "Icon=" +
           std::string(kDesktopId) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool Autostart::Enabled() const {
    const std::filesystem::path file = EntryFile();
    // The error_code overload turns an unreadable folder into "not enabled" instead of throwing.
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

Result<void> Autostart::Enable() const {
    const std::filesystem::path file = EntryFile();
    if (file.empty()) {
        return MakeError(Fault::System, "no autostart folder: set HOME or XDG_CONFIG_HOME");
    }
    std::error_code ec;
    // An existing folder is not an error; ec is set only when creation fails.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        return MakeError(Fault::File,
                         "cannot create " + file.parent_path().string() + ": " + ec.message());
    }
    return WriteFileAtomically(file, EntryText(program_));
}

Result<void> Autostart::Disable() const {
    const std::filesystem::path file = EntryFile();
    std::error_code ec;
    // When the file is absent, remove returns false without setting ec, so disabling an entry that
    // is already gone still succeeds.
    if (!file.empty() && !std::filesystem::remove(file, ec) && ec) {
        return MakeError(Fault::File, "cannot remove " + file.string() + ": " + ec.message());
    }
    return Ok();
}

}  // namespace novu
