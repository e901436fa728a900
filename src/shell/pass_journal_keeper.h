#pragma once
// Keeps the journal of the pass in the user's data folder: begins one with each pass, ends it
// when the pass is saved (kept as the last finished pass until the next begins), and finds an
// unfinished one again to offer back. Every journal it cannot read is set aside, and said so.

#include "dataset/journal_file.h"
#include "dataset/pass_journal.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace dataset {
class PassModel;
struct WorkState;
}

namespace shell {

class PassJournalKeeper final : public dataset::JournalSink {
public:
    // The user's data folder's "sorvanta" ($XDG_DATA_HOME/sorvanta; on Windows
    // %LOCALAPPDATA%\Sorvanta).
    static std::filesystem::path DefaultFolder();

    explicit PassJournalKeeper(std::filesystem::path folder = DefaultFolder());
    ~PassJournalKeeper() override;

    // A pass begins: a journal of a finished pass goes, an unfinished one is set aside, and the
    // new one hears every change of the state. The reason when it cannot be made.
    std::optional<QString> Begin(dataset::WorkState& state);
    // Likewise for a sheet opened again from `path`: its journal begins with the whole pass.
    std::optional<QString> BeginOpened(dataset::WorkState& state, const dataset::PassParts& parts,
                                       const QString& path);
    // The name an unfinished journal was set aside under by the last Begin or BeginOpened, for the
    // user to be told where it went; empty when none was. Taking it clears it.
    QString TakeSetAsideUnfinished() { return std::exchange(setAsideUnfinished_, QString()); }
    // Whether a journal hears the state's changes now.
    bool Journaling() const { return file_ != nullptr; }
    // The pass's window is left (saved, cancelled, or the program ends): what is there stays on
    // the disk and is heard no more.
    void Close();
    // Everything heard is on the disk.
    void Sync();

    // What the folder holds of an unfinished pass.
    struct Found {
        std::optional<dataset::ReplayedPass> pass;  // an unfinished pass that can be resumed
        QString setAside;                           // a journal set aside, and why; empty when none
    };
    Found Look();
    // The pass put back as its journal left it, the journal going on from its last whole record.
    std::optional<QString> Resume(dataset::WorkState& state, dataset::PassModel& pass,
                                  const dataset::ReplayedPass& replayed);
    // The user gave the unfinished pass up: its journal is set aside as discarded.
    void Discard();

    void Append(std::string_view record, dataset::Durability durability) override;

    // Hears, once a journal, the first write or flush that failed: the pass goes on unjournaled.
    void OnFailure(std::function<void(const QString&)> told) { onFailure_ = std::move(told); }

private:
    std::filesystem::path Path() const { return folder_ / dataset::kJournalName; }
    void Finish();
    std::optional<QString> Open(dataset::WorkState& state);

    std::filesystem::path folder_;
    std::unique_ptr<dataset::JournalFile> file_;
    dataset::WorkState* state_ = nullptr;
    std::function<void(const QString&)> onFailure_;
    bool failureTold_ = false;
    QString setAsideUnfinished_;
};

}  // namespace shell
