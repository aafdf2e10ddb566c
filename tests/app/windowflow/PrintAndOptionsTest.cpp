#include "WindowFlowFixture.h"

#include "app/CMainFrame.h"

#include "kit/PropertyEditor.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "core/model/NumberText.h"
#include "shell/CommandIds.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

namespace {

// Qt's warnings while it lives, in the order they came.
class WarningLog
{
public:
    WarningLog() : m_previous(qInstallMessageHandler(&WarningLog::Handle)) { s_log = this; }
    ~WarningLog()
    {
        qInstallMessageHandler(m_previous);
        s_log = nullptr;
    }
    const QStringList& Warnings() const { return m_warnings; }

private:
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // The offscreen platform's remarks on what it lacks (hints, raising a
        // popup, grabbing the keyboard) name no fault of the program.
        if (message.startsWith(QStringLiteral("This plugin does not support")))
            return;
        if (s_log && type != QtDebugMsg && type != QtInfoMsg)
            s_log->m_warnings << message;
    }
    static inline WarningLog* s_log = nullptr;
    QtMessageHandler m_previous;
    QStringList m_warnings;
};

// Clicks every editable cell of the view as a user does (a click, then a
// double click), moves an open combo editor to its next choice and commits
// it with Enter.
int EditEveryCombo(QAbstractItemView& view)
{
    int combos = 0;
    QAbstractItemModel* model = view.model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            if (!(model->flags(index) & Qt::ItemIsEditable))
                continue;
            const QPoint centre = view.visualRect(index).center();
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centre);
            QCoreApplication::processEvents();
            if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget()); combo && combo->count() > 1) {
                // The list dropped down and closed again, as a user looks.
                combo->showPopup();
                QCoreApplication::processEvents();
                combo->hidePopup();
                combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
                emit combo->activated(combo->currentIndex());
                ++combos;
            }
            if (QWidget* focus = QApplication::focusWidget())
                QTest::keyClick(focus, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    return combos;
}

// The same for every row of a property grid with choices.
int EditEveryChoice(PropertyGrid& grid)
{
    int combos = 0;
    for (PropertyGridItem* item : grid.Items()) {
        if (item->Constraints().empty() || !grid.EditItem(item))
            continue;
        QCoreApplication::processEvents();
        PropertyEditor* editor = grid.ActiveEditor();
        auto* combo = editor ? editor->findChild<QComboBox*>() : nullptr;
        if (combo && combo->count() > 1) {
            combo->showPopup();
            QCoreApplication::processEvents();
            combo->hidePopup();
            combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
            emit combo->activated(combo->currentIndex());
            ++combos;
        }
        QCoreApplication::processEvents();
    }
    return combos;
}

} // namespace

// The preview's zoom box reads with the user's decimal separator ("51,2%").
TEST_F(WindowFlowTest, ThePreviewZoomBoxUsesTheUsersDecimalSeparator)
{
    // A user whose separators are Brazil's.
    const NumberFormat saved = CurrentNumberFormat();
    NumberFormat brazil;
    SetNumberFormat(brazil);
    struct Restore {
        NumberFormat format;
        ~Restore() { SetNumberFormat(format); }
    } restore{saved};
    m_app->MainFrame()->resize(1600, 1000);
    Open(WriteModel(QStringLiteral("a"), QStringLiteral("stackloss.ald"), FillRenamedStackloss));
    Trigger(ID_RESIDUOS);
    QString zoom;
    QStringList choices;
    m_prompt.Script().ExpectDialog([&](QDialog& preview) {
        preview.show();
        DrainProgramEvents();
        if (auto* box = preview.findChild<QComboBox*>()) {
            zoom = box->currentText();
            for (int i = 0; i < box->count(); ++i)
                choices << box->itemText(i);
        }
        return int(QDialog::Rejected);
    });
    Trigger(ID_FILE_PRINT_PREVIEW);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,\\d%$")).match(zoom).hasMatch()) << zoom.toStdString();
    EXPECT_TRUE(choices.contains(QStringLiteral("12,5%"))) << choices.join(u' ').toStdString();
    EXPECT_FALSE(choices.join(u' ').contains(u'.')) << choices.join(u' ').toStdString();
}

