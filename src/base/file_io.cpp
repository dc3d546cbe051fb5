/*
 * Reads whole files under a size limit and replaces files through a temporary file that is renamed
 * over them. ReadWholeFile refuses anything but a regular file and reads in 64 KiB chunks,
 * stopping once the limit is passed. WriteFileAtomically follows links to the real file, writes a
 * temporary beside it, syncs it through FileSaveSupport, runs the test hook, renames it over the
 * target and syncs the folder. RemoveStaleTemporaryFiles reads those temporary names back with
 * TemporaryTag, so both depend on the format TemporaryPathFor builds.
 */
#include "base/file_io.h"

#include <array>
#include <atomic>
#include <fstream>
#include <random>
#include <system_error>

namespace novu {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp";
constexpr int kMostLinks = 40;  // the system's own limit on links followed in one path
// The walk examines entries at depths 0 to 4 below the folder, and turns off recursion for folders
// at depth 4, so nothing deeper is visited.
constexpr int kDeepestFolder = 4;

// Drawn once per process on the first call and reused. It goes into the name instead of a process
// tag when no FileSaveSupport is given.
std::string RandomTag() {
    static const unsigned tag = std::random_device{}();
    return std::to_string(tag);
}

// Example: target "settings.ini", tag "4242" and a counter at 7 give "settings.ini.tmp4242-7". The
// atomic counter gives concurrent writes in this process distinct names.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path,
                                       const FileSaveSupport* support) {
    // The process in the name keeps two programs writing the same file (the window and the
    // command-line tool) from sharing a temporary name, and lets a later start tell what a
    // killed process left behind.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = path;
    temporary += std::string(kTemporaryMark) + (support ? support->ProcessTag() : RandomTag()) +
                 "-" + std::to_string(counter.fetch_add(1));
    return temporary;
}

// "<name>.tmp<tag>-<counter>" -> tag; empty when the name is not one of ours.
std::string_view TemporaryTag(std::string_view name) {
    // rfind takes the last ".tmp", so "a.tmp.ini.tmp12-3" still gives "12". A name that starts
    // with the mark has no base name and is not ours, and "a.ini.tmp12" (no dash) or
    // "a.ini.tmpx-3" give nothing.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) {
        return {};
    }
    const std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const std::size_t dash = rest.find('-');
    const auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) ||
        !digits(rest.substr(dash + 1))) {
        return {};
    }
    return rest.substr(0, dash);
}

Error FileError(const std::string& what, const std::filesystem::path& path,
                const std::string& why) {
    return MakeError(Fault::File, what + " " + path.string() + ": " + why);
}

// The file a path finally names: symbolic links followed (relative ones from their own
// folder), a loop refused.
Result<std::filesystem::path> FollowLinks(std::filesystem::path path) {
    // A path that does not exist is not a link and comes back as is, so a dangling link yields its
    // missing target, which a write then creates. After kMostLinks hops the chain is refused as a
    // loop.
    for (int hop = 0; hop < kMostLinks; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
            return path;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec) {
            return FileError("cannot follow", path, ec.message());
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return FileError("cannot follow", path, "too many levels of symbolic links");
}

}  // namespace

Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit) {
    std::error_code ec;
    // status follows links, so a dangling link reads as a missing file and a loop as an error with
    // the system's message.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        return FileError("cannot open", path,
                         ec && ec != std::errc::no_such_file_or_directory
                             ? ec.message()
                             : std::string("no such file"));
    }
    if (!std::filesystem::is_regular_file(status)) {
        return FileError(
            "cannot read", path,
            std::filesystem::is_directory(status) ? "it is a folder" : "it is not a regular file");
    }
    // When the size cannot be taken, ec stays set: the early check is skipped, nothing is
    // reserved, and the limit is left to the read loop.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const std::string tooLarge =
        "larger than the " + std::to_string(limit) + " bytes a file of this kind may have";
    if (!ec && size > limit) {
        return FileError("cannot read", path, tooLarge);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return FileError("cannot open", path, "not readable");
    }
    // The size can change between the look and the read: the read itself stops at the limit.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(ec ? 0 : std::min(size, limit)));
    std::array<char, 1 << 16> chunk{};
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so at most the limit plus one chunk is held. With a limit of
        // 100, a 150-byte file arrives in one chunk of 150 and is refused.
        if (bytes.size() > limit) {
            return FileError("cannot read", path, tooLarge);
        }
    }
    // The loop ends on end of file through failbit; only badbit marks a real read error.
    if (in.bad()) {
        return FileError("cannot read", path, "read error");
    }
    return bytes;
}

Result<void> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                 const AtomicWriteHooks* hooks, const FileSaveSupport* support) {
    Result<std::filesystem::path> followed = FollowLinks(path);
    if (!followed) {
        return followed.error();
    }
    const std::filesystem::path target = *followed;
    std::error_code ec;
    const auto status = std::filesystem::status(target, ec);
    // Any status error counts as a missing target, which is then created without copied
    // permissions.
    const bool exists = !ec && std::filesystem::exists(status);
    if (exists && !std::filesystem::is_regular_file(status)) {
        return FileError("cannot replace", target, "it is not a regular file");
    }
    const std::filesystem::path temporary = TemporaryPathFor(target, support);
    // Every failure from here on goes through fail, which deletes the temporary file before the
    // error is returned.
    const auto fail = [&](Error error) -> Result<void> {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return error;
    };
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return fail(FileError("cannot create", temporary, "folder missing or not writable"));
        }
        if (exists) {
            // The old file's permissions are set while the temporary is still empty, before any
            // content is written into it.
            std::filesystem::permissions(temporary, status.permissions(),
                                         std::filesystem::perm_options::replace, ec);
            if (ec) {
                return fail(FileError("cannot keep the permissions of", target, ec.message()));
            }
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            return fail(FileError("cannot write", temporary, "disk full or write error"));
        }
        out.close();
        if (!out) {
            return fail(FileError("cannot close", temporary, "disk full or write error"));
        }
    }
    // Syncing before the rename makes the target name point only at content already on the disk.
    if (support != nullptr) {
        if (auto synced = support->SyncFile(temporary); !synced) {
            return fail(synced.error());
        }
    }
    if (hooks != nullptr && hooks->beforeReplace) {
        if (auto hooked = hooks->beforeReplace(temporary); !hooked) {
            return fail(hooked.error());
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        return fail(FileError("cannot replace", target, ec.message()));
    }
    if (support != nullptr) {
        const std::filesystem::path folder = target.parent_path();
        // A bare file name has an empty parent, so its folder is the working folder.
        return support->SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    }
    return Ok();
}

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder, const FileSaveSupport* support) {
    if (support == nullptr) {
        return 0;
    }
    int removed = 0;
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it.depth() >= kDeepestFolder) {
            it.disable_recursion_pending();
        }
        const std::string name = it->path().filename().string();
        const std::string_view tag = TemporaryTag(name);
        std::error_code kind;
        // Skipped: names not in the temporary format, anything that is not a regular file, this
        // process's own files (a write may be in progress), and files of a process that still
        // runs.
        if (tag.empty() || !it->is_regular_file(kind) || tag == support->ProcessTag() ||
            support->ProcessRuns(tag)) {
            continue;
        }
        std::error_code ignored;
        removed += std::filesystem::remove(it->path(), ignored) ? 1 : 0;
    }
    return removed;
}

}  // namespace novu
