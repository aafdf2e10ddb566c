/*
 * Builds the filled model that the model file tests start from, with helpers to alter, copy,
 * compare and store it. MakeFixture sizes the record, fills its parts and then binds the rows,
 * each step relying on the counts set before. SetDataRows and ShrinkFits change such a model in
 * place, while Clone makes a deep copy that ModelsEqual can later hold against it. FixtureWorkbook
 * carries the fixture into a workbook in memory, and OpenSentinel takes it through a file in a
 * TempDir.
 */
#include "ModelFixture.h"

#include "core/model/RecordFields.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>

namespace modelfile::test {

// The values are fixed, so two calls give equal models. Tests rely on its sizes, such as three
// equations and two rows to project; changing them here breaks their expected numbers.
std::unique_ptr<Model> MakeFixture()
{
    auto f = std::make_unique<Model>();
    dadoModelo& m = f->modelo;
    // Six variables, five of them numeric, six data rows, two rows to project and three equations.
    // The comma lists below must match these sizes, because Eigen does not resize for them.
    m.Initialize(6, 5, 6, 2, 3);

    m.m_Ident.m_Nome = L"Apartamentos do Centro";
    m.m_Ident.m_Autor = L"Ana Lúcia Souza";
    m.m_Ident.m_Descricao = L"Amostra de 2026 — região central";
    m.m_Ident.m_DataCriacao = L"16/12/2026";
    m.m_Ident.m_AreaConcentracao = 3;
    m.m_Ident.m_Tipologia = 2;
    m.m_Senha.m_Texto = L"segredo1";
    m.m_Senha.m_Tipo = 1;
    m.m_Senha.m_bProtegido = true;
    m.m_Pagina.m_Cabecalho = L"Laudo &d";
    m.m_Pagina.m_Rodape = L"Página &p";
    m.m_Pagina.m_Esq = 25;
    m.m_Pagina.m_Dir = 14;
    m.m_Pagina.m_Sup = 12;
    m.m_Pagina.m_Inf = 11;
    m.m_Pagina.m_Cab = 5;
    m.m_Pagina.m_Rod = 6;
    m.m_Pagina.m_bDataImpressao = true;

    dadoVariaveis& v = m.m_Variaveis;
    v.Nome = {L"Área", L"Bairro", L"Frente", L"Idade", L"Conservação", L"Valor"};
    v.Descricao = {L"Área privativa (m²)", L"Bairro do imóvel", L"Testada", L"Anos", L"Estado", L"Preço"};
    // The single 2 marks "Bairro" as text. Its values go to m_Textos[0] of each row, and the other
    // five variables fill m_Valores in order.
    v.Tipo << 1, 2, 1, 1, 1, 1;
    v.Habilitada << 1, 1, 1, 1, 0, 1;
    v.Crescimento << 0, 0, 1, 1, 0, 0;
    v.Classificacao << 1, 2, 3, 4, 5, 6;
    v.Continua << 1, 0, 1, 0, 0, 1;
    v.Decimais << 2, 0, 1, 0, 0, 2;
    v.Unitario << 0, 0, 0, 0, 0, 1;
    v.VarVinculada << -1, -1, -1, -1, -1, 0;
    v.LarguraColuna << 80, 120, -1, 60, 60, 100;
    v.TransformacaoRL << 0, 0, 3, 0, 2, 1;

    dadoRL& rl = m.m_RL;
    rl.VarDep = 5;
    // Six variables less the text one and the disabled "Conservação" leave 4. Of the six data
    // rows, the one marked m_bNaoConsiderado further down is left out, so NdConsid is 5.
    rl.NvConsid = 4;
    rl.NdConsid = 5;
    rl.Calculado = 1;
    rl.NeSelec = 1;
    rl.VarDW = 2;
    rl.CalculadoDW = false;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 4; ++i) {
            rl.EQ(i, j) = (i + j) % 8;
            rl.t(i, j) = 1.25 * (i + 1) - j;
            rl.b(i, j) = 100.5 * (i + 1) + 0.25 * j;
            rl.stdt(i, j) = 99.5 - i - j;
            rl.DW(i, j) = 1.75 + 0.125 * i;
            rl.grau(i, j) = 0.5 * j;
            // These two are filled for three variables, one fewer than the four considered.
            if (i < 3) {
                rl.crescReg(i, j) = 0.01 * (i + 1) * (j + 1);
                rl.crescEst(i, j) = -0.02 * (i + 1) + j;
            }
        }
        // Counts the series from 1 to 17 within each equation, so each cell gets its own value:
        // equation 0 runs from 10.125 to 12.125 and equation 1 starts at 20.125. A series written
        // to another's place is thus noticed. Eighths are exact in binary.
        int s = 0;
        for (Eigen::MatrixXd* series : {&rl.SQRes, &rl.SQTot, &rl.EstatEq3, &rl.EstatEq4, &rl.FCalc, &rl.CorrReg,
                                        &rl.EstatEq7, &rl.DPReg, &rl.ProbF, &rl.EstatEq10, &rl.EstatEq11,
                                        &rl.EstatEq12, &rl.EstatEq13, &rl.EstatEq14, &rl.CorrEst, &rl.EstatEq16,
                                        &rl.DPEst})
            (*series)(j, 0) = 10.0 * (j + 1) + (++s) / 8.0;
        rl.Normalidade(0, j) = 68.25 + j;
        rl.Normalidade(1, j) = 90.5 + j;
        rl.Normalidade(2, j) = 95.75 + j;
        rl.nOutliers(j) = j;
    }
    // Set after the loop, which would overwrite them. The thirds have no exact binary form and
    // test the precision kept by a save; NaN and infinity test values that are not plain numbers.
    rl.CorrReg(1, 0) = 1.0 / 3.0;
    rl.CorrEst(0, 0) = 2.0 / 3.0;
    rl.FCalc(2, 0) = std::numeric_limits<double>::quiet_NaN();
    rl.DPEst(1, 0) = std::numeric_limits<double>::infinity();

    m.m_Opcoes.Metodo = 2;
    m.m_Opcoes.SeleMod = false;
    m.m_Opcoes.MQ_MV = true;
    const bool transf[8] = {true, true, false, true, true, true, false, true};
    for (int k = 0; k < 8; ++k)
        m.m_Opcoes.transf[k] = transf[k];
    m.m_Opcoes.neModelos = 150;

    dadoRNA& r = m.m_RNA;
    r.Calculado = 2;
    r.nvEntrada = 3;
    r.nvSaida = 1;
    r.NEUROh = 2;
    r.funcao = 1;
    r.OUTh = 1;
    r.k = 200;
    r.k_total = 1200;
    r.sw = 1;
    r.Aleatoria = 0;
    r.bagging = 1;
    r.nRNAS = 3;
    r.bag_k = 40;
    r.bag_OUTh = 1;
    r.bag_NEUROh = 2;
    r.bag_toler = 0.0005;
    r.bag_ep = 0.02;
    r.bag_FatorConv = 0.03;
    r.m_bRNA_linear_S = 0;
    r.m_bCalculadoDEA = 1;
    r.m_bRNA_DEA = 1;
    r.r2 = 0.91;
    r.toler = 0.0002;
    r.ep = 0.004;
    r.FatorConv = 0.05;
    r.Momentum_RNA = 0.85;
    r.epVal = 0.006;
    r.DPRNA = 1234.5;
    r.R2RNA = 0.88;
    r.fRNA = 45.25;
    // Three inputs and one output, in the order of the considered variables. The vector must be
    // resized before the comma list fills it.
    r.lInf.resize(4);
    r.lInf << 50, 8, 1, 150000;
    r.lSup.resize(4);
    r.lSup << 300, 25, 40, 900000;
    r.infolevel = 1;
    r.maxiter = 300;
    r.critmin = 0.0;
    r.critterm = 2e-7;
    r.gradterm = 0.0002;
    r.paramterm = 0.002;
    r.D = 0.5;
    r.lambda = 1.5;
    r.eta = 0.0003;
    r.alph = 0.1;
    r.fflambda = 0.99;
    r.p0 = 12.0;
    r.alpha_min = 0.002;
    r.alpha_max = 11.0;
    r.eflambda = 0.98;
    r.alpha = 1.25;
    r.beta = 0.003;
    r.delta = 0.004;
    r.skip = 1;
    r.repeat = 7;
    r.metodo = 2;
    // One row per hidden neuron and one column more than the inputs: 2 by 4. W2 has one row for
    // the output and one column more than the hidden neurons: 1 by 3.
    r.W1.resize(2, 4);
    r.W1 << 0.1, -0.2, 0.3, -0.4, 0.5, -0.6, 0.7, 1.0 / 3.0;
    r.W2.resize(1, 3);
    r.W2 << 1.5, -2.5, 0.75;

    dadoRNL& n = m.m_RNL;
    n.Calculado = 1;
    n.Iteracoes = 321;
    n.Metodo = 2;
    n.Opcoes << 0.002, 1e-14, 2e-15, 3e-20, 4e-6;
    for (int k = 0; k < 9; ++k)
        n.Info(k) = k + 0.5;
    for (int k = 0; k < 4; ++k) {
        n.b(k, 0) = 10.5 * (k + 1);
        n.Grau(k, 0) = 0.25 * k;
        n.EQ(k, 0) = k + 1;
    }
    n.Res << 70.5, 91.25, 96.0;
    n.Outliers = 1;
    n.r2 = 0.93;
    n.r2Ajust = 0.9;
    n.f = 55.5;
    n.sndc = 0.001;
    n.DP = 4321.5;
    n.SQR = 1.0e9;
    n.SQRT = 2.5e10;

    m.m_DEA.Calculado = 1;
    m.m_DEA.Entrada.resize(4);
    m.m_DEA.Entrada << 1, 0, 1, 2;

    CDados_Ameldo& d = f->dados;
    // Comes after the counts are set, as the loops below index the rows straight away. The
    // record's address is passed on; it stays valid when f is returned, because the model itself
    // lives on the heap.
    d.SetModelo(&m, true, true);
    const double area[6] = {120.5, 85, 200.25, 64, 150, 99.9};
    const wchar_t* bairro[6] = {L"Centro", L"Jardim Europa", L"Centro", L"Vila São João", L"", L"Centro"};
    for (int u = 0; u < 6; ++u) {
        dadoLinha& linha = *d.m_Linhas[static_cast<std::size_t>(u)];
        // In variable order without the text: "Área", "Frente", "Idade", "Conservação", "Valor".
        // Row 5 ends with 150000 + 5 * 12345.5 = 211727.5.
        linha.m_Valores << area[u], 10 + u, 5 * u, u % 3 + 1, 150000 + 12345.5 * u;
        linha.m_Textos[0] = bairro[u];
    }
    d.m_Linhas[2]->m_bNaoConsiderado = true;
    d.m_Linhas[4]->m_bMarcado = true;
    for (int q = 0; q < 2; ++q) {
        dadoLinhaProj& linha = *d.m_LinhasProj[static_cast<std::size_t>(q)];
        // Fills the first five values, in the same order as a data row, with 0 in the dependent
        // variable's place.
        linha.m_Valores.head(5) << 110 + q, 12, 3, 2, 0;
        linha.m_Textos[0] = q == 0 ? L"Centro" : L"Jardim América";
    }
    // One column for each of the five considered rows. In newmat, element() counts from zero,
    // unlike the matrix's own call operator.
    d.m_EficienciaDEA.ReSize(1, 5);
    d.m_EficienciaDEA2.ReSize(1, 5);
    for (int s = 0; s < 5; ++s) {
        d.m_EficienciaDEA.element(0, s) = 0.5 + 0.1 * s;
        d.m_EficienciaDEA2.element(0, s) = 1.0 / (s + 3);
    }
    // One column for each of the three networks and one row for each weight: 2 * 4 in the first
    // layer and 1 * 3 in the second make 11.
    d.m_PesosBagging.ReSize(11, 3);
    for (int i = 0; i < 11; ++i)
        for (int j = 0; j < 3; ++j)
            d.m_PesosBagging.element(i, j) = (i - 5) * 0.125 + j;
    return f;
}

