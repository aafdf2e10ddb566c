// The names page under the properties command of a model document, with
// the program's own dialogs: the variable list edited as a user would, and
// every value of every kept variable found again under its new position.

#include "ModelSheetFixtures.h"

#include "app/program/ProgramDialogs.h"
#include "dataedit/CCustomEditListBox.h"
#include "dataedit/CPropModelSheet.h"
#include "dataedit/CPropNomeVariaveis.h"
#include "document/VariableCatalogue.h"
#include "document/commands/DataVariableCommands.h"
#include "shell/CommandIds.h"
#include "support/document/DocumentTestHarness.h"
#include "support/model/ModelFixtures.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class FixtureCatalogue : public VariableCatalogue {
public:
    std::shared_ptr<CListaVariaveis> open() override { return TemplateCatalogue(); }
};

void Click(CCustomEditListBox& list, int id)
{
    QTest::mouseClick(list.Button(id), Qt::LeftButton);
}

// Types `name` over the entry's name in its in-place editor.
void TypeName(CCustomEditListBox& list, int row, const QString& name)
{
    QListWidget& view = *list.List();
    auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(view.model()->index(row, 0)));
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, name);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view takes the name once the event loop runs, as it would.
    QCoreApplication::processEvents();
}

// The five-row model of the document with every fit marked done, the
// program's dialogs and the fixture catalogue.
class NamesOnDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A (numeric), B (text), C (numeric, disabled), D (numeric, dependent);
        // five rows, the third not considered, the fourth marked; two rows to
        // evaluate. Every fit marked done.
        FillFiveRowModel(h.doc->m_Modelo, h.doc->m_Dados);
        dadoModelo& modelo = h.doc->m_Modelo;
        modelo.m_Ident.m_AreaConcentracao = 1;
        modelo.m_Ident.m_Tipologia = 10;
        dadoRL& rl = modelo.m_RL;
        rl.Calculado = 1;
        rl.Ne = 1;
        rl.EQ.setConstant(rl.NvConsid, 1, 1);
        rl.grau.setConstant(rl.NvConsid, 1, 1.0);
        rl.b.setConstant(rl.NvConsid, 1, 2.5);
        modelo.m_RNA.Calculado = 2;
        modelo.m_DEA.Calculado = 1;
        modelo.m_RNL.Calculado = 1;
        ASSERT_TRUE(CheckModelInvariants(modelo, h.doc->m_Dados).empty());
        // Five rows less the one not considered and the marked one.
        ndConsid = rl.NdConsid;
        ASSERT_EQ(ndConsid, 3);

        h.doc->SetPathName(QStringLiteral("/modelos/terrenos.ald"));
        h.doc->Services().dialogs = std::make_shared<ProgramDialogs>();
        h.doc->Services().catalogue = std::make_shared<FixtureCatalogue>();
        for (const DocumentServices::CommandFactory& make : DataVariableCommand::Factories())
            h.doc->RegisterCommand(make());
    }

    DocumentTestHarness h;
    int ndConsid = 0;
};

