/*
 * Checks that FileStamp::Of gives no stamp for a missing path or a folder and records a file's
 * size. It also checks that ProvesUnchangedSince holds only for an equal size and time that lie
 * well before the granularity window. The file "[A]\r\nk=1\r\n" is 3+2+3+2 = 10 bytes.
 */
#include "base/file_stamp.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace novu {
namespace {

using test::TempFolder;

TEST(FileStamp, OnlyAnEqualStampOlderThanTheGranularityProvesAFileUnchanged) {
    TempFolder dir;
    EXPECT_FALSE(FileStamp::Of(dir / "missing.ini"));
    EXPECT_FALSE(FileStamp::Of(dir.Path())) << "a folder has no stamp";

    const auto file = dir.Write("a.ini", "[A]\r\nk=1\r\n");
    const auto fresh = FileStamp::Of(file);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->size, 10u);
    EXPECT_FALSE(fresh->ProvesUnchangedSince(*fresh)) << "written within the granularity";

    // Moving the write time two granularities back settles the file, so its own stamp can now
    // prove it unchanged.
    std::filesystem::last_write_time(file, fresh->modified - 2 * kStampGranularity);
    const auto settled = FileStamp::Of(file);
    ASSERT_TRUE(settled);
    EXPECT_TRUE(settled->ProvesUnchangedSince(*settled));
    EXPECT_FALSE(settled->ProvesUnchangedSince(*fresh)) << "another time";
    FileStamp otherSize = *settled;
    otherSize.size = 11;
    EXPECT_FALSE(settled->ProvesUnchangedSince(otherSize));
}

}  // namespace
}  // namespace novu
