#include "report/projection/ProjectionReport.h"

#include "report/rtfdoc/FormatProperties.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextListFormat>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace {

// The list paragraphs' tab stops and hanging offset, in twips.
constexpr int kFirstTabTwips = 283;
constexpr int kSecondTabTwips = 3968;
constexpr int kListOffsetTwips = 50;

// The integer starting at position, up to the first non-digit; none when the
// position is outside the text or holds no digit.
std::optional<int> LeadingNumber(const QString& text, int position)
{
    int value = 0;
    int digits = 0;
    for (int i = position; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        if (++digits > 5)
            return std::nullopt;
        value = value * 10 + (text.at(i).unicode() - '0');
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

// The report's typing: text goes in at the end with the current character
// format, and every line end opens a new paragraph that keeps the paragraph
// format and list of the one it ends.
class Typist
{
public:
    explicit Typist(QTextDocument& document) : m_cursor(&document)
    {
        m_cursor.movePosition(QTextCursor::End);
        m_char.setFontFamilies({QStringLiteral("Arial")});
        m_char.setFontPointSize(10);
        m_char.setForeground(QColor(Qt::black));
        m_char.setVerticalAlignment(QTextCharFormat::AlignNormal);
        Heading();
        QTextBlockFormat block = m_cursor.blockFormat();
        block.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        m_cursor.setBlockFormat(block);
    }

    void Heading() { SetEmphasis(true); }
    void Plain() { SetEmphasis(false); }

    // "\r\n" and a bare "\n" each end a paragraph.
    void Write(const QString& text)
    {
        QString run;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                continue;
            if (c == QLatin1Char('\n')) {
                Flush(run);
                m_cursor.insertBlock(m_cursor.blockFormat(), m_char);
                continue;
            }
            run += c;
        }
        Flush(run);
    }

    void ListOn()
    {
        QTextBlockFormat block = m_cursor.blockFormat();
        block.setLeftMargin(kListOffsetTwips / rtf::kTwipsPerPixel);
        block.setTextIndent(-kListOffsetTwips / rtf::kTwipsPerPixel);
        StartList(block);
    }

    // Bullet and tab stops; the indents stay as the paragraph has them.
    void ResultListOn() { StartList(m_cursor.blockFormat()); }

    void ListOff()
    {
        if (QTextList* list = m_cursor.currentList())
            list->remove(m_cursor.block());
        QTextBlockFormat block = m_cursor.blockFormat();
        block.setIndent(0);
        block.setTabPositions({});
        m_cursor.setBlockFormat(block);
    }

private:
    void SetEmphasis(bool on)
    {
        m_char.setFontWeight(on ? QFont::Bold : QFont::Normal);
        m_char.setFontUnderline(on);
        m_cursor.setBlockCharFormat(m_char);
    }

    void Flush(QString& run)
    {
        if (!run.isEmpty())
            m_cursor.insertText(run, m_char);
        run.clear();
    }

    void StartList(QTextBlockFormat block)
    {
        block.setTabPositions({QTextOption::Tab(kFirstTabTwips / rtf::kTwipsPerPixel, QTextOption::LeftTab),
                               QTextOption::Tab(kSecondTabTwips / rtf::kTwipsPerPixel, QTextOption::LeftTab)});
        if (QTextList* list = m_cursor.currentList())
            list->remove(m_cursor.block());
        block.setIndent(0);
        m_cursor.setBlockFormat(block);
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        m_cursor.createList(list);
    }

    QTextCursor m_cursor;
    QTextCharFormat m_char;
};

QString Pair(const QString& format, const ReportItem& item)
{
    return format.arg(item.caption, item.value);
}

} // namespace

QString ProjectionReportDate(const QString& creationDate, const QLocale& locale)
{
    const std::optional<int> day = LeadingNumber(creationDate, 0);
    const std::optional<int> month = LeadingNumber(creationDate, 3);
    const std::optional<int> year = LeadingNumber(creationDate, 6);
    if (!day || !month || !year || *year < 1601)
        return {};
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return {};
    return locale.toString(date, QLocale::LongFormat);
}

void ComposeProjectionReport(const ProjectionReportInput& input, int nvTexto, QTextDocument& document)
{
    Typist t(document);
    const auto& r = input.results;

    t.Heading();
    t.Write(QStringLiteral("\r\n\r\nModelo:\r\n\r\n"));
    t.Plain();
    t.Write(input.modelName + QStringLiteral("\r\n\r\n"));

    t.Heading();
    t.Write(QStringLiteral("Data de Referência:\r\n\n"));
    t.Plain();
    t.Write(ProjectionReportDate(input.creationDate, QLocale()) + QStringLiteral("\r\n"));

    // The description shares its heading's paragraph.
    t.Heading();
    t.Write(QStringLiteral("\r\nInformações Complementares:"));
    t.Plain();
    t.Write(input.description + QStringLiteral("\r\n\r\n"));
    t.Write(QStringLiteral("\r\n\n"));

    t.Heading();
    t.Write(QStringLiteral("\r\nDados para a projeção de valores:\r\n\n"));
    t.Plain();
    t.ListOn();
    for (const ReportItem& item : input.regressors)
        t.Write(Pair(QStringLiteral(" %1 = %2\r\n"), item));
    t.ListOff();

    t.Write(QStringLiteral("\r\n"));
    t.ListOn();
    const int texts = std::clamp(nvTexto, 0, static_cast<int>(input.texts.size()));
    for (int i = 0; i < texts; ++i)
        t.Write(Pair(QStringLiteral(" %1 = %2\r\n"), input.texts[static_cast<std::size_t>(i)]));
    t.ListOff();

    t.Heading();
    t.Write(QStringLiteral("\r\nValores da %1 para %2 de %3\r\n\n").arg(r[18].value, r[17].caption, r[17].value));

    // One bulleted group per result: its caption, then each of its lines
    // that has a value, under a tab. A group without any value is left out
    // (a total-value model has no unit value unless a base variable gives
    // one); groups are a blank paragraph apart.
    t.Plain();
    bool firstGroup = true;
    const auto group = [&](const QString& caption, const QStringList& lines) {
        if (lines.isEmpty())
            return;
        if (firstGroup)
            t.ResultListOn();
        else {
            t.Write(QStringLiteral("\r\n"));
            t.ListOn();
        }
        firstGroup = false;
        t.Write(caption + QStringLiteral("\r\n"));
        for (const QString& line : lines)
            t.Write(QStringLiteral("\t") + line + QStringLiteral("\r\n"));
        t.ListOff();
    };
    const auto lines = [&r](std::initializer_list<int> items, const QString& basis = QString()) {
        QStringList out;
        for (const int k : items) {
            const ReportItem& item = r[static_cast<std::size_t>(k)];
            if (item.value.isEmpty())
                continue;
            const QString caption = basis.isEmpty() ? item.caption : basis + QStringLiteral(" – ") + item.caption;
            out << QStringLiteral("%1 = %2").arg(caption, item.value);
        }
        return out;
    };
    group(r[0].caption, lines({1, 2, 3}));
    group(r[4].caption, lines({5, 6, 7}));
    // The interval's ends of both bases share one group: each line says
    // whose they are.
    group(r[8].caption, lines({9, 10}, r[4].caption) + lines({11, 12}, r[0].caption));
    group(r[13].caption, lines({14, 15}));
}
