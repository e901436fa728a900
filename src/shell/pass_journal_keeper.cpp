/*
 * Ties one journal file to one work state. While attached, the state's journal pointer leads here
 * and its records arrive through Append; the state must outlive that, because Close writes to it.
 * Begin, BeginOpened and Resume attach a state after closing the former journal. Look has to come
 * before Begin, which moves an unfinished journal out of the way. A Saved record detaches
 * everything from inside Append.
 */
#include "shell/pass_journal_keeper.h"

#include "dataset/pass_model.h"
#include "dataset/work_state.h"

#include <QDateTime>
#include <QStandardPaths>

#include <cstdio>

namespace shell {
namespace {

namespace fs = std::filesystem;

// The kind of an encoded record: it follows its length and checksum.
dataset::JournalKind KindOf(std::string_view record)
{
    // The kind is the last byte of the header, hence the minus one; a record shorter than the
    // header makes at() throw.
    return static_cast<dataset::JournalKind>(record.at(dataset::kRecordHeaderBytes - 1));
}

QString Why(const dataset::JournalReadResult& read)
{
    if (read.findings.empty())
        return {};
    const dataset::Finding& first = read.findings.front();
    return QStringLiteral("記録 %1 (%2 バイト目): %3")
        .arg(first.line)
        .arg(first.column)
        .arg(QString::fromStdString(first.message));
}

}  // namespace

fs::path PassJournalKeeper::DefaultFolder()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("/Sorvanta");
#else
    const QString name = QStringLiteral("/sorvanta");
#endif
    // The path goes through UTF-16 so that a user name outside the Windows code page survives.
    return fs::path(
        (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + name).toStdU16String());
}

PassJournalKeeper::PassJournalKeeper(fs::path folder) : folder_(std::move(folder)) {}

PassJournalKeeper::~PassJournalKeeper() { Close(); }

std::optional<QString> PassJournalKeeper::Begin(dataset::WorkState& state)
{
    // Attaching comes first: NoteState is given only the state, so it can reach the new file only
    // through the pointer Open sets.
    if (auto refused = Open(state))
        return refused;
    dataset::NoteState(state);
    return std::nullopt;
}

std::optional<QString> PassJournalKeeper::BeginOpened(dataset::WorkState& state, const dataset::PassParts& parts,
                                                      const QString& path)
{
    if (auto refused = Open(state))
        return refused;
    dataset::NoteOpenedSheet(state, parts, path.toStdString());
    return std::nullopt;
}

std::optional<QString> PassJournalKeeper::Open(dataset::WorkState& state)
{
    Close();
    if (const auto refused = dataset::PrepareJournalFolder(folder_))
        return QString::fromStdString(*refused);
    std::error_code error;
    // The error is dropped because having no finished journal is an ordinary case.
    fs::remove(folder_ / dataset::kFinishedJournalName, error);
    // symlink_status does not follow links, so even a dangling link under the journal's name
    // counts as present and is moved aside.
    if (fs::exists(fs::symlink_status(Path(), error))) {
        const auto aside = dataset::SetJournalAside(Path(), "unfinished");
        if (!aside)
            return QStringLiteral("the unfinished journal cannot be set aside");
        setAsideUnfinished_ = QString::fromStdU16String(aside->u16string());
    }
    std::string failure;
    failureTold_ = false;
    file_ = dataset::JournalFile::Begin(Path(), QDateTime::currentSecsSinceEpoch(), &failure);
    if (!file_)
        return QString::fromStdString(failure);
    // Attached only once the file exists; a refused start leaves the keeper holding no state, and
    // Append then ignores records.
    state_ = &state;
    state.journal = this;
    return std::nullopt;
}

void PassJournalKeeper::Close()
{
    // May be called repeatedly: after the first call both pointers are null and nothing more
    // happens.
    if (state_)
        state_->journal = nullptr;
    state_ = nullptr;
    file_.reset();
}

void PassJournalKeeper::Sync()
{
    if (file_)
        file_->Sync();
}

PassJournalKeeper::Found PassJournalKeeper::Look()
{
    Found found;
    const dataset::JournalBytes bytes = dataset::ReadJournalFile(Path());
    if (!bytes.exists)
        return found;
    dataset::JournalReadResult read;
    // A read failure is turned into a finding at record 0, byte 0, so that Why has a reason to
    // show.
    if (bytes.failure)
        read.findings.push_back({0, 0, dataset::Severity::Error, *bytes.failure});
    else
        read = dataset::ReadJournal(bytes.bytes);
    if (read.pass) {
        // A saved pass can still lie under this name if the rename in Finish failed; it is not
        // offered again.
        if (!read.pass->saved)
            found.pass = std::move(read.pass);
        return found;
    }
    const char* reason = read.verdict == dataset::JournalVerdict::OtherVersion ? "other-version" : "damaged";
    const auto aside = dataset::SetJournalAside(Path(), reason);
    found.setAside = QStringLiteral("作業の記録を読めません．%1\r%2")
                         .arg(Why(read), aside ? QStringLiteral("次の名前で残しました: ") +
                                                     QString::fromStdU16String(aside->u16string())
                                               : QStringLiteral("名前を変えられませんでした．"));
    return found;
}

std::optional<QString> PassJournalKeeper::Resume(dataset::WorkState& state, dataset::PassModel& pass,
                                                 const dataset::ReplayedPass& replayed)
{
    Close();
    std::string failure;
    failureTold_ = false;
    file_ = dataset::JournalFile::Continue(Path(), replayed.wholeBytes, &failure);
    // The work is restored before the file is checked, so the user gets the pass back even when
    // its journal cannot go on.
    state = replayed.state;
    pass.SetParts(replayed.parts);
    // A retrace of 0 stands for none.
    pass.RetraceOnKeep(replayed.retrace != 0 ? std::optional<int>(replayed.retrace) : std::nullopt);
    if (!file_)
        return QString::fromStdString(failure);
    state_ = &state;
    state.journal = this;
    return std::nullopt;
}

void PassJournalKeeper::Discard()
{
    Close();
    dataset::SetJournalAside(Path(), "discarded");
}

void PassJournalKeeper::Append(std::string_view record, dataset::Durability durability)
{
    if (!file_)
        return;
    file_->Append(record, durability);
    // The flag limits the report to one per journal, though later records are still handed to the
    // file.
    if (file_->Failure() && !failureTold_) {
        failureTold_ = true;
        if (onFailure_)
            onFailure_(QString::fromStdString(*file_->Failure()));
    }
    // Checked last because Finish releases the file; nothing after this may use it.
    if (KindOf(record) == dataset::JournalKind::Saved)
        Finish();
}

void PassJournalKeeper::Finish()
{
    // Closed before the rename, since Windows can refuse to rename a file that is open.
    Close();
    std::error_code error;
    fs::rename(Path(), folder_ / dataset::kFinishedJournalName, error);
}

}  // namespace shell
