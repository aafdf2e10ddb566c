// Every window in which the user can make another equation the model's,
// with the model's file write-protected so that the save fails (for root
// too: the writer refuses a file whose owner's write bit is clear). From
// each of them the user reads the same message naming the cause, the model
// stays modified and the results pane shows the equation chosen; saved once
// the file is writable again, the file holds it.

#include "JourneyFixture.h"

#include "app/CMainFrame.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "kit/CMarkupListCtrl.h"
#include "kit/CMarkupListItem.h"
#include "kit/PropertyEditor.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "projection/CProjetarFrame.h"
#include "shell/CommandIds.h"
#include "shell/DocumentBase.h"
#include "views/variables/CAmeldoView.h"

#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Answer = UserPrompt::Answer;

const QString kModelos = QString::fromUtf8("Opções - Equações de regressão");
const QString kAcessoNegado = QString::fromUtf8("Acesso ao arquivo negado!");

// How the user makes another equation the model's.
enum class Choice {
    ModelsButton,   // the ribbon's "Modelos" with the window active
    ProjectionItem, // the projection window's "Correlação"
    PaneItem,       // the results pane's "Correlação"
};

struct Window {
    quint16 open; // the ribbon command that opens the window; 0: none
    Choice choice;
};

// The first number of a models-list entry: its equation.
int EquationOf(CMarkupListCtrl& list, int entry)
{
    static const QRegularExpression block(QStringLiteral(">([0-9]+)</TextBlock>"));
    const auto match = block.match(list.ItemAt(entry)->GetMarkup());
    EXPECT_TRUE(match.hasMatch()) << list.ItemAt(entry)->GetMarkup().toStdString();
    return match.captured(1).toInt();
}

// The item captioned `caption` of grid, or null.
PropertyGridItem* ItemCaptioned(PropertyGrid& grid, const QString& caption)
{
    for (PropertyGridItem* item : grid.Items())
        if (item->GetCaption() == caption)
            return item;
    return nullptr;
}

// A combo value of a property grid chosen as the user does: a click opens
// its editor, the arrow key moves to the next entry.
void ChooseNextEntry(PropertyGrid& grid, PropertyGridItem& item)
{
    ASSERT_TRUE(grid.EditItem(&item));
    PropertyEditor* editor = grid.ActiveEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->ComboBox(), nullptr);
    QTest::keyClick(editor->ComboBox(), Qt::Key_Down);
}

class OwnerSave : public JourneyFixture
{
protected:
    // The stack-loss model opened and calculated with the options as they
    // are; the first equation applied from the models list that follows.
    void OpenAndCalculate()
    {
        m_model = WriteStacklossModel();
        Script().ExpectOpenFile(m_model);
        ASSERT_TRUE(Click(QStringLiteral("Abrir...")));
        Script().ExpectDialog([](QDialog& options) {
            Press(options, QStringLiteral("Calcular"));
            return options.result();
        });
        Script().ExpectDialog([](QDialog& models) {
            Press(models, QStringLiteral("Aplicar"));
            return models.result();
        });
        ASSERT_TRUE(Click(ID_RL_CALCULAR));
        ASSERT_TRUE(DialogsShown().endsWith(kModelos)) << DialogsShown().join(QLatin1Char('|')).toStdString();
    }

    PropertyGrid* ResultsPane() const
    {
        QDockWidget* dock = MainWindow().Pane(CMainFrame::kPaneResultadosRL);
        return dock ? dock->findChild<PropertyGrid*>() : nullptr;
    }

    // The results pane's "Correlação", "equation - R / R est".
    QString PaneCorrelation() const
    {
        PropertyGrid* pane = ResultsPane();
        PropertyGridItem* item = pane ? ItemCaptioned(*pane, QString::fromUtf8("Correlação")) : nullptr;
        return item ? item->GetValue() : QString();
    }

    int MessagesContaining(const QString& text)
    {
        int count = 0;
        for (const ScriptedPrompt::Record& record : Script().Records())
            count += record.kind == ScriptedPrompt::Kind::Message && record.text.contains(text);
        return count;
    }

    // The save of the choice fails; then, when saveAfter, the file is made
    // writable again and the user saves.
    void ChooseAnotherEquation(const Window& window, bool saveAfter = true);

    QString m_model;
    int m_chosen = 0; // the equation chosen, numbered from 1
};