// Every combo editor of the options dialog opens, changes and closes
// without a Qt warning.
TEST_F(WindowFlowTest, TheOptionsDialogsEditorsWarnOfNothing)
{
    Open(WriteModel(QStringLiteral("a"), QStringLiteral("stackloss.ald"), FillRenamedStackloss));
    QStringList warnings;
    bool shown = false;
    int combos = 0;
    m_prompt.Script().ExpectDialog([&](QDialog& options) {
        WarningLog log;
        options.show();
        DrainProgramEvents();
        shown = true;
        for (QTableView* table : options.findChildren<QTableView*>())
            combos += EditEveryCombo(*table);
        for (PropertyGrid* grid : options.findChildren<PropertyGrid*>())
            combos += EditEveryChoice(*grid);
        DrainProgramEvents();
        warnings = log.Warnings();
        return int(QDialog::Rejected);
    });
    Trigger(ID_RL_CALCULAR);
    ASSERT_TRUE(shown);
    EXPECT_GT(combos, 0);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

namespace {

// The print dialog's output file field, as the dialog shows it for a print
// to file (the only one without a printer installed).
QLineEdit* OutputFileField(QDialog& dialog)
{
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
        if (field->isVisible() && field->objectName() == QStringLiteral("filename"))
            return field;
    return nullptr;
}

// The print dialog, when it comes: output typed into its output file field
// (typed says it was there), then its "Imprimir".
void ExpectPrintDialogTyping(ScriptedPrompt& prompt, const QString& output, bool& typed)
{
    prompt.ExpectDialog([output, &typed](QDialog& dialog) {
        dialog.show();
        DrainProgramEvents();
        if (QLineEdit* field = OutputFileField(dialog)) {
            field->selectAll();
            QTest::keyClicks(field, output);
            typed = true;
        }
        return int(QDialog::Accepted);
    });
}

} // namespace

// A result window printed through the print dialog, its output file typed
// in the dialog as a user does, is written and ends without a failure
// message.
TEST_F(WindowFlowTest, AResultWindowPrintsThroughThePrintDialog)
{
    Open(WriteModel(QStringLiteral("a"), QStringLiteral("stackloss.ald"), FillRenamedStackloss));
    Trigger(ID_RESIDUOS);
    const QString pdf = QDir(m_env.Path()).filePath(QStringLiteral("residuos.pdf"));
    bool typed = false;
    ExpectPrintDialogTyping(m_prompt.Script(), pdf, typed);
    Trigger(ID_FILE_PRINT);
    ASSERT_TRUE(typed) << "no output file field";
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << pdf.toStdString();
    EXPECT_TRUE(written.read(5) == "%PDF-");
}

// Left at a folder (what Qt's dialog proposes outside X11), the output file
// cannot be written: the failure message says why, from the model's own
// window (a table printed) as from a result window.
TEST_F(WindowFlowTest, APrintToAFolderSaysTheFileHasNoName)
{
    Open(WriteModel(QStringLiteral("a"), QStringLiteral("stackloss.ald"), FillRenamedStackloss));
    const QString folder = QDir(m_env.Path()).absolutePath() + QStringLiteral("/");
    for (const char* window : {"variables", "residuals"}) {
        SCOPED_TRACE(window);
        if (std::string(window) == "residuals")
            Trigger(ID_RESIDUOS);
        bool typed = false;
        ExpectPrintDialogTyping(m_prompt.Script(), folder, typed);
        m_prompt.Script().ExpectMessage(QStringLiteral("é uma pasta"), UserPrompt::Answer::Ok);
        Trigger(ID_FILE_PRINT);
        ASSERT_TRUE(typed) << "no output file field";
        m_prompt.Script().VerifyAllConsumed();
    }
}

// The tab row's "Opções" button looks flat again once its menu has closed
// with the pointer elsewhere. The menu takes the pointer while it is open,
// so the button never hears it leave: under X11 it kept the frame of a
// button under the pointer after a choice. That state is made here as X11
// leaves it (the button still marked under the pointer, the pointer on the
// choice), then the menu closes.
TEST_F(WindowFlowTest, TheOptionsButtonLooksFlatOnceItsMenuCloses)
{
    CMainFrame& main = *m_app->MainFrame();
    main.resize(1600, 1000);
    main.show();
    DrainProgramEvents();
    auto* options = main.findChild<QToolButton*>(QStringLiteral("ribbonOptions"));
    ASSERT_NE(options, nullptr);
    QMenu* menu = options->menu();
    ASSERT_NE(menu, nullptr);
    options->setAttribute(Qt::WA_UnderMouse, true);
    QCursor::setPos(main.mapToGlobal(QPoint(400, 600)));
    emit menu->aboutToHide();
    DrainProgramEvents();
    QStyleOptionToolButton look;
    look.initFrom(options);
    EXPECT_FALSE(options->underMouse());
    EXPECT_FALSE(look.state & QStyle::State_MouseOver);
}