// Replaces the data rows with simple numbered ones. The fits are reset first, since they belong to
// the old rows. The old rows go before the counts change, and SetModelo follows, so that the loop
// finds the new rows. Row u starts with 100 + u: the 21st row holds 120.
void SetDataRows(Model& m, int rows)
{
    dadoRL& rl = m.modelo.m_RL;
    rl.Calculado = m.modelo.m_RNL.Calculado = m.modelo.m_RNA.Calculado = m.modelo.m_DEA.Calculado = 0;
    m.dados.DeleteRows(true, false);
    rl.Nd = rows;
    rl.NdConsid = rows;
    m.dados.SetModelo(&m.modelo, true, false);
    for (int u = 0; u < rows; ++u) {
        dadoLinha& linha = *m.dados.m_Linhas[static_cast<std::size_t>(u)];
        linha.m_Valores << 100 + u, 10, 5, 1, 150000 + u;
        linha.m_Textos[0] = L"Centro";
    }
}

// Reduces the counts and leaves the equations' matrices at their old size, so a writer must go by
// Ne. NeSelec returns to 0 because the fixture selects equation 1, which is gone when ne is 1.
// ndProj must not exceed the present number of rows: growing the vector would add null pointers.
void ShrinkFits(Model& m, int ne, int ndProj)
{
    dadoRL& rl = m.modelo.m_RL;
    rl.Ne = ne;
    rl.NeSelec = 0;
    rl.NdProj = ndProj;
    m.dados.m_LinhasProj.resize(static_cast<std::size_t>(ndProj));
    m.modelo.m_RNA.Calculado = 0;
}

