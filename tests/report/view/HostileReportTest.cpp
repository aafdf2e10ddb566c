// A report file of hostile size is asked about or refused before a byte of
// it is read.
#include "ReportViewFixture.h"

#include "support/ScriptedPrompt.h"

#include <QFile>

#include <gtest/gtest.h>

namespace reportviewtest {
namespace {

// A file of `bytes` zero bytes, sparse: nothing is written for its size.
QString SparseFile(const QString& path, qint64 bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(bytes));
    return path;
}

class HostileReport : public ReportViewTest
{
protected:
    ScopedPrompt m_prompt;
};

TEST_F(HostileReport, OverTheOpenLimitIsRefusedWithItsSize)
{
    // The size to the nearest MB, and never the limit itself for a file
    // over it.
    const struct {
        qint64 bytes;
        const char* size;
    } cases[] = {
        {CTerDoc::kMaxBytesRelatorio + 1, "mais de 100 MB"},
        {105'906'155, "101 MB"},
        {CTerDoc::kMaxBytesRelatorio + CTerDoc::kMegabyte / 2, "101 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const QString path = SparseFile(Path(QStringLiteral("enorme.rtf")), c.bytes);
        m_prompt->ExpectMessage(QStringLiteral("Não foi possível abrir o arquivo \"%1\": o arquivo tem %2, e o "
                                               "limite para abrir um relatório é 100 MB.")
                                    .arg(path, QString::fromLatin1(c.size)),
                                UserPrompt::Answer::Ok);
        CTerDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path));
        EXPECT_TRUE(doc.GetPathName().isEmpty());
        m_prompt->VerifyAllConsumed();
    }
}

TEST_F(HostileReport, OverTheAskingSizeAsksAndNoOpensNothing)
{
    const QString path = SparseFile(Path(QStringLiteral("grande.rtf")), CTerDoc::kPerguntarBytesRelatorio + 1);
    m_prompt->ExpectMessage(QStringLiteral("O relatório \"grande.rtf\" tem mais de 50 MB, muito mais do que um "
                                           "relatório costuma ter"),
                            UserPrompt::Answer::No);
    CTerDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    EXPECT_TRUE(doc.TextDocument().isEmpty());
    m_prompt->VerifyAllConsumed();
}

} // namespace
} // namespace reportviewtest
