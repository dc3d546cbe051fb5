#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "base/file_io.h"
#include "base/ini_files.h"
#include "platform/linux/iconv_code_pages.h"
#include "platform/linux/posix_file_save_support.h"
#include "support/temp_folder.h"

namespace novu {
namespace {

using test::TempFolder;

std::string ContentWith(int curConfig) {
    std::string text = "[Init]\r\nCurConfig=" + std::to_string(curConfig) + "\r\n[Pad]\r\n";
    // Large enough that a kill often lands inside a write.
    for (int i = 0; i < 4000; ++i) {
        text += "K" + std::to_string(i) + "=0123456789012345678901234567890123456789\r\n";
    }
    return text;
}

std::vector<std::string> Litter(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != "config.ini") {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// Saves CurConfig = 1, 2, 3, ... for ever, telling the parent of each save done ('S'). With
// `gate`, each save stops before its rename, says so ('T') and waits for a byte that never
// comes.
[[noreturn]] void SaveForEver(const std::filesystem::path& file, int report, bool gate) {
    const PosixFileSaveSupport support;
    AtomicWriteHooks hooks;
    if (gate) {
        hooks.beforeReplace = [report](const std::filesystem::path&) -> Result<void> {
            (void)!write(report, "T", 1);
            pause();
            return Ok();
        };
    }
    IniFiles ini(hooks, IniFileSeams{nullptr, &support});
    for (int n = 1;; ++n) {
        if (!ini.WriteNumber(file, "Init", "CurConfig", n)) {
            _exit(3);
        }
        (void)!write(report, "S", 1);
    }
}

// A save killed at any point leaves the old content or the new one, never a mixture or an
// empty file, and the next start removes what the killed save left beside it.
TEST(FileSave, ASaveKilledAnywhereLeavesOldOrNewAndTheNextStartCleansUp) {
    TempFolder dir;
    const std::filesystem::path file = dir.Write("config.ini", ContentWith(0));
    const PosixFileSaveSupport support;
    int litterSeen = 0;
    for (int trial = 0; trial < 24; ++trial) {
        SCOPED_TRACE(trial);
        const bool gate = trial % 3 == 0;
        const int savesBeforeKill = trial % 5;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveForEver(file, pipeFds[1], gate);
        }
        close(pipeFds[1]);
        // The kill is placed by what the child reported, not by time: after some saves, or
        // with a save held between its complete temporary file and its rename.
        int saves = 0;
        char event = 0;
        while (read(pipeFds[0], &event, 1) == 1) {
            if (event == 'S' && saves++ == savesBeforeKill && !gate) {
                break;
            }
            if (event == 'T') {
                break;
            }
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed to save: " << status;
        while (read(pipeFds[0], &event, 1) == 1) {
            saves += event == 'S' ? 1 : 0;  // saves done between the last look and the kill
        }
        close(pipeFds[0]);

        // The content of the save that completed last, or of the one after it.
        const std::string content = dir.Read("config.ini");
        const std::size_t at = content.find("CurConfig=");
        const int n = at == std::string::npos ? -1 : std::atoi(content.c_str() + at + 10);
        EXPECT_TRUE(n == saves || n == saves + 1) << n << " after " << saves << " saves";
        EXPECT_TRUE(content == ContentWith(n)) << "config.ini is torn: " << content.substr(0, 40);

        const auto litter = Litter(dir.Path());
        litterSeen += static_cast<int>(litter.size());
        if (gate) {
            EXPECT_EQ(litter.size(), 1u);  // the held save's temporary file
        }
        EXPECT_EQ(RemoveStaleTemporaryFiles(dir.Path(), &support), static_cast<int>(litter.size()));
        EXPECT_TRUE(Litter(dir.Path()).empty());
        dir.Write("config.ini", ContentWith(0));
    }
    EXPECT_GE(litterSeen, 8);
}

TEST(FileSave, TheTemporaryFileOfARunningSaveIsNotRemoved) {
    TempFolder dir;
    const PosixFileSaveSupport support;
    // This process runs: what carries its tag stays; a tag of no running process goes.
    dir.Write("config.ini.tmp" + support.ProcessTag() + "-0", "x");
    dir.Write("sub/a.dat.tmp999999999-3", "x");
    dir.Write("notes.tmp", "kept: not a name of ours");
    dir.Write("a.tmp12-x", "kept: not a name of ours");
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir.Path(), &support), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / ("config.ini.tmp" + support.ProcessTag() + "-0")));
    EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "a.dat.tmp999999999-3"));
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.tmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "a.tmp12-x"));
}

