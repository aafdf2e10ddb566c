// A landscape section between upright ones keeps its paper: read, printed
// and saved back on it.
#include "ReportViewFixture.h"

#include <QPrinter>

namespace reportviewtest {
namespace {

// A4 upright, then a section turned to A4 landscape (its paper given wide,
// as word processors write it), then a section reset to upright A4.
const char* const kThreeSections =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}\\paperw11906\\paperh16838\\margl1134\\margr850"
    "\\margt567\\margb567\n"
    "\\sectd\\pgwsxn11906\\pghsxn16838\n"
    "\\pard\\plain\\f0\\fs20 Primeira se\\'e7\\'e3o, em p\\'e9.\\par\n"
    "\\sect\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906\n"
    "\\pard\\plain\\f0\\fs20 Tabela larga, em paisagem.\\par\n"
    "\\sect\\sectd\\pgwsxn11906\\pghsxn16838\n"
    "\\pard\\plain\\f0\\fs20 Terceira se\\'e7\\'e3o, em p\\'e9 de novo.\\par\n"
    "}";

// A4: 11906 x 16838 twips = 595.3 x 841.9 pt (twips / 20).
constexpr double kShort = 595.3;
constexpr double kLong = 841.9;

using ReportSectionPaperTest = ReportViewTest;

TEST_F(ReportSectionPaperTest, LandscapeSectionPrintsAndSavesLandscape)
{
    const QString source = Path(QStringLiteral("secoes.rtf"));
    ASSERT_TRUE(WriteFile(source, kThreeSections));
    ASSERT_TRUE(m_doc->OnOpenDocument(source));

    // The report as read, and as saved by the window and read again.
    const QString saved = Path(QStringLiteral("secoes_salvo.rtf"));
    ASSERT_TRUE(m_doc->OnSaveDocument(saved));
    for (const QString& file : {source, saved}) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(m_doc->OnOpenDocument(file));
        const QString pdf = Path(QStringLiteral("secoes.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        EXPECT_EQ(m_view->PageCount(printer), 3);
        ASSERT_TRUE(m_view->PrintDocument(printer));

        const QList<QSizeF> sizes = PdfPageSizes(pdf);
        ASSERT_EQ(sizes.size(), 3);
        const QSizeF expected[] = {{kShort, kLong}, {kLong, kShort}, {kShort, kLong}};
        for (int page = 0; page < 3; ++page) {
            EXPECT_NEAR(sizes[page].width(), expected[page].width(), 1.0) << "page " << page + 1;
            EXPECT_NEAR(sizes[page].height(), expected[page].height(), 1.0) << "page " << page + 1;
        }
        EXPECT_TRUE(PdfPageText(pdf, 2).contains(QStringLiteral("Tabela larga, em paisagem.")));
        EXPECT_TRUE(PdfPageText(pdf, 3).contains(QStringLiteral("Terceira seção, em pé de novo.")));
    }
}

}  // namespace
}  // namespace reportviewtest
