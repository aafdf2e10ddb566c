// Messages that name the cause, met as a user meets them: a model whose
// variable holds values shown as "Erro" is calculated, and the options
// dialog names that variable and how many such values it has, instead of
// calling two other variables collinear.

#include "JourneyFixture.h"

#include "../app/panes/StacklossModel.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "document/CFitRLDlg.h"
#include "kit/MarkupLabel.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "shell/CommandIds.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <limits>

namespace {

class SeamsMessages : public JourneyFixture
{
protected:
    // The stack-loss model with two values of "Acid.Conc." that are no
    // numbers (a formula's 1/0, a damaged paste), as the program keeps them.
    QString WriteModelWithErrors() const
    {
        const QString path = TempFile(QStringLiteral("erros.ald"));
        dadoModelo modelo;
        CDados_Ameldo dados;
        dados.m_pModelo = &modelo;
        FillStackloss(modelo, dados);
        dados.m_Linhas[3]->m_Valores(2) = std::numeric_limits<double>::quiet_NaN();
        dados.m_Linhas[8]->m_Valores(2) = std::numeric_limits<double>::infinity();
        ModelFileError error;
        EXPECT_EQ(WriteModelFile(dados, path.toStdWString(), true, error), 1) << error.message;
        return path;
    }
};

TEST_F(SeamsMessages, AVariableWithErroValuesIsNamedWhenCalculating)
{
    const QString model = WriteModelWithErrors();
    Script().ExpectOpenFile(model);
    ASSERT_TRUE(Click(QStringLiteral("Abrir...")));

    QString shown;
    Script().ExpectDialog([&shown](QDialog& options) {
        EXPECT_EQ(options.windowTitle(), QString::fromUtf8("Regressão Linear"));
        Press(options, QStringLiteral("Calcular"));
        if (auto* dialog = dynamic_cast<CFitRLDlg*>(&options))
            shown = dialog->MessageText()->Text();
        Press(options, QStringLiteral("Fechar"));
        return options.result();
    });
    ASSERT_TRUE(Click(ID_RL_CALCULAR));
    EXPECT_EQ(shown, QString::fromUtf8("A variável Acid.Conc. tem 2 valores não numéricos (Erro)!"));
}

}  // namespace
