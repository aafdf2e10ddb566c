// The projection window as a new user meets it: a model opened from the
// ribbon, "Projetar", items typed in, moved between and deleted with the
// window's toolbar, and the workbook exported, for a total-value model and
// for a unit-value model with a base variable.

#include "JourneyFixture.h"

#include "../app/panes/StacklossModel.h"

#include "document/CAmeldoDoc.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "modelfile/sheetio/sheetio.h"
#include "projection/CProjetarFormView.h"
#include "projection/CProjetarFrame.h"
#include "projection/CProjetarTabView.h"
#include "shell/CommandIds.h"
#include "support/model/StacklossModel.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

namespace {

using Answer = UserPrompt::Answer;

// R, for the item (70, 20, 85):
//   fit <- lm(log(stack.loss) ~ log(Air.Flow) + Water.Temp + I(1/Acid.Conc.), stackloss)
//   nd <- data.frame(Air.Flow = 70, Water.Temp = 20, Acid.Conc. = 85)
//   exp(predict(fit, nd, interval = "confidence", level = 0.8) - sigma(fit)^2)
//   exp(predict(fit, nd, interval = "prediction", level = 0.8) - sigma(fit)^2)
// The program's default estimate is the log-normal mode, exp(mu - s^2), at
// the 80 % level, the interval's ends moved with it. Worked out by hand
// (exact normal equations, qt(0.9, 17) = 1.33337938972163):
constexpr double kMedio = 19.918299588712784;  // fit
constexpr double kMinIC = 17.585769653624915;  // confidence lwr
constexpr double kMaxIC = 22.56021011988731;   // confidence upr
constexpr double kMinIP = 15.499053792958872;  // prediction lwr
constexpr double kMaxIP = 25.5976051058002;    // prediction upr

// Fails the journey on Qt's word that an item view's editor was closed
// twice or by a view it does not belong to.
class EditorWarnings
{
public:
    EditorWarnings() { s_previous = qInstallMessageHandler(&EditorWarnings::Handler); }
    ~EditorWarnings() { qInstallMessageHandler(s_previous); }
    static QStringList Take()
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        QStringList taken;
        taken.swap(s_warnings);
        return taken;
    }

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(QStringLiteral("closeEditor"))) {
            const std::lock_guard<std::mutex> lock(s_mutex);
            s_warnings << message;
        }
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline std::mutex s_mutex;
    static inline QStringList s_warnings;
    static inline QtMessageHandler s_previous = nullptr;
};

// The desktop's program for the written workbook, as the export opens it.
class Opened : public QObject
{
    Q_OBJECT
public:
    Opened() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~Opened() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList files;
public slots:
    void Open(const QUrl& url) { files << url.toLocalFile(); }
};

void ExpectClose(double actual, double expected, const char* what)
{
    EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected)) << what;
}

class Projection : public JourneyFixture
{
protected:
    // The stack-loss model with its calculated equation, as a file; no
    // item to project yet.
    QString WriteModel(bool unitario)
    {
        const QString path = TempFile(QStringLiteral("stackloss.ald"));
        dadoModelo modelo;
        CDados_Ameldo dados;
        FillStacklossModel(modelo, dados);
        if (unitario) {
            // StackLoss per unit of AirFlow.
            modelo.m_Variaveis.Unitario(3) = 1;
            modelo.m_Variaveis.VarVinculada(3) = 0;
        }
        ModelFileError error;
        EXPECT_EQ(WriteModelFile(dados, path.toStdWString(), true, error), 1) << error.message;
        return path;
    }

    CProjetarFrame* Frame() const { return FindView<CProjetarFrame>(); }
    CProjetarFormView* Form() const
    {
        CProjetarFrame* frame = Frame();
        return frame && frame->TabView() ? frame->TabView()->m_pFormView : nullptr;
    }

    // A button of the projection window's toolbar, clicked with the mouse.
    void Toolbar(quint16 id)
    {
        CProjetarFrame* frame = Frame();
        ASSERT_NE(frame, nullptr);
        for (QAction* action : frame->EditBar()->actions()) {
            if (action->data().toInt() != id)
                continue;
            QWidget* button = frame->EditBar()->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isEnabled()) << action->text().toStdString();
            QTest::mouseClick(button, Qt::LeftButton);
            Drain();
            return;
        }
        FAIL() << "no button " << id;
    }

    // The record caption of the toolbar, "Estimativa: i de n".
    QString Record() const { return Frame() ? Frame()->RecordEdit()->text() : QString(); }

    // The form's numeric values as shown.
    QStringList Shown() const
    {
        QStringList values;
        if (CProjetarFormView* form = Form())
            for (const PropertyGridItem* item : form->NumericItems())
                values << item->GetValue();
        return values;
    }

    // A click on the value of the form's item captioned `caption`, which
    // opens its editor.
    void ClickValue(const QString& caption)
    {
        CProjetarFormView* form = Form();
        ASSERT_NE(form, nullptr);
        QTreeWidget* tree = form->Items().Tree();
        const QList<QTreeWidgetItem*> found =
            tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive, 0);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        const QRect row = tree->visualItemRect(found.front());
        const int x = tree->header()->sectionViewportPosition(1) + 10;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(x, row.center().y()));
        Drain();
    }

    // The item's three values typed in, Enter after each and Enter again to
    // open the next one, as the form leads the user through them.
    void TypeItem(const QString& air, const QString& water, const QString& acid)
    {
        Type(air);
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        Type(water);
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        Type(acid);
        Key(Qt::Key_Return);
        Drain();
    }

    void RunJourney(bool unitario);

    EditorWarnings m_warnings;
    Opened m_opened;
};

