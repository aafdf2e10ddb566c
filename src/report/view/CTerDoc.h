#pragma once

#include "report/rtfdoc/PageSetup.h"
#include "report/rtfdoc/ReadResult.h"
#include "shell/DocumentBase.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class CTerView;
class QTextDocument;
class QThread;

// A report: rich text read from and saved to a plain RTF file, with the
// page it prints on. The document holds the text (the template reads the
// file before any window exists); its one view shows and edits it.
class CTerDoc : public DocumentBase
{
    Q_OBJECT

public:
    explicit CTerDoc(QObject* parent = nullptr);
    ~CTerDoc() override;

    // The view made for this report, or null before its frame exists.
    CTerView* GetView() const;
    QTextDocument& TextDocument() const { return *m_text; }

    // An empty report titled "RTF1", "RTF2", ... in the order made.
    bool OnNewDocument();
    // Sizes of a report file: the largest real reports are a few MB.
    static constexpr qint64 kMegabyte = qint64{1024} * 1024;
    static constexpr qint64 kPerguntarBytesRelatorio = 50 * kMegabyte; // beyond it the user is asked
    static constexpr qint64 kMaxBytesRelatorio = 100 * kMegabyte;      // beyond it the file is refused
    // Paragraphs and table rows: what layout costs. The longest model
    // report has tens of thousands; a few bytes each, a small file can hold
    // millions.
    static constexpr qsizetype kPerguntarParagrafosRelatorio = 500'000;  // beyond it the user is asked
    static constexpr qsizetype kMaxParagrafosRelatorio = 4'000'000;      // beyond it the file is refused

    // False (after a message) when the file cannot be read, is over
    // kMaxBytesRelatorio or kMaxParagrafosRelatorio, or is over
    // kPerguntarBytesRelatorio or kPerguntarParagrafosRelatorio and the
    // user chose not to open it.
    bool OnOpenDocument(const QString& path);
    // The same, but a long file is read on another thread: the window opens
    // at once over an empty, read-only text, replaced (TextReplaced()) when
    // the reading ends. The program's way to open a report file.
    bool OpenInBackground(const QString& path);
    static constexpr qsizetype kBackgroundBytes = 512 * 1024;
    bool Reading() const { return m_reading != nullptr; }
    // Writes the report to path without ever leaving a half-written file;
    // false (after a message, or when the user declined a lossy save)
    // leaves the previous file and the modified state as they were.
    bool OnSaveDocument(const QString& path);
    // Saves under the report's own path, or asks for one when it has none
    // or the file cannot be written.
    bool DoFileSave();
    // Asks for a path and saves there.
    bool DoFileSaveAs();

    bool SaveModified() override;
    QString GetTitle() const override { return m_title; }
    void SetTitle(const QString& title);

    // Replaces the page set-up; the report is then modified.
    void SetPageSetup(const rtf::PageSetup& page);
    // What the last read could not keep.
    const QStringList& Dropped() const { return m_dropped; }

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;

    rtf::PageSetup m_PageSetup;

signals:
    // The text document was replaced by one read in the background; views
    // show the new one.
    void TextReplaced();

private:
    std::optional<QByteArray> ReadReportFile(const QString& path);
    void Opened(const QString& path, const rtf::ReadResult& result);
    bool SaveAs(QString path);
    void OnTextModified(bool modified);

    QTextDocument* m_text;
    QThread* m_reading = nullptr;
    QString m_title;
    QStringList m_dropped;
    bool m_lossAccepted = false;
    // Changes the text's own undo history does not know of.
    bool m_pageChanged = false;
};