// Copies each row into an object of its own, so later changes to one model do not show in the
// other. The copy's rows are not bound to its record with SetModelo; ModelsEqual reads both
// directly and does not need that.
std::unique_ptr<Model> Clone(const Model& m)
{
    auto c = std::make_unique<Model>();
    // The record cannot be assigned; a copy built in place and swapped in.
    dadoModelo copy(m.modelo);
    c->modelo.Swap(copy);
    for (const auto& linha : m.dados.m_Linhas)
        c->dados.m_Linhas.push_back(std::make_unique<dadoLinha>(*linha));
    for (const auto& linha : m.dados.m_LinhasProj)
        c->dados.m_LinhasProj.push_back(std::make_unique<dadoLinhaProj>(*linha));
    c->dados.m_EficienciaDEA = m.dados.m_EficienciaDEA;
    c->dados.m_EficienciaDEA2 = m.dados.m_EficienciaDEA2;
    c->dados.m_PesosBagging = m.dados.m_PesosBagging;
    return c;
}

namespace {

// Two NaNs count as equal here, although == says otherwise, so a NaN that survives a save is
// accepted.
bool CloseReal(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // Infinities must match in sign. Without this step the test below would accept infinity
    // against any finite number, as both of its sides would be infinite.
    if (std::isinf(a) || std::isinf(b))
        return a == b;
    // A relative tolerance of a few units in the last place: at 150000 it allows 7.5e-11. Zero
    // therefore matches nothing but zero.
    return std::fabs(a - b) <= 5e-16 * std::max(std::fabs(a), std::fabs(b));
}

// Compares Eigen values by shape and then element by element, floating-point numbers with
// CloseReal, and the rest with Same. Both sides have one type and so one storage order, which lets
// data() be walked as a flat array.
template <class T>
bool Near(const T& a, const T& b)
{
    if constexpr (std::is_base_of_v<Eigen::DenseBase<T>, T>) {
        if (a.rows() != b.rows() || a.cols() != b.cols())
            return false;
        for (Eigen::Index k = 0; k < a.size(); ++k)
            if (!Near(a.data()[k], b.data()[k]))
                return false;
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        return CloseReal(a, b);
    } else {
        return recordfields::Same(a, b);
    }
}

// Gives the index, from 0, of the first field that differs, or -1. The fold runs from left to
// right, and once found is set the remaining fields are not compared.
template <class P>
int FirstFar(P& a, P& b)
{
    int found = -1;
    auto fa = recordfields::Fields(a);
    auto fb = recordfields::Fields(b);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((found < 0 && !Near(std::get<I>(fa), std::get<I>(fb)) ? found = static_cast<int>(I) : 0), ...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(fa)>>{});
    return found;
}

bool SameNewmat(const NEWMAT::Matrix& a, const NEWMAT::Matrix& b)
{
    // Equal sizes are needed first, since the loop reads b with a's bounds.
    if (a.Nrows() != b.Nrows() || a.Ncols() != b.Ncols())
        return false;
    for (int i = 0; i < a.Nrows(); ++i)
        for (int j = 0; j < a.Ncols(); ++j)
            if (!CloseReal(a.element(i, j), b.element(i, j)))
                return false;
    return true;
}

}  // namespace

