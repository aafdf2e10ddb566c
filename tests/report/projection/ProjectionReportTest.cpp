// The projection report: its paragraphs and formats as composed, the report
// in a new report document, the refusal of values that do not fit the model.

#include "ProjectionReportFixture.h"

#include "document/CAmeldoDoc.h"
#include "kit/PropertyGridItem.h"
#include "report/projection/ProjectionReport.h"
#include "report/rtfdoc/FormatProperties.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"
#include "shell/TraceLog.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace projectionreporttest;

namespace {

// A paragraph as the tests write it: "L:" before a list item, heading runs
// in brackets.
QString Describe(const QTextBlock& block)
{
    // textList() is null outside a list, so plain paragraphs get no prefix. What follows "L:" is
    // the paragraph's own text, leading space included: " Ar = 70" becomes "L: Ar = 70", while
    // "Valor Total" becomes "L:Valor Total".
    QString out = block.textList() ? QStringLiteral("L:") : QString();
    // Qt ends a fragment where the character format changes. A bold label followed by plain text
    // in one paragraph therefore gives "[label]text", as in "[Informações Complementares:]Modelo
    // de teste".
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const bool heading = f.charFormat().fontWeight() >= QFont::Bold;
        out += heading ? QLatin1Char('[') + f.text() + QLatin1Char(']') : f.text();
    }
    return out;
}

using Lines = std::vector<std::string>;

// Even an empty QTextDocument holds one block, so the result has at least one entry, which is then
// "".
Lines Paragraphs(const QTextDocument& document)
{
    Lines out;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        out.push_back(Describe(b).toStdString());
    return out;
}

// Lets a test put its own text items between kHead and kTail instead of repeating the whole
// report.
Lines Join(std::initializer_list<Lines> parts)
{
    Lines out;
    for (const Lines& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Lines Slice(const Lines& lines, std::size_t from, std::size_t count)
{
    // Both ends are clamped, so a report that came out too short gives a shorter slice and a
    // readable mismatch, not a read past the end. With 3 lines, from 8 and count 1, both ends
    // become 3 and the slice is empty.
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())),
                 lines.begin() + static_cast<std::ptrdiff_t>(std::min(from + count, lines.size())));
}

// Every character Arial 10 pt black, bold exactly where underlined; every
// list a disc list with the two tab stops; no tab stop outside lists.
void ExpectFormats(const QTextDocument& document)
{
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        SCOPED_TRACE(b.text().toStdString());
        const QList<QTextOption::Tab> tabs = b.blockFormat().tabPositions();
        if (QTextList* list = b.textList()) {
            EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc);
            // The next lines index tabs[0] and tabs[1], so a wrong count must stop here. The
            // ASSERT leaves only this helper: later blocks go unchecked, but the calling test goes
            // on.
            ASSERT_EQ(tabs.size(), 2);
            // Tab positions are stored in pixels and the report is specified in twips, so one twip
            // of rounding is allowed.
            EXPECT_NEAR(tabs[0].position * rtf::kTwipsPerPixel, 283, 1);
            EXPECT_NEAR(tabs[1].position * rtf::kTwipsPerPixel, 3968, 1);
        } else {
            EXPECT_TRUE(tabs.isEmpty());
        }
        // An empty paragraph has no fragments, so these checks say nothing about its font.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // value(0) gives an empty string when no family is set, which fails the comparison
            // instead of indexing an empty list.
            EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
            EXPECT_DOUBLE_EQ(f.fontPointSize(), 10.0);
            EXPECT_EQ(f.foreground().color(), QColor(Qt::black));
            // Compares the two flags with each other, so bold without underline fails just as
            // underline without bold does.
            EXPECT_EQ(f.fontWeight() >= QFont::Bold, f.fontUnderline());
        }
    }
}

// Tests address these entries by position: index 8 is the date, 15 the data heading, 17 to 19 the
// regressors. A line added or removed here shifts the Slice calls below.
const Lines kHead = {
    "", "", "[Modelo:]", "", "Galpões 2024", "", "[Data de Referência:]", "", "terça-feira, 5 de março de 2024", "",
    "[Informações Complementares:]Modelo de teste", "", "", "", "", "[Dados para a projeção de valores:]", "",
    "L: Ar = 70", "L: Agua = 20", "L: Acido = 85", ""};
