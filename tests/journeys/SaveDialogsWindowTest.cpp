// Every save dialog of the program, reached from the ribbon with a model
// open: the user types a name without its extension where "name.ext"
// already exists. The program's real save dialog (offscreen) asks whether
// to replace "name.ext" — the file it would write — and "Não" leaves that
// file byte for byte as it was, and writes no other.

#include "JourneyFixture.h"

#include "app/CMainFrame.h"
#include "modelfile/sheetio/sheetio.h"
#include "shell/CommandIds.h"
#include "shell/UserPrompt.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Answer = UserPrompt::Answer;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

int Accept(QDialog&)
{
    return QDialog::Accepted;
}

class SaveDialogs;

// One save dialog: the command that opens it (on the ribbon, or on the
// tool bar of the window `before` opened), what the user goes through
// before it (set up and scripted by `before`), and the extension of the
// files it writes.
struct SaveDialogCase {
    const char* name;
    const char* extension;
    quint16 command;
    std::function<void(SaveDialogs&)> before;
    bool onWindowToolBar = false;
    // The button that opens the dialog when it is no command of the
    // program's (a chart's own bar).
    const char* chartBarButton = nullptr;
};

void PrintTo(const SaveDialogCase& c, std::ostream* out)
{
    *out << c.name;
}

class SaveDialogs : public JourneyFixture, public ::testing::WithParamInterface<SaveDialogCase>
{
public:
    // The model's Velkor file, written through the export as a user does.
    QString ExportVelkor()
    {
        const QString path = TempFile(QStringLiteral("origem.vkr"));
        Script().ExpectSaveFile(path);
        Script().ExpectDialog(Accept);  // which text variables go where
        Script().ExpectMessage(QStringLiteral("exportado com sucesso"), Answer::Ok);
        EXPECT_TRUE(Click(ID_EXPORTAR_VELKOR));
        return path;
    }

    ScriptedPrompt& Prompts() { return Script(); }