::testing::AssertionResult ModelsEqual(Model& a, Model& b)
{
    // Keeps the first difference. The walk over the parts goes on after it, so the empty() check
    // stops a later part from replacing the message.
    std::string failure;
    recordfields::ForEachPairOfParts(a.modelo, b.modelo, [&](const char* name, auto& x, auto& y) {
        const int i = FirstFar(x, y);
        if (i >= 0 && failure.empty())
            failure = std::string(name) + " member #" + std::to_string(i) + " differs";
    });
    if (!failure.empty())
        return ::testing::AssertionFailure() << failure;
    // Sizes are compared before contents, so that the loop can use one index for both models.
    if (a.dados.m_Linhas.size() != b.dados.m_Linhas.size())
        return ::testing::AssertionFailure() << "row counts " << a.dados.m_Linhas.size() << " and "
                                             << b.dados.m_Linhas.size();
    for (std::size_t u = 0; u < a.dados.m_Linhas.size(); ++u) {
        const dadoLinha& x = *a.dados.m_Linhas[u];
        const dadoLinha& y = *b.dados.m_Linhas[u];
        if (!Near(x.m_Valores, y.m_Valores) || !Near(x.m_ValoresEq, y.m_ValoresEq) || x.m_Textos != y.m_Textos
            || x.m_bNaoConsiderado != y.m_bNaoConsiderado || x.m_bMarcado != y.m_bMarcado
            || x.m_bReservaA != y.m_bReservaA || x.m_bReservaB != y.m_bReservaB)
            return ::testing::AssertionFailure() << "data row " << u << " differs";
    }
    if (a.dados.m_LinhasProj.size() != b.dados.m_LinhasProj.size())
        return ::testing::AssertionFailure() << "projection row counts differ";
    for (std::size_t u = 0; u < a.dados.m_LinhasProj.size(); ++u) {
        const dadoLinhaProj& x = *a.dados.m_LinhasProj[u];
        const dadoLinhaProj& y = *b.dados.m_LinhasProj[u];
        if (!Near(x.m_Valores, y.m_Valores) || x.m_Textos != y.m_Textos)
            return ::testing::AssertionFailure() << "projection row " << u << " differs";
    }
    if (!SameNewmat(a.dados.m_EficienciaDEA, b.dados.m_EficienciaDEA))
        return ::testing::AssertionFailure() << "m_EficienciaDEA differs";
    if (!SameNewmat(a.dados.m_EficienciaDEA2, b.dados.m_EficienciaDEA2))
        return ::testing::AssertionFailure() << "m_EficienciaDEA2 differs";
    if (!SameNewmat(a.dados.m_PesosBagging, b.dados.m_PesosBagging))
        return ::testing::AssertionFailure() << "m_PesosBagging differs";
    return ::testing::AssertionSuccess();
}

