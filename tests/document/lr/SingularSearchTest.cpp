// The linear-regression command on a model whose only allowed combination of
// transformations makes the regressors linearly dependent: the message names
// them, and the model and its file stay as they were.
#include "LrDocument.h"
#include "LrFixture.h"

#include "shell/CommandIds.h"
#include "document/CFitRLDlg.h"
#include "document/FitRLOptionsModel.h"

#include <QDialog>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using lrtest::LrDocument;

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Frente = Area², enabled: correlated well below the options dialog's
// collinearity check in raw form, dependent once Area is squared.
void FrenteIsAreaSquared(dadoModelo&, CDados_Ameldo& dados)
{
    for (auto& row : dados.m_Linhas)
        row->m_Valores(3) = row->m_Valores(1) * row->m_Valores(1);
}

TEST(SingularSearch, OnlyCombinationSingularShowsTheMessageAndChangesNothing)
{
    LrDocument d(lrtest::RealLibraryFolder());
    ASSERT_TRUE(d.OpenHouses(FrenteIsAreaSquared));
    const QByteArray fileBefore = FileBytes(d.ModelPath());
    ASSERT_FALSE(fileBefore.isEmpty());
    const lrtest::Snapshot before(d.doc->m_Modelo, d.doc->m_Dados);

    // Rows: Valor (dependent), Area, Idade, Frente; every code fixed, so
    // the search has one combination: Area², Idade, Frente, Valor.
    d.prompt->ExpectDialog([](QDialog& dialog) {
        auto& o = dynamic_cast<CFitRLDlg&>(dialog).Options();
        o.rows[0].transformacao = 1;
        o.rows[1].transformacao = 4;
        o.rows[2].transformacao = 1;
        o.rows[3].transformacao = 1;
        o.rows[3].independent = true;
        return QDialog::Accepted;
    });
    d.prompt->ExpectMessage(
        QString::fromUtf8("As variáveis Area e Frente são linearmente dependentes nesta "
                          "combinação de transformações."),
        UserPrompt::Answer::Ok);
    d.doc->OnCommand(ID_RL_CALCULAR);

    EXPECT_TRUE(lrtest::SameModel(before, d.doc->m_Modelo, d.doc->m_Dados));
    EXPECT_FALSE(d.doc->IsModified());
    EXPECT_TRUE(d.log.empty());
    EXPECT_EQ(FileBytes(d.ModelPath()), fileBefore);
    const SearchSummary& counts = d.doc->m_Dados.m_ResumoBusca;
    EXPECT_EQ(counts.fits, 1);
    EXPECT_EQ(counts.singular, 1);
    EXPECT_EQ(counts.kept, 0);
}

}  // namespace
