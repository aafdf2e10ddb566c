// A new model's dependent variable chosen on the types page, reached the way
// the program reaches it: File New with the program's templates and
// services, the shipped catalogue, a real model file written and read back,
// every prompt answered by the script.

#include "QuietProgramFixture.h"
#include "app/CMainFrame.h"
#include "app/ShellContext.h"
#include "app/program/ProgramServices.h"
#include "app/startup/CAmeldoApp.h"
#include "app/startup/StartupHooks.h"
#include "dataedit/CCustomEditListBox.h"
#include "dataedit/CIconListProp.h"
#include "dataedit/CPropModelSheet.h"
#include "dataedit/CPropNomeVariaveis.h"
#include "dataedit/CPropNovoModelo.h"
#include "dataedit/CPropTipoVariaveis.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "modelfile/catalogue/CataloguePath.h"
#include "shell/TraceLog.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "support/model/ModelFixtures.h"

#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a model of two numeric variables through the new-model sheet, marks the second as the
// dependent one, and checks that the choice survives in the saved file. The scripted function
// moves from page to page and gives up with a recorded failure as soon as a page or an editor is
// not the expected one. After OnFileNew returns, the file is read into records of its own, so the
// comparison rests on what was written and not on the open document.
std::vector<int> Ints(const Eigen::VectorXi& v)
{
    return std::vector<int>(v.data(), v.data() + v.size());
}

// The shared fixture is used unchanged under a suite name of its own.
class ProgramTypes : public QuietProgramFixture {};

TEST_F(ProgramTypes, FileNewTakesTheDependentChosenOnTheTypesPage)
{
    const QString target = QDir(m_env.Path()).filePath(QStringLiteral("casas.ald"));
    m_prompt->ExpectDialog([](QDialog& dialog) {
        auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
        QTest::keyClicks(sheet.m_pageNovoModelo->m_editNome, QStringLiteral("Casas"));
        QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
        auto* names = dynamic_cast<CPropNomeVariaveis*>(sheet.Page(1));
        // Both conditions matter: the page must be of the right class and also be the one showing,
        // otherwise the clicks below would act on a hidden page.
        if (!names || sheet.ActivePageIndex() != 1) {
            ADD_FAILURE() << "not on the names page";
            return int(QDialog::Rejected);
        }
        CCustomEditListBox& list = *names->m_wndLista;
        // The offered text fields go: the model has only the two new ones.
        while (list.GetCount() > 0) {
            // Row 0 is taken each time because the list closes up after a deletion; the loop ends
            // when the count reaches 0.
            list.SelectItem(0);
            QTest::mouseClick(list.Button(CCustomEditListBox::kExcluir), Qt::LeftButton);
        }
        for (const QString& nome : {QStringLiteral("Area"), QStringLiteral("Valor")}) {
            QTest::mouseClick(list.Button(CCustomEditListBox::kNovaVarNumerica), Qt::LeftButton);
            QListWidget& view = *list.List();
            // A new variable is added at the end, so its row is the count less one: 0 for Area, 1
            // for Valor.
            const int row = list.GetCount() - 1;
            auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(view.model()->index(row, 0)));
            if (!editor) {
                ADD_FAILURE() << "no editor on the new variable";
                return int(QDialog::Rejected);
            }
            editor->clear();
            QTest::keyClicks(editor, nome);
            QTest::keyClick(editor, Qt::Key_Return);
            // Lets the finished edit settle before the next round adds another variable or the
            // page is left.
            QCoreApplication::processEvents();
        }
        QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);  // the question: OK
        auto* types = dynamic_cast<CPropTipoVariaveis*>(sheet.Page(2));
        // The order of the tests counts: the page pointer is checked before it is used, and the
        // size before entry 1 is read below.
        if (!types || sheet.ActivePageIndex() != 2 || types->m_vPropsNumericas.size() != 2u) {
            ADD_FAILURE() << "not on the types page with two numeric variables";
            return int(QDialog::Rejected);
        }
        QTreeWidget& tree = *types->m_wndPropList;
        CIconListProp* valor = types->m_vPropsNumericas[1];
        EXPECT_EQ(valor->GetName(), QStringLiteral("Valor"));
        // Column 1 holds the kind. The item is made current and then put into editing, since the
        // drop-down is looked up as a child of the tree right after.
        tree.setCurrentItem(valor, 1);
        tree.editItem(valor, 1);
        auto* combo = tree.findChild<QComboBox*>(QStringLiteral("tipos"));
        if (!combo) {
            ADD_FAILURE() << "no kinds drop-down";
            return int(QDialog::Rejected);
        }
        combo->setCurrentIndex(6);
        // Changing the index from code does not emit activated, which Qt reserves for a choice by
        // the user, so the signal is sent by hand to act as a real selection.
        emit combo->activated(6);
        // Leaves the types page with the new kind chosen; the following page is finished without
        // any entry.
        QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
        QTest::mouseClick(sheet.FinishButton(), Qt::LeftButton);  // no password
        return int(QDialog::Accepted);
    });
    // Queued before OnFileNew runs, like the save question and the file name after it, because the
    // sheet and its prompts are all handled inside that call or the drain that follows.
    m_prompt->ExpectMessage(QStringLiteral("Deseja salvar as alterações ?"),
                            UserPrompt::Answer::Ok);
    m_prompt->ExpectMessage(QStringLiteral("Salvar alterações em"), UserPrompt::Answer::Yes);
    m_prompt->ExpectSaveFile(target);
    m_app->OnFileNew();
    DrainProgramEvents();

    dadoModelo modelo;
    CDados_Ameldo dados;
    // Ties the data to the model it describes before the reader fills the pair.
    dados.m_pModelo = &modelo;
    ModelFileError error;
    ASSERT_EQ(ReadModelFile(dados, target.toStdWString(), error), 1) << error.message;

    // Area then Valor: the dependent stands at position 1 of the table, and
    // "Dependente" (kind index 6) is written as 7.
    const dadoVariaveis& v = modelo.m_Variaveis;
    EXPECT_EQ(v.Nome, (std::vector<std::wstring>{L"Area", L"Valor"}));
    EXPECT_EQ(Ints(v.Tipo), (std::vector<int>{1, 1}));
    // Area keeps 1, the value of a quantitative variable, while Valor carries the choice made in
    // the drop-down: index 6 is stored as 6 + 1 = 7.
    EXPECT_EQ(Ints(v.Classificacao), (std::vector<int>{1, 7}));
    // The position counts from 0 and has to agree with the 7 in the column above: Valor stands
    // second, hence 1.
    EXPECT_EQ(modelo.m_RL.VarDep, 1);
    const auto broken = CheckModelInvariants(modelo, dados);
    EXPECT_TRUE(broken.empty()) << (broken.empty() ? std::string() : broken.front());
}

}  // namespace
