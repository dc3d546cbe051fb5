/*
 * Serves profile reads from a cache of parsed documents keyed by path, and sends every write
 * through WriteFileAtomically. Load stamps the file and returns the cached document when the stamp
 * proves it unchanged. Otherwise it reads the bytes, reuses the cached document when they are
 * equal, and parses only when they differ. cacheMutex_ guards the cache, the legacy code page and
 * the parse count. writeMutex_ lets only one Update or ReplaceFile run at a time, so each
 * read-modify-write starts from the last one's result.
 */
#include "base/ini_files.h"

#include "base/text.h"

namespace novu {

namespace {

// A CR or LF in stored text would split into extra lines when the file is parsed again.
bool IsStorable(std::string_view text) {
    return text.find_first_of("\r\n") == text.npos;
}

// A bracket could read as a section header and '=' would split the key. A name must also keep some
// text after trimming.
bool IsStorableName(std::string_view name) {
    return IsStorable(name) && name.find_first_of("[]=") == name.npos && !TrimBlanks(name).empty();
}

}  // namespace

IniFiles::IniFiles(AtomicWriteHooks hooks, IniFileSeams seams)
    : hooks_(std::move(hooks)), seams_(seams) {}

// Cached parses decoded their bytes in the old code page, so a change drops them all; setting the
// same name keeps the cache.
void IniFiles::SetLegacyCodePage(std::string codePage) {
    std::lock_guard lock(cacheMutex_);
    if (codePage != legacyCodePage_) {
        legacyCodePage_ = std::move(codePage);
        cache_.clear();
    }
}

// When the written file cannot be stamped, the old entry is dropped rather than left beside the
// new content.
void IniFiles::Remember(const std::filesystem::path& path, std::string bytes,
                        Document document) const {
    const auto stamp = FileStamp::Of(path);
    std::lock_guard lock(cacheMutex_);
    if (stamp) {
        cache_[path] = CacheEntry{*stamp, std::move(bytes), std::move(document)};
    } else {
        cache_.erase(path);
    }
}

Result<IniFiles::Document> IniFiles::Load(const std::filesystem::path& path) const {
    const auto stamp = FileStamp::Of(path);
    // Without a stamp, a path absent even as a link reads as a missing file (null document).
    // Anything else, such as a dangling link or a folder, goes to ReadWholeFile, and its error is
    // returned.
    if (!stamp) {
        std::lock_guard lock(cacheMutex_);
        cache_.erase(path);
        std::error_code ec;
        if (std::filesystem::symlink_status(path, ec).type() ==
            std::filesystem::file_type::not_found) {
            return Document{};
        }
        auto bytes = ReadWholeFile(path, read_limit::kProfileText);
        if (!bytes) {
            return bytes.error();
        }
        // A writer put the file back between the two looks: use what was read, uncached.
        return std::make_shared<const ProfileDocument>(
            ProfileDocument::Parse(*bytes, LegacyCodePage{legacyCodePage_, seams_.codePages}));
    }
    {
        std::lock_guard lock(cacheMutex_);
        const auto it = cache_.find(path);
        if (it != cache_.end() && stamp->ProvesUnchangedSince(it->second.stamp)) {
            return it->second.document;
        }
    }
    auto bytes = ReadWholeFile(path, read_limit::kProfileText);
    if (!bytes) {
        return bytes.error();
    }
    LegacyCodePage legacy{{}, seams_.codePages};
    {
        std::lock_guard lock(cacheMutex_);
        const auto it = cache_.find(path);
        // Same bytes under a new stamp (a rewrite with equal content, or a stamp too young to
        // trust): the cached parse is kept and the stamp refreshed, so a later load can skip the
        // read.
        if (it != cache_.end() && it->second.bytes == *bytes) {
            it->second.stamp = *stamp;
            return it->second.document;
        }
        ++parseCount_;
        // The code page is copied under the lock, so the parse below runs without holding it.
        legacy.name = legacyCodePage_;
    }
    auto document = std::make_shared<const ProfileDocument>(ProfileDocument::Parse(*bytes, legacy));
    std::lock_guard lock(cacheMutex_);
    cache_[path] = CacheEntry{*stamp, std::move(*bytes), document};
    return document;
}

IniFiles::Document IniFiles::Open(const std::filesystem::path& path) const {
    Result<Document> loaded = Load(path);
    return loaded ? *loaded : nullptr;
}

Result<IniFiles::Document> IniFiles::Read(const std::filesystem::path& path) const {
    return Load(path);
}

Result<void> IniFiles::ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
    std::lock_guard writeLock(writeMutex_);
    Result<void> written = WriteFileAtomically(path, bytes, &hooks_, seams_.saving);
    // The entry is forgotten whether or not the write succeeded, so the next read goes to the
    // disk.
    Invalidate(path);
    return written;
}

