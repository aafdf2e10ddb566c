/*
 * Tests the checks made before a model is exported to a file: the stem taken from a title, the
 * limits of the two target products, whether a target is the model's own file, and whether a
 * target may be replaced. The limit checks need only a model with its counts filled in. The last
 * two work on real files, links and permissions inside a temporary folder.
 */
#include "document/ExportTarget.h"

#include "core/model/dadoModelo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// A fresh folder that is made writable again and removed at the end.
class TempFolder
{
public:
    TempFolder()
    {
        // Static, so it is seeded once per process and each new folder draws the next number for
        // its name.
        static std::mt19937_64 random(std::random_device{}());
        m_path = fs::temp_directory_path() / ("doc_exports_" + std::to_string(random()));
        fs::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code ec;
        // Deleting an entry needs write permission on the folder holding it, so the permissions
        // are restored before remove_all. The error_code arguments keep a failed change or removal
        // from throwing out of the destructor.
        for (const auto& entry : fs::recursive_directory_iterator(m_path, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

void Touch(const fs::path& path)
{
    // The temporary stream is closed at the end of the statement, so the file is on disk when
    // Touch returns.
    std::ofstream(path) << "x";
}

TEST(TitleStem, CutsAtTheFirstDotUnlessItLeads)
{
    const struct
    {
        const wchar_t* title;
        const wchar_t* stem;
    } cases[] = {
        {L"casas.ald", L"casas"},
        {L"a.b.c", L"a"},
        {L".ald", L".ald"},
        {L"Ameldo1", L"Ameldo1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleStem(c.title), c.stem);
}

TEST(CheckSiblingExport, LimitsOfEachProductInOrder)
{
    using R = SiblingRefusal;
    // The rows sit on either side of each limit: 60 numeric variables for the first product and 40
    // for the second, 64000 data and 100 equations for both. Equations count only once calculated.
    // Where several limits are broken, size is reported before a missing dependent, and that
    // before the equations.
    const struct
    {
        const char* what;
        int nvNum, nd, ne, calculado, varDep;
        R tessaryn, velkor;
    } cases[] = {
        {"40 numeric variables", 40, 10, 2, 1, 0, R::None, R::None},
        {"41 numeric variables", 41, 10, 2, 1, 0, R::None, R::Size},
        {"60 numeric variables", 60, 10, 2, 1, 0, R::None, R::Size},
        {"61 numeric variables", 61, 10, 2, 1, 0, R::Size, R::Size},
        {"64 numeric variables", 64, 10, 2, 1, 0, R::Size, R::Size},
        {"65 numeric variables", 65, 10, 2, 1, 0, R::Size, R::Size},
        {"64000 data", 5, 64000, 2, 1, 0, R::None, R::None},
        {"64001 data", 5, 64001, 2, 1, 0, R::Size, R::Size},
        {"101 equations calculated", 5, 10, 101, 1, 0, R::Equations, R::Equations},
        {"100 equations calculated", 5, 10, 100, 1, 0, R::None, R::None},
        {"101 equations not calculated", 5, 10, 101, 0, 0, R::None, R::None},
        {"no dependent variable", 5, 10, 2, 1, -1, R::NoDependent, R::NoDependent},
        {"every fault at once", 65, 64001, 101, 1, -1, R::Size, R::Size},
        {"no dependent and too many equations", 5, 10, 101, 1, -1, R::NoDependent, R::NoDependent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dadoModelo modelo;
        modelo.m_RL.NvNum = c.nvNum;
        // Nv is kept two above NvNum to show which one is limited: with 40 numeric variables Nv is
        // 42, and the second product still accepts it.
        modelo.m_RL.Nv = c.nvNum + 2;
        modelo.m_RL.Nd = c.nd;
        modelo.m_RL.Ne = c.ne;
        modelo.m_RL.Calculado = c.calculado;
        modelo.m_RL.VarDep = c.varDep;
        EXPECT_EQ(CheckSiblingExport(modelo, SiblingProduct::Tessaryn), c.tessaryn);
        EXPECT_EQ(CheckSiblingExport(modelo, SiblingProduct::Velkor), c.velkor);
    }
}

TEST(IsOwnModelFile, SameFileByAnyPathButNotAnotherCase)
{
    TempFolder dir;
    const fs::path model = dir.path() / "casas.ald";
    Touch(model);
    Touch(dir.path() / "casas2.ald");
    fs::create_directory(dir.path() / "sub");
    fs::create_symlink(model, dir.path() / "link.ald");

    const fs::path previous = fs::current_path();
    // The relative targets below are resolved against the current folder. It is put back at the
    // end, before dir is destroyed and the folder removed.
    fs::current_path(dir.path());
    const struct
    {
        fs::path target;
        bool own;
    } cases[] = {
        {"casas.ald", true},
        {"./casas.ald", true},
        {"sub/../casas.ald", true},
        {dir.path() / "link.ald", true},
        {"Casas.ald", false},
        {"casas2.ald", false},
        {"novo.ald", false}, // not there yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.string());
        EXPECT_EQ(IsOwnModelFile(c.target, model), c.own);
    }
    fs::current_path(previous);
}

TEST(CheckReplaceable, ReadOnlyFilesAndFoldersAreRefused)
{
    TempFolder dir;
    Touch(dir.path() / "livre.txt");
    Touch(dir.path() / "protegido.txt");
    fs::permissions(dir.path() / "protegido.txt", fs::perms(0444));
    fs::create_directory(dir.path() / "ro");
    // Written before the folder loses its write permission, as an ordinary user could not create
    // it afterwards.
    Touch(dir.path() / "ro" / "dentro.txt");
    fs::permissions(dir.path() / "ro", fs::perms(0555));
    fs::create_directory(dir.path() / "pasta");

    // The owner-write bit decides even for root, who may write anyway.
    const struct
    {
        // A target that does not exist yet passes if its folder is there and writable. dentro.txt
        // is itself writable but is refused because of its folder; a folder as target and a
        // missing parent folder are refused as well.
        fs::path target;
        TargetState state;
    } cases[] = {
        {dir.path() / "novo.txt", TargetState::Replaceable},
        {dir.path() / "livre.txt", TargetState::Replaceable},
        {dir.path() / "protegido.txt", TargetState::Refused},
        {dir.path() / "ro" / "dentro.txt", TargetState::Refused},
        {dir.path() / "ro" / "novo.txt", TargetState::Refused},
        {dir.path() / "pasta", TargetState::Refused},
        {dir.path() / "falta" / "novo.txt", TargetState::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.string());
        EXPECT_EQ(CheckReplaceable(c.target), c.state);
    }
}

} // namespace