// Follows the text items. The numbers are written the Brazilian way, with a dot between thousands
// and a comma before the decimals, which is why the fixture sets the locale.
const Lines kTail = {
    "", "[Valores da Média para Nível de Confiança de 90%]", "",
    "L:Valor Unitário", "L:\tMínimo = 20,72", "L:\tMédio = 23,15", "L:\tMáximo = 25,58", "",
    "L:Valor Total", "L:\tMínimo = 2.072,41", "L:\tMédio = 2.315,04", "L:\tMáximo = 2.557,68", "",
    "L:Intervalo Predição", "L:\tValor Total – Mínimo = 1.590,00", "L:\tValor Total – Máximo = 3.040,00",
    "L:\tValor Unitário – Mínimo = 15,90", "L:\tValor Unitário – Máximo = 30,40", "",
    "L:Campo de Arbítrio", "L:\tRL Mínimo = 19,68", "L:\tRL Máximo = 26,62", ""};

// The default locale belongs to the whole process. The constructor switches it to Brazilian
// Portuguese before the test body runs, and the destructor puts the old one back so that other
// tests in the same program don't inherit it.
class ProjectionReport : public ::testing::Test
{
protected:
    ProjectionReport() : m_previous(QLocale()) { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    ~ProjectionReport() override { QLocale::setDefault(m_previous); }

    // Filled in the constructor's initialiser list, before the body calls setDefault; taken any
    // later it would hold the Brazilian locale and the restore would do nothing.
    QLocale m_previous;
};

TEST_F(ProjectionReport, ComposesTheParagraphsWithTheirFormats)
{
    QTextDocument document;
    // The second argument is the number of text variables in the model, kept apart from the list
    // of text items; the edge tests below let the two differ.
    ComposeProjectionReport(FixtureInput(), 1, document);
    EXPECT_EQ(Paragraphs(document), Join({kHead, {"L: Bairro = Centro"}, kTail}));
    ExpectFormats(document);
}

TEST_F(ProjectionReport, HeadingTakesEstimateAndLevelAndSkipsTheParameters)
{
    struct Case {
        QString estimate, level, heading;
    };
    const Case cases[] = {{"Moda", "80%", "Valores da Moda para Nível de Confiança de 80%"},
                          {"Média", "90%", "Valores da Média para Nível de Confiança de 90%"},
                          {"Mediana", "99%", "Valores da Mediana para Nível de Confiança de 99%"}};
    for (const Case& c : cases) {
        ProjectionReportInput input = FixtureInput();
        input.results = FixtureResults(c.estimate, c.level);
        QTextDocument document;
        ComposeProjectionReport(input, 1, document);
        const Lines p = Paragraphs(document);
        // find compares whole paragraphs, so the heading must stand alone in its paragraph and be
        // one bold run to get its brackets.
        EXPECT_NE(std::find(p.begin(), p.end(), "[" + c.heading.toStdString() + "]"), p.end()) << c.heading.toStdString();
        // The result list also carries entries that are not meant for the reader; neither their
        // caption nor the estimate's own label may turn up in the text.
        EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("Parâmetros")));
        EXPECT_EQ(document.toPlainText().count(QStringLiteral("Estimativa pela")), 0);
    }
}

TEST_F(ProjectionReport, ReadsTheCreationDateOnlyInsideTheText)
{
    // 5 March 2024 was a Tuesday.
    const std::pair<QString, QString> cases[] = {
        {"05/03/2024", "terça-feira, 5 de março de 2024"},
        {"29/02/2024", "quinta-feira, 29 de fevereiro de 2024"},
        {"5/3/24", ""},        // the month would be read at '/', the year outside
        {"31/02/2024", ""},    // no such day
        {"ab/cd/efgh", ""},
        {"05/03/20", ""},      // year 20: no date the platform formatted
        {"05/03/", ""},
        {"", ""}};
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // Each text is tried twice, on the date function alone and through the whole report, so the
    // composed paragraph must agree with the function.
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ProjectionReportDate(text, brazil), expected) << text.toStdString();
        ProjectionReportInput input = FixtureInput();
        input.creationDate = text;
        QTextDocument document;
        ComposeProjectionReport(input, 1, document);
        // An unreadable date leaves paragraph 8 in place but empty. Were it dropped instead, the
        // paragraphs after it would move up and the slice would show a neighbour.
        EXPECT_EQ(Slice(Paragraphs(document), 8, 1), Lines{expected.toStdString()}) << text.toStdString();
    }
}

