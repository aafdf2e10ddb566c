// A new model's variables chosen on the names page, reached the way the
// program reaches it: File New with the program's templates and services,
// the shipped catalogue, a real model file written and read back, every
// prompt answered by the script.

#include "QuietProgramFixture.h"
#include "app/CMainFrame.h"
#include "app/ShellContext.h"
#include "app/program/ProgramServices.h"
#include "app/startup/CAmeldoApp.h"
#include "app/startup/StartupHooks.h"
#include "dataedit/CCustomEditListBox.h"
#include "dataedit/CExtPropertyGridCtrlVar.h"
#include "dataedit/CPropModelSheet.h"
#include "dataedit/CPropNomeVariaveis.h"
#include "dataedit/CPropNovoModelo.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "modelfile/catalogue/CataloguePath.h"
#include "shell/TraceLog.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "support/model/ModelFixtures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Walks a scripted user through the new-model sheet, lets the program save the result, then reads
// the file into fresh records and compares them column by column. The function given to
// ExpectDialog acts on the sheet while OnFileNew has it open, and the other expectations answer
// the questions and the file name. All of them must be queued before OnFileNew is called. Integer
// columns are copied out of their Eigen vectors into standard ones, which gtest compares and
// prints element by element.
std::vector<int> Ints(const Eigen::VectorXi& v)
{
    return std::vector<int>(v.data(), v.data() + v.size());
}

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class ProgramNames : public QuietProgramFixture {};

TEST_F(ProgramNames, FileNewMakesTheModelOfTheNamesList)
{
    const QString target = QDir(m_env.Path()).filePath(QStringLiteral("apartamentos.ald"));
    m_prompt->ExpectDialog([](QDialog& dialog) {
        // A cast to a reference throws when another dialog turns up, so the steps below never run
        // on the wrong one.
        auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
        QTest::keyClicks(sheet.m_pageNovoModelo->m_editNome, QStringLiteral("Apartamentos"));
        QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
        auto* names = dynamic_cast<CPropNomeVariaveis*>(sheet.Page(1));
        // ASSERT macros cannot be used here, since they return nothing and this function must
        // return an int. Failures are added by hand and the sheet is rejected.
        if (!names || sheet.ActivePageIndex() != 1) {
            ADD_FAILURE() << "not on the names page";
            return int(QDialog::Rejected);
        }
        CCustomEditListBox& list = *names->m_wndLista;
        // The shipped catalogue's "Apartamento" offers both fields.
        EXPECT_EQ(list.GetItemText(0), QStringLiteral("Bairro"));
        EXPECT_EQ(list.GetItemText(1), QStringLiteral("Endereço"));

        CExtPropertyGridCtrlVar& grid = *names->m_wndGrade;
        // The field is found by its caption, not by its position, so the order of the catalogue's
        // entries does not matter.
        for (PropertyGridItem* item : grid.Items())
            if (item->GetCaption() == QStringLiteral("Área privativa"))
                grid.SetSelectedItem(item);
        grid.IncluirAction()->trigger();

        QTest::mouseClick(list.Button(CCustomEditListBox::kNovaVarNumerica), Qt::LeftButton);
        QListWidget& view = *list.List();
        // Row 3 is the new variable: Bairro and Endereço hold rows 0 and 1, and the field just
        // included took row 2.
        auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(view.model()->index(3, 0)));
        if (!editor) {
            ADD_FAILURE() << "no editor on the new variable";
            return int(QDialog::Rejected);
        }
        // The editor may open with a proposed name; without clearing it the typed text would be
        // added to that name.
        editor->clear();
        QTest::keyClicks(editor, QStringLiteral("Valor"));
        // Return ends the edit, and the events it posts are run before Next is clicked, so the
        // page leaves with the new name in place.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();

        QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);    // the question: OK
        QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);    // types untouched
        QTest::mouseClick(sheet.FinishButton(), Qt::LeftButton);  // no password
        return int(QDialog::Accepted);
    });
    // Answers the question that Next raises on the names page; the one after it concerns saving
    // the finished model.
    m_prompt->ExpectMessage(QStringLiteral("Deseja salvar as alterações ?"),
                            UserPrompt::Answer::Ok);
    m_prompt->ExpectMessage(QStringLiteral("Salvar alterações em"), UserPrompt::Answer::Yes);
    m_prompt->ExpectSaveFile(target);
    m_app->OnFileNew();
    DrainProgramEvents();

    dadoModelo modelo;
    CDados_Ameldo dados;
    // The data record reaches the model only through this pointer, so it has to be set before the
    // read fills both.
    dados.m_pModelo = &modelo;
    ModelFileError error;
    // The reader reports success as 1. Going on after a failure would compare untouched records,
    // hence the fatal check.
    ASSERT_EQ(ReadModelFile(dados, target.toStdWString(), error), 1) << error.message;

    EXPECT_EQ(modelo.m_Ident.m_Nome, L"Apartamentos");
    // Counts every variable, text ones included; the next value counts just the numeric ones, Área
    // privativa and Valor.
    EXPECT_EQ(modelo.m_RL.Nv, 4);
    EXPECT_EQ(modelo.m_RL.NvNum, 2);
    EXPECT_EQ(dados.m_Linhas.size(), 1u);
    EXPECT_EQ(dados.m_LinhasProj.size(), 1u);
    // No variable is classified "Dependente" (7).
    EXPECT_EQ(modelo.m_RL.VarDep, -1);

    // Bairro and Endereço as "ListaVar.dat" has them (text, classification
    // 8, discrete, widths 160 and 220), Área privativa likewise (numeric,
    // quantitative, 2 decimals, continuous, width 90), Valor a new numeric
    // variable (quantitative, continuous, 2 decimals, no width).
    const dadoVariaveis& v = modelo.m_Variaveis;
    EXPECT_EQ(v.Nome,
              (std::vector<std::wstring>{L"Bairro", L"Endereço", L"Área privativa", L"Valor"}));
    EXPECT_EQ(v.Descricao, (std::vector<std::wstring>{L"Bairro em que o imóvel se encontra",
                                                      L"Logradouro e número",
                                                      L"Área privativa do imóvel, em m²", L""}));
    // The columns run parallel to the names above: 2 marks the two text fields, 1 the two numeric
    // variables.
    EXPECT_EQ(Ints(v.Tipo), (std::vector<int>{2, 2, 1, 1}));
    EXPECT_EQ(Ints(v.Classificacao), (std::vector<int>{8, 8, 1, 1}));
    EXPECT_EQ(Ints(v.Continua), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(Ints(v.Decimais), (std::vector<int>{0, 0, 2, 2}));
    EXPECT_EQ(Ints(v.LarguraColuna), (std::vector<int>{160, 220, 90, -1}));
    EXPECT_EQ(Ints(v.Habilitada), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(Ints(v.Crescimento), (std::vector<int>{1, 1, 1, 1}));
    // Here -1 means linked to no other variable; 0 would be the position of Bairro.
    EXPECT_EQ(Ints(v.VarVinculada), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(Ints(v.Unitario), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Ints(v.TransformacaoRL), (std::vector<int>{0, 0, 0, 0}));
    // The result lists the rules found broken, so an empty list is a pass and the first entry
    // serves as the failure message.
    const auto broken = CheckModelInvariants(modelo, dados);
    EXPECT_TRUE(broken.empty()) << (broken.empty() ? std::string() : broken.front());
}

}  // namespace
