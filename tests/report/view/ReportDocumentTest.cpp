// Opening and saving reports, the modified flag, the page set-up and find
// and replace, on a report document with its view (offscreen).

#include "ReportViewFixture.h"

#include "../rtfdoc/RtfDocFixtures.h"
#include "report/rtfdoc/Reader.h"
#include "report/rtfdoc/Writer.h"
#include "report/view/FindReplaceDialog.h"
#include "report/view/ReportPageSetupDialog.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <vector>

using namespace reportviewtest;

namespace {

// A new document opened from a file, as the template does it.
std::unique_ptr<CTerDoc> Open(const QString& path)
{
    // Each call makes a fresh document. A refused file gives null, so callers test the result
    // before using it.
    auto doc = std::make_unique<CTerDoc>();
    if (!doc->OnOpenDocument(path))
        return nullptr;
    return doc;
}

} // namespace

// The byte comparison is between two saves, not with the builder's own file: the sample is opened
// and saved, that copy is opened and saved again, and the two saved files must be identical. Text
// or formatting that changed on each round would show up here.
TEST_F(ReportViewTest, OpensTheBuilderSampleAndSavesItByteForByte)
{
    const QString first = Path(QStringLiteral("amostra.rtf"));
    ASSERT_TRUE(WriteFile(first, rtfdoctest::SampleRtf()));
    std::unique_ptr<CTerDoc> doc = Open(first);
    ASSERT_TRUE(doc);
    // The same bytes are read straight into a bare QTextDocument, so the text comparison shows
    // whether opening through the document class alters anything.
    QTextDocument reference;
    rtf::Reader::Replace(reference, rtfdoctest::SampleRtf());
    EXPECT_EQ(PlainText(*doc), reference.toPlainText());
    EXPECT_EQ(doc->m_PageSetup.left, 1134);
    EXPECT_EQ(doc->m_PageSetup.right, 850);
    EXPECT_EQ(doc->m_PageSetup.top, 567);
    EXPECT_EQ(doc->m_PageSetup.bottom, 567);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("amostra.rtf"));
    // A report holds nothing but the text: the file is plain RTF.
    EXPECT_TRUE(rtfdoctest::SampleRtf().startsWith("{\\rtf1"));

    ScopedPrompt prompt;
    const QString second = Path(QStringLiteral("segunda.rtf"));
    ASSERT_TRUE(doc->OnSaveDocument(second));
    const QByteArray saved = ReadFile(second);
    // The file must be exactly what the writer makes of the text and page set-up, with nothing
    // added by the save.
    EXPECT_EQ(saved, rtf::Writer::Write(doc->TextDocument(), doc->m_PageSetup));
    EXPECT_TRUE(saved.startsWith("{\\rtf1"));

    std::unique_ptr<CTerDoc> again = Open(second);
    ASSERT_TRUE(again);
    const QString third = Path(QStringLiteral("terceira.rtf"));
    ASSERT_TRUE(again->OnSaveDocument(third));
    EXPECT_EQ(ReadFile(third), saved);
}

// A file of zero bytes opens as an empty, unmodified report, while a missing one is refused with a
// message naming its path.
TEST_F(ReportViewTest, EmptyAndMissingFiles)
{
    const QString empty = Path(QStringLiteral("vazio.rtf"));
    ASSERT_TRUE(WriteFile(empty, {}));
    std::unique_ptr<CTerDoc> doc = Open(empty);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(PlainText(*doc).isEmpty());
    EXPECT_FALSE(doc->IsModified());

    ScopedPrompt prompt;
    const QString missing = Path(QStringLiteral("não existe.rtf"));
    prompt->ExpectMessage(QStringLiteral("Não foi possível abrir o arquivo \"%1\": o arquivo não existe.").arg(missing),
                          UserPrompt::Answer::Ok);
    EXPECT_FALSE(Open(missing));
    // ASSERT, since the next line indexes the first record.
    ASSERT_EQ(prompt->Records().size(), 1u);
    EXPECT_EQ(prompt->Records()[0].icon, UserPrompt::Icon::Error);
}

