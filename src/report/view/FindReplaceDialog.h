#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

// Find and replace in a rich-text editor. The buttons act on the editor at
// once; the dialog stays open until closed.
class FindReplaceDialog : public QDialog
{
    Q_OBJECT

public:
    FindReplaceDialog(QTextEdit& editor, bool replace, QWidget* parent = nullptr);

    void SetFindText(const QString& text);
    void SetReplaceText(const QString& text);
    void SetMatchCase(bool on);
    void SetWholeWord(bool on);

    // The next match after the caret (wrapping to the start once); false,
    // after a message, when there is none.
    bool FindNext();
    // Replaces the selected match, then finds the next one.
    bool Replace();
    // Every match, as one undo step; the number replaced.
    int ReplaceAll();

    // The editor's last search again, forward or backward from the caret
    // (wrapping once); false, after a message, when nothing matches, and
    // false at once when the editor has not been searched yet.
    static bool FindAgain(QTextEdit& editor, bool backward);
    static bool HasLastSearch(const QTextEdit& editor);

    QPushButton* FindButton() const { return m_find; }
    QPushButton* ReplaceButton() const { return m_replace; }
    QPushButton* ReplaceAllButton() const { return m_replaceAll; }

private:
    bool SelectionMatches() const;
    void RememberSearch();
    void NotFound();
    static void NotFound(const QString& text);

    QTextEdit& m_editor;
    QLineEdit* m_findText;
    QLineEdit* m_replaceText;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QPushButton* m_find;
    QPushButton* m_replace;
    QPushButton* m_replaceAll;
};