bool IniFiles::Exists(const std::filesystem::path& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string IniFiles::GetString(const std::filesystem::path& path, std::string_view section,
                                std::string_view key, std::string_view defaultValue,
                                std::size_t bufferChars) const {
    std::string_view value = defaultValue;
    const Document document = Open(path);
    if (document) {
        if (auto found = document->Find(section, key)) {
            value = *found;
        }
    }
    // The cut leaves room for a terminator: a buffer of 5 keeps at most 4 UTF-16 units, and a
    // buffer of 0 keeps nothing.
    return std::string(TruncateToUtf16Units(value, bufferChars == 0 ? 0 : bufferChars - 1));
}

std::int32_t IniFiles::GetNumber(const std::filesystem::path& path, std::string_view section,
                                 std::string_view key, std::size_t bufferChars) const {
    return ParseDecimal(GetString(path, section, key, "", bufferChars));
}

void IniFiles::Batch::Set(std::string_view section, std::string_view key, std::string_view value) {
    // Only the first bad name is recorded and that write is skipped. Later writes still apply to
    // the copy, but Update then refuses to save any of them.
    if (!IsStorableName(section) || !IsStorableName(key) || !IsStorable(value)) {
        if (invalid_.empty()) {
            invalid_.append("[").append(section).append("] ").append(key);
        }
        return;
    }
    changed_ = doc_.Set(section, key, value) || changed_;
}

void IniFiles::Batch::SetNumber(std::string_view section, std::string_view key,
                                std::int64_t value) {
    Set(section, key, FormatDecimal(value));
}

Result<void> IniFiles::Update(const std::filesystem::path& path,
                              const std::function<void(Batch&)>& edits) {
    std::lock_guard writeLock(writeMutex_);
    // A file that cannot be read (a folder, a FIFO, a link loop, one beyond the limit) is
    // never replaced by a new one: that would drop whatever it holds.
    Result<Document> loaded = Load(path);
    if (!loaded) {
        return loaded.error();
    }
    const Document current = *loaded;
    // Edits go to a copy, so documents already handed out by Open stay unchanged.
    ProfileDocument document = current ? *current : ProfileDocument();
    Batch batch(document);
    edits(batch);
    if (!batch.invalid_.empty()) {
        return MakeError(Fault::Caller,
                         "a name or value with a line break or bracket cannot be "
                         "stored: " +
                             batch.invalid_);
    }
    // An existing file with nothing changed is not rewritten. A missing file is written even by a
    // batch that changed nothing.
    if (!batch.changed_ && current) {
        return Ok();
    }
    std::string bytes = document.Serialize(seams_.codePages);
    if (auto written = WriteFileAtomically(path, bytes, &hooks_, seams_.saving); !written) {
        return written;
    }
    // A file written in another encoding than it was read in (text its code page cannot hold)
    // is parsed again, so the cache never holds a document of the wrong encoding.
    if (document.Encoding() != TextEncoding::Utf16Le && bytes.starts_with("\xFF\xFE")) {
        Invalidate(path);
        return Ok();
    }
    Remember(path, std::move(bytes), std::make_shared<const ProfileDocument>(std::move(document)));
    return Ok();
}

Result<void> IniFiles::WriteString(const std::filesystem::path& path, std::string_view section,
                                   std::string_view key, std::string_view value) {
    // Writing what the file already holds (a device thread saving the DPI level at every
    // click) costs a cached look-up instead of a copy of the whole document.
    if (IsStorableName(section) && IsStorableName(key)) {
        // An equal value returns before Update, taking neither writeMutex_ nor a copy. Names are
        // trimmed as Set trims them, and invalid names skip this check so that Update reports
        // them.
        if (const Document current = Open(path);
            current && current->Find(TrimBlanks(section), TrimBlanks(key)) == value) {
            return Ok();
        }
    }
    return Update(path, [&](Batch& batch) { batch.Set(section, key, value); });
}

Result<void> IniFiles::WriteNumber(const std::filesystem::path& path, std::string_view section,
                                   std::string_view key, std::int64_t value) {
    return WriteString(path, section, key, FormatDecimal(value));
}

void IniFiles::Invalidate(const std::filesystem::path& path) {
    std::lock_guard lock(cacheMutex_);
    cache_.erase(path);
}

std::uint64_t IniFiles::ParseCount() const {
    std::lock_guard lock(cacheMutex_);
    return parseCount_;
}

}  // namespace novu
