#include "skin/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/file_io.h"
#include "support/temp_folder.h"

namespace novu {
namespace {

// Pictures and fonts named by skin and language files come from inside the data folder only,
// as regular files within their size limit; everything else is refused at once, naming it.
TEST(DataFolderFile, OnlyRegularFilesInsideTheDataFolderAreRead) {
    test::TempFolder dir;
    const auto data = dir / "skins";
    dir.Write("skins/main_normal.jpg", "picture");
    dir.Write("skins/0_INI_CN/font.ttf", "font");
    dir.Write("secret.txt", "not for the skin");
    std::filesystem::create_symlink("../secret.txt", data / "link.jpg");  // set up by the owner
    std::filesystem::create_symlink("main_normal.jpg", data / "alias.jpg");
    ASSERT_EQ(mkfifo((data / "fifo.ttf").c_str(), 0600), 0);
    dir.Write("skins/huge.jpg", std::string(2049, 'x'));

    EXPECT_EQ(*ReadDataFolderFile(data, "main_normal.jpg", 2048), "picture");
    EXPECT_EQ(*ReadDataFolderFile(data, "0_INI_CN/../alias.jpg", 2048), "picture");
    EXPECT_EQ(*ReadDataFolderFile(data, data / "0_INI_CN" / "font.ttf", 2048), "font");
    EXPECT_EQ(*ReadDataFolderFile(data, "link.jpg", 2048), "not for the skin");

    const char* refused[] = {"../secret.txt", "0_INI_CN/../../secret.txt",
                             "fifo.ttf",      "huge.jpg",
                             "0_INI_CN",      "missing.jpg"};
    for (const char* name : refused) {
        const auto read = ReadDataFolderFile(data, name, 2048);
        ASSERT_FALSE(read.ok()) << name;
        EXPECT_FALSE(read.error().message.empty());
    }
    EXPECT_FALSE(ReadDataFolderFile(data, dir / "secret.txt", 2048).ok());
    EXPECT_FALSE(ReadDataFolderFile(data, "/etc/passwd", 1 << 20).ok());
}

}  // namespace
}  // namespace novu
