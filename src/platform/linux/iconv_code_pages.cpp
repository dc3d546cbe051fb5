#include "platform/linux/iconv_code_pages.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace novu {

namespace {

// Converts all of `input` or nothing: an invalid or unconvertible sequence fails the whole
// conversion (iconv without //TRANSLIT or //IGNORE never guesses).
std::optional<std::string> Convert(const std::string& to, const std::string& from,
                                   std::string_view input) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string out;
    std::vector<char> chunk(4096);
    std::vector<char> in(input.begin(), input.end());
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    bool ok = true;
    // The final call with a null input flushes any shift state.
    for (bool flushing = false;;) {
        char* outPtr = chunk.data();
        std::size_t outLeft = chunk.size();
        const std::size_t done = flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                                          : iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(chunk.data(), chunk.size() - outLeft);
        if (done == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) {
                continue;
            }
            ok = false;
            break;
        }
        if (flushing) {
            break;
        }
        flushing = true;
    }
    iconv_close(cd);
    if (!ok) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<std::string> IconvCodePages::ToUtf8(std::string_view codePage,
                                                  std::string_view bytes) const {
    return Convert("UTF-8", std::string(codePage), bytes);
}

std::optional<std::string> IconvCodePages::FromUtf8(std::string_view codePage,
                                                    std::string_view utf8) const {
    return Convert(std::string(codePage), "UTF-8", utf8);
}

}  // namespace novu
