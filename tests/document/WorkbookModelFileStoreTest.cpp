/*
 * Drives a document through a failing open and a failing save on the workbook store that works
 * with real files. The fixture builds its own document from that store and the harness's shell,
 * while the harness supplies the scripted prompt and the call log. Each test queues the message it
 * expects before the call, then checks what was reported and that the document's state, or the
 * target file, is unchanged.
 */
#include "shell/StringTable.h"
#include "document/CAmeldoDoc.h"
#include "document/WorkbookModelFileStore.h"

#include "support/document/DocumentTestHarness.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Answer = UserPrompt::Answer;

// The document on the real model workbook store, for its failure reports.
class WorkbookStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        DocumentServices services;
        services.files = std::make_shared<WorkbookModelFileStore>();
        services.shell = h.shell;
        doc = std::make_unique<CAmeldoDoc>(std::move(services));
    }

    DocumentTestHarness h; // for its prompt and its checks
    QTemporaryDir dir;
    // Declared last, so it is destroyed before the folder and the harness whose shell it uses.
    std::unique_ptr<CAmeldoDoc> doc;
};

TEST_F(WorkbookStoreTest, AMissingFileIsReportedAndNotOpened)
{
    const QString path = dir.filePath(QStringLiteral("nao_existe.ald"));
    h.prompt->ExpectMessage(QStringLiteral("Criar modelo finalizou com o erro 2"), Answer::Ok);
    EXPECT_FALSE(doc->OnOpenDocument(path));
    ASSERT_EQ(h.prompt->Records().size(), 1u);
    EXPECT_EQ(h.prompt->Records()[0].icon, UserPrompt::Icon::Error);
    EXPECT_EQ(h.prompt->Records()[0].title, QStringLiteral("Erro"));
    EXPECT_FALSE(doc->m_bAberto);
}

TEST_F(WorkbookStoreTest, AReadOnlyTargetIsReportedAndKept)
{
    const QString path = dir.filePath(QStringLiteral("protegido.ald"));
    {
        // The inner scope closes the file, so its contents are on disk before the permissions
        // change.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("conteudo anterior");
    }
    // Replaces the whole permission set, which leaves the owner without write access.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    doc->m_Modelo.Initialize(2, 2, 3, 1, 0);
    doc->m_Dados.SetModelo(&doc->m_Modelo, true, true);
    // Set beforehand so that the check after the failed save can tell a kept flag from a cleared
    // one.
    doc->SetModifiedFlag(true);

    h.prompt->ExpectMessage(StringTable::Get(361), Answer::Ok);
    EXPECT_FALSE(doc->OnSaveDocument(path));
    EXPECT_EQ(h.prompt->Records().at(0).icon, UserPrompt::Icon::Warning);
    EXPECT_TRUE(doc->IsModified());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("conteudo anterior"));
    EXPECT_TRUE(h.log.empty()); // no pane refresh
}

} // namespace
