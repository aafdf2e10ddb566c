// Writes the seed corpora of the two sibling-file fuzz targets: Velkor files
// written by WriteVelkorFile and Quidel 5 files written by the test builder.
// Run by hand once; the files are committed.
//   sibling_codec_seeds <tests/fuzz/corpus>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "exchange/VelkorFile.h"
#include "support/exchange/Quidel5TestFile.h"

namespace fs = std::filesystem;

namespace {

// Produces small, valid inputs that differ mainly in their row counts, so the fuzzer starts from
// files with no rows, one row and several. For Velkor, a shared sample header takes the two counts
// and the row vectors are sized from the same numbers before the file is written. For Quidel 5,
// the test builder returns bytes that a local helper puts on disk. The first file that cannot be
// written stops the run with exit code 1.
std::unique_ptr<VelkorHeader> VelkorSample(std::int32_t nd, std::int32_t ndProj)
{
    auto header = std::make_unique<VelkorHeader>();
    header->Versao = L"Velkor 1.92";
    header->Codigo = L"09664";
    header->NomeModelo = L"Apartamentos - Água Verde";
    header->Autor = L"Avaliador";
    header->DataCriacao = L"17/12/2026";
    header->Produto = L"Velkor Windows 1.92";
    header->DescricaoProduto = L"Regressão Linear e Redes Neurais";
    header->NvNum = 3;
    header->Ne = 2;
    header->Calculado = 1;
    header->VarDep = 2;
    header->VarDW = -1;
    header->NomeVar[0] = L"Área";
    header->NomeVar[1] = L"Padrão";
    header->NomeVar[2] = L"Preço";
    for (std::size_t j = 0; j < 3; ++j) {
        header->Habilitada[j] = 1;
        // Gives 0.5, 1.0 and 1.5 for the three variables at second index 0, while the codes 1, 2
        // and 3 below go to second index 1, so the two indices hold different data.
        header->Coeficiente(j, 0) = 0.5 * double(j + 1);
        header->Transf(j, 1) = int(j) + 1;
    }
    header->Normalidade(1, 0) = 68;
    header->Nd = nd;
    header->NdConsid = nd;
    header->NdProj = ndProj;
    return header;
}

bool WriteFile(const fs::path& path, const std::vector<std::byte>& bytes)
{
    // A failed open needs no test of its own: writing to a failed stream leaves it failed, and the
    // function returns false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sibling_codec_seeds <corpus folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    // Creates missing parents too and accepts folders that already exist, so the program can be
    // run again over an old corpus.
    fs::create_directories(root / "sibling_codec_vkr");
    fs::create_directories(root / "sibling_codec_quidel5");

    // Pairs of data rows and projection rows; {1, 0} against {1, 2} changes only the projection
    // part.
    const std::pair<std::int32_t, std::int32_t> counts[] = {{0, 0}, {1, 0}, {1, 2}, {3, 0}, {3, 2}};
    for (const auto& [nd, ndProj] : counts) {
        const auto header = VelkorSample(nd, ndProj);
        // Sized from the same nd the header carries, so header and rows agree on the count.
        std::vector<VelkorRow> rows(static_cast<std::size_t>(nd));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].Valores = {};
            rows[i].Valores[0] = 50.0 + double(i);
            rows[i].Valores[2] = 1000.0 * double(i + 1);
            rows[i].Endereco = L"Rua " + std::to_wstring(i);
            // Only the second row is marked, so of these files just the two with three rows
            // contain a marked one.
            rows[i].NaoConsiderado = i == 1 ? 1 : 0;
        }
        std::vector<VelkorProjRow> projRows(static_cast<std::size_t>(ndProj));
        for (auto& p : projRows)
            p.Valores[0] = 72.0;
        // The counts {3, 2} give nd3_proj2.vkr, a different name for each pair.
        const fs::path path = root / "sibling_codec_vkr" / ("nd" + std::to_string(nd) + "_proj" + std::to_string(ndProj) + ".vkr");
        SiblingFileError error = SiblingFileError::None;
        if (!WriteVelkorFile(path, *header, rows, projRows, {}, &error)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }

    for (const std::int32_t rows : {0, 1, 3}) {
        const Quidel5Header header = Quidel5TestFile::SampleHeader(rows);
        // All rows are copies of one marked row, and their number matches the one given to the
        // header.
        const std::vector<Quidel5Row> data(static_cast<std::size_t>(rows), Quidel5TestFile::MarkedRow());
        const fs::path path = root / "sibling_codec_quidel5" / ("rows" + std::to_string(rows) + ".qdl");
        if (!WriteFile(path, Quidel5TestFile::Build(header, data))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
