// The first tasks of a user: a model opened from the ribbon; a survey made
// into a fitted model; a new model typed in; a fitted model's Durbin-Watson
// test. Each follow-up the program makes by itself (the models list after a
// fit, the data window after "Novo") must be seen to happen.

#include "JourneyFixture.h"

#include "dataedit/CCustomEditListBox.h"
#include "dataedit/CDadosEditView.h"
#include "dataedit/CIconListProp.h"
#include "dataedit/CPropModelSheet.h"
#include "dataedit/CPropNomeVariaveis.h"
#include "dataedit/CPropNovoModelo.h"
#include "dataedit/CPropTipoVariaveis.h"
#include "kit/CMarkupListCtrl.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "modelfile/sheetio/sheetio.h"
#include "shell/CommandIds.h"
#include "spreadsheet/CXLSGridCtrl.h"
#include "views/fit/CEquacaoView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using Start = JourneyFixture;

const QString kModelsList = QStringLiteral("Opções - Equações de regressão");

QString Joined(const QStringList& texts)
{
    return texts.join(QLatin1Char('|'));
}

struct ReadBack {
    dadoModelo modelo;
    CDados_Ameldo dados;
};

// The model file as written.
std::unique_ptr<ReadBack> ReadModel(const QString& path)
{
    auto back = std::make_unique<ReadBack>();
    back->dados.m_pModelo = &back->modelo;
    ModelFileError error;
    EXPECT_EQ(ReadModelFile(back->dados, path.toStdWString(), error), 1) << error.message;
    return back;
}

void ClickCell(QTableView& grid, int row, int column, Qt::KeyboardModifiers modifiers = {})
{
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, cell.center());
}

// The kind of a variable chosen in the types page's drop-down.
bool ChooseKind(CPropTipoVariaveis& page, const QString& variable, const QString& kind)
{
    QTreeWidget& tree = *page.m_wndPropList;
    for (CIconListProp* prop : page.m_vPropsNumericas) {
        if (prop->GetName() != variable)
            continue;
        tree.setCurrentItem(prop, 1);
        tree.editItem(prop, 1);
        auto* combo = tree.findChild<QComboBox*>(QStringLiteral("tipos"));
        const int index = combo ? combo->findText(kind) : -1;
        if (index < 0)
            break;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        return true;
    }
    ADD_FAILURE() << "no kind " << kind.toStdString() << " for " << variable.toStdString();
    return false;
}

// The survey: 40 sales, the price a linear function of the area and the
// front plus a fixed disturbance; whole numbers, so the least-squares
// coefficients below are exact fractions.
QString WriteSurvey(const QString& path)
{
    sheetio::Workbook book;
    sheetio::Sheet& sheet = book.addSheet("Pesquisa");
    sheet.setText(1, 1, "Área");
    sheet.setText(1, 2, "Frente");
    sheet.setText(1, 3, "Preço");
    for (std::int32_t i = 1; i <= 40; ++i) {
        const std::int32_t area = 120 + 9 * i + (i * 7 % 13);
        const std::int32_t frente = 8 + (i * 5 % 11);
        const std::int32_t preco = 2000 + 85 * area + 450 * frente + ((i * 17) % 23 - 11) * 60;
        const auto row = static_cast<std::uint32_t>(i + 1);
        sheet.setInt(row, 1, area);
        sheet.setInt(row, 2, frente);
        sheet.setInt(row, 3, preco);
    }
    sheetio::WriteXlsx(book, path.toStdWString());
    return path;
}