TEST_F(NamesOnDocument, ReorderedRemovedAddedAndRenamedVariablesKeepTheirValues)
{
    dadoModelo& modelo = h.doc->m_Modelo;
    const dadoRL& rl = modelo.m_RL;
    h.prompt->ExpectDialog([](QDialog& dialog) {
        auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
        EXPECT_TRUE(sheet.SetActivePage(1));
        auto* names = dynamic_cast<CPropNomeVariaveis*>(sheet.Page(1));
        if (!names) {
            ADD_FAILURE() << "no names page";
            return int(QDialog::Rejected);
        }
        CCustomEditListBox& list = *names->m_wndLista;
        // D to the front.
        list.SelectItem(3);
        for (int i = 0; i < 3; ++i)
            Click(list, CCustomEditListBox::kSubir);
        // C, now last, removed.
        list.SelectItem(3);
        Click(list, CCustomEditListBox::kExcluir);
        Click(list, CCustomEditListBox::kNovaVarTexto);
        TypeName(list, 3, QStringLiteral("Obs"));
        EXPECT_TRUE(list.EditItem(1));
        TypeName(list, 1, QStringLiteral("Área"));
        QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    h.prompt->ExpectMessage(QStringLiteral("Deseja salvar as alterações ?"),
                            UserPrompt::Answer::Ok);
    h.doc->OnCommand(ID_MODELO_PROPRIEDADES);
    h.RunPosted();

    const dadoVariaveis& v = modelo.m_Variaveis;
    EXPECT_EQ(v.Nome, (std::vector<std::wstring>{L"D", L"Área", L"B", L"Obs"}));
    EXPECT_EQ(v.Descricao, (std::vector<std::wstring>{L"Valor", L"Área", L"Bairro", L""}));
    // A's 2 decimals and 120 px column under its new name; Obs a new text
    // variable (type 2, 42, no width).
    EXPECT_EQ(v.Decimais(1), 2);
    EXPECT_EQ(v.LarguraColuna(1), 120);
    EXPECT_EQ(v.Tipo(3), 2);
    EXPECT_EQ(v.Reserva(3), 42);
    EXPECT_EQ(v.LarguraColuna(3), -1);
    EXPECT_EQ(rl.Nv, 4);
    EXPECT_EQ(rl.NvNum, 2);

    // Numeric cells (D, A), text cells (B, Obs).
    const double a[5] = {1.5, 2.25, 3, 4, 5};
    const wchar_t* b[5] = {L"Centro", L"Norte", L"Sul", L"Leste", L"Oeste"};
    const CDados_Ameldo& dados = h.doc->m_Dados;
    ASSERT_EQ(dados.m_Linhas.size(), 5u);
    for (std::size_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        const dadoLinha& linha = *dados.m_Linhas[r];
        ASSERT_EQ(linha.m_Valores.size(), 2);
        EXPECT_EQ(linha.m_Valores(0), 100.0 * static_cast<double>(r + 1));
        EXPECT_EQ(linha.m_Valores(1), a[r]);
        EXPECT_EQ(linha.m_Textos, (std::vector<std::wstring>{b[r], L""}));
        // The marked row is left out too.
        EXPECT_EQ(linha.m_bNaoConsiderado, r == 2 || r == 3);
        EXPECT_EQ(linha.m_bMarcado, r == 3);
    }
    ASSERT_EQ(dados.m_LinhasProj.size(), 2u);
    const wchar_t* proj[2] = {L"Praia", L"Lago"};
    for (std::size_t r = 0; r < 2; ++r) {
        const dadoLinhaProj& linha = *dados.m_LinhasProj[r];
        EXPECT_EQ(linha.m_Valores(0), 700.0 + 100.0 * static_cast<double>(r));
        EXPECT_EQ(linha.m_Valores(1), 7.0 + static_cast<double>(r));
        EXPECT_EQ(linha.m_Textos, (std::vector<std::wstring>{proj[r], L""}));
    }
    EXPECT_EQ(rl.NdConsid, ndConsid);
    EXPECT_EQ(rl.Calculado, 0);
    EXPECT_EQ(modelo.m_RNA.Calculado, 0);
    EXPECT_EQ(modelo.m_DEA.Calculado, 0);
    EXPECT_EQ(modelo.m_RNL.Calculado, 0);
    EXPECT_EQ(rl.VarDep, -1);
    const auto broken = CheckModelInvariants(modelo, dados);
    EXPECT_TRUE(broken.empty()) << (broken.empty() ? std::string() : broken.front());
    EXPECT_EQ(h.files->writes.size(), 1u);
}

TEST_F(NamesOnDocument, ARenameAloneRebuildsTheModel)
{
    h.prompt->ExpectDialog([](QDialog& dialog) {
        auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
        EXPECT_TRUE(sheet.SetActivePage(1));
        auto* names = dynamic_cast<CPropNomeVariaveis*>(sheet.Page(1));
        if (!names) {
            ADD_FAILURE() << "no names page";
            return int(QDialog::Rejected);
        }
        EXPECT_TRUE(names->m_wndLista->EditItem(0));
        TypeName(*names->m_wndLista, 0, QStringLiteral("Área"));
        QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    h.prompt->ExpectMessage(QStringLiteral("Deseja salvar as alterações ?"),
                            UserPrompt::Answer::Ok);
    h.doc->OnCommand(ID_MODELO_PROPRIEDADES);
    h.RunPosted();

    const dadoModelo& modelo = h.doc->m_Modelo;
    EXPECT_EQ(modelo.m_Variaveis.Nome, (std::vector<std::wstring>{L"Área", L"B", L"C", L"D"}));
    // The same cells (A, C, D; B) in every row; the fits to be done again.
    const dadoLinha& primeira = *h.doc->m_Dados.m_Linhas.front();
    EXPECT_EQ(primeira.m_Valores, Eigen::Vector3d(1.5, 10, 100));
    EXPECT_EQ(primeira.m_Textos, (std::vector<std::wstring>{L"Centro"}));
    EXPECT_EQ(modelo.m_RL.Calculado, 0);
    EXPECT_EQ(modelo.m_RNA.Calculado, 0);
    EXPECT_EQ(modelo.m_DEA.Calculado, 0);
    EXPECT_EQ(modelo.m_RNL.Calculado, 0);
    EXPECT_EQ(modelo.m_RL.VarDep, -1);
    EXPECT_EQ(modelo.m_RL.NdConsid, ndConsid);
    EXPECT_TRUE(CheckModelInvariants(modelo, h.doc->m_Dados).empty());
    EXPECT_EQ(h.files->writes.size(), 1u);
}

}  // namespace
