#include "shell/QtUserPrompt.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>

namespace {

QMessageBox::Icon BoxIcon(UserPrompt::Icon icon)
{
    switch (icon) {
    case UserPrompt::Icon::Information:
        return QMessageBox::Information;
    case UserPrompt::Icon::Warning:
        return QMessageBox::Warning;
    case UserPrompt::Icon::Error:
        return QMessageBox::Critical;
    case UserPrompt::Icon::Question:
        return QMessageBox::Question;
    case UserPrompt::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSet
{
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;
};

ButtonSet BoxButtons(UserPrompt::Buttons buttons)
{
    switch (buttons) {
    case UserPrompt::Buttons::Ok:
        return {QMessageBox::Ok, QMessageBox::Ok};
    case UserPrompt::Buttons::OkCancel:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case UserPrompt::Buttons::YesNo:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    case UserPrompt::Buttons::YesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
    case UserPrompt::Buttons::RetryCancel:
        return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok, QMessageBox::Ok};
}

// The window a prompt belongs to. Never a splash screen: it closes itself
// (and deletes its children) on a timer, which would delete an open prompt
// under the caller's feet.
QWidget* DialogParent()
{
    QWidget* active = QApplication::activeWindow();
    if (active && active->window()->windowType() == Qt::SplashScreen)
        return nullptr;
    return active;
}

// Runs a dialog the caller owns; if its parent still deletes it during exec(),
// the caller's ownership is given up instead of deleting it twice.
template <class Dialog>
int ExecOwned(std::unique_ptr<Dialog>& dialog)
{
    QPointer<Dialog> alive(dialog.get());
    const int result = dialog->exec();
    if (!alive) {
        [[maybe_unused]] Dialog* gone = dialog.release();
        return QDialog::Rejected;
    }
    return result;
}

// A save dialog whose file always ends with the request's suffix, added
// before the question about replacing a file, so that the question names the
// file written, also for a name typed with another suffix ("casa.ald" becomes
// "casa.ald.xlsx"; Qt itself adds it only to a name without a dot). The
// question goes through the installed prompt: Qt's own cannot be answered by
// a script and is turned off.
class SaveDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (acceptMode() == AcceptSave && !files.isEmpty() && !QFileInfo(files.first()).isDir()) {
            const QString named = UserPrompt::WithDefaultSuffix(files.first(), defaultSuffix());
            if (named != files.first()) {
                // The name field takes a whole path; selectFile would leave
                // a field that has the focus as it is.
                if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(named);
                else
                    selectFile(named);
            }
            const QFileInfo target(named);
            if (target.exists()
                && Prompt().Message(UserPrompt::OverwriteQuestion(target.fileName()), UserPrompt::Icon::Warning,
                                    UserPrompt::Buttons::YesNo, windowTitle())
                       != UserPrompt::Answer::Yes)
                return; // stays open for another name
        }
        QFileDialog::accept();
    }
};

} // namespace

std::unique_ptr<QMessageBox> QtUserPrompt::BuildMessageBox(const QString& text, Icon icon,
                                                           Buttons buttons, const QString& title,
                                                           QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(title);
    box->setText(text);
    box->setIcon(BoxIcon(icon));
    const ButtonSet set = BoxButtons(buttons);
    box->setStandardButtons(set.buttons);
    box->setEscapeButton(set.escape);
    // Qt's own translations may be missing; the program speaks Portuguese
    // whatever the installed catalogues.
    const struct
    {
        QMessageBox::StandardButton button;
        const char* text;
    } texts[] = {
        {QMessageBox::Ok, "OK"},        {QMessageBox::Cancel, "Cancelar"},
        {QMessageBox::Yes, "Sim"},      {QMessageBox::No, "Não"},
        {QMessageBox::Retry, "Repetir"},
    };
    for (const auto& t : texts)
        if (QAbstractButton* b = box->button(t.button))
            b->setText(QString::fromUtf8(t.text));
    // Wide enough to read the title beside the window's own buttons: the box
    // sizes itself to its text and would cut a longer title.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const int titleWidth = QFontMetrics(box->font()).horizontalAdvance(title) + kTitleBarButtons;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    return box;
}

UserPrompt::Answer QtUserPrompt::AnswerOf(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    default:
        return Answer::Cancel;
    }
}

UserPrompt::Answer QtUserPrompt::ShowMessage(const QString& text, Icon icon, Buttons buttons,
                                             const QString& title)
{
    auto box = BuildMessageBox(text, icon, buttons, title, DialogParent());
    const int result = ExecOwned(box);
    return box ? AnswerOf(result) : Answer::Cancel;
}

UserPrompt::FileAnswer QtUserPrompt::RunFileDialog(const FileRequest& request, bool save)
{
    auto owned = std::make_unique<SaveDialog>(DialogParent(), request.title, request.folder);
    QFileDialog& dialog = *owned;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save) {
        // Qt's own dialog, so that the overwrite question above is the one
        // asked (a desktop's native dialog would ask its own).
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    dialog.setFileMode(save || !request.mustExist ? QFileDialog::AnyFile
                                                  : QFileDialog::ExistingFile);
    if (!request.nameFilters.isEmpty()) {
        dialog.setNameFilters(request.nameFilters);
        if (request.selectedFilter >= 0 && request.selectedFilter < request.nameFilters.size())
            dialog.selectNameFilter(request.nameFilters.at(request.selectedFilter));
    }
    if (!request.defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultSuffix);
        // With several kinds of file, the suffix follows the kind picked.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosen) {
            const qsizetype star = chosen.indexOf(QStringLiteral("*."));
            const QString suffix = star < 0 ? QString() : chosen.mid(star + 2).section(QLatin1Char(')'), 0, 0);
            if (!suffix.isEmpty() && !suffix.contains(QLatin1Char('*')))
                dialog.setDefaultSuffix(suffix.section(QLatin1Char(' '), 0, 0));
        });
    }
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (ExecOwned(owned) != QDialog::Accepted)
        return {};
    FileAnswer answer;
    answer.path = dialog.selectedFiles().value(0);
    answer.filterIndex = request.nameFilters.indexOf(dialog.selectedNameFilter());
    return answer;
}

UserPrompt::FileAnswer QtUserPrompt::OpenFile(const FileRequest& request)
{
    return RunFileDialog(request, false);
}

UserPrompt::FileAnswer QtUserPrompt::SaveFile(const FileRequest& request)
{
    return RunFileDialog(request, true);
}

int QtUserPrompt::RunDialog(QDialog& dialog)
{
    return dialog.exec();
}
