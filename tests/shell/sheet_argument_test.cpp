// The program's one argument, a saved sheet, opened as the GIS's click first shows the main window.

#include "shell_fixture.h"

#include "gislink/link.h"
#include "sis/engine/engine.h"
#include "sis/engine/in_process_link_platform.h"
#include "support/dataset_samples.h"
#include "wizard_pages.h"

#include <QFile>
#include <QListWidget>

namespace shell_test {
namespace {

// The program's argument: a saved sheet opened once the GIS's click shows the main window.
TEST_F(ShellTest, ASheetGivenAsTheArgumentOpensWhenTheMainWindowIsFirstShown)
{
    const std::string sample = testing_support::SampleSheetPassBytes();
    const QString path = runtime.filePath(QStringLiteral("sheet.dat"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sample.data(), static_cast<qint64>(sample.size()));
    }
    ClickingGis gis(host);
    linkWindow = std::make_unique<shell::frmListCaps>(gis.link, state, desktop, instance, host, program::MakePage);
    linkWindow->OpenOnFirstShow(path);

    linkWindow->Load();
    gis.inProcess.DeliverPostedMessages();

    ASSERT_NE(linkWindow->MainWindow(), nullptr);
    EXPECT_EQ(linkWindow->MainWindow()->lstEndPnt->count(), 5);
    EXPECT_EQ(gis.engine.Map().List("EndPoints").size(), 10u) << "drawn in the GIS";
    EXPECT_EQ(linkWindow->MainWindow()->Pass().FileBytes(), sample);
    EXPECT_TRUE(desktop.boxes.empty());
    linkWindow.reset();
}

}  // namespace
}  // namespace shell_test
