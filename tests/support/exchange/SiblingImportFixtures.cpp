/*
 * Builds small Velkor and Quidel 5 models in memory and moves byte vectors to and from disk. The
 * sample functions fill a header and its rows as plain structures, and nothing is encoded until
 * Bytes() is called, so a test can change a field first and encode the result. A separate helper
 * makes bare file heads, for tests that need no complete model.
 */
#include "support/exchange/SiblingImportFixtures.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "exchange/VelkorFile.h"
#include "support/exchange/Quidel5TestFile.h"

namespace sibling_fixtures {

VelkorSample SampleVelkor(bool withPassword)
{
    VelkorSample s;
    s.header = std::make_unique<VelkorHeader>();
    VelkorHeader& h = *s.header;
    h.Versao = L"Velkor 1.92";
    h.Codigo = L"09664";
    h.NomeModelo = L"Casas - Centro";
    h.Autor = L"Fulano";
    h.Descricao = L"Modelo de teste";
    h.DataCriacao = L"01/02/2003";
    h.Tipologia = 7;
    if (withPassword) {
        h.Protegido = 1;
        h.TipoSenha = 2;
        h.Senha = kVelkorPassword;
    }
    // The count of four includes the disabled variable. NeSelec and VarDep are zero-based indices,
    // so 1 is the second equation and 0 is "Preco".
    h.NvNum = 4;
    h.Ne = 2;
    h.NeSelec = 1;
    h.Calculado = 1;
    h.VarDep = 0;
    h.VarDW = -1;
    h.VarVinculada = -1;
    h.Unitario = 1;
    h.Metodo = 3;
    h.OpcaoBusca = 4;
    h.OpcaoByte = 1;
    h.OpcaoByte2 = 1;
    h.SeleMod = 0;
    h.Transformacoes = {1, 1, 0, 1, 0, 1, 0, 1, 1, 0};
    const wchar_t* names[] = {L"Preco", L"Area", L"Frente", L"Idade"};
    const std::int32_t enabled[] = {1, 1, 0, 1};
    const std::int32_t classes[] = {2, 5, 9, 3};
    for (std::size_t j = 0; j < 4; ++j) {
        h.NomeVar[j] = names[j];
        h.DescricaoVar[j] = std::wstring(L"Descrição ") + names[j];
        h.Habilitada[j] = enabled[j];
        h.Classe[j] = classes[j];
        h.Crescimento[j] = std::int32_t(j % 2);
        h.Decimais[j] = std::int32_t(j);
        h.Continua[j] = 1;
        // Each number carries its own indices, so a swapped row and column shows in a test: for j
        // = 3, e = 1, je is 3.1, T is 13.1 and Coeficiente is 103.1. The enabled variables get the
        // distinct codes 0, 1, 2, 3, 6 and 7 from 2j + e.
        for (std::size_t e = 0; e < 2; ++e) {
            const double je = double(j) + double(e) / 10.0; // j.e
            // A disabled variable's codes are never read.
            h.Transf(j, e) = enabled[j] ? std::int32_t(2 * j + e) : 99;
            h.T(j, e) = 10.0 + je;
            h.Coeficiente(j, e) = 100.0 + je;
            h.Stdt(j, e) = 90.0 + je;
            h.DW(j, e) = 1.0 + je;
            h.CrescEst(j, e) = 20.0 + je;
        }
    }
    for (std::size_t e = 0; e < 2; ++e) {
        // Tens follow k and units follow the equation: the second equation gets 61, 71 and 81.
        for (std::size_t k = 0; k < 3; ++k)
            h.Normalidade(k, e) = std::int32_t(60 + 10 * k + e);
        h.CodigoEquacao[e] = std::int32_t(7 + e);
        h.CorrRegressao[e] = 0.91 + double(e) / 100.0;
        h.CorrEstimativa[e] = 0.81 + double(e) / 100.0;
        h.DesvioRegressao[e] = 0.5 + double(e);
        h.DesvioEstimativa[e] = 1500.0 + double(e);
        h.F[e] = 40.0 + double(e);
        h.ResultadoEquacao[e] = 0.001 * double(e + 1);
    }
    h.Nd = 3;
    h.NdConsid = 3; // the file's own count, never used
    h.NdProj = 0;
    // The row count has to agree with Nd above. With the middle row left out below, two rows are
    // considered, which differs from the header's NdConsid of 3 on purpose.
    s.rows.resize(3);
    for (std::size_t i = 0; i < 3; ++i) {
        // Thousands give the row and units the variable: the second row holds 2000 to 2003. The
        // two equations' residuals have opposite signs, so a mix-up between them is visible.
        VelkorRow& r = s.rows[i];
        for (std::size_t j = 0; j < 4; ++j)
            r.Valores[j] = 1000.0 * double(i + 1) + double(j);
        r.Residuos[0] = 0.1 * double(i + 1);
        r.Residuos[1] = -0.1 * double(i + 1);
        r.Endereco = L"Rua " + std::to_wstring(i + 1);
        r.Complemento = L"Casa";
        r.Bairro = L"Centro";
        r.Informante = L"Corretor";
        r.Telefone = L"3333-000" + std::to_wstring(i);
        r.NaoConsiderado = i == 1 ? 1 : 0;
        r.Marcado = 1; // the mark is not imported
    }
    return s;
}

std::vector<std::byte> VelkorSample::Bytes() const
{
    // A sample that cannot be encoded is an error in the fixture itself, so it throws instead of
    // handing a partial file to the test.
    std::vector<std::byte> bytes;
    if (!EncodeVelkorFile(*header, rows, projRows, bytes))
        throw std::logic_error("the Velkor sample does not encode");
    return bytes;
}

Quidel5Sample SampleQuidel5()
{
    Quidel5Sample s;
    s.header = std::make_unique<Quidel5Header>(Quidel5TestFile::SampleHeader(2, 3, 2));
    Quidel5Header& h = *s.header;
    h.Tipologia = 3;
    h.VarVinculada = -1;
    h.VarDW = -1;
    h.Protegido = 0;
    h.EquacaoSelecionada = 1;
    // Fills 30 variable and 100 equation slots, well beyond the three and two in use, so the slots
    // past the counts hold plausible values too. The codes stay within 0 to 7: j = 5, e = 4 gives
    // 9 % 8 = 1.
    for (std::size_t j = 0; j < 30; ++j) {
        h.Habilitada[j] = 1;
        h.Classe[j] = 1;
        for (std::size_t e = 0; e < 100; ++e)
            h.Transf(j, e) = std::int32_t((j + e) % 8);
    }
    for (std::size_t e = 0; e < 100; ++e)
        h.DW[e] = 1.5 + double(e) / 10.0;
    s.rows.resize(2);
    for (std::size_t i = 0; i < 2; ++i) {
        Quidel5Row& r = s.rows[i];
        // The rows hold 10, 11, 12 and 20, 21, 22.
        for (std::size_t j = 0; j < 3; ++j)
            r.Valores[j] = 10.0 * double(i + 1) + double(j);
        r.Endereco = L"Avenida " + std::to_wstring(i + 1);
        r.Bairro = L"Batel";
        r.Complemento = std::wstring(26, L'C');
        r.Informante = std::wstring(50, L'I');
        r.NaoConsiderado = 0;
    }
    return s;
}

std::vector<std::byte> Quidel5Sample::Bytes() const
{
    return Quidel5TestFile::Build(*header, rows);
}

std::vector<std::byte> Head(const std::string& text, const std::string& code)
{
    // The vector starts zeroed, so a text shorter than 18 bytes is followed by zeros; a longer
    // text makes the buffer grow.
    std::vector<std::byte> bytes(std::max<std::size_t>(18, text.size()));
    std::memcpy(bytes.data(), text.data(), text.size());
    // Copied after the text, so the code replaces whatever the text put from offset 12 on. Up to
    // six bytes fit in the minimum length of 18.
    if (!code.empty())
        std::memcpy(bytes.data() + 12, code.data(), code.size());
    return bytes;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::byte>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A stream that did not open stays failed through the write, so this one check reports that
    // case too.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::byte> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take the bytes raw, without skipping white space. A file that cannot
    // be opened gives an empty vector, not an exception.
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

} // namespace sibling_fixtures