// The fixture written over a new skeleton workbook, without touching the disk. Each caller gets
// its own copy to alter before reading or saving it.
sheetio::Workbook FixtureWorkbook()
{
    auto f = MakeFixture();
    sheetio::Workbook wb = CreateModelWorkbook();
    WriteModelWorkbook(f->dados, wb);
    return wb;
}

// The generator is seeded once per process and advances with each directory, so several
// directories in one test get different names.
TempDir::TempDir()
{
    static std::mt19937_64 random(std::random_device{}());
    m_path = std::filesystem::temp_directory_path() / ("modelfile_" + std::to_string(random()));
    std::filesystem::create_directories(m_path);
}

// Gives back the permissions a test may have taken away, or the removal could fail. The directory
// comes first, because its entries cannot be listed without them. The error codes keep the file
// system calls from throwing out of the destructor.
TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    for (const auto& entry : std::filesystem::directory_iterator(m_path, ec))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

::testing::AssertionResult OpenSentinel(const TempDir& dir, Model& open)
{
    // Sends the fixture through a real file, so open ends up as a model read from disk. The file
    // stays in dir until the directory goes.
    ModelFileError error;
    auto m = MakeFixture();
    if (WriteModelFile(m->dados, dir / "sentinela.ald", true, error) != 1)
        return ::testing::AssertionFailure() << "writing the sentinel: " << error.message;
    if (ReadModelFile(open.dados, dir / "sentinela.ald", error) != 1)
        return ::testing::AssertionFailure() << "reading the sentinel: " << error.message;
    return ::testing::AssertionSuccess();
}

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates first, so writing fewer bytes than before leaves no tail of the old content.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace modelfile::test
