// File names as Portuguese-speaking users have them: accented folders, and
// names that are not even UTF-8 (a copy from an old disk or a Windows share).
#include "SpreadsheetFixture.h"

#include "document/LocalPath.h"
#include "spreadsheet/CXLSDoc.h"
#include "spreadsheet/CXLSFrame.h"
#include "spreadsheet/CXLSTabView.h"

#include <QFile>

#include <fstream>

namespace {

using HostilePathTest = SpreadsheetTest;

// The process keeps the classic C++ locale, as the program does: a path
// built from a wide string cannot hold "ã" there.
TEST_F(HostilePathTest, SurveyInFolderSaoPauloOpensInTheSpreadsheetWindow)
{
    const std::filesystem::path folder = FileSystemPath(PathText(Dir()) + QStringLiteral("/São Paulo"));
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(SPREADSHEET_LEGACY_XLS, folder / "pesquisa.xls");
    const QString path = PathText(folder / "pesquisa.xls");
    ASSERT_TRUE(path.contains(QStringLiteral("São Paulo")));

    CXLSDoc* doc = CXLSDoc::Open(path, nullptr);
    ASSERT_NE(doc, nullptr) << TraceText().toStdString();
    ASSERT_NE(doc->m_pFrame, nullptr);
    EXPECT_EQ(doc->m_pFrame->TabView()->TabCount(), 3);
    doc->m_pFrame->close();
    Drain();
}

// A name with a byte that is not UTF-8 goes to a QString and back to the
// very same bytes; Qt's own dialogs show the byte as U+FFFD, and that text
// still finds the one file it stands for.
TEST_F(HostilePathTest, NameThatIsNotUtf8KeepsItsBytes)
{
    const std::string name = "avalia\xE7\xE3o_\xFF.ald";  // Latin-1 "avaliação", and a stray byte
    const std::filesystem::path file = Dir() / name;
    std::ofstream(file) << "x";

    const QString text = PathText(file);
    EXPECT_EQ(FileSystemPath(text), file);

    const QString asQtShowsIt = QFile::decodeName(QByteArray::fromStdString(file.native()));
    ASSERT_TRUE(asQtShowsIt.contains(QChar(0xFFFD)));
    EXPECT_EQ(FileSystemPath(asQtShowsIt), file);

    for (const char* utf8 : {"São Paulo/Área útil.ald", "/dados/modelo.ald", "日本/a.ald"})
        EXPECT_EQ(FileSystemPath(QString::fromUtf8(utf8)).native(), std::string(utf8));

    // The temporary folder's own clean-up goes through Qt's names, which
    // cannot spell this one.
    std::filesystem::remove(file);
}

}  // namespace
