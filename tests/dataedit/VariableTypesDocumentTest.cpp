// The variable types page under the properties command of a model document,
// with the program's own dialogs: kinds and decimals changed, the names page
// left alone, and every row, row to evaluate and fit kept as it was.

#include "ModelSheetFixtures.h"

#include "app/program/ProgramDialogs.h"
#include "dataedit/CIconListProp.h"
#include "dataedit/CPropModelSheet.h"
#include "dataedit/CPropTipoVariaveis.h"
#include "document/VariableCatalogue.h"
#include "document/commands/DataVariableCommands.h"
#include "shell/CommandIds.h"
#include "support/document/DocumentTestHarness.h"
#include "support/model/ModelFixtures.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Serves the document's catalogue requests from the shared fixture: each open() hands back what
// TemplateCatalogue() returns.
class FixtureCatalogue : public VariableCatalogue {
public:
    std::shared_ptr<CListaVariaveis> open() override { return TemplateCatalogue(); }
};

// Everything of the document's data a types change must not touch.
std::string DataText(const CDados_Ameldo& dados, const dadoModelo& modelo)
{
    // The data is flattened into one string, so a single comparison before and after covers it,
    // and a mismatch prints both versions. Transposing the vectors keeps each row's values on one
    // line.
    std::ostringstream out;
    for (const auto& linha : dados.m_Linhas) {
        out << linha->m_Valores.transpose() << " |";
        for (const auto& texto : linha->m_Textos)
            out << ' ' << QString::fromStdWString(texto).toStdString();
        out << " | " << linha->m_bNaoConsiderado << linha->m_bMarcado << '\n';
    }
    // Rows to evaluate get a "proj" prefix, so a row that moved from one list to the other would
    // change the text even with equal values.
    for (const auto& linha : dados.m_LinhasProj) {
        out << "proj " << linha->m_Valores.transpose() << " |";
        for (const auto& texto : linha->m_Textos)
            out << ' ' << QString::fromStdWString(texto).toStdString();
        out << '\n';
    }
    out << "fits " << modelo.m_RL.Calculado << modelo.m_RNA.Calculado << modelo.m_DEA.Calculado
        << modelo.m_RNL.Calculado << " dep " << modelo.m_RL.VarDep << " nd " << modelo.m_RL.NdConsid
        << " b " << modelo.m_RL.b.transpose();
    return out.str();
}

