/*
 * Searches the rich-text editor it is given and replaces text there, using the editor's own
 * selection as the state passed from one step to the next. FindNext selects the match it finds;
 * Replace overwrites that selection only if it equals the search text, then goes on through
 * FindNext. FindNext also stores its text and flags on the editor as dynamic properties, from
 * which the static FindAgain repeats the search without a dialog. ReplaceAll leaves the selection
 * aside and walks the document from its start.
 */
#include "report/view/FindReplaceDialog.h"

#include "shell/UserPrompt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

// The editor is held by reference and must outlive the dialog. The replace widgets exist in both
// modes and are only hidden when replace is false, so the setters and Replace have valid widgets
// either way.
FindReplaceDialog::FindReplaceDialog(QTextEdit& editor, bool replace, QWidget* parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_findText(new QLineEdit(this))
    , m_replaceText(new QLineEdit(this))
    , m_matchCase(new QCheckBox(QStringLiteral("Diferenciar &maiúsculas e minúsculas"), this))
    , m_wholeWord(new QCheckBox(QStringLiteral("Somente palavras &inteiras"), this))
    , m_find(new QPushButton(QStringLiteral("&Procurar"), this))
    , m_replace(new QPushButton(QStringLiteral("&Substituir"), this))
    , m_replaceAll(new QPushButton(QStringLiteral("Substituir &tudo"), this))
{
    setWindowTitle(replace ? QStringLiteral("Substituir") : QStringLiteral("Procurar"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Procurar:"), m_findText);
    form->addRow(QStringLiteral("Substituir por:"), m_replaceText);
    m_replaceText->setVisible(replace);
    form->labelForField(m_replaceText)->setVisible(replace);
    m_replace->setVisible(replace);
    m_replaceAll->setVisible(replace);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    // With ActionRole the box emits neither accepted nor rejected for these three, so a click
    // leaves the dialog open; of its buttons only Close leads to reject.
    buttons->addButton(m_find, QDialogButtonBox::ActionRole);
    buttons->addButton(m_replace, QDialogButtonBox::ActionRole);
    buttons->addButton(m_replaceAll, QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    m_find->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_find, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(m_replace, &QPushButton::clicked, this, [this] { Replace(); });
    connect(m_replaceAll, &QPushButton::clicked, this, [this] { ReplaceAll(); });

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(m_matchCase);
    left->addWidget(m_wholeWord);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(buttons);

    // A selection becomes the first search text unless it spans paragraphs: selectedText marks
    // each break with U+2029, and a find matches within one paragraph.
    const QTextCursor cursor = editor.textCursor();
    if (cursor.hasSelection() && !cursor.selectedText().contains(QChar::ParagraphSeparator))
        m_findText->setText(cursor.selectedText());
}

void FindReplaceDialog::SetFindText(const QString& text) { m_findText->setText(text); }
void FindReplaceDialog::SetReplaceText(const QString& text) { m_replaceText->setText(text); }
void FindReplaceDialog::SetMatchCase(bool on) { m_matchCase->setChecked(on); }
void FindReplaceDialog::SetWholeWord(bool on) { m_wholeWord->setChecked(on); }

namespace {

// No direction is set here, so the stored flags carry none and FindAgain adds FindBackward for a
// single call.
QTextDocument::FindFlags Flags(const QCheckBox& matchCase, const QCheckBox& wholeWord)
{
    QTextDocument::FindFlags flags;
    if (matchCase.isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWord.isChecked())
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

// The last search stays with its editor, for the find-again commands.
const char* const kLastFindText = "ameldoLastFindText";
const char* const kLastFindFlags = "ameldoLastFindFlags";

} // namespace

// Runs before the search itself, so a text that was not found can still be searched again.
void FindReplaceDialog::RememberSearch()
{
    m_editor.setProperty(kLastFindText, m_findText->text());
    m_editor.setProperty(kLastFindFlags, static_cast<int>(Flags(*m_matchCase, *m_wholeWord).toInt()));
}

// A property never set reads as an empty string, so an unsearched editor needs no mark of its own.
bool FindReplaceDialog::HasLastSearch(const QTextEdit& editor)
{
    return !editor.property(kLastFindText).toString().isEmpty();
}

bool FindReplaceDialog::FindAgain(QTextEdit& editor, bool backward)
{
    const QString text = editor.property(kLastFindText).toString();
    if (text.isEmpty())
        return false;
    QTextDocument::FindFlags flags = QTextDocument::FindFlags::fromInt(editor.property(kLastFindFlags).toInt());
    if (backward)
        flags |= QTextDocument::FindBackward;
    QTextDocument* document = editor.document();
    // The search starts behind the selection going forward and before it going backward, so the
    // match now selected is passed over.
    QTextCursor found = document->find(text, editor.textCursor(), flags);
    // The count includes the final paragraph separator: "abc" counts 4, so a backward wrap starts
    // at position 3, the end of the text.
    if (found.isNull())
        found = document->find(text, backward ? document->characterCount() - 1 : 0, flags);
    if (found.isNull()) {
        NotFound(text);
        return false;
    }
    editor.setTextCursor(found);
    return true;
}

// Empty text returns without a message and before RememberSearch, so the previous search is kept.
bool FindReplaceDialog::FindNext()
{
    const QString text = m_findText->text();
    if (text.isEmpty())
        return false;
    RememberSearch();
    QTextDocument* document = m_editor.document();
    const auto flags = Flags(*m_matchCase, *m_wholeWord);
    QTextCursor found = document->find(text, m_editor.textCursor(), flags);
    if (found.isNull())
        found = document->find(text, 0, flags);
    if (found.isNull()) {
        NotFound();
        return false;
    }
    m_editor.setTextCursor(found);
    return true;
}

// Keeps Replace from overwriting a selection that is not the search text. With the case box off,
// "Casa" matches "casa".
bool FindReplaceDialog::SelectionMatches() const
{
    const QTextCursor cursor = m_editor.textCursor();
    if (!cursor.hasSelection())
        return false;
    const Qt::CaseSensitivity cs = m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return cursor.selectedText().compare(m_findText->text(), cs) == 0;
}

bool FindReplaceDialog::Replace()
{
    if (SelectionMatches()) {
        QTextCursor cursor = m_editor.textCursor();
        cursor.insertText(m_replaceText->text());
        // The insertion leaves the cursor behind the new text; handing it back makes FindNext go
        // on from there.
        m_editor.setTextCursor(cursor);
    }
    // The result tells whether a further match was found, not whether something was replaced.
    return FindNext();
}

int FindReplaceDialog::ReplaceAll()
{
    const QString text = m_findText->text();
    if (text.isEmpty())
        return 0;
    QTextDocument* document = m_editor.document();
    const auto flags = Flags(*m_matchCase, *m_wholeWord);
    // This cursor only opens and closes the edit block. The block belongs to the document, so the
    // insertions made through found fall into it.
    QTextCursor edit(document);
    int count = 0;
    edit.beginEditBlock();
    QTextCursor found = document->find(text, 0, flags);
    while (!found.isNull()) {
        found.insertText(m_replaceText->text());
        ++count;
        // Going on behind the inserted text keeps replacements from being searched: "a" to "aa"
        // turns "aa" into "aaaa", counts 2 and ends.
        found = document->find(text, found, flags);
    }
    edit.endEditBlock();
    if (count == 0)
        NotFound();
    return count;
}

void FindReplaceDialog::NotFound()
{
    NotFound(m_findText->text());
}

void FindReplaceDialog::NotFound(const QString& text)
{
    Prompt().Message(QStringLiteral("Não foi encontrado: \"%1\".").arg(text), UserPrompt::Icon::Information,
                     UserPrompt::Buttons::Ok);
}
