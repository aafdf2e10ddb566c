// The saved projection report judged by LibreOffice's text export.

#include "ProjectionReportFixture.h"

#include "document/CAmeldoDoc.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"
#include "support/TempEnvironmentGuard.h"
#include "support/oracle/Oracle.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace projectionreporttest;

namespace {

TEST(ProjectionReportOracle, SavedReportReadsBackWithBullets)
{
    AMELDO_SKIP_WITHOUT_SOFFICE();
    TempEnvironmentGuard env;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QLocale previous;
    // The report is written under Brazilian Portuguese, whatever the machine uses, because the
    // expected text has the date 05/03/2024 as "terça-feira, 5 de março de 2024".
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    const std::unique_ptr<CAmeldoDoc> model = FixtureModel();
    CTerDoc report;
    report.OnNewDocument();
    auto* view = new CTerView(&report);
    view->WriteProjectionReport(model.get(), FixtureRegressors(), FixtureTexts(), {}, FixtureResults());
    const QString path = dir.filePath(QStringLiteral("projecao.rtf"));
    ASSERT_TRUE(report.OnSaveDocument(path));
    // The view was built on the report, so it goes first; the report lives to the end of the test.
    // From here on only the saved file is used.
    delete view;
    QLocale::setDefault(previous);

    // The filter exports UTF-8, which the decoding below relies on. One input path is given, so
    // only the first output is read.
    const auto run = oracle::ConvertWithSoffice({path}, QStringLiteral("txt:Text (encoded):UTF8"), dir.filePath("txt"));
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    QFile file(run.outputs.front());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList lines = text.split(QLatin1Char('\n'));

    for (const char* expected : {"Modelo:", "Galpões 2024", "terça-feira, 5 de março de 2024",
                                 "Valores da Média para Nível de Confiança de 90%", "RL Máximo = 26,62"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    // Each list item's line starts with its bullet.
    for (const char* item : {"Ar = 70", "Agua = 20", "Acido = 85", "Bairro = Centro", "Valor Unitário",
                             "Mínimo = 20,72", "Valor Total", "Intervalo Predição", "Campo de Arbítrio",
                             "RL Mínimo = 19,68", "RL Máximo = 26,62"}) {
        const QString wanted = QString::fromUtf8(item);
        bool found = false;
        // Only the first line holding the item is judged. trimmed() drops an indent before the
        // bullet and any carriage return left by the split at newlines.
        for (const QString& line : lines)
            if (line.contains(wanted)) {
                found = true;
                EXPECT_TRUE(line.trimmed().startsWith(QChar(0x2022))) << line.toStdString();
                break;
            }
        // Without this, an item missing from the text would pass unnoticed, as the bullet check
        // runs only on a match.
        EXPECT_TRUE(found) << item;
    }
}

}  // namespace
