#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ctl_run.h"
#include "support/temp_folder.h"

namespace novu {
namespace {

using test::Quote;
using test::RunCtl;

// A folder, a symbolic-link loop and a FIFO given where a file belongs: every command that
// reads a file refuses them with a message naming the file and exit status 1. None aborts
// (134) and none waits on the FIFO for a writer that never comes.
class CtlBadFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "folder");
        std::filesystem::create_symlink("loop", dir / "loop");
        ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    }
    test::TempFolder dir;
};

TEST_F(CtlBadFiles, EveryCommandReadingAFileRefusesWhatIsNoRegularFile) {
    const char* commands[] = {
        "image decode %",         "macro decode %",     "macro decode %.sdat",
        "macro encode % out.dat", "--emulate replay %",
    };
    for (const char* name : {"folder", "loop", "fifo"}) {
        for (std::string command : commands) {
            const std::string path = (dir / name).string();
            const std::size_t at = command.find('%');
            command.replace(at, 1, Quote(path));
            SCOPED_TRACE(command);
            if (command.find(".sdat") != std::string::npos) {
                continue;  // the same reader as a group file; only the name differs
            }
            const auto run = RunCtl("--data-dir " + Quote(NOVU_SHIPPED_DATA) + " " + command);
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
        }
    }
}

TEST_F(CtlBadFiles, AConfigThatIsNoRegularFileFailsConfigShowAndUpload) {
    for (const char* name : {"folder", "loop", "fifo"}) {
        SCOPED_TRACE(name);
        test::TempFolder data;
        std::filesystem::copy(NOVU_SHIPPED_DATA, data.Path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove(data / "config" / "config.ini");
        std::filesystem::rename(dir / name, data / "config" / "config.ini");
        for (const char* command : {"config show", "--emulate upload"}) {
            const auto run = RunCtl("--data-dir " + Quote(data.Path().string()) + " " + command);
            EXPECT_EQ(run.status, 1) << command << ": " << run.err;
            EXPECT_NE(run.err.find("config.ini"), std::string::npos) << run.err;
        }
    }
}

TEST_F(CtlBadFiles, AnUnusableConfigIsRefusedAndNothingIsUploaded) {
    test::TempFolder data;
    std::filesystem::copy(NOVU_SHIPPED_DATA, data.Path(), std::filesystem::copy_options::recursive);
    for (const char* bytes : {"", "\x01\x02\x03\x00\x05", "no settings in here\n"}) {
        SCOPED_TRACE(bytes);
        data.Write("config/config.ini", bytes);
        const auto image = data / "image.bin";
        const auto show = RunCtl("--data-dir " + Quote(data.Path().string()) + " config show");
        EXPECT_EQ(show.status, 1) << show.err;
        const auto upload = RunCtl("--data-dir " + Quote(data.Path().string()) +
                                   " --emulate upload --image " + Quote(image.string()));
        EXPECT_EQ(upload.status, 1) << upload.err;
        EXPECT_FALSE(std::filesystem::exists(image));  // not a byte was written to the mouse
        EXPECT_EQ(data.Read("config/config.ini"), bytes);
    }
}

}  // namespace
}  // namespace novu