// The terms of the estimate function the equation window shows, by
// variable ("" the constant).
std::map<QString, double> Terms(const QString& text)
{
    std::map<QString, double> terms;
    static const QRegularExpression term(
        QStringLiteral("^\\s*([+-][0-9.,E+-]+)(?:\\s*\\*\\s*(.+?))?\\s*$"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = term.match(line);
        if (m.hasMatch())
            terms[m.captured(2)] =
                QString(m.captured(1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    return terms;
}

TEST_F(Start, OpensAModel)
{
    const QString model = WriteStacklossModel();
    EXPECT_TRUE(WindowTitles().isEmpty());

    Script().ExpectOpenFile(model);
    ASSERT_TRUE(Click(QStringLiteral("Abrir...")));

    QMdiSubWindow* window = FindWindow(QStringLiteral("stackloss.ald"));
    ASSERT_NE(window, nullptr) << Joined(WindowTitles()).toStdString();
    EXPECT_TRUE(window->isVisible());
    // The model is the one the commands work on: saving it asks nothing.
    EXPECT_TRUE(Click(ID_FILE_SAVE));
}

TEST_F(Start, SurveyBecomesAFittedModel)
{
    const QString survey = WriteSurvey(TempFile(QStringLiteral("pesquisa.xlsx")));
    const QString model = TempFile(QStringLiteral("pesquisa.ald"));
    Script().ExpectOpenFile(survey);
    ASSERT_TRUE(Click(QStringLiteral("Abrir...")));
    ASSERT_NE(FindWindow(QStringLiteral("pesquisa.xlsx")), nullptr)
        << Joined(WindowTitles()).toStdString();
    // The range: the header row and the 40 sales of the three columns.
    auto* grid = FindView<CXLSGridCtrl>();
    ASSERT_NE(grid, nullptr);
    ClickCell(*grid, 0, 0);
    ClickCell(*grid, 40, 2, Qt::ShiftModifier);

    // Salvar: the column types as offered, then "Preço" made the dependent
    // on the types tab of the model's properties, then the file name.
    Script().ExpectDialog([](QDialog& types) {
        Press(types, QStringLiteral("OK"));
        return types.result();
    });
    Script().ExpectDialog([](QDialog& dialog) {
        auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
        QTabWidget& tabs = *sheet.Tabs();
        for (int i = 0; i < tabs.count(); ++i)
            if (tabs.tabText(i) == QStringLiteral("Tipo Variáveis"))
                tabs.setCurrentIndex(i);
        auto* page = dynamic_cast<CPropTipoVariaveis*>(tabs.currentWidget());
        if (!page) {
            ADD_FAILURE() << "no types tab";
            return int(QDialog::Rejected);
        }
        ChooseKind(*page, QStringLiteral("Preço"), QStringLiteral("Dependente"));
        Press(dialog, QStringLiteral("OK"));
        return dialog.result();
    });
    Script().ExpectSaveFile(model);
    ASSERT_TRUE(Click(ID_FILE_SAVE));
    ASSERT_NE(FindWindow(QStringLiteral("pesquisa.ald")), nullptr)
        << Joined(WindowTitles()).toStdString();
    {
        const std::unique_ptr<ReadBack> written = ReadModel(model);
        ASSERT_GE(written->modelo.m_RL.VarDep, 0);
        EXPECT_EQ(
            written->modelo.m_Variaveis.Nome[static_cast<std::size_t>(written->modelo.m_RL.VarDep)],
            L"Preço");
    }

    // Calcular: the options as offered; the search ends and the models list
    // opens by itself. The user picks the equation with every variable
    // untransformed and applies it.
    Script().ExpectDialog([](QDialog& options) {
        Press(options, QStringLiteral("Calcular"));
        return options.result();
    });
    bool linearFound = false;
    Script().ExpectDialog([&linearFound](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), kModelsList);
        auto& list = *dialog.findChild<CMarkupListCtrl*>(QStringLiteral("1098"));
        auto& variables = *dialog.findChild<QTreeWidget*>(QStringLiteral("1082"));
        for (int entry = 0; entry < list.count() && !linearFound; ++entry) {
            list.setCurrentIndex(entry);
            QStringList shown;
            for (int v = 0; v < variables.topLevelItemCount(); ++v)
                shown << variables.topLevelItem(v)->text(1);
            linearFound =
                shown == QStringList{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("y")};
        }
        Press(dialog, QStringLiteral("Aplicar"));
        return dialog.result();
    });
    ASSERT_TRUE(Click(ID_RL_CALCULAR));
    EXPECT_TRUE(DialogsShown().endsWith(kModelsList)) << Joined(DialogsShown()).toStdString();
    EXPECT_TRUE(linearFound);

    // Equação, Resíduos and Aderência open on the chosen equation.
    for (const quint16 id : {quint16(ID_EQUACAO), quint16(ID_RESIDUOS), quint16(ID_ADERENCIA)})
        EXPECT_TRUE(Click(id)) << id;
    for (const char* title :
         {"pesquisa.ald - Equação", "pesquisa.ald - Resíduos", "pesquisa.ald - Aderência"})
        EXPECT_NE(FindWindow(QString::fromUtf8(title)), nullptr)
            << title << ": " << Joined(WindowTitles()).toStdString();
    auto* equation = FindView<CEquacaoView>();
    ASSERT_NE(equation, nullptr) << Joined(WindowTitles()).toStdString();
    const std::map<QString, double> terms = Terms(equation->m_Equacao.toPlainText());
    // R: d <- data.frame(i = 1:40); d$Área <- 120 + 9*d$i + (d$i*7) %% 13;
    //    d$Frente <- 8 + (d$i*5) %% 11;
    //    d$Preço <- 2000 + 85*d$Área + 450*d$Frente + ((d$i*17) %% 23 - 11)*60;
    //    coef(lm(Preço ~ Área + Frente, data = d))
    //    (Intercept) 1900.22508202939  Área 84.8801140277244  Frente 462.927947491367
    // (exactly 6435671356820/3386794237, 287471481025/3386794237 and
    // 1567841704710/3386794237 by the normal equations in fractions).
    ASSERT_EQ(terms.size(), 3u);
    EXPECT_NEAR(terms.at(QString()), 1900.22508202939, 1e-6);
    EXPECT_NEAR(terms.at(QStringLiteral("Área")), 84.8801140277244, 1e-8);
    EXPECT_NEAR(terms.at(QStringLiteral("Frente")), 462.927947491367, 1e-7);
}

TEST_F(Start, NewModelOpensTheDataWindow)
{
    const QString model = TempFile(QStringLiteral("casas.ald"));
    // Novo: the wizard with three numeric variables, "Valor" the dependent.
    Script().ExpectDialog([](QDialog& dialog) {
        auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
        QTest::keyClicks(sheet.m_pageNovoModelo->m_editNome, QStringLiteral("Casas"));
        Press(dialog, QStringLiteral("Avançar >"));
        auto* names = dynamic_cast<CPropNomeVariaveis*>(sheet.Page(1));
        if (!names || sheet.ActivePageIndex() != 1) {
            ADD_FAILURE() << "not on the names page";
            return int(QDialog::Rejected);
        }
        CCustomEditListBox& list = *names->m_wndLista;
        while (list.GetCount() > 0) {
            list.SelectItem(0);
            QTest::mouseClick(list.Button(CCustomEditListBox::kExcluir), Qt::LeftButton);
        }
        for (const QString& name :
             {QStringLiteral("Área"), QStringLiteral("Frente"), QStringLiteral("Valor")}) {
            QTest::mouseClick(list.Button(CCustomEditListBox::kNovaVarNumerica), Qt::LeftButton);
            QListWidget& view = *list.List();
            auto* editor = qobject_cast<QLineEdit*>(
                view.indexWidget(view.model()->index(list.GetCount() - 1, 0)));
            if (!editor) {
                ADD_FAILURE() << "no editor on the new variable";
                return int(QDialog::Rejected);
            }
            editor->clear();
            QTest::keyClicks(editor, name);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        Press(dialog, QStringLiteral("Avançar >"));
        auto* types = dynamic_cast<CPropTipoVariaveis*>(sheet.Page(2));
        if (!types || sheet.ActivePageIndex() != 2) {
            ADD_FAILURE() << "not on the types page";
            return int(QDialog::Rejected);
        }
        ChooseKind(*types, QStringLiteral("Valor"), QStringLiteral("Dependente"));
        Press(dialog, QStringLiteral("Avançar >"));
        Press(dialog, QStringLiteral("Concluir"));
        return dialog.result();
    });
    Script().ExpectMessage(QStringLiteral("Deseja salvar as alterações ?"), UserPrompt::Answer::Ok);
    Script().ExpectMessage(QStringLiteral("Salvar alterações em"), UserPrompt::Answer::Yes);
    Script().ExpectSaveFile(model);
    ASSERT_TRUE(Click(ID_FILE_NEW));

    // The data window opens by itself, on the first cell of the new row.
    auto* data = FindView<CDadosEditView>();
    ASSERT_NE(data, nullptr) << Joined(WindowTitles()).toStdString();
    // Enter takes a value and goes right; on the last cell it asks for a
    // new row.
    const QStringList rows{QStringLiteral("120 10 50000"), QStringLiteral("200 12 81000"),
                           QStringLiteral("310 15 119000")};
    for (const QString& row : rows) {
        if (&row != &rows.front())
            Key(Qt::Key_Return);
        for (const QString& value : row.split(QLatin1Char(' '))) {
            Type(value);
            Key(Qt::Key_Return);
        }
    }
    ASSERT_TRUE(Click(ID_FILE_SAVE));
    {
        const std::unique_ptr<ReadBack> written = ReadModel(model);
        ASSERT_EQ(written->dados.m_Linhas.size(), 3u);
        EXPECT_EQ(written->dados.m_Linhas[2]->m_Valores(2), 119000.0);
    }

    // Three rows are too few for three variables.
    Script().ExpectMessage(
        QStringLiteral("Total de dados ou variáveis habilitadas insuficiente para esta operação!"),
        UserPrompt::Answer::Ok);
    ASSERT_TRUE(Click(ID_RL_CALCULAR));
}

TEST_F(Start, DurbinWatsonShowsTheModels)
{
    Script().ExpectOpenFile(WriteStacklossModel());
    ASSERT_TRUE(Click(QStringLiteral("Abrir...")));
    Script().ExpectDialog([](QDialog& options) {
        Press(options, QStringLiteral("Calcular"));
        return options.result();
    });
    Script().ExpectDialog([](QDialog& list) {
        Press(list, QStringLiteral("Cancelar"));
        return list.result();
    });
    ASSERT_TRUE(Click(ID_RL_CALCULAR));
    EXPECT_TRUE(DialogsShown().endsWith(kModelsList)) << Joined(DialogsShown()).toStdString();

    // Durbin-Watson: the run ends, then the models list shows its verdict.
    Script().ExpectDialog([](QDialog& choice) {
        auto& variables = *choice.findChild<QListWidget*>(QStringLiteral("variaveis"));
        const QList<QListWidgetItem*> airFlow =
            variables.findItems(QStringLiteral("Air.Flow"), Qt::MatchExactly);
        if (airFlow.size() == 1)
            variables.setCurrentItem(airFlow.front());
        Press(choice, QStringLiteral("Calcular"));
        return choice.result();
    });
    Script().ExpectMessage(QStringLiteral("Cálculos finalizados!"), UserPrompt::Answer::Ok);
    QString verdict;
    Script().ExpectDialog([&verdict](QDialog& list) {
        EXPECT_EQ(list.windowTitle(), kModelsList);
        verdict = list.findChild<QPlainTextEdit*>(QStringLiteral("1097"))->toPlainText();
        Press(list, QStringLiteral("Cancelar"));
        return list.result();
    });
    ASSERT_TRUE(Click(ID_DURBIN_WATSON));
    EXPECT_TRUE(DialogsShown().endsWith(kModelsList)) << Joined(DialogsShown()).toStdString();
    // The statistic, then the verdict read from the shipped table.
    const QStringList lines = verdict.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << verdict.toStdString();
    EXPECT_FALSE(lines[0].trimmed().isEmpty());
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_FALSE(lines[1].startsWith(QStringLiteral("Erro"))) << verdict.toStdString();
}

}  // namespace
