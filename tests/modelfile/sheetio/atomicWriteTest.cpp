// A save never destroys the previous file: every failure leaves the target
// byte-for-byte as it was and no temporary file behind.
#include <sys/stat.h>

#include <set>

#include "sheetioTestSupport.h"

namespace sheetio {
namespace {

using test::TempDir;

// The 42 in A1 serves as a mark: reading it back from a target shows that the new content replaced
// the old.
Workbook smallBook()
{
    Workbook book;
    book.addSheet("Dados").setInt(1, 1, 42);
    return book;
}

// A set, because a directory is listed in no fixed order. Comparing the whole set catches a
// leftover under whatever name it was given.
std::set<std::string> namesIn(const std::filesystem::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

mode_t modeOf(const std::filesystem::path& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Drops the file-type bits and keeps the permissions. stat follows symbolic links, so for a
    // link this is the mode of the file behind it.
    return st.st_mode & 07777;
}

TEST(SheetioAtomicWrite, NewFileLeavesNoTemporary)
{
    TempDir dir;
    WriteXlsx(smallBook(), dir / "novo.xlsx");
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"novo.xlsx"}));
    EXPECT_EQ(ReadWorkbook(dir / "novo.xlsx").sheet(1).readInt(1, 1), 42);
    // A new file gets the usual mode, not mkstemp's 0600.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    // The umask can be read only by setting it, which is why it was changed and put straight back.
    // With a umask of 022 the expected mode is 0666 & ~022 = 0644.
    EXPECT_EQ(modeOf(dir / "novo.xlsx"), 0666 & ~mask);
}

TEST(SheetioAtomicWrite, FailureAtEachStageKeepsThePreviousFile)
{
    const std::string previous = "conteúdo anterior, que não pode se perder";
    for (const WriteStage failing : {WriteStage::BeforeEmit, WriteStage::AfterTempComplete, WriteStage::BeforeRename}) {
        // A fresh folder for each stage, so a file left by one failure cannot be blamed on the
        // next.
        TempDir dir;
        const auto target = dir / "modelo.ald";
        test::writeFileBytes(target, previous);
        WriteOptions options;
        // Throws at the chosen stage and lets the others pass, so the write gets exactly that far.
        options.stageHook = [failing](WriteStage stage) {
            if (stage == failing) throw std::runtime_error("disco cheio");
        };
        try {
            WriteXlsx(smallBook(), target, options);
            ADD_FAILURE() << "stage " << static_cast<int>(failing) << " did not fail";
        } catch (const Error& e) {
            // The hook throws a plain runtime_error; the writer has to turn it into its own Error.
            // Any other exception would escape this catch and fail the test.
            EXPECT_EQ(e.kind(), Error::Kind::WriteFailed);
            const std::string message = e.what();
            EXPECT_NE(message.find("modelo.ald"), std::string::npos) << message;
            // The library's or system's words go to the trace log, not to the user.
            EXPECT_NE(e.figure().find("disco cheio"), std::string::npos) << e.figure();
            EXPECT_NE(message.find("O arquivo anterior foi mantido."), std::string::npos) << message;
        }
        EXPECT_EQ(test::readFileBytes(target), previous);
        EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"modelo.ald"}));
    }
}

TEST(SheetioAtomicWrite, RefusalsBeforeAnythingIsWritten)
{
    TempDir dir;
    const auto readOnly = dir / "protegido.xlsx";
    test::writeFileBytes(readOnly, "antigo");
    // The folder stays writable, so a rename over the file would succeed; the refusal must come
    // from the file's own mode.
    std::filesystem::permissions(readOnly, std::filesystem::perms(0444));
    try {
        WriteXlsx(smallBook(), readOnly);
        ADD_FAILURE() << "a read-only target was replaced";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::AccessDenied);
    }
    EXPECT_EQ(test::readFileBytes(readOnly), "antigo");

    try {
        WriteXlsx(smallBook(), dir / "não-existe" / "a.xlsx");
        ADD_FAILURE() << "a missing folder was accepted";
    } catch (const Error& e) {
        // A missing folder is reported, not created: the listing below must still show the
        // protected file alone.
        EXPECT_EQ(e.kind(), Error::Kind::NotFound);
    }
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"protegido.xlsx"}));
}

TEST(SheetioAtomicWrite, ReplacingKeepsModeAndSymbolicLinks)
{
    TempDir dir;
    const auto restricted = dir / "restrito.xlsx";
    test::writeFileBytes(restricted, "antigo");
    std::filesystem::permissions(restricted, std::filesystem::perms(0640));
    WriteXlsx(smallBook(), restricted);
    // The group keeps its read access and others still get none; treated as a new file under a
    // umask of 022, it would have become 0644.
    EXPECT_EQ(modeOf(restricted), 0640u);
    EXPECT_EQ(ReadWorkbook(restricted).sheet(1).readInt(1, 1), 42);

    std::filesystem::create_directory(dir / "real");
    const auto real = dir / "real" / "modelo.xlsx";
    test::writeFileBytes(real, "antigo");
    const auto link = dir / "atalho.xlsx";
    // The link's target is relative, so it is resolved from the link's own folder, not from the
    // working directory.
    std::filesystem::create_symlink("real/modelo.xlsx", link);
    WriteXlsx(smallBook(), link);
    // A rename onto the link's path would put a regular file in its place and leave the real model
    // old; the write has to go to the file behind the link.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "real/modelo.xlsx");
    EXPECT_EQ(ReadWorkbook(real).sheet(1).readInt(1, 1), 42);
    // The folder of the real file is checked as well, since a temporary file may have been made
    // there.
    EXPECT_EQ(namesIn(dir / "real"), (std::set<std::string>{"modelo.xlsx"}));
}

} // namespace
} // namespace sheetio