// Each failure: where the save goes (the previous file's bytes, if any, are
// already there) and the plain reason the message gives.
TEST_F(ReportViewTest, AFailedSaveKeepsTheOldFileAndTheChanges)
{
    // `make` prepares the folder and returns the path to save to, or an empty string when the
    // failure cannot be produced for the current user.
    struct Case
    {
        const char* name;
        std::function<QString(const QString& folder)> make;
        QString reason;
    };
    const QByteArray old = "{\\rtf1 anterior\\par}";
    // The long name is 252 letters plus ".rtf", 256 characters in all, one more than the 255 that
    // common file systems allow.
    const std::vector<Case> cases = {
        {"read-only folder",
         [&old](const QString& folder) {
             const QString target = folder + QStringLiteral("/relatório.rtf");
             WriteFile(target, old);
             // The folder loses its write permission after the old file has been put in it; the
             // other way round that file could not be created.
             QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
             // A user who can still write here, despite the permissions, would not get the
             // failure, so the case is skipped.
             return QFileInfo(folder).isWritable() ? QString() : target;
         },
         QStringLiteral("a pasta não permite gravar arquivos")},
        {"name too long", [](const QString& folder) { return folder + QLatin1Char('/') + QString(252, QLatin1Char('a')) + QStringLiteral(".rtf"); },
         QStringLiteral("o nome do arquivo é longo demais")},
        {"target is a folder",
         [](const QString& folder) {
             QDir(folder).mkdir(QStringLiteral("pasta.rtf"));
             return folder + QStringLiteral("/pasta.rtf");
         },
         QStringLiteral("já existe uma pasta com esse nome")},
    };
    // One edit serves all the cases, because each failed save must leave the document modified for
    // the next.
    Type(QStringLiteral("novo texto"));
    ASSERT_TRUE(m_doc->IsModified());
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A numbered folder for each case keeps leftovers of one from affecting another. The
        // counter is raised here and reused on the next line, so the order of the two matters.
        const QString folder = Path(QString::number(++run));
        QDir(m_dir.path()).mkdir(QString::number(run));
        const QString target = c.make(folder);
        if (target.isEmpty())
            continue;  // root writes in any folder
        // Noted before the save, as afterwards it could no longer tell a lost file from one that
        // was never there. It is false for the folder case, since a folder is not a file.
        const bool hadOld = QFileInfo(target).isFile();
        ScopedPrompt prompt;
        prompt->ExpectMessage(QStringLiteral("Não foi possível salvar o arquivo \"%1\": %2.").arg(target, c.reason),
                              UserPrompt::Answer::Ok);
        EXPECT_FALSE(m_doc->OnSaveDocument(target));
        EXPECT_TRUE(m_doc->IsModified());
        if (hadOld) {
            EXPECT_EQ(ReadFile(target), old);
        }
        // A failed save must not leave a hidden working file behind in the folder.
        EXPECT_TRUE(HiddenFiles(folder).isEmpty()) << HiddenFiles(folder).join(QLatin1Char(' ')).toStdString();
        ASSERT_EQ(prompt->Records().size(), 1u);
        EXPECT_EQ(prompt->Records()[0].icon, UserPrompt::Icon::Error);
        // Write permission is given back so that the folder's contents can be deleted afterwards.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// Answering No writes nothing and keeps the changes, and the next save asks again. After a Yes the
// same document saves without asking.
TEST_F(ReportViewTest, ALossySaveIsAskedOnce)
{
    const QString source = Path(QStringLiteral("lo.rtf"));
    ASSERT_TRUE(WriteFile(source, rtfdoctest::Fixture("lo_features.rtf")));
    std::unique_ptr<CTerDoc> doc = Open(source);
    ASSERT_TRUE(doc);
    // The question depends on something having been lost on reading, so the test first makes sure
    // that the footnotes were reported as dropped.
    ASSERT_TRUE(doc->Dropped().contains(QStringLiteral("notas de rodapé")));
    QTextCursor(&doc->TextDocument()).insertText(QStringLiteral("x"));
    ASSERT_TRUE(doc->IsModified());

    ScopedPrompt prompt;
    const QString target = Path(QStringLiteral("salvo.rtf"));
    // Only the opening of the message is given, up to the bracket, so the list of dropped elements
    // is not fixed by this test.
    prompt->ExpectMessage(QStringLiteral("O arquivo contém elementos que o editor não mantém ("), UserPrompt::Answer::No);
    EXPECT_FALSE(doc->OnSaveDocument(target));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(doc->IsModified());

    prompt->ExpectMessage(QStringLiteral("Salvar mesmo assim?"), UserPrompt::Answer::Yes);
    EXPECT_TRUE(doc->OnSaveDocument(target));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_FALSE(doc->IsModified());

    // A new change makes this a real second save; the record count stays at two, one for the No
    // and one for the Yes.
    QTextCursor(&doc->TextDocument()).insertText(QStringLiteral("y"));
    EXPECT_TRUE(doc->OnSaveDocument(target));  // not asked again
    EXPECT_EQ(prompt->Records().size(), 2u);
}

TEST_F(ReportViewTest, ModifiedFollowsTypingUndoAndSave)
{
    const QString path = Path(QStringLiteral("r.rtf"));
    ASSERT_TRUE(WriteFile(path, "{\\rtf1 abc\\par}"));
    auto doc = Open(path);
    ASSERT_TRUE(doc);
    // Declared after the document, so the view is destroyed first. Constructing it is enough to
    // make it the document's view.
    CTerView view(doc.get());
    ASSERT_EQ(doc->GetView(), &view);
    EXPECT_FALSE(doc->IsModified());
    QTest::keyClicks(&view, QStringLiteral("z"));
    EXPECT_TRUE(doc->IsModified());
    // Undoing the only change returns to the text as opened, so the flag must clear again and not
    // just stay set after the first key.
    view.undo();
    EXPECT_FALSE(doc->IsModified());
    QTest::keyClicks(&view, QStringLiteral("w"));
    ScopedPrompt prompt;
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_FALSE(doc->IsModified());
    // The report's flag and the one Qt keeps on the text must agree after a save.
    EXPECT_FALSE(doc->TextDocument().isModified());
}

// The dialog is filled in by the queued function while OnFilePageSetup runs. The new values must
// reach the document, mark it modified, and come back equal after a save and a reopening.
TEST_F(ReportViewTest, PageSetUpDialogEditsTheReportsPage)
{
    ScopedPrompt prompt;
    prompt->ExpectDialog([](QDialog& dialog) {
        auto* page = qobject_cast<ReportPageSetupDialog*>(&dialog);
        EXPECT_NE(page, nullptr);
        if (!page)
            return int(QDialog::Rejected);
        page->SetMillimetres(ReportPageSetupDialog::Length::Left, 25.0);
        page->SetHeaderText(QStringLiteral("X&b&p"));
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(m_doc->IsModified());
    m_view->OnFilePageSetup();
    // 25 mm = 25 x 1440 / 25.4 = 1417.3 twips.
    EXPECT_EQ(m_doc->m_PageSetup.left, 1417);
    EXPECT_EQ(m_doc->m_PageSetup.right, 850);  // untouched: kept exactly
    EXPECT_EQ(m_doc->m_PageSetup.headerText, QStringLiteral("X&b&p"));
    EXPECT_TRUE(m_doc->IsModified());

    const QString path = Path(QStringLiteral("pagina.rtf"));
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    auto reopened = Open(path);
    ASSERT_TRUE(reopened);
    // Compares the whole page set-up, so the header text and the untouched margins must survive
    // the file as well.
    EXPECT_EQ(reopened->m_PageSetup, m_doc->m_PageSetup);
}

TEST_F(ReportViewTest, FindSelectsAndReplaceAllIsOneUndoStep)
{
    SetText(QStringLiteral("xx abc yy"));
    ScopedPrompt prompt;
    prompt->ExpectDialog([](QDialog& dialog) {
        auto* find = qobject_cast<FindReplaceDialog*>(&dialog);
        EXPECT_NE(find, nullptr);
        if (find) {
            find->SetFindText(QStringLiteral("abc"));
            // The search runs while the dialog is open. The dialog then ends as Rejected, and the
            // selection must remain all the same.
            find->FindButton()->click();
        }
        return int(QDialog::Rejected);
    });
    m_view->OnFind(false);
    EXPECT_EQ(m_view->textCursor().selectedText(), QStringLiteral("abc"));
    // "xx " takes positions 0 to 2, so the match starts at 3.
    EXPECT_EQ(m_view->textCursor().selectionStart(), 3);

    SetText(QStringLiteral("a a a"));
    prompt->ExpectDialog([](QDialog& dialog) {
        auto* replace = qobject_cast<FindReplaceDialog*>(&dialog);
        EXPECT_NE(replace, nullptr);
        if (replace) {
            replace->SetFindText(QStringLiteral("a"));
            replace->SetReplaceText(QStringLiteral("b"));
            replace->ReplaceAllButton()->click();
        }
        return int(QDialog::Rejected);
    });
    m_view->OnFind(true);
    EXPECT_EQ(PlainText(*m_doc), QStringLiteral("b b b"));
    // A single undo must bring back all three replaced letters; one undo step per replacement
    // would leave "b b a" or similar.
    m_view->undo();
    EXPECT_EQ(PlainText(*m_doc), QStringLiteral("a a a"));
}

TEST_F(ReportViewTest, FontFaceAndSize)
{
    SetText(QStringLiteral("abc"));
    Select(0, 3);
    m_view->ApplyFontSize(QStringLiteral("14"));
    EXPECT_EQ(m_view->textCursor().charFormat().fontPointSize(), 14.0);
    // Zero, a word, a negative number, a size that is too large and an empty string are all
    // ignored. The size stays at 14 from the call above, so any value wrongly applied would be
    // noticed.
    for (const char* refused : {"0", "abc", "-3", "1639", ""}) {
        m_view->ApplyFontSize(QString::fromLatin1(refused));
        EXPECT_EQ(m_view->textCursor().charFormat().fontPointSize(), 14.0) << refused;
    }
    // The decimal comma is accepted, and half points are kept.
    m_view->ApplyFontSize(QStringLiteral("10,5"));
    EXPECT_EQ(m_view->textCursor().charFormat().fontPointSize(), 10.5);
    // Blanks around the face name are trimmed before it is applied.
    m_view->ApplyFontFace(QStringLiteral(" Arial "));
    EXPECT_EQ(m_view->textCursor().charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
}
