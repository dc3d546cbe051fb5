/*
 * Checks the KDE config text helpers on a sample file. Setting one entry must change only that
 * entry: replacing the key where it stands, adding it at the end of its group, or adding a new
 * group at the end. The key must then read back. A group whose header holds nested brackets is
 * named by the text between its outermost brackets.
 */
#include "platform/linux/kde_config_text.h"

#include <gtest/gtest.h>

namespace novu {
namespace {

TEST(KdeConfigText, SetsOneEntryAndKeepsEveryOtherLine) {
    const std::string file =
        "# kept\n"
        "[Mouse]\n"
        "cursorTheme=plain\n"
        "XLbInptPointerAcceleration=0.2\n"
        "\n"
        "[Libinput][1133][49271][Optical Mouse]\n"
        "NaturalScroll=true\n"
        "\n"
        "[Keyboard]\n"
        "RepeatRate=25\n";
    struct Case {
        const char* group;
        const char* key;
        std::string expected;
    };
    const Case cases[] = {
        // replaced where it stands
        {"Mouse", "XLbInptPointerAcceleration",
         "# kept\n[Mouse]\ncursorTheme=plain\nXLbInptPointerAcceleration=-0.6\n\n"
         "[Libinput][1133][49271][Optical Mouse]\nNaturalScroll=true\n\n"
         "[Keyboard]\nRepeatRate=25\n"},
        // added at the end of its group, before the blank line; a nested group by its name
        {"Libinput][1133][49271][Optical Mouse", "PointerAcceleration",
         "# kept\n[Mouse]\ncursorTheme=plain\nXLbInptPointerAcceleration=0.2\n\n"
         "[Libinput][1133][49271][Optical Mouse]\nNaturalScroll=true\n"
         "PointerAcceleration=-0.6\n\n[Keyboard]\nRepeatRate=25\n"},
        // a new group at the end
        {"KDE", "WheelScrollLines", file + "\n[KDE]\nWheelScrollLines=-0.6\n"},
    };
    // Each case writes "-0.6" and then reads it back from the changed text.
    for (const Case& c : cases) {
        const std::string changed = WithKdeConfigEntry(file, c.group, c.key, "-0.6");
        EXPECT_EQ(changed, c.expected) << c.group;
        EXPECT_EQ(KdeConfigEntry(changed, c.group, c.key), "-0.6") << c.group;
    }
    // Lookups stay within the named group.
    EXPECT_EQ(KdeConfigEntry(file, "Keyboard", "cursorTheme"), std::nullopt)
        << "a key of another group";
    EXPECT_EQ(
        KdeConfigGroups(file),
        (std::vector<std::string>{"Mouse", "Libinput][1133][49271][Optical Mouse", "Keyboard"}));
    // An empty file gets the group with no leading blank line, and a missing final line end is
    // added.
    EXPECT_EQ(WithKdeConfigEntry("", "KDE", "WheelScrollLines", "7"),
              "[KDE]\nWheelScrollLines=7\n");
    EXPECT_EQ(WithKdeConfigEntry("[KDE]", "KDE", "WheelScrollLines", "7"),
              "[KDE]\nWheelScrollLines=7\n")
        << "a file without its last line end";
}

}  // namespace
}  // namespace novu