    // A survey of two numeric columns opened as a spreadsheet, its cells
    // selected with the mouse, first cell then the last with Shift.
    void OpenSurveyAndSelectIt()
    {
        sheetio::Workbook book;
        sheetio::Sheet& sheet = book.addSheet("Pesquisa");
        sheet.setText(1, 1, "Área");
        sheet.setText(1, 2, "Valor");
        for (std::uint32_t r = 2; r <= 6; ++r) {
            sheet.setReal(r, 1, 50.5 * r);
            sheet.setInt(r, 2, static_cast<std::int32_t>(1000 * r));
        }
        const QString survey = TempFile(QStringLiteral("pesquisa.xlsx"));
        sheetio::WriteXlsx(book, std::filesystem::path(survey.toStdWString()));
        Script().ExpectOpenFile(survey);
        ASSERT_TRUE(Click(QStringLiteral("Abrir...")));
        QTableView* grid = nullptr;
        for (QTableView* view : MainWindow().findChildren<QTableView*>())
            if (view->isVisible() && view->model() && view->model()->rowCount() >= 6)
                grid = view;
        ASSERT_NE(grid, nullptr);
        const auto cell = [grid](int row, int column) {
            return grid->visualRect(grid->model()->index(row, column)).center();
        };
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(5, 1));
        Drain();
    }

    static bool PressButton(QWidget& window, const QString& text) { return Press(window, text); }

    // A button of the bar above a chart shown in an inner window.
    bool ClickChartBar(const QString& text)
    {
        for (QToolBar* bar : MainWindow().findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                if (action->text() == text && bar->isVisible()) {
                    if (QWidget* button = bar->widgetForAction(action))
                        QTest::mouseClick(button, Qt::LeftButton);
                    else
                        action->trigger();
                    Drain();
                    return true;
                }
        ADD_FAILURE() << "no chart button " << text.toStdString();
        return false;
    }
    bool ClickCommand(quint16 id) { return Click(id); }

    // The button of an inner window's tool bar, clicked as the user does.
    bool ClickToolBar(quint16 id)
    {
        for (QToolBar* bar : MainWindow().findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                if (action->data().toInt() == id || action->objectName() == QStringLiteral("cmd%1").arg(id)) {
                    if (QWidget* button = bar->widgetForAction(action))
                        QTest::mouseClick(button, Qt::LeftButton);
                    else
                        action->trigger();
                    Drain();
                    return true;
                }
        ADD_FAILURE() << "no tool bar button " << id;
        return false;
    }
};

TEST_P(SaveDialogs, TypedNameWithoutExtensionAsksAboutTheFullNameAndNoKeepsIt)
{
    const SaveDialogCase& c = GetParam();
    Script().ExpectOpenFile(WriteStacklossModel());
    ASSERT_TRUE(Click(QStringLiteral("Abrir...")));

    const QString extension = QString::fromLatin1(c.extension);
    const QString existing = TempFile(QStringLiteral("destino.") + extension);
    const QByteArray before = QByteArrayLiteral("um arquivo que o usuário quer manter\n");
    WriteAll(existing, before);
    if (c.before)
        c.before(*this);
    const QStringList filesBefore = QDir(TempFile({})).entryList(QDir::Files);

    Script().ExpectTypedSaveFile(TempFile(QStringLiteral("destino")));
    Script().ExpectMessage(UserPrompt::OverwriteQuestion(QStringLiteral("destino.") + extension), Answer::No);
    if (c.chartBarButton)
        ASSERT_TRUE(ClickChartBar(QString::fromUtf8(c.chartBarButton)));
    else
        ASSERT_TRUE(c.onWindowToolBar ? ClickToolBar(c.command) : Click(c.command));

    EXPECT_EQ(ReadAll(existing), before);
    EXPECT_EQ(QDir(TempFile({})).entryList(QDir::Files), filesBefore);
    // The question came from the request's default suffix.
    bool asked = false;
    for (const ScriptedPrompt::Record& r : Script().Records())
        if (r.kind == ScriptedPrompt::Kind::SaveFile && r.request.defaultSuffix == extension)
            asked = true;
    EXPECT_TRUE(asked);
}

const SaveDialogCase kCases[] = {
    {"SalvarComo", "ald", ID_FILE_SAVE_AS, {}},
    {"RelatorioRtf", "rtf", ID_RESULTADOS, {}},
    {"ExportarExcel", "xlsx", ID_EXPORTAR_EXCEL, {}},
    {"ExportarTessaryn", "tsy", ID_EXPORTAR_TESSARYN, {}},
    {"ExportarVelkor", "vkr", ID_EXPORTAR_VELKOR, {}},
    {"ProjecaoExportar", "xlsx", ID_PROJECAO_EXPORTAR_XLS,
     [](SaveDialogs& t) { EXPECT_TRUE(t.ClickCommand(ID_PROJETAR)); }, true},
    {"ImagemDoGrafico", "png", 0, [](SaveDialogs& t) { EXPECT_TRUE(t.ClickCommand(ID_RESIDUOS)); }, false,
     "Salvar imagem…"},
    {"NovoModeloDaPlanilha", "ald", ID_FILE_SAVE,
     [](SaveDialogs& t) {
         t.OpenSurveyAndSelectIt();
         t.Prompts().ExpectDialog(Accept);  // the column types
         t.Prompts().ExpectDialog([](QDialog& sheet) {
             return SaveDialogs::PressButton(sheet, QStringLiteral("OK")) ? int(QDialog::Accepted)
                                                                         : int(QDialog::Rejected);
         });
     }},
    {"ImportarVelkor", "ald", ID_IMPORTAR_VELKOR,
     [](SaveDialogs& t) {
         const QString source = t.ExportVelkor();
         t.Prompts().ExpectOpenFile(source);
         t.Prompts().ExpectMessage(QStringLiteral("Deseja converter"), Answer::Yes);
         t.Prompts().ExpectDialog(Accept);  // the file's header shown
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryOne, SaveDialogs, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SaveDialogCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
