/*
 * Gives the report tests a document with a view over it, and reads back the files and PDFs they
 * produce. The PDF readers share Run, which starts pdfinfo or pdftotext and returns its output, or
 * empty text on failure; each reader turns empty text into its own failure value. The fixture
 * builds the document before the view that uses it and takes them down in the reverse order.
 */
#include "ReportViewFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace reportviewtest {

// A file that cannot be opened and an empty file both come back as an empty array.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure. The file closes on return, so the caller can open it by
    // path straight away.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QStringList HiddenFiles(const QString& folder)
{
    return QDir(folder).entryList(QStringList{QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

namespace {

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start, runs past 60 seconds or exits with a nonzero code gives an
    // empty string.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

int PdfPages(const QString& path)
{
    const QString info = Run(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QList<QSizeF> PdfPageSizes(const QString& path)
{
    const int pages = PdfPages(path);
    if (pages < 1)
        return {};
    // pdfinfo lists a size for each page only when given a range, so the page count has to be
    // known first.
    const QString info = Run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                         QString::number(pages), path});
    static const QRegularExpression size(QStringLiteral("Page\\s+\\d+\\s+size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    QList<QSizeF> sizes;
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return sizes;
}

QString PdfPageText(const QString& path, int page)
{
    const QString p = QString::number(page);
    return Run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), p, QStringLiteral("-l"), p, path, QStringLiteral("-")});
}

double PdfFirstWordX(const QString& path, int page, const QString& word)
{
    const QString p = QString::number(page);
    const QString html = Run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), QStringLiteral("-f"), p, QStringLiteral("-l"), p, path,
                              QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The match is on the whole word as the markup holds it, so "Total:" does not match
        // "Total".
        if (m.captured(2) == word)
            return m.captured(1).toDouble();
    }
    return -1;
}

QString PlainText(const CTerDoc& doc)
{
    return doc.TextDocument().toPlainText();
}

ReportViewTest::ReportViewTest()
    : m_doc(std::make_unique<CTerDoc>())
{
    m_doc->OnNewDocument();
    m_view = new CTerView(m_doc.get());
    m_view->resize(800, 600);
}

ReportViewTest::~ReportViewTest()
{
    // The view goes first because it was built on the document. If a frame has already destroyed
    // it, the QPointer is null and the delete does nothing.
    delete m_view.data();
    m_doc.reset();
}

void ReportViewTest::Type(const QString& text)
{
    QTest::keyClicks(m_view, text);
}

void ReportViewTest::SetText(const QString& text)
{
    m_view->setPlainText(text);
    m_view->moveCursor(QTextCursor::End);
}

void ReportViewTest::Select(int from, int to)
{
    QTextCursor cursor = m_view->textCursor();
    // The first call drops any selection and sets the anchor; the second moves only the caret.
    // Select(2, 5) takes the characters at 2, 3 and 4.
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    m_view->setTextCursor(cursor);
}

}  // namespace reportviewtest
