// The models command reaches the results dialog through the program's own
// dialogs: the command shows enabled, the dialog opens on the selected
// equation, and the choice is saved, then the result panes refresh.
#include "app/program/ProgramDialogs.h"
#include "document/commands/DataVariableCommands.h"
#include "kit/CMarkupListCtrl.h"
#include "core/model/NumberText.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "support/analysis/AnalysisFixture.h"
#include "support/document/DocumentTestHarness.h"
#include "views/analysis/CMicronumerosidadeDlg.h"
#include "views/analysis/COutliers.h"
#include "views/analysis/CResultados.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

TEST(ModelListProgram, ChoosingAnEquationSavesItAndRefreshesThePanes)
{
    DocumentTestHarness h;
    // The harness's doubles, with the program's dialogs in place of the
    // scripted ones (the document reads its commands from them when made).
    DocumentServices services = h.doc->Services();
    services.dialogs = std::make_shared<ProgramDialogs>();
    services.commands = DataVariableCommand::Factories();
    CAmeldoDoc doc(std::move(services));
    FillAnalysisFixture(doc.m_Modelo, doc.m_Dados);
    doc.SetPathName(QStringLiteral("/modelos/analise.ald"));

    CmdUi ui(ID_MODELOS);
    EXPECT_TRUE(doc.OnUpdateCommand(ID_MODELOS, ui));
    EXPECT_TRUE(ui.IsEnabled());

    int savedChoice = -1;
    h.files->onWrite = [&savedChoice](const CDados_Ameldo& data) { savedChoice = data.m_pModelo->m_RL.NeSelec; };
    h.prompt->ExpectDialog([](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<CResultados*>(&dialog), nullptr);
        auto* list = dialog.findChild<CMarkupListCtrl*>(QStringLiteral("1098"));
        EXPECT_EQ(list->currentIndex(), 0);
        list->setCurrentIndex(1);
        EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("1132"))->text().startsWith(QStringLiteral("2 -")));
        dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
        return dialog.result();
    });
    doc.OnCommand(ID_MODELOS);
    h.RunPosted();

    EXPECT_EQ(doc.m_Modelo.m_RL.NeSelec, 1);
    EXPECT_EQ(savedChoice, 1);
    // The save refills the results pane.
    EXPECT_NE(std::find(h.log.begin(), h.log.end(), "send 32921"), h.log.end());
}

// The micronumerosity and outliers commands show enabled once the program
// makes their dialogs, and run them on the document.
TEST(ModelListProgram, MicronumerosityAndOutliersOpenTheirDialogs)
{
    DocumentTestHarness h;
    DocumentServices services = h.doc->Services();
    services.dialogs = std::make_shared<ProgramDialogs>();
    services.commands = DataVariableCommand::Factories();
    CAmeldoDoc doc(std::move(services));
    FillAnalysisFixture(doc.m_Modelo, doc.m_Dados);
    doc.m_Modelo.m_RL.nOutliers(0) = 1;  // the outliers command needs some to show

    for (const quint16 id : {quint16(ID_MICRONUMEROSIDADE), quint16(ID_OUTLIERS)}) {
        CmdUi ui(id);
        EXPECT_TRUE(doc.OnUpdateCommand(id, ui));
        EXPECT_TRUE(ui.IsEnabled()) << id;
    }
    h.prompt->ExpectDialog([&doc](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Micronumerosidade - Variáveis "));
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("1052"))->text(), QStringLiteral("8"));
        EXPECT_EQ(static_cast<CDataModel&>(dynamic_cast<CMicronumerosidadeDlg&>(dialog)).m_pDoc, &doc);
        return QDialog::Rejected;
    });
    doc.OnCommand(ID_MICRONUMEROSIDADE);
    h.prompt->ExpectDialog([&doc](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Outliers do Modelo"));
        EXPECT_EQ(dynamic_cast<COutliers&>(dialog).m_pDoc, &doc);
        return QDialog::Accepted;
    });
    doc.OnCommand(ID_OUTLIERS);
    h.RunPosted();
    EXPECT_FALSE(doc.IsModified());
}
