#pragma once

#include "core/model/CDados_Ameldo.h"
#include "modelfile/ModelFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace modelfile::test {

// A record and the data set that points to it, as the model document holds them.
struct Model {
    dadoModelo modelo;
    CDados_Ameldo dados;
    Model() { dados.m_pModelo = &modelo; }
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
};

// The model of the tests: six variables (one text, one disabled numeric, the
// last the dependent one), six data rows (the third not considered, the fifth
// marked), two rows to project, every fit calculated, a password, non-finite
// results and values such as 1/3.
std::unique_ptr<Model> MakeFixture();

// The fixture with `rows` data rows, row u holding Área 100 + u, every fit
// voided as a change of the rows voids them in the program.
void SetDataRows(Model& m, int rows);

// The fixture after a new search kept `ne` equations (fewer than its three)
// and the rows to project were cut to `ndProj`; the network is reset. The
// record's arrays keep their larger size, as a record the program has
// shrunk does.
void ShrinkFits(Model& m, int ne, int ndProj);

// A deep copy (rows included) for before/after comparisons.
std::unique_ptr<Model> Clone(const Model& m);

// Every member of the records, every row and the three matrices: reals within
// 5e-16 relative (non-finite ones by class), everything else exactly.
::testing::AssertionResult ModelsEqual(Model& a, Model& b);

// The fixture's workbook, built in memory.
sheetio::Workbook FixtureWorkbook();

// A fresh folder under the system temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The model a user has open when a bad file comes along: the fixture written
// to "sentinela.ald" in the folder and read back into the given record, so
// that a refused read can be checked to leave it as it was.
::testing::AssertionResult OpenSentinel(const TempDir& dir, Model& open);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace modelfile::test
