/*
 * Checks the Linux desktop entry and the MIME package in the source tree. The entry is run through
 * the external validator where that is installed, then read as plain text for its command line,
 * categories and file types. The MIME package is parsed as XML to find the name pattern of the
 * model type and try it on file names. Nothing needs to be installed for the last two tests.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

const QString kDesktop = QStringLiteral(AMELDO_SOURCE_DIR "/packaging/linux/ameldo-desk.desktop");
const QString kMime = QStringLiteral(AMELDO_SOURCE_DIR "/packaging/linux/ameldo-desk.xml");

// A file that cannot be opened gives an empty string, so the text checks fail and the XML reader
// reports an error; no caller needs a check of its own.
QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(DesktopEntry, ValidatesWhenTheValidatorIsThere)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate não instalado (scripts/setup --test o instala)";
    QProcess run;
    run.start(validator, {kDesktop});
    ASSERT_TRUE(run.waitForFinished(10000));
    // The streamed operands are evaluated only when the check fails, so after a pass the output is
    // still unread for the search that follows.
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardOutput().toStdString()
                                 << run.readAllStandardError().toStdString();
    // Hints (two main categories, as wanted) are not errors.
    EXPECT_FALSE(run.readAllStandardOutput().contains("error:"));
}

TEST(DesktopEntry, OpensModelsAndSpreadsheets)
{
    const QString entry = Read(kDesktop);
    // The line breaks on both sides make the match cover a whole line, so a longer value does not
    // pass.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=AmeldoDesk %f\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nCategories=Office;Science;\n")));
    const QRegularExpressionMatch mime =
        QRegularExpression(QStringLiteral("\nMimeType=([^\n]*)\n")).match(entry);
    ASSERT_TRUE(mime.hasMatch());
    // The list may end in a semicolon; skipping empty parts drops the blank entry that would
    // follow it.
    const QStringList types = mime.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    EXPECT_TRUE(types.contains(QStringLiteral("application/x-ameldo-model")));
    EXPECT_TRUE(types.contains(QStringLiteral("application/vnd.ms-excel")));
    EXPECT_TRUE(types.contains(
        QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")));
}

TEST(DesktopEntry, MimePackageMapsModelFilesInAnyCase)
{
    // The package lists several types; the model type is one of them.
    QXmlStreamReader xml(Read(kMime));
    QString type;
    QString pattern;
    bool caseSensitive = true;
    bool found = false;
    // Ends at the first glob of the model type, at the end of the document or at an error; the two
    // assertions below tell these apart.
    while (!xml.atEnd() && !found) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A glob is nested in its mime-type element, so the type seen last is the one it belongs
        // to.
        if (xml.name() == QStringLiteral("mime-type"))
            type = xml.attributes().value(QStringLiteral("type")).toString();
        if (xml.name() == QStringLiteral("glob") && type == QStringLiteral("application/x-ameldo-model")) {
            pattern = xml.attributes().value(QStringLiteral("pattern")).toString();
            // A missing attribute reads as empty and counts as not case-sensitive.
            caseSensitive = xml.attributes().value(QStringLiteral("case-sensitive")) == QStringLiteral("true");
            found = true;
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_TRUE(found);
    // The glob as shared-mime-info applies it to "X.ALD".
    QRegularExpression glob(QRegularExpression::wildcardToRegularExpression(pattern),
                            caseSensitive ? QRegularExpression::NoPatternOption
                                          : QRegularExpression::CaseInsensitiveOption);
    // The converted expression is anchored at both ends, so the pattern must cover the whole name.
    EXPECT_TRUE(glob.match(QStringLiteral("X.ALD")).hasMatch());
    EXPECT_TRUE(glob.match(QStringLiteral("modelo.ald")).hasMatch());
    EXPECT_FALSE(glob.match(QStringLiteral("modelo.xls")).hasMatch());
}