// The whole task: the model opened, "Projetar", two items typed in; on the
// second a value typed without Enter and "Voltar" clicked: it stays with the
// second, the first keeps its own; the second deleted with "Excluir
// registro", the first stays; "Exportar XLS" writes the first item's
// estimates. unitario: StackLoss a unit value with AirFlow its base.
void Projection::RunJourney(bool unitario)
{
    const QString model = WriteModel(unitario);
    Script().ExpectOpenFile(model);
    ASSERT_TRUE(Click(QStringLiteral("Abrir...")));
    ASSERT_TRUE(Click(ID_PROJETAR));
    ASSERT_NE(Frame(), nullptr) << WindowTitles().join(QLatin1Char('|')).toStdString();

    // The first item: the window offers one, its first value ready to type.
    if (Record() == QStringLiteral("Estimativa: 0 de 0"))
        Toolbar(ID_REGISTRO_ADICIONAR);
    ASSERT_EQ(Record(), QStringLiteral("Estimativa: 1 de 1"));
    TypeItem(QStringLiteral("70"), QStringLiteral("20"), QStringLiteral("85"));
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("70"), QStringLiteral("20"), QStringLiteral("85")}));

    Toolbar(ID_REGISTRO_ADICIONAR);
    Toolbar(ID_REGISTRO_AVANCAR);
    ASSERT_EQ(Record(), QStringLiteral("Estimativa: 2 de 2"));
    TypeItem(QStringLiteral("60"), QStringLiteral("22"), QStringLiteral("88"));

    // AirFlow of the second item typed again, no Enter, and "Voltar".
    ClickValue(QStringLiteral("AirFlow"));
    Key(Qt::Key_End);
    for (int i = 0; i < 2; ++i)
        Key(Qt::Key_Backspace);
    Type(QStringLiteral("65"));
    Toolbar(ID_REGISTRO_VOLTAR);
    EXPECT_EQ(Record(), QStringLiteral("Estimativa: 1 de 2"));
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("70"), QStringLiteral("20"), QStringLiteral("85")}));
    Toolbar(ID_REGISTRO_AVANCAR);
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("65"), QStringLiteral("22"), QStringLiteral("88")}));

    // The second item deleted from the form: the first is what is left.
    Script().ExpectMessage(QStringLiteral("Deseja excluir a estimativa 2?"), Answer::Yes);
    Toolbar(ID_REGISTRO_EXCLUIR);
    EXPECT_EQ(Record(), QStringLiteral("Estimativa: 1 de 1"));
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("70"), QStringLiteral("20"), QStringLiteral("85")}));

    const QString workbook = TempFile(QStringLiteral("projecao.xlsx"));
    Script().ExpectSaveFile(workbook);
    Toolbar(ID_PROJECAO_EXPORTAR_XLS);
    ASSERT_TRUE(QFileInfo::exists(workbook));
    EXPECT_EQ(m_opened.files, QStringList{workbook});
    const sheetio::Workbook wb = sheetio::ReadWorkbook(workbook.toStdString());
    const sheetio::Sheet& s = wb.sheet(1);
    EXPECT_EQ(s.readText(2, 6), unitario ? "Unitário" : "Total");
    ExpectClose(s.readReal(3, 6), kMedio, "F3 médio");
    ExpectClose(s.readReal(4, 6), kMinIC, "F4 mínimo");
    ExpectClose(s.readReal(5, 6), kMaxIC, "F5 máximo");
    ExpectClose(s.readReal(12, 6), kMinIC, "F12 confiança mínimo");
    ExpectClose(s.readReal(13, 6), kMaxIC, "F13 confiança máximo");
    ExpectClose(s.readReal(16, 6), kMinIP, "F16 predição mínimo");
    ExpectClose(s.readReal(17, 6), kMaxIP, "F17 predição máximo");
    ExpectClose(s.readReal(20, 6), kMedio, "F20 valor adotado");
    EXPECT_EQ(s.readReal(3, 3), 70.0);
    if (unitario) {
        // The totals: the unit values times the base variable, AirFlow 70.
        EXPECT_EQ(s.readReal(21, 6), 70.0);
        ExpectClose(s.readReal(3, 7), 70.0 * kMedio, "G3 total médio");
        ExpectClose(s.readReal(16, 7), 70.0 * kMinIP, "G16 total predição mínimo");
    } else {
        EXPECT_EQ(s.find(3, 7), nullptr);
    }
    const QStringList warnings = EditorWarnings::Take();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();

    // The item kept with the model: nothing is left to ask about.
    EXPECT_TRUE(Click(ID_FILE_SAVE));
}

TEST_F(Projection, TotalValueModelItemsStayPutAndTheWorkbookHoldsTheEstimates)
{
    RunJourney(false);
}

TEST_F(Projection, UnitValueModelWithABaseVariableKeepsItsLiveTotals)
{
    RunJourney(true);
}

}  // namespace

#include "ProjectionJourneyTest.moc"
