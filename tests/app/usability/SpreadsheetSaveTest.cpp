/*
 * Opens a generated workbook in a started application and checks its spreadsheet window from
 * outside: the save commands first, then the numbers the grid displays. The fixture starts the
 * program, points it at the shipped catalogue and registers a spreadsheet template whose factories
 * build the real document and frame. Each test then opens the survey file by name, drains the
 * pending events and takes the last document of the template list as the one just opened. From
 * there it reaches the grid through frame, tab view and grid view.
 */
#include "../startup/StartupFixture.h"

#include "app/startup/DocTemplateRegistry.h"
#include "core/model/NumberText.h"
#include "modelfile/catalogue/CataloguePath.h"
#include "modelfile/sheetio/sheetio.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "spreadsheet/CXLSDoc.h"
#include "spreadsheet/CXLSFrame.h"
#include "spreadsheet/CXLSGridCtrl.h"
#include "spreadsheet/CXLSGridView.h"
#include "spreadsheet/CXLSTabView.h"
#include "spreadsheet/CXLSTipoVar.h"
#include "spreadsheet/SheetGridModel.h"
#include "support/ScriptedPrompt.h"

#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QItemSelectionModel>

namespace {

class SpreadsheetSaveTest : public StartupTest
{
protected:
    SpreadsheetSaveTest()
    {
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // start is recorded here and construction goes on.
        EXPECT_EQ(Start({QStringLiteral("--no-splash")}), -1);
        // The catalogue the program ships.
        SetCatalogueFolder(std::filesystem::path(AMELDO_PROGRAM_DATA));
        // The program's own spreadsheet documents, in place of the fixture's.
        DocTemplate::Factories xls;
        // The cast gives the lambda the base pointer as its return type. The two factories below
        // cast back down to CXLSDoc without a check, which holds only while this one creates
        // nothing else.
        xls.createDocument = [] { return static_cast<DocumentBase*>(new CXLSDoc); };
        xls.openDocument = [](DocumentBase& document, const QString& path) {
            return static_cast<CXLSDoc&>(document).OnOpenDocument(path);
        };
        // Captures the fixture, so the main frame is looked up when a window is opened and not
        // when the template is registered.
        xls.createFrame = [this](DocumentBase& document) -> QWidget* {
            return CXLSFrame::OpenFrame(static_cast<CXLSDoc&>(document), m_app->MainFrame());
        };
        m_app->m_pXlsDocTemplate =
            m_app->Templates().Add(std::make_unique<DocTemplate>(DocTemplate::Kind::Spreadsheet, std::move(xls)));
    }

    // The folder is set through a free function and would outlive the fixture, so it is reset for
    // the tests that follow.
    ~SpreadsheetSaveTest() override { SetCatalogueFolder({}); }

    QString Survey() const
    {
        sheetio::Workbook book;
        sheetio::Sheet& s = book.addSheet("Pesquisa");
        s.setText(1, 1, "Área");
        s.setText(1, 2, "Valor");
        s.setText(1, 3, "Total");
        // Sheet rows and columns count from 1, those of the grid model from 0. Row 2 holds 50.5 *
        // 2 = 101 and shows at model cell (1, 0); row 6 holds 12345678.25 * 6 = 74074069.5 and
        // shows at (5, 2).
        for (std::uint32_t r = 2; r <= 6; ++r) {
            s.setReal(r, 1, 50.5 * r);
            s.setInt(r, 2, static_cast<std::int32_t>(1000 * r));
            s.setReal(r, 3, 12345678.25 * r);
        }
        const QString path = QDir(m_env.Path()).filePath(QStringLiteral("pesquisa.xlsx"));
        sheetio::WriteXlsx(book, std::filesystem::path(path.toStdWString()));
        return path;
    }
};

} // namespace

TEST_F(SpreadsheetSaveTest, SaveCommandsAreEnabledAndReachTheColumnTypesDialog)
{
    ASSERT_TRUE(m_app->OpenFileByName(Survey()));
    Drain();
    auto* document = qobject_cast<CXLSDoc*>(m_app->Templates().Documents().back());
    ASSERT_NE(document, nullptr);
    CXLSGridView* view = document->m_pFrame->TabView()->GridView(0);
    CXLSGridCtrl* grid = view->Grid();
    // Selects the heading row and the five data rows of the first two columns.
    grid->selectionModel()->select(
        QItemSelection(grid->GridModel()->index(0, 0), grid->GridModel()->index(5, 1)),
        QItemSelectionModel::ClearAndSelect);
    view->setFocus();
    Drain();

    CommandRouter& router = m_shell->Router();
    // The prompt and the flag are made anew for each command, so a dialog shown by the first
    // cannot count for the second.
    for (quint16 id : {ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        SCOPED_TRACE(id);
        router.UpdateAll();
        EXPECT_TRUE(router.Action(id)->isEnabled());
        ScopedPrompt prompt;
        bool shown = false;
        prompt->ExpectDialog([&shown](QDialog& dialog) {
            shown = qobject_cast<CXLSTipoVar*>(&dialog) != nullptr;
            return static_cast<int>(QDialog::Rejected);
        });
        EXPECT_TRUE(router.Execute(id));
        EXPECT_TRUE(shown);
    }
}

// Whole numbers show six decimals like every other, and no column cuts a
// number short: "61.728.391,250000" is read whole, never "61.…".
TEST_F(SpreadsheetSaveTest, GridNumbersShowSixDecimalsWhole)
{
    SetNumberFormat(NumberFormat{});
    ASSERT_TRUE(m_app->OpenFileByName(Survey()));
    Drain();
    auto* document = qobject_cast<CXLSDoc*>(m_app->Templates().Documents().back());
    ASSERT_NE(document, nullptr);
    CXLSGridCtrl* grid = document->m_pFrame->TabView()->GridView(0)->Grid();
    const SheetGridModel& model = *grid->GridModel();
    EXPECT_EQ(model.DisplayText(1, 1), QStringLiteral("2.000,000000"));
    EXPECT_EQ(model.DisplayText(1, 0), QStringLiteral("101,000000"));
    EXPECT_EQ(model.DisplayText(5, 2), QStringLiteral("74.074.069,500000"));
    const QFontMetrics metrics(grid->font());
    // The comparison is strict and covers the headings too: a text exactly as wide as its column
    // fails.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 6; ++r)
            EXPECT_LT(metrics.horizontalAdvance(model.DisplayText(r, c)), grid->columnWidth(c)) << r << "," << c;
}
