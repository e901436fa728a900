// The save page adding the saved sheet to the catalogue the user's settings name.

#include "save_page_fixture.h"

#include "dataset/dataset_file.h"
#include "saved_sheet_catalogue.h"
#include "tools/catalogue/catalogue_commands.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <sys/stat.h>

#include <sstream>

namespace shell_test {
namespace {

// The catalogue a save adds to, named in the user's settings file.
class SaveCatalogueTest : public SavePageTest {
protected:
    // The file is closed on return, so the bytes are on disk before anything reads the path. A
    // second call under the same name replaces the first text; settings that must exist side by
    // side need names of their own.
    QString Settings(const std::string& text, const QString& name = QStringLiteral("sorvanta.conf"))
    {
        const QString file = folder.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.data(), static_cast<qint64>(text.size()));
        return file;
    }
    // The save page's Next with the add the settings give, to the ending page.
    void SaveWith(const QString& settingsFile)
    {
        std::string warning;
        shell::CatalogueAdd add = program::CatalogueAddFromSettings(settingsFile, warning);
        EXPECT_TRUE(warning.empty()) << warning;
        // This comes before Main(), because on the first save it is what opens the main window;
        // until then Main() would dereference null.
        ToSavePage();
        Main().SetCatalogueAdd(std::move(add));
        desktop.saveAnswers = {target};
        Click(Page().cmdNext);
        EXPECT_EQ(Contents(target), dataset::DatasetFileBytes(content)) << "the file saved whatever the catalogue did";
        // ToSavePage() set the count to 5, so zero shows that the save cleared it.
        EXPECT_EQ(state.gPointCount, 0);
        EXPECT_EQ(Page().objectName(), QStringLiteral("frmEnding"));
    }
    const QString target = folder.filePath(QStringLiteral("sheet.dat"));
};

TEST_F(SaveCatalogueTest, NoCatalogueNamedAddsNothing)
{
    // One byte over the limit, the smallest size that counts as too large.
    const std::string big(program::kMaxWizardSettingsBytes + 1, '#');
    const QString fifo = folder.filePath(QStringLiteral("fifo.conf"));
    // A blocking open for reading waits on a FIFO until a writer comes. None comes here, so a
    // reader that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const struct {
        const char* name;
        QString file;
        const char* warning;  // a part of it; nullptr: none
    } rows[] = {
        {"no settings file", folder.filePath(QStringLiteral("none.conf")), nullptr},
        {"no catalogue key", Settings("[save]\nother=1\n", QStringLiteral("other.conf")), nullptr},
        {"an empty name", Settings("[save]\ncatalogue=\n", QStringLiteral("empty.conf")), nullptr},
        {"a FIFO in its place", fifo, "is a FIFO"},
        {"larger than a settings file", Settings(big, QStringLiteral("big.conf")), "no catalogue is used"},
        {"a list, not one name", Settings("[save]\ncatalogue=a.gpkg, b.gpkg\n", QStringLiteral("list.conf")), "double quotes"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string warning;
        EXPECT_FALSE(program::CatalogueAddFromSettings(row.file, warning));
        if (row.warning)
            EXPECT_NE(warning.find(row.warning), std::string::npos) << warning;
        else
            EXPECT_EQ(warning, "");
    }

    // Empties the folder so that the listing at the end can hold the sheet alone. QDir::System is
    // needed for the FIFO, which QDir::Files by itself leaves out.
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::System))
        QFile::remove(folder.filePath(name));
    SaveWith(folder.filePath(QStringLiteral("none.conf")));
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System), QStringList{QStringLiteral("sheet.dat")});
}

TEST_F(SaveCatalogueTest, TheSavedSheetLandsInTheGeoPackageNamed)
{
    const std::string cat = folder.filePath(QStringLiteral("team.gpkg")).toStdString();
    std::ostringstream out, err;
    // The GeoPackage has to be made before the save, which does not create one: the test below
    // expects a message when it was never made.
    ASSERT_EQ(catalogue::Init(*catalogue::OpenStore(cat), {}, out, err), 0) << err.str();

    SaveWith(Settings("[save]\ncatalogue=" + cat + "\n"));
    EXPECT_TRUE(desktop.boxes.empty());

    std::ostringstream status, statusErr;
    // Read through a store opened after the save, so the sheet's path must have reached the
    // GeoPackage itself.
    ASSERT_EQ(catalogue::Status(*catalogue::OpenStore(cat), status, statusErr), 0) << statusErr.str();
    EXPECT_NE(status.str().find(target.toStdString()), std::string::npos) << status.str();
}

TEST_F(SaveCatalogueTest, AnUnreachableCatalogueSaysSoOnceAndKeepsTheFile)
{
    // The last row's host is a folder path. A host that begins with a slash means a Unix socket
    // folder to PostgreSQL's client, and no socket is there, so the connection fails without any
    // network.
    const struct {
        const char* name;
        std::string setting;
    } rows[] = {
        {"a GeoPackage in no folder", "catalogue=" + folder.filePath(QStringLiteral("gone/team.gpkg")).toStdString()},
        {"a GeoPackage never made", "catalogue=" + folder.filePath(QStringLiteral("team.gpkg")).toStdString()},
        {"a database that is not there", "catalogue=\"PG:host=" + folder.path().toStdString() + " port=1 dbname=rivers\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Boxes pile up across rows; clearing them makes the count below this row's own.
        desktop.boxes.clear();
        // SaveWith() expects no warning from the settings, so each of these names is accepted at
        // first and fails only when the save tries to use it.
        SaveWith(Settings("[save]\n" + row.setting + "\n"));
        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.boxes[0].owner, QStringLiteral("frmSave"));
        const desktop::MessageBox& box = desktop.boxes[0].box;
        EXPECT_EQ(box.title, QStringLiteral("カタログへの追加"));
        EXPECT_EQ(box.icon, desktop::BoxIcon::Exclamation);
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("ファイルは保存しましたが，カタログに追加できませんでした．\r")))
            << box.text.toStdString();
        // The fixed sentence with its carriage return is 30 characters long, so a longer text must
        // carry a reason after it.
        EXPECT_GT(box.text.size(), 30) << "and why, in the catalogue's words";
        EXPECT_FALSE(box.text.contains(QLatin1Char('\n')));
        // Closes the ending page, so the next row can begin a new pass from the main window.
        Click(Page().findChild<QPushButton*>(QStringLiteral("cmdEnd")));
    }
}

}  // namespace
}  // namespace shell_test
