// What a save does to the file on disk.
#include "ModelFixture.h"

#include "modelfile/ModelFileLayout.h"

namespace modelfile::test {
namespace {

using namespace ModelFileLayout;

::testing::AssertionResult SameCells(const sheetio::Workbook& a, const sheetio::Workbook& b)
{
    // Checked first because the loop below asks b for every sheet number of a.
    if (a.sheetCount() != b.sheetCount())
        return ::testing::AssertionFailure() << "sheet counts differ";
    // Sheet numbers start at 1, hence the inclusive upper bound.
    for (std::size_t s = 1; s <= a.sheetCount(); ++s) {
        const auto ca = a.sheet(s).cells();
        const auto cb = b.sheet(s).cells();
        // Equal sizes keep the index into cb within range below, as cells are paired by their
        // place in the two lists.
        if (ca.size() != cb.size())
            return ::testing::AssertionFailure() << "sheet " << s << ": " << ca.size() << " and " << cb.size() << " cells";
        for (std::size_t k = 0; k < ca.size(); ++k) {
            const sheetio::Cell& x = *ca[k];
            const sheetio::Cell& y = *cb[k];
            // Two NaN count as the same number, since NaN differs even from itself; NaN against an
            // ordinary number is still a difference. Column widths and styles are not compared.
            if (x.row != y.row || x.col != y.col || x.type != y.type || x.text != y.text
                || (x.number != y.number && !(std::isnan(x.number) && std::isnan(y.number))))
                return ::testing::AssertionFailure() << "sheet " << s << " differs at row " << x.row << ", column " << x.col;
        }
    }
    return ::testing::AssertionSuccess();
}

// Returns 1 when the file was written and 0 when the save was refused, with the reason in error.
// With bNew the file is built from the skeleton, otherwise the existing file is read and updated.
// The model is not const because a save may correct it, as it does with NvConsid.
int Save(Model& m, const std::filesystem::path& path, bool bNew, ModelFileError& error)
{
    return WriteModelFile(m.dados, path, bNew, error);
}

TEST(ModelFileSave, NewPathGetsThirteenSheets)
{
    TempDir dir;
    auto m = MakeFixture();
    ModelFileError error;
    ASSERT_EQ(Save(*m, dir / "novo.ald", true, error), 1) << error.message;
    EXPECT_EQ(sheetio::ReadWorkbook(dir / "novo.ald").sheetCount(), 13u);
    // The two letters open every ordinary zip file, so this shows an xlsx container whatever the
    // .ald extension says.
    EXPECT_EQ(ReadBytes(dir / "novo.ald").substr(0, 2), "PK");
}

TEST(ModelFileSave, NewSaveOverExistingFileStartsFromSkeleton)
{
    TempDir dir;
    const auto path = dir / "m.ald";
    sheetio::Workbook old = FixtureWorkbook();
    // A marker the model knows nothing about. Had the save updated the old workbook, the cell
    // would still be there afterwards.
    old.sheet(kData).setText(100, 26, "resto");
    sheetio::WriteXlsx(old, path);

    auto m = MakeFixture();
    ModelFileError error;
    ASSERT_EQ(Save(*m, path, true, error), 1) << error.message;
    EXPECT_EQ(sheetio::ReadWorkbook(path).sheet(kData).find(100, 26), nullptr);
}

TEST(ModelFileSave, InPlaceSaveClearsTheResultSheetOfAResetFit)
{
    TempDir dir;
    const auto path = dir / "m.ald";
    auto m = MakeFixture();
    ModelFileError error;
    ASSERT_EQ(Save(*m, path, true, error), 1) << error.message;

    // State and coefficients are reset together, as a model whose fit was discarded would have
    // them.
    m->modelo.m_RL.Calculado = 0;
    m->modelo.m_RL.b.setZero();
    // The save has to be in place: the file still holds the earlier fit's cells, and a new file
    // would have none to clear.
    ASSERT_EQ(Save(*m, path, false, error), 1) << error.message;
    const sheetio::Workbook wb = sheetio::ReadWorkbook(path);
    // No cell at all may remain, not merely zeros, or old coefficients could be taken for results
    // on the next read.
    EXPECT_EQ(wb.sheet(kRL).cellCount(), 0u);

    Model read;
    ASSERT_EQ(ReadModelFile(read.dados, path, error), 1) << error.message;
    EXPECT_EQ(read.modelo.m_RL.Calculado, 0);
    EXPECT_TRUE(read.modelo.m_RL.b.isZero(0));
}

TEST(ModelFileSave, SavingAgainStoresIdenticalCells)
{
    TempDir dir;
    auto m = MakeFixture();
    ModelFileError error;
    ASSERT_EQ(Save(*m, dir / "a.ald", true, error), 1) << error.message;
    // Read into memory now, because the next save overwrites this file.
    const sheetio::Workbook first = sheetio::ReadWorkbook(dir / "a.ald");
    ASSERT_EQ(Save(*m, dir / "a.ald", false, error), 1) << error.message;
    EXPECT_TRUE(SameCells(first, sheetio::ReadWorkbook(dir / "a.ald")));

    // Opened and saved under another name: the same cells again.
    Model read;
    ASSERT_EQ(ReadModelFile(read.dados, dir / "a.ald", error), 1) << error.message;
    // Goes through a model that was read, not built, so a field that changes on reading and is
    // then stored differently would be caught here.
    ASSERT_EQ(Save(read, dir / "b.ald", true, error), 1) << error.message;
    EXPECT_TRUE(SameCells(first, sheetio::ReadWorkbook(dir / "b.ald")));
}

TEST(ModelFileSave, NvConsidIsRecountedOnSave)
{
    TempDir dir;
    auto m = MakeFixture();
    // A deliberately wrong count: the fixture has 4 considered variables. The save must store 4
    // and also correct the model in memory, so that file and model agree.
    m->modelo.m_RL.NvConsid = 3;
    ModelFileError error;
    ASSERT_EQ(Save(*m, dir / "m.ald", true, error), 1) << error.message;
    EXPECT_EQ(sheetio::ReadWorkbook(dir / "m.ald").sheet(kModel).readInt(kModelNvConsid, 2), 4);
    EXPECT_EQ(m->modelo.m_RL.NvConsid, 4);
}

TEST(ModelFileSave, ReadOnlyTargetIsRefusedAndKept)
{
    TempDir dir;
    const auto path = dir / "m.ald";
    auto m = MakeFixture();
    ModelFileError error;
    ASSERT_EQ(Save(*m, path, true, error), 1) << error.message;
    const std::string before = ReadBytes(path);
    // Replacing a file by a rename asks for write permission on the folder, not on the file, so
    // the save has to look at the target's own mode to refuse.
    std::filesystem::permissions(path, std::filesystem::perms(0444));

    // Changes the model so that a write that did happen would alter the bytes compared below.
    m->modelo.m_Ident.m_Nome = L"outro";
    // Both ways of saving must refuse: a new save does not read the target, but it would still
    // replace it.
    for (bool bNew : {false, true}) {
        EXPECT_EQ(Save(*m, path, bNew, error), 0);
        EXPECT_EQ(error.kind, ModelFileError::Kind::AccessDenied);
        EXPECT_EQ(error.message, "Acesso ao arquivo negado! Verifique se o arquivo está protegido contra gravação.");
        EXPECT_EQ(ReadBytes(path), before);
    }
}

TEST(ModelFileSave, FailedWriteKeepsPreviousFileAndLeavesNoTemporary)
{
    TempDir dir;
    const auto path = dir / "m.ald";
    auto m = MakeFixture();
    ModelFileError error;
    ASSERT_EQ(Save(*m, path, true, error), 1) << error.message;
    const std::string before = ReadBytes(path);

    sheetio::WriteOptions options;
    // Throws once the temporary file is complete and the target not yet replaced, the moment at
    // which a leftover would be a whole workbook.
    options.stageHook = [](sheetio::WriteStage stage) {
        if (stage == sheetio::WriteStage::AfterTempComplete)
            throw std::runtime_error("disco cheio");
    };
    m->modelo.m_Ident.m_Nome = L"outro";
    // Called directly because Save has no parameter for the options. The exception must not
    // escape: it comes back as 0 with a filled error.
    EXPECT_EQ(WriteModelFile(m->dados, path, false, error, options), 0);
    EXPECT_EQ(error.kind, ModelFileError::Kind::WriteFailed);
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(ReadBytes(path), before);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    // The single entry is the target itself; a second one would be the temporary file.
    EXPECT_EQ(files, 1);
}

TEST(ModelFileSave, InPlaceSaveOverUnreadableFileIsRefused)
{
    TempDir dir;
    const auto path = dir / "notas.ald";
    // An in-place save must read the existing file first, and plain text is no workbook. Building
    // a new file over it would destroy something the program did not write.
    WriteBytes(path, "isto não é uma planilha\n");
    auto m = MakeFixture();
    ModelFileError error;
    EXPECT_EQ(Save(*m, path, false, error), 0);
    // Finding the text at position 0 means the message starts with it. The reason in the
    // parentheses is left open, and the advice after it is checked separately.
    EXPECT_EQ(error.message.rfind("O arquivo existente \"" + path.string() + "\" não pôde ser lido para ser atualizado (", 0), 0u)
        << error.message;
    EXPECT_NE(error.message.find("). Use \"Salvar como\"."), std::string::npos) << error.message;
    EXPECT_EQ(ReadBytes(path), "isto não é uma planilha\n");
}

TEST(ModelFileSave, TextBeyondCellLimitIsRefusedBeforeWriting)
{
    TempDir dir;
    auto m = MakeFixture();
    // An xlsx cell holds at most 32,767 characters, so 40,000 cannot be stored.
    m->modelo.m_Ident.m_Descricao.assign(40000, L'a');
    ModelFileError error;
    EXPECT_EQ(Save(*m, dir / "m.ald", true, error), 0);
    EXPECT_EQ(error.kind, ModelFileError::Kind::TooLarge);
    EXPECT_EQ(error.message.rfind("O modelo não cabe no formato do arquivo (", 0), 0u) << error.message;
    // The path was free before, so its absence shows that the refusal came without a partial file.
    EXPECT_FALSE(std::filesystem::exists(dir / "m.ald"));
}

// 20,000 "ç" typed into a text cell are 40,000 bytes: the refusal names the
// row and the variable, as the data window shows them, so the user can mend
// that cell.
TEST(ModelFileSave, TooLongDataTextIsRefusedNamingRowAndVariable)
{
    TempDir dir;
    auto m = MakeFixture();
    // Index 3 is the fourth row, which the message calls linha 4. 20,000 characters would be under
    // 32,767; it is the UTF-8 length, two bytes for each "ç", that goes over.
    m->dados.m_Linhas[3]->m_Textos[0].assign(20000, L'\u00E7');
    ModelFileError error;
    EXPECT_EQ(Save(*m, dir / "m.ald", true, error), 0);
    EXPECT_EQ(error.kind, ModelFileError::Kind::TooLarge);
    EXPECT_NE(error.message.find("o texto da linha 4 da variável \"Bairro\" tem 40000 bytes"),
              std::string::npos)
        << error.message;
    EXPECT_FALSE(std::filesystem::exists(dir / "m.ald"));
}

// The record's arrays shorter than its counts (here DEA efficiencies for 3
// of 5 considered rows): refused instead of read past, nothing written.
TEST(ModelFileSave, IncoherentModelIsRefusedBeforeWriting)
{
    TempDir dir;
    auto m = MakeFixture();
    // The counts elsewhere in the model stay at 5, so a writer trusting them would read two
    // elements beyond this array.
    m->dados.m_EficienciaDEA.ReSize(1, 3);
    ModelFileError error;
    EXPECT_EQ(Save(*m, dir / "m.ald", true, error), 0);
    EXPECT_EQ(error.kind, ModelFileError::Kind::Damaged);
    EXPECT_NE(error.message.find("Nada foi gravado."), std::string::npos) << error.message;
    EXPECT_FALSE(std::filesystem::exists(dir / "m.ald"));
}

}  // namespace
}  // namespace modelfile::test