void OwnerSave::ChooseAnotherEquation(const Window& window, bool saveAfter)
{
    OpenAndCalculate();
    const QString before = PaneCorrelation();
    ASSERT_TRUE(before.startsWith(QStringLiteral("1 - "))) << before.toStdString();
    if (window.open != 0) {
        ASSERT_TRUE(Click(window.open)) << window.open;
    }

    // The file write-protected after it was opened.
    ASSERT_TRUE(QFile::setPermissions(m_model, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                   | QFileDevice::ReadOther));
    switch (window.choice) {
    case Choice::ModelsButton:
        Script().ExpectDialog([this](QDialog& models) {
            auto* list = models.findChild<CMarkupListCtrl*>(QStringLiteral("1098"));
            if (!list || list->count() < 2) {
                ADD_FAILURE() << "fewer than two equations";
                return int(QDialog::Rejected);
            }
            list->setCurrentIndex(1);
            m_chosen = EquationOf(*list, 1);
            Press(models, QStringLiteral("Aplicar"));
            return models.result();
        });
        Script().ExpectMessage(kAcessoNegado, Answer::Ok);
        ASSERT_TRUE(Click(QStringLiteral("Modelos")));
        break;
    case Choice::ProjectionItem: {
        auto* frame = FindView<CProjetarFrame>();
        ASSERT_NE(frame, nullptr) << WindowTitles().join(QLatin1Char('|')).toStdString();
        PropertyGridItem* item = frame->ResultItem(ProjectionResult::Correlacao);
        ASSERT_NE(item, nullptr);
        PropertyGrid* grid = nullptr;
        for (PropertyGrid* g : frame->findChildren<PropertyGrid*>())
            if (ItemCaptioned(*g, item->GetCaption()) == item)
                grid = g;
        ASSERT_NE(grid, nullptr);
        Script().ExpectMessage(kAcessoNegado, Answer::Ok);
        ChooseNextEntry(*grid, *item);
        m_chosen = 2;
        break;
    }
    case Choice::PaneItem: {
        PropertyGrid* pane = ResultsPane();
        ASSERT_NE(pane, nullptr);
        PropertyGridItem* item = ItemCaptioned(*pane, QString::fromUtf8("Correlação"));
        ASSERT_NE(item, nullptr);
        Script().ExpectMessage(kAcessoNegado, Answer::Ok);
        ChooseNextEntry(*pane, *item);
        m_chosen = 2;
        break;
    }
    }
    Drain();

    EXPECT_EQ(MessagesContaining(kAcessoNegado), 1);
    ASSERT_GT(m_chosen, 1);
    EXPECT_TRUE(PaneCorrelation().startsWith(QString::number(m_chosen) + QStringLiteral(" - ")))
        << PaneCorrelation().toStdString();

    // The change is not in the file: the model stays modified.
    auto* variables = FindView<CAmeldoView>();
    ASSERT_NE(variables, nullptr);
    EXPECT_TRUE(variables->GetDocument()->IsModified());
    if (!saveAfter)
        return;

    // Writable again, the user saves: the file holds the equation chosen.
    ASSERT_TRUE(QFile::setPermissions(m_model, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(Click(ID_FILE_SAVE));
    EXPECT_FALSE(variables->GetDocument()->IsModified());
    dadoModelo saved;
    CDados_Ameldo dados;
    dados.m_pModelo = &saved;
    ModelFileError error;
    ASSERT_EQ(ReadModelFile(dados, m_model.toStdWString(), error), 1) << error.message;
    EXPECT_EQ(saved.m_RL.NeSelec + 1, m_chosen);
}

TEST_F(OwnerSave, AFailedSaveReadsTheSameFromTheModelsList)
{
    ChooseAnotherEquation({0, Choice::ModelsButton});
}

TEST_F(OwnerSave, AFailedSaveReadsTheSameFromTheEquationWindow)
{
    ChooseAnotherEquation({ID_EQUACAO, Choice::ModelsButton});
}

TEST_F(OwnerSave, AFailedSaveReadsTheSameFromTheGoodnessOfFitWindow)
{
    ChooseAnotherEquation({ID_ADERENCIA, Choice::ModelsButton});
}

TEST_F(OwnerSave, AFailedSaveReadsTheSameFromTheCorrelationsWindow)
{
    ChooseAnotherEquation({ID_CORRELACOES, Choice::ModelsButton});
}

TEST_F(OwnerSave, AFailedSaveReadsTheSameFromThePCAWindow)
{
    ChooseAnotherEquation({ID_PCA, Choice::ModelsButton});
}

TEST_F(OwnerSave, AFailedSaveReadsTheSameFromTheProjectionWindow)
{
    ChooseAnotherEquation({ID_PROJETAR, Choice::ModelsButton});
}

TEST_F(OwnerSave, AFailedSaveReadsTheSameFromTheProjectionsCorrelation)
{
    ChooseAnotherEquation({ID_PROJETAR, Choice::ProjectionItem});
}

TEST_F(OwnerSave, AFailedSaveReadsTheSameFromTheResultsPane)
{
    ChooseAnotherEquation({0, Choice::PaneItem});
}

}  // namespace

// The model left modified by a failed save, with a result window open
// beside the model's own: closing the program asks to save it once, and the
// user's "Cancelar" keeps the program, a window of the model and the change.
using OwnerClose = OwnerSave;

TEST_F(OwnerClose, ClosingTheProgramWithAResultWindowOpenAsksToSaveTheModel)
{
    ChooseAnotherEquation({ID_EQUACAO, Choice::ModelsButton}, false);
    auto* variables = FindView<CAmeldoView>();
    ASSERT_NE(variables, nullptr);
    ASSERT_TRUE(variables->GetDocument()->IsModified());
    ASSERT_GE(WindowTitles().size(), 2) << WindowTitles().join(QLatin1Char('|')).toStdString();
    DocumentBase* document = variables->GetDocument();
    const QPointer<QObject> alive(document);

    Script().ExpectMessage(QStringLiteral("Salvar alterações em"), Answer::Cancel);
    EXPECT_FALSE(MainWindow().close());
    Drain();
    EXPECT_EQ(MessagesContaining(QStringLiteral("Salvar alterações em")), 1);
    EXPECT_TRUE(MainWindow().isVisible());
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(document->IsModified());
    ASSERT_FALSE(WindowTitles().isEmpty());

    // The change is still the user's to save, from the window left open.
    ASSERT_TRUE(QFile::setPermissions(m_model, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(Click(ID_FILE_SAVE));
    EXPECT_FALSE(document->IsModified());
}