TEST_F(ProjectionReport, EdgeModelsWriteEmptyLists)
{
    {   // No text variable: one empty paragraph outside lists in place of the
        // item, whose line end the heading's own "\r\n" then closes.
        ProjectionReportInput input = FixtureInput();
        input.texts.clear();
        QTextDocument document;
        ComposeProjectionReport(input, 0, document);
        EXPECT_EQ(Paragraphs(document), Join({kHead, kTail}));
        ExpectFormats(document);
    }
    {   // Only the dependent variable: the heading, then no item.
        ProjectionReportInput input = FixtureInput();
        input.regressors.clear();
        QTextDocument document;
        ComposeProjectionReport(input, 1, document);
        // Without the three regressors, entries 16 and 20 of kHead become neighbours at 16 and 17,
        // and the text item moves from 21 to 18. That gives the heading, two empty paragraphs, the
        // item and the first line of kTail.
        EXPECT_EQ(Slice(Paragraphs(document), 15, 5), (Lines{"[Dados para a projeção de valores:]", "", "", "L: Bairro = Centro", ""}));
    }
    {   // Fewer text items than text variables: those there are.
        ProjectionReportInput input = FixtureInput();
        QTextDocument document;
        ComposeProjectionReport(input, 3, document);
        EXPECT_EQ(Paragraphs(document), Join({kHead, {"L: Bairro = Centro"}, kTail}));
    }
}

// A new report document with its view, and a trace folder to read.
class ProjectionReportView : public ProjectionReport
{
protected:
    // Members are built in the order of their declaration, so the environment guard and the
    // temporary folder already exist when the document is made. The trace folder is set before a
    // test writes a report, or the check points would go elsewhere.
    ProjectionReportView() : m_doc(std::make_unique<CTerDoc>())
    {
        m_doc->OnNewDocument();
        m_view = new CTerView(m_doc.get());
        m_view->resize(800, 600);
        QDir(m_dir.path()).mkpath(QStringLiteral("trace"));
        SetTraceFolderForTesting(m_dir.filePath(QStringLiteral("trace")).toStdString());
    }
    ~ProjectionReportView() override
    {
        // The destructor body runs before m_dir removes its folder, so tracing lets go of the
        // folder while it still exists.
        SetTraceFolderForTesting({});
        // The view was given a raw pointer to the document and goes first. If something else has
        // already deleted it, the QPointer is null and the delete does nothing.
        delete m_view.data();
        m_doc.reset();
    }

    // Collects the tagged lines of the trace files, from the tag to the end of the line. trimmed()
    // drops a trailing carriage return, so the comparison holds with either line ending.
    Lines CheckPoints() const
    {
        Lines points;
        QDir trace(m_dir.filePath(QStringLiteral("trace")));
        for (const QString& name : trace.entryList(QDir::Files)) {
            QFile file(trace.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& line : file.readAll().split('\n'))
                if (const int at = line.indexOf("#RELPROG019"); at >= 0)
                    points.push_back(line.mid(at).trimmed().toStdString());
        }
        return points;
    }

    TempEnvironmentGuard m_env;
    QTemporaryDir m_dir;
    std::unique_ptr<CTerDoc> m_doc;
    QPointer<CTerView> m_view;
    std::unique_ptr<CAmeldoDoc> m_model = FixtureModel();
};

TEST_F(ProjectionReportView, WritesTheComposedReportIntoTheNewDocument)
{
    m_view->WriteProjectionReport(m_model.get(), FixtureRegressors(), FixtureTexts(), {}, FixtureResults());
    QTextDocument composed;
    ComposeProjectionReport(FixtureInput(), 1, composed);

    EXPECT_EQ(m_doc->TextDocument().toPlainText(), composed.toPlainText());
    // toPlainText() loses lists and bold; the described paragraphs compare these too.
    EXPECT_EQ(Paragraphs(m_doc->TextDocument()), Paragraphs(composed));
    ExpectFormats(m_doc->TextDocument());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_view->m_NvTexto, 1);
    // Four is the dependent variable plus the three regressors Ar, Agua and Acido, so a fitting
    // regressor list has one item fewer than this count.
    EXPECT_EQ(m_view->m_NvConsid, 4);
    // The second check point is reached only when the report was written; the refusal test below
    // finds the first one alone.
    EXPECT_EQ(CheckPoints(), (Lines{"#RELPROG019a", "#RELPROG019b"}));

    const QString path = m_dir.filePath(QStringLiteral("projecao.rtf"));
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    // A second document reads the saved file, so the comparison covers what reached the disk and
    // not what is still in memory.
    CTerDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(reopened.TextDocument().toPlainText(), composed.toPlainText());
    EXPECT_EQ(Paragraphs(reopened.TextDocument()), Paragraphs(composed));
}

