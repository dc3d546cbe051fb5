#include <gtest/gtest.h>

#include "base/profile_document.h"
#include "base/text_file.h"

namespace novu {
namespace {

std::string Utf16(std::u16string_view text, bool bigEndian, bool mark) {
    std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char16_t unit : text) {
        const auto low = static_cast<char>(unit & 0xFF);
        const auto high = static_cast<char>(unit >> 8);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    return bytes;
}

struct EncodingCase {
    const char* name;
    std::string before;     // the file as found
    TextEncoding encoding;  // what it is read as
    std::string after;      // the file once n=1 is written into section a
};

// Every file is read in its own encoding and line ends, and a write that adds a key keeps
// both: the added line is in the file's encoding and ends as the file's first line does.
TEST(TextEncoding, EachFileIsReadAndWrittenBackInItsOwnForm) {
    const EncodingCase cases[] = {
        {"UTF-8 without mark, LF", "[a]\nk=v\xC3\xA9\n", TextEncoding::Utf8,
         "[a]\nk=v\xC3\xA9\nn=1\n"},
        {"UTF-8 with mark, CRLF", "\xEF\xBB\xBF[a]\r\nk=v\xC3\xA9\r\n", TextEncoding::Utf8Bom,
         "\xEF\xBB\xBF[a]\r\nk=v\xC3\xA9\r\nn=1\r\n"},
        {"UTF-16LE with mark", Utf16(u"[a]\r\nk=v\u00E9\r\n", false, true), TextEncoding::Utf16Le,
         Utf16(u"[a]\r\nk=v\u00E9\r\nn=1\r\n", false, true)},
        {"UTF-16BE with mark", Utf16(u"[a]\r\nk=v\u00E9\r\n", true, true), TextEncoding::Utf16Be,
         Utf16(u"[a]\r\nk=v\u00E9\r\nn=1\r\n", true, true)},
        {"UTF-16LE without mark", Utf16(u"[a]\r\nk=v\u00E9\r\n", false, false),
         TextEncoding::Utf16LeBare, Utf16(u"[a]\r\nk=v\u00E9\r\nn=1\r\n", false, false)},
        {"UTF-16BE without mark", Utf16(u"[a]\nk=v\u00E9\n", true, false),
         TextEncoding::Utf16BeBare, Utf16(u"[a]\nk=v\u00E9\nn=1\n", true, false)},
        {"a code page without converter: bytes kept", "[a]\r\nk=v\xE9\r\n", TextEncoding::CodePage,
         "[a]\r\nk=v\xE9\r\nn=1\r\n"},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileDocument doc = ProfileDocument::Parse(c.before);
        EXPECT_EQ(doc.Encoding(), c.encoding);
        EXPECT_EQ(doc.Find("A", "K"), "v\xC3\xA9");
        EXPECT_TRUE(doc.HasProfileStructure());
        doc.Set("a", "n", "1");
        EXPECT_EQ(doc.Serialize(), c.after);
    }
}

TEST(TextEncoding, LinesEndingInCarriageReturnAloneAreLines) {
    // Read as one line, the write would land after the last section instead of in [a].
    ProfileDocument doc = ProfileDocument::Parse("[a]\rk=1\r[b]\rk=2\r");
    EXPECT_EQ(doc.Find("a", "k"), "1");
    EXPECT_EQ(doc.Find("b", "k"), "2");
    doc.Set("a", "n", "3");
    EXPECT_EQ(doc.Serialize(), "[a]\rk=1\rn=3\r[b]\rk=2\r");

    ProfileDocument mixed = ProfileDocument::Parse("[a]\r\nk=1\rj=2\nl=3");
    EXPECT_EQ(mixed.Find("a", "j"), "2");
    mixed.Set("a", "j", "4");
    EXPECT_EQ(mixed.Serialize(), "[a]\r\nk=1\rj=4\nl=3");
}

TEST(TextEncoding, AsciiFilesStayAsciiUntilTextBeyondItIsWritten) {
    ProfileDocument doc = ProfileDocument::Parse("[a]\r\nk=1\r\n");
    EXPECT_EQ(doc.Encoding(), TextEncoding::Ascii);
    doc.Set("a", "n", "2");
    EXPECT_EQ(doc.Serialize(), "[a]\r\nk=1\r\nn=2\r\n");
    // A name in Chinese: written so that the Windows build reads it whatever its code page.
    doc.Set("a", "name", "\xE6\xB8\xB8\xE6\x88\x8F");
    EXPECT_EQ(doc.Serialize(), Utf16(u"[a]\r\nk=1\r\nn=2\r\nname=\u6E38\u620F\r\n", false, true));

    ProfileDocument created;
    created.Set("MACRO_GROUP_NAME", "0", "\xE6\xB8\xB8\xE6\x88\x8F");
    EXPECT_EQ(created.Serialize(), Utf16(u"[MACRO_GROUP_NAME]\r\n0=\u6E38\u620F\r\n", false, true));
}

// A fake code page that knows one character beyond ASCII, to see both ways taken.
class OneCharacterCodePage : public CodePageConverter {
public:
    std::optional<std::string> ToUtf8(std::string_view codePage,
                                      std::string_view bytes) const override {
        if (codePage != "TEST") {
            return std::nullopt;
        }
        std::string out;
        for (char c : bytes) {
            if (c == '\xA4') {
                out += "\xE2\x82\xAC";  // the euro sign
            } else if (static_cast<unsigned char>(c) >= 0x80) {
                return std::nullopt;
            } else {
                out.push_back(c);
            }
        }
        return out;
    }
    std::optional<std::string> FromUtf8(std::string_view codePage,
                                        std::string_view utf8) const override {
        std::string out;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            if (utf8.substr(i, 3) == "\xE2\x82\xAC") {
                out.push_back('\xA4');
                i += 2;
            } else if (static_cast<unsigned char>(utf8[i]) >= 0x80 || codePage != "TEST") {
                return std::nullopt;
            } else {
                out.push_back(utf8[i]);
            }
        }
        return out;
    }
};

TEST(TextEncoding, FilesInALegacyCodePageKeepItOrTurnToUtf16WhenItCannotHoldAValue) {
    const OneCharacterCodePage converter;
    const LegacyCodePage legacy{"TEST", &converter};
    ProfileDocument doc = ProfileDocument::Parse("[a]\nprice=5\xA4\n", legacy);
    EXPECT_EQ(doc.Format(), (TextFormat{TextEncoding::CodePage, "TEST"}));
    EXPECT_EQ(doc.Find("a", "price"), "5\xE2\x82\xAC");
    doc.Set("a", "n", "1");
    EXPECT_EQ(doc.Serialize(&converter), "[a]\nprice=5\xA4\nn=1\n");
    // A character the code page lacks: the whole file goes to UTF-16LE rather than lose it.
    doc.Set("a", "n", "\xC3\xA9");
    EXPECT_EQ(doc.Serialize(&converter), Utf16(u"[a]\nprice=5\u20AC\nn=\u00E9\n", false, true));

    // Bytes the code page does not know are kept one character per byte.
    const ProfileDocument other = ProfileDocument::Parse("[a]\nk=\x81\n", legacy);
    EXPECT_EQ(other.Format().codePage, kByteCodePage);
    EXPECT_EQ(other.Serialize(&converter), "[a]\nk=\x81\n");
}

TEST(TextEncoding, ContentWithoutSectionsOrWithNulIsNoSettingsFile) {
    const std::string binary("\x89PNG\r\n\x1A\n\0\0\0\rIHDR[a]\nk=1", 24);
    for (const std::string& bytes :
         {std::string(), std::string("\r\n\r\n"), std::string("k=1\nj=2\n"),
          std::string("[a]\n[b]\n"), binary, std::string("; [a]\n;k=1\n")}) {
        EXPECT_FALSE(ProfileDocument::Parse(bytes).HasProfileStructure()) << bytes;
    }
    EXPECT_TRUE(ProfileDocument::Parse("[Init]\nCurConfig=0").HasProfileStructure());
}

}  // namespace
}  // namespace novu