TEST(TypesOnDocument, KindAndDecimalsChangeInPlace)
{
    // The whole path is run: the command opens the real sheet, the script below edits it, and the
    // model is then compared with copies taken beforehand.
    DocumentTestHarness h;
    // A (numeric), B (text), C (numeric, disabled), D (numeric, dependent);
    // five rows, two to evaluate; the linear fit marked done.
    FillFiveRowModel(h.doc->m_Modelo, h.doc->m_Dados);
    dadoModelo& modelo = h.doc->m_Modelo;
    modelo.m_Ident.m_AreaConcentracao = 1;
    modelo.m_Ident.m_Tipologia = 10;
    dadoRL& rl = modelo.m_RL;
    // One equation is given, so EQ, grau and b each get NvConsid rows and one column. The 2.5 in b
    // shows up in DataText(), where a reset coefficient would be noticed.
    rl.Calculado = 1;
    rl.Ne = 1;
    rl.EQ.setConstant(rl.NvConsid, 1, 1);
    rl.grau.setConstant(rl.NvConsid, 1, 1.0);
    rl.b.setConstant(rl.NvConsid, 1, 2.5);
    modelo.m_RNA.Calculado = 2;
    // D starts quantitative, so that its kind change shows.
    modelo.m_Variaveis.Classificacao(3) = 1;
    // The starting model must already be consistent, otherwise the same check at the end could not
    // be blamed on the command.
    ASSERT_TRUE(CheckModelInvariants(modelo, h.doc->m_Dados).empty());
    h.doc->SetPathName(QStringLiteral("/modelos/terrenos.ald"));
    h.doc->Services().dialogs = std::make_shared<ProgramDialogs>();
    h.doc->Services().catalogue = std::make_shared<FixtureCatalogue>();
    for (const DocumentServices::CommandFactory& make : DataVariableCommand::Factories())
        h.doc->RegisterCommand(make());

    // This has to be a copy: modelo refers to the live model, which the command changes in place.
    const dadoVariaveis antes = modelo.m_Variaveis;
    // Both targets must differ from the starting values, or the test would pass without any change
    // being made.
    ASSERT_NE(antes.Classificacao(3), 7);
    ASSERT_NE(antes.Decimais(0), 3);
    const std::string dadosAntes = DataText(h.doc->m_Dados, modelo);

    // The script is handed over before the command is sent, because it runs while the command's
    // dialog is up. Its return value is the dialog result.
    h.prompt->ExpectDialog([](QDialog& dialog) {
        // A cast to a reference throws if some other dialog turns up, so the script cannot go on
        // with the wrong one.
        auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
        EXPECT_TRUE(sheet.SetActivePage(2));
        auto* types = dynamic_cast<CPropTipoVariaveis*>(sheet.Page(2));
        // ASSERT macros return void and cannot be used in a lambda that returns int, hence the
        // recorded failure and the early Rejected.
        if (!types || types->m_vPropsNumericas.size() != 3u) {
            ADD_FAILURE() << "no types page with A, C and D";
            return int(QDialog::Rejected);
        }
        QTreeWidget& tree = *types->m_wndPropList;
        CIconListProp* d = types->m_vPropsNumericas[2];
        // The drop-down is looked up only after the cell is put into editing, since it is the
        // editor of that cell.
        tree.setCurrentItem(d, 1);
        tree.editItem(d, 1);
        auto* combo = tree.findChild<QComboBox*>(QStringLiteral("tipos"));
        if (!combo) {
            ADD_FAILURE() << "no kinds drop-down";
            return int(QDialog::Rejected);
        }
        // Setting the index from code does not emit activated(), which Qt keeps for a user's
        // choice, so the signal is sent by hand.
        combo->setCurrentIndex(6);
        emit combo->activated(6);
        // The side controls act on the current row. A has to be selected before the decimals are
        // set, or the 3 would be meant for D.
        tree.setCurrentItem(types->m_vPropsNumericas[0], 0);
        types->m_spinDecimais->setValue(3);
        // setValue() does not emit editingFinished() either.
        emit types->m_spinDecimais->editingFinished();
        QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    h.doc->OnCommand(ID_MODELO_PROPRIEDADES);
    h.RunPosted();

    const dadoVariaveis& v = modelo.m_Variaveis;
    EXPECT_EQ(v.Nome, antes.Nome);
    EXPECT_EQ(v.Descricao, antes.Descricao);
    // D: "Dependente" is kind index 6, written as 7; A: 3 decimals.
    EXPECT_EQ(v.Classificacao(3), 7);
    EXPECT_EQ(v.Decimais(0), 3);
    // The expected columns are the old ones with a single entry replaced, so comparing whole
    // vectors also proves that the other variables kept their values.
    Eigen::VectorXi classificacao = antes.Classificacao;
    classificacao(3) = 7;
    Eigen::VectorXi decimais = antes.Decimais;
    decimais(0) = 3;
    EXPECT_EQ(v.Classificacao, classificacao);
    EXPECT_EQ(v.Decimais, decimais);
    // The pairs hold pointers, so no column is copied for the comparison.
    for (const auto& [a, b] : {std::pair{&v.Crescimento, &antes.Crescimento},
                               {&v.Tipo, &antes.Tipo},
                               {&v.Continua, &antes.Continua},
                               {&v.Reserva, &antes.Reserva},
                               {&v.Habilitada, &antes.Habilitada},
                               {&v.VarVinculada, &antes.VarVinculada},
                               {&v.Unitario, &antes.Unitario},
                               {&v.LarguraColuna, &antes.LarguraColuna},
                               {&v.TransformacaoRL, &antes.TransformacaoRL}})
        EXPECT_EQ(*a, *b);
    EXPECT_EQ(DataText(h.doc->m_Dados, modelo), dadosAntes);
    const auto broken = CheckModelInvariants(modelo, h.doc->m_Dados);
    EXPECT_TRUE(broken.empty()) << (broken.empty() ? std::string() : broken.front());
    // Two changes confirmed by one OK lead to one file write.
    EXPECT_EQ(h.files->writes.size(), 1u);
    h.prompt->VerifyAllConsumed();
}

}  // namespace
