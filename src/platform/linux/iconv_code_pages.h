#pragma once

#include "base/code_pages.h"

namespace novu {

// Code pages through the C library's iconv.
class IconvCodePages final : public CodePageConverter {
public:
    std::optional<std::string> ToUtf8(std::string_view codePage,
                                      std::string_view bytes) const override;
    std::optional<std::string> FromUtf8(std::string_view codePage,
                                        std::string_view utf8) const override;
};

}  // namespace novu