TEST(FileSave, ASaveKeepsTheModeAndWritesThroughALink) {
    TempFolder dir;
    const PosixFileSaveSupport support;
    IniFiles ini(AtomicWriteHooks{}, IniFileSeams{nullptr, &support});
    const auto target = dir.Write("real/config.ini", "[Init]\r\nCurConfig=0\r\n");
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "config");
    std::filesystem::create_symlink("../real/config.ini", dir / "config" / "config.ini");

    ASSERT_TRUE(ini.WriteNumber(dir / "config" / "config.ini", "Init", "CurConfig", 2).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "config" / "config.ini"));
    EXPECT_EQ(dir.Read("real/config.ini"), "[Init]\r\nCurConfig=2\r\n");
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(Litter(dir / "real").empty());
}

TEST(FileSave, WhatIsNoRegularFileIsNeitherReadNorWrittenOver) {
    TempFolder dir;
    IniFiles ini;
    const auto fifo = dir / "fifo.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("loop.ini", dir / "loop.ini");
    std::filesystem::create_directories(dir / "folder.ini");
    for (const char* name : {"fifo.ini", "loop.ini", "folder.ini"}) {
        SCOPED_TRACE(name);
        const auto read = ini.Read(dir / name);  // returns at once: a FIFO is never opened
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().message.find(name), std::string::npos) << read.error().message;
        EXPECT_FALSE(ini.WriteNumber(dir / name, "Init", "CurConfig", 1).ok());
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo.ini"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.ini"));

    const auto large = dir.Write("large.ini", std::string(read_limit::kProfileText + 1, 'x'));
    const auto read = ReadWholeFile(large, read_limit::kProfileText);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().message.find("larger than"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(large, read_limit::kProfileText + 1)->size(),
              read_limit::kProfileText + 1);
}

// Files the Windows build wrote in the system code page of its language.
TEST(FileSave, LegacyCodePagesAreReadAndKeptThroughIconv) {
    TempFolder dir;
    const IconvCodePages converter;
    IniFiles ini(AtomicWriteHooks{}, IniFileSeams{&converter, nullptr});
    // "游戏" in GBK, and "Café" in CP1252.
    const auto chinese = dir.Write("cn.ini", "[MACRO_GROUP_NAME]\r\n0=\xD3\xCE\xCF\xB7\r\n");
    const auto western = dir.Write("en.ini", "[MACRO_GROUP_NAME]\r\n0=Caf\xE9\r\n");

    ini.SetLegacyCodePage("GBK");
    EXPECT_EQ(ini.GetString(chinese, "MACRO_GROUP_NAME", "0", "", 60), "\xE6\xB8\xB8\xE6\x88\x8F");
    ASSERT_TRUE(ini.WriteString(chinese, "MACRO_GROUP_NAME", "1", "\xE5\x8A\x9E\xE5\x85\xAC").ok());
    EXPECT_EQ(dir.Read("cn.ini"),
              "[MACRO_GROUP_NAME]\r\n0=\xD3\xCE\xCF\xB7\r\n1=\xB0\xEC\xB9\xAB\r\n");

    ini.SetLegacyCodePage("CP1252");
    EXPECT_EQ(ini.GetString(western, "MACRO_GROUP_NAME", "0", "", 60), "Caf\xC3\xA9");
    ASSERT_TRUE(ini.WriteString(western, "MACRO_GROUP_NAME", "1", "\xE6\xB8\xB8").ok());
    // CP1252 has no place for a Chinese character: the file turns to UTF-16LE, nothing lost.
    const ProfileDocument reread = ProfileDocument::Parse(dir.Read("en.ini"));
    EXPECT_EQ(reread.Encoding(), TextEncoding::Utf16Le);
    EXPECT_EQ(reread.Find("MACRO_GROUP_NAME", "0"), "Caf\xC3\xA9");
    EXPECT_EQ(reread.Find("MACRO_GROUP_NAME", "1"), "\xE6\xB8\xB8");
}

}  // namespace
}  // namespace novu
