/*
 * Checks the builder's output by having LibreOffice read it. A sample document is written to a
 * temporary folder and converted to plain text and to PDF; the text shows whether headings,
 * accents and table cells survive, and the PDF shows page breaks, the heading's position and the
 * colours of the picture and the table.
 */
#include "SampleDocument.h"

#include "support/oracle/Oracle.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <future>
#include <iostream>

namespace {

// A failed open is recorded without stopping, and an empty vector goes back to the caller.
std::vector<std::byte> RedBluePng()
{
    QFile f(QStringLiteral(AMELDO_TEST_DATA_DIR "/report/rtf/red_blue_120x60.png"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    std::vector<std::byte> out(bytes.size());
    std::memcpy(out.data(), bytes.constData(), out.size());
    return out;
}

// A pixel counts when red, green and blue each lie within the tolerance; alpha is ignored. The
// tolerance absorbs the small colour shifts of rendering and scaling.
int PixelsNear(const QImage& image, QRgb target, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(target)) <= tolerance && std::abs(qGreen(p) - qGreen(target)) <= tolerance &&
                std::abs(qBlue(p) - qBlue(target)) <= tolerance)
                ++n;
        }
    }
    return n;
}

}  // namespace

TEST(LibreOffice, SampleDocumentReadsAsWritten)
{
    AMELDO_SKIP_WITHOUT_SOFFICE();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The block closes the file, and so flushes it, before LibreOffice opens it by path.
    const QString rtfPath = dir.filePath(QStringLiteral("amostra.rtf"));
    {
        QFile f(rtfPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string rtf = rtftest::SampleDocument(RedBluePng());
        f.write(rtf.data(), static_cast<qint64>(rtf.size()));
    }

    // Most of a conversion is LibreOffice starting: the two run side by side.
    QElapsedTimer timer;
    timer.start();
    // The lambda borrows the path and the folder by reference, so both must outlive the run; the
    // get() below waits for it before any assertion can leave the test.
    auto textRun = std::async(std::launch::async, [&] {
        return oracle::ConvertWithSoffice({rtfPath}, QStringLiteral("txt:Text (encoded):UTF8"), dir.path());
    });
    const auto pdf = oracle::ConvertWithSoffice({rtfPath}, QStringLiteral("pdf"), dir.path());
    const auto text = textRun.get();
    ASSERT_TRUE(text.ok) << text.error.toStdString();
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    std::cout << "LibreOffice: text and PDF in " << timer.elapsed() << " ms\n";

    QFile textFile(text.outputs.front());
    ASSERT_TRUE(textFile.open(QIODevice::ReadOnly));
    const QString plain = QString::fromUtf8(textFile.readAll());
    EXPECT_TRUE(plain.contains(QStringLiteral("1 ) \tINFORMAÇÕES BÁSICAS:"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("2 ) \tTABELA DE DADOS - AMOSTRA:"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QString::fromWCharArray(rtftest::kAccentLine))) << plain.toStdString();
    for (const auto& cell : rtftest::SampleCellTexts())
        EXPECT_TRUE(plain.contains(QString::fromStdWString(cell))) << QString::fromStdWString(cell).toStdString();

    const QString pdfPath = pdf.outputs.front();
    // The page break before the new-page section gives no blank page.
    EXPECT_EQ(oracle::PdfPageCount(pdfPath), 3);
    EXPECT_TRUE(oracle::PdfPageText(pdfPath, 1).contains(QStringLiteral("INFORMAÇÕES BÁSICAS:")));
    EXPECT_FALSE(oracle::PdfPageText(pdfPath, 2).contains(QStringLiteral("TABELA DE DADOS")));
    EXPECT_TRUE(oracle::PdfPageText(pdfPath, 3).contains(QStringLiteral("TABELA DE DADOS - AMOSTRA:")));

    // The heading's number hangs at the 1134-twip (56.7 pt) left margin.
    const auto words = oracle::PdfWordBoxes(pdfPath, 1);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front().text, QStringLiteral("1"));
    EXPECT_NEAR(words.front().xMin, 56.7, 3.0);

    const QImage page2 = oracle::PdfPageImage(pdfPath, 2, 50);
    ASSERT_FALSE(page2.isNull());
    // Red and blue must both show, so a picture that is missing or only partly drawn fails here.
    EXPECT_GE(PixelsNear(page2, qRgb(255, 0, 0), 16), 20);
    EXPECT_GE(PixelsNear(page2, qRgb(0, 0, 255), 16), 20);
    const QImage page1 = oracle::PdfPageImage(pdfPath, 1, 50);
    ASSERT_FALSE(page1.isNull());
    // These are the two cell background colours, which must reach the rendered page and not just
    // the colour table.
    EXPECT_GT(PixelsNear(page1, qRgb(185, 249, 248), 8), 0);
    EXPECT_GT(PixelsNear(page1, qRgb(244, 242, 140), 8), 0);
}