TEST_F(ProjectionReportView, GridItemsGiveTheSameBytes)
{
    m_view->WriteProjectionReport(m_model.get(), FixtureRegressors(), FixtureTexts(), {}, FixtureResults());

    // The view gets bare pointers, and these unique_ptrs own the items until the test ends. Growth
    // of the vector moves the owners but not the items, so pointers handed out earlier stay valid.
    std::vector<std::unique_ptr<PropertyGridItem>> owned;
    const auto grid = [&owned](const auto& items) {
        std::vector<PropertyGridItem*> out;
        for (const ReportItem& item : items) {
            owned.push_back(std::make_unique<PropertyGridItem>(item.caption, item.value));
            out.push_back(owned.back().get());
        }
        return out;
    };
    CTerDoc other;
    other.OnNewDocument();
    auto* view = new CTerView(&other);
    view->WriteProjectionReport(m_model.get(), grid(FixtureRegressors()), grid(FixtureTexts()),
                                grid(std::vector<ReportItem>{{"Idade", "3"}}), grid(FixtureResults()));
    // The fourth list holds "Idade" here and was empty for m_view. Equal bytes thus show two
    // things: both item types write alike, and the fourth list leaves no mark in the report.
    EXPECT_EQ(view->FetchRtf(), m_view->FetchRtf());
    EXPECT_TRUE(other.IsModified());

    // A result list cut short writes nothing.
    CTerDoc shortDoc;
    shortDoc.OnNewDocument();
    auto* shortView = new CTerView(&shortDoc);
    std::vector<PropertyGridItem*> results = grid(FixtureResults());
    // Drops pointers only; the items remain in owned.
    results.resize(18);
    shortView->WriteProjectionReport(m_model.get(), grid(FixtureRegressors()), grid(FixtureTexts()), {}, results);
    EXPECT_TRUE(shortDoc.TextDocument().isEmpty());
    EXPECT_FALSE(shortDoc.IsModified());
    // The views are deleted by hand before the documents they point to, which are locals and go at
    // the end of the scope.
    delete shortView;
    delete view;
}

TEST_F(ProjectionReportView, RefusesValuesThatDoNotFitTheModel)
{
    ScopedPrompt prompt;
    // The expected message and its answer are set up before the call that raises the prompt.
    prompt->ExpectMessage(QStringLiteral("Os valores da projeção não correspondem às variáveis do modelo. O relatório não foi gerado."),
                          UserPrompt::Answer::Ok);
    std::vector<ReportItem> two = FixtureRegressors();
    // The model needs three regressor values and gets two.
    two.pop_back();
    m_view->WriteProjectionReport(m_model.get(), two, FixtureTexts(), {}, FixtureResults());

    ASSERT_EQ(prompt->Records().size(), 1u);
    EXPECT_EQ(prompt->Records()[0].icon, UserPrompt::Icon::Warning);
    // The refusal comes before anything is written, so the document stays empty and has no change
    // to save.
    EXPECT_TRUE(m_doc->TextDocument().isEmpty());
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(CheckPoints(), Lines{"#RELPROG019a"});
}

TEST_F(ProjectionReportView, EdgeModelsInTheView)
{
    {   // Only the dependent variable enabled: an empty regressor list is right.
        m_model->m_Modelo.m_RL.NvConsid = 1;
        m_view->WriteProjectionReport(m_model.get(), {}, FixtureTexts(), {}, FixtureResults());
        EXPECT_EQ(Slice(Paragraphs(m_doc->TextDocument()), 15, 5), (Lines{"[Dados para a projeção de valores:]", "", "", "L: Bairro = Centro", ""}));
    }
    {   // One text variable and no text item: no item, no crash.
        CTerDoc other;
        other.OnNewDocument();
        auto* view = new CTerView(&other);
        // m_model is shared by both blocks, so the count set to 1 above must return to 4 to fit
        // the three regressors passed next.
        m_model->m_Modelo.m_RL.NvConsid = 4;
        view->WriteProjectionReport(m_model.get(), FixtureRegressors(), {}, {}, FixtureResults());
        EXPECT_EQ(Paragraphs(other.TextDocument()), Join({kHead, kTail}));
        delete view;
    }
}

}  // namespace
