/*
 * Tests the command-line rules and the single-instance guard. StartsHidden is checked against a
 * table of lines, and ParseAppOptions against its flags and their values. Each SingleInstance test
 * gets its own QTemporaryDir, so Take() claims a lock and socket that no other test or running
 * program shares. A second SingleInstance on the same folder reports Running and makes the first
 * emit restoreRequested. Stale files from a dead instance must not block the next start, a missing
 * or unusable folder gives Unavailable, and DefaultFolder follows XDG_RUNTIME_DIR or falls back to
 * a private folder.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

#include "app/command_line.h"
#include "app/single_instance.h"

namespace novu {
namespace {

TEST(CommandLine, HideRuleLooksAtTheFourCharactersAfterTheLastDash) {
    struct Case {
        const char* line;
        bool hidden;
    };
    const Case cases[] = {
        {"/usr/bin/gmouse -HIDE", true},
        {"/usr/bin/gmouse -hide", false},  // letter case counts
        {"/usr/bin/gmouse -x -HIDE", true},
        {"/usr/bin/gmouse -HIDE -x", false},  // only the last dash counts
        {"/usr/bin/gmouse -HIDEME", true},    // four characters compared
        {"/usr/bin/gmouse -HID", false},
        {"HIDE", true},  // no dash: the whole line
        {"/usr/bin/novu-gmouse", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartsHidden(c.line), c.hidden) << c.line;
    }
}

TEST(CommandLine, OptionsLeaveUnknownArgumentsAlone) {
    const auto options = ParseAppOptions(
        {"novu-gmouse", "--emulate", "--data-dir", "/tmp/d", "--emulate-variant", "0", "-HIDE"});
    ASSERT_TRUE(options.ok());
    EXPECT_TRUE(options->emulate);
    EXPECT_EQ(options->emulateVariant, 0);
    EXPECT_EQ(options->dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_TRUE(options->startHidden);

    // A flag with no value, and an emulate variant of 7 where 0 is accepted, each fail the whole
    // parse.
    EXPECT_FALSE(ParseAppOptions({"novu-gmouse", "--data-dir"}).ok());
    EXPECT_FALSE(ParseAppOptions({"novu-gmouse", "--emulate-variant", "7"}).ok());
    const auto plain = ParseAppOptions({"novu-gmouse"});
    ASSERT_TRUE(plain.ok());
    EXPECT_FALSE(plain->emulate);
    EXPECT_FALSE(plain->startHidden);
}

// A private folder per test, as the runtime folder is per user.
class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
};

TEST_F(SingleInstanceTest, ASecondStartAsksTheFirstToRestoreItsWindow) {
    SingleInstance first(folder.path());
    ASSERT_EQ(first.Take(), SingleInstance::Claim::First);
    // The spy is connected before the second start, so the request that start sends is counted.
    QSignalSpy restore(&first, &SingleInstance::restoreRequested);
    EXPECT_TRUE(first.LockPath().startsWith(folder.path()));
    EXPECT_TRUE(first.SocketPath().startsWith(folder.path()));

    SingleInstance second(folder.path());
    EXPECT_EQ(second.Take(), SingleInstance::Claim::Running);
    // wait() runs the event loop, which lets the first instance's server receive the second's
    // message; the signal arrives asynchronously.
    EXPECT_TRUE(restore.wait(2000));
    EXPECT_EQ(restore.count(), 1);
}

TEST_F(SingleInstanceTest, ACrashedInstanceLeavesNothingThatBlocksTheNextStart) {
    {
        // A crashed instance leaves its socket file and its lock, naming a process that no
        // longer runs, behind.
        QLocalServer crashed;
        crashed.setSocketOptions(QLocalServer::UserAccessOption);
        // The temporary SingleInstance objects only supply the paths; they never call Take, so
        // they hold no claim.
        ASSERT_TRUE(crashed.listen(SingleInstance(folder.path()).SocketPath()));
        const QString path = crashed.fullServerName();
        crashed.close();
        // On Unix close() removes the socket file, so a plain file is written back at the socket's
        // name to stand for the file a crashed server leaves.
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        QFile lock(SingleInstance(folder.path()).LockPath());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write("2147483646\nnovu-gmouse\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    SingleInstance next(folder.path());
    EXPECT_EQ(next.Take(), SingleInstance::Claim::First);
}

TEST_F(SingleInstanceTest, NoUsableFolderMeansGoingOnWithout) {
    EXPECT_EQ(SingleInstance(QString()).Take(), SingleInstance::Claim::Unavailable);
    // "not-a-folder" does not exist under the temporary folder, so the requested folder is
    // missing.
    SingleInstance inFile(folder.filePath("not-a-folder/below"));
    EXPECT_EQ(inFile.Take(), SingleInstance::Claim::Unavailable);
}

TEST(SingleInstance, TheNamesLiveInTheUsersRuntimeFolderNeverInTheSharedOne) {
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    // Owner-only permissions, as a per-user runtime folder has.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    EXPECT_EQ(SingleInstance::DefaultFolder(), runtime.path());

    // Unset: a folder of the user's own under the temporary folder, readable by nobody else.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString fallback = SingleInstance::DefaultFolder();
    ASSERT_FALSE(fallback.isEmpty());
    // QDir comparison uses canonical paths, so two spellings of the temporary folder still count
    // as equal.
    EXPECT_NE(QDir(fallback), QDir(QDir::tempPath()));
    // None of the group or other read and write bits may remain set.
    EXPECT_EQ(QFileInfo(fallback).permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFileDevice::Permissions());
    qputenv("XDG_RUNTIME_DIR", saved);
}

}  // namespace
}  // namespace novu
