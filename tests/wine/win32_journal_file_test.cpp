// The pass's journal on the disk through Windows' file functions (CreateFileW, WriteFile,
// FlushFileBuffers): a pass journaled to its file, a stop in the middle of a record, the torn
// tail cut off when the journal goes on, the saved pass read back, a journal set aside.

#include "dataset/journal_file.h"
#include "dataset/pass_journal.h"
#include "journal_harness.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using dataset::JournalVerdict;

class Win32JournalFileTest : public testing::Test {
protected:
    Win32JournalFileTest()
        : folder_(fs::temp_directory_path() / ("sorvanta-journal-" + std::to_string(GetCurrentProcessId())))
    {
        fs::remove_all(folder_);
    }
    ~Win32JournalFileTest() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(Win32JournalFileTest, APassJournaledStoppedInARecordGoesOnAfterItsWholeRecordsAndReadsSaved)
{
    const fs::path folder = folder_ / "Sorvanta";
    ASSERT_FALSE(dataset::PrepareJournalFolder(folder));
    const fs::path path = folder / dataset::kJournalName;
    dataset::WorkState state;
    dataset::PassModel pass{state};
    {
        auto file = dataset::JournalFile::Begin(path, 1767225600);
        ASSERT_TRUE(file);
        state.journal = file.get();
        journal_fuzz::PlaySamplePass(state, pass, false);
        // Read while the wizard still holds it open, as the offer from the menu does.
        const dataset::JournalBytes open = dataset::ReadJournalFile(path);
        ASSERT_FALSE(open.failure) << *open.failure;
        EXPECT_EQ(dataset::ReadJournal(open.bytes).verdict, JournalVerdict::Read);
        EXPECT_FALSE(file->Failure());
        state.journal = nullptr;
    }
    // The stop: three bytes of the next record.
    {
        std::ofstream torn(path, std::ios::binary | std::ios::app);
        torn << dataset::EncodeRecord(dataset::JournalKind::Saved, "").substr(0, 3);
    }
    const auto stopped = dataset::ReadJournal(dataset::ReadJournalFile(path).bytes);
    ASSERT_EQ(stopped.verdict, JournalVerdict::Read);
    ASSERT_TRUE(stopped.pass->tornTail);
    EXPECT_EQ(stopped.pass->parts, pass.Parts());
    {
        auto file = dataset::JournalFile::Continue(path, stopped.pass->wholeBytes);
        ASSERT_TRUE(file);
        state.journal = file.get();
        dataset::NoteSaved(state);
        state.journal = nullptr;
    }
    const auto saved = dataset::ReadJournal(dataset::ReadJournalFile(path).bytes);
    ASSERT_EQ(saved.verdict, JournalVerdict::Read);
    EXPECT_FALSE(saved.pass->tornTail);
    EXPECT_TRUE(saved.pass->saved);
    EXPECT_EQ(saved.pass->parts, pass.Parts());

    const std::string bytes = dataset::ReadJournalFile(path).bytes;
    const auto aside = dataset::SetJournalAside(path, "damaged");
    ASSERT_TRUE(aside);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_NE(aside->filename().string().find("pass.journal.damaged-"), std::string::npos);
    EXPECT_EQ(dataset::ReadJournalFile(*aside).bytes, bytes);
}

}  // namespace
