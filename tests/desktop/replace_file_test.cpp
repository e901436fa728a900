/*
 * Runs ReplaceFile on real files in a temporary folder and reads the outcome back from the disk.
 * Success must give exactly the new bytes, keep the old permissions and leave no other file
 * behind; a failure must leave the old contents in place. Failures are brought about by a
 * read-only folder, a file size limit, a link owned by another user and a folder that does not
 * exist.
 */
#include "desktop/replace_file.h"

#include "support/file_size_limit.h"
#include "support/read_only_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

class ReplaceFileTest : public ::testing::Test {
protected:
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot is
    // noticed.
    QStringList FolderEntries() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    static std::string Contents(const QString& path)
    {
        QFile file(path);
        // The marker keeps a file that cannot be opened from passing for an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<unreadable>");
    }

    static void Put(const QString& path, const std::string& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    QTemporaryDir folder;
    QString target = folder.filePath(QStringLiteral("sheet.dat"));
};

TEST_F(ReplaceFileTest, ALongerOldFileIsReplacedWhole)
{
    // Much longer than the new contents, so writing over the old file without cutting it would
    // leave a tail of x.
    Put(target, std::string(4096, 'x'));
    // Bytes such as 8d are not valid UTF-8 here, so a detour through text would change them.
    const std::string bytes("[Comment]\r\n\r\n\x8d\xc0\x95\x57\r\n", 19);
    ASSERT_TRUE(desktop::ReplaceFile(target, bytes));
    EXPECT_EQ(Contents(target), bytes);
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("sheet.dat")}) << "no temporary file is left";
}

TEST_F(ReplaceFileTest, AFolderThatRefusesNewFilesLeavesTheOldFileAsItWas)
{
    Put(target, "old contents\r\n");
    testing_support::ReadOnlyFolder readOnly(folder.path().toStdString());
    // Root, for one, is not held back by a folder's permission bits, and the refusal could not be
    // tested.
    if (!readOnly.Holds())
        GTEST_SKIP() << "this system lets the process write into any folder";
    EXPECT_FALSE(desktop::ReplaceFile(target, "new contents\r\n"));
    EXPECT_EQ(Contents(target), "old contents\r\n");
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("sheet.dat")});
}

TEST_F(ReplaceFileTest, ADiskThatFillsUpFailsAndLeavesTheOldFileAsItWas)
{
    Put(target, "old contents\r\n");
    {
        // Set after the old file is written and confined to this block, so it covers the
        // replacement alone; 500 bytes are well past 64.
        const testing_support::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.Holds());
        EXPECT_FALSE(desktop::ReplaceFile(target, std::string(500, 'x')));
    }
    EXPECT_EQ(Contents(target), "old contents\r\n");
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("sheet.dat")});
}

TEST_F(ReplaceFileTest, TheReplacedFileKeepsTheOldFilesPermissions)
{
    Put(target, "old contents\r\n");
    // A new file that simply kept owner-only access would pass for 0600 but fail for the other
    // two.
    for (const mode_t mode : {0640, 0604, 0600}) {
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode), 0);
        ASSERT_TRUE(desktop::ReplaceFile(target, "new contents\r\n"));
        struct stat status{};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
        // The mask drops the file type bits: 0100640 becomes 0640.
        EXPECT_EQ(status.st_mode & 07777, mode);
    }
}

// In a shared sticky folder another user may plant a link where the user saves; the user's own
// links are followed as ever.
TEST_F(ReplaceFileTest, OnlyTheUsersOwnLinkIsFollowed)
{
    const QString real = folder.filePath(QStringLiteral("real.dat"));
    const QString link = folder.filePath(QStringLiteral("link.dat"));
    Put(real, "old contents\r\n");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(desktop::ReplaceFile(link, "own link\r\n"));
    EXPECT_EQ(Contents(real), "own link\r\n");
    // The new contents went to the link's target; replacing the link itself would have left a
    // plain file here.
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    // lchown changes the owner of the link itself, where chown would follow it to real.dat.
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 65534, 65534), 0);
    EXPECT_FALSE(desktop::ReplaceFile(link, "planted link\r\n"));
    EXPECT_EQ(Contents(real), "own link\r\n");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(ReplaceFileTest, AMissingFolderFails)
{
    EXPECT_FALSE(desktop::ReplaceFile(folder.filePath(QStringLiteral("no such folder/sheet.dat")), "x"));
}

}  // namespace
