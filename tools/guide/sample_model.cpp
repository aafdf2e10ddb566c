// Writes the sample model the guide's pictures are taken on: forty flats of
// one neighbourhood (area, bedrooms, parking spaces, age and price, with the
// address as text) and two flats to appraise, not yet calculated. The prices
// follow a fixed multiplicative rule with a fixed pseudo-random spread, so
// every run writes the same model.
//   ameldo_sample_model apartamentos.ald
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Area (m²), bedrooms, parking spaces, age (years).
constexpr int kRows = 40;
constexpr double kFlats[kRows][4] = {
    {48, 1, 0, 32}, {52, 1, 1, 25}, {55, 2, 0, 30}, {58, 2, 1, 12}, {60, 2, 1, 18}, {62, 2, 1, 8},
    {64, 2, 1, 22}, {65, 2, 0, 35}, {67, 2, 1, 5},  {68, 2, 1, 15}, {70, 2, 1, 28}, {72, 3, 1, 10},
    {74, 2, 1, 3},  {75, 3, 1, 20}, {78, 3, 1, 14}, {80, 3, 1, 25}, {82, 3, 2, 6},  {84, 3, 1, 17},
    {85, 3, 2, 2},  {88, 3, 1, 30}, {90, 3, 2, 9},  {92, 3, 2, 21}, {95, 3, 2, 12}, {98, 3, 2, 4},
    {100, 3, 2, 26}, {104, 3, 2, 16}, {108, 4, 2, 11}, {110, 3, 2, 1}, {115, 4, 2, 19}, {118, 4, 2, 7},
    {120, 4, 2, 24}, {125, 4, 2, 13}, {130, 4, 3, 3},  {135, 4, 2, 29}, {140, 4, 3, 10}, {145, 4, 3, 15},
    {150, 4, 3, 6},  {160, 4, 3, 20}, {170, 5, 3, 8},  {180, 5, 3, 14},
};
constexpr double kToAppraise[2][4] = {{86, 3, 1, 10}, {122, 4, 2, 5}};

const wchar_t* const kStreets[] = {L"Rua das Acácias", L"Rua dos Ipês", L"Av. Brasil", L"Rua Jacarandá",
                                   L"Rua das Palmeiras"};

// A spread of about ±6 % that every platform draws alike.
double Spread(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return (static_cast<double>(state >> 8) / 16777216.0 - 0.5) * 0.12;
}

double Price(const double flat[4], double spread)
{
    return std::exp(8.1 + 0.92 * std::log(flat[0]) + 0.05 * flat[1] + 0.09 * flat[2] - 0.007 * flat[3] + spread);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ameldo_sample_model apartamentos.ald\n");
        return 2;
    }
    dadoModelo modelo;
    CDados_Ameldo dados;
    dados.m_pModelo = &modelo;
    modelo.Initialize(6, 5, kRows, 2, 5); // five equations kept by the search
    dadoVariaveis& v = modelo.m_Variaveis;
    v.Nome = {L"Área", L"Quartos", L"Vagas", L"Idade", L"Preço", L"Endereço"};
    v.Descricao = {L"Área privativa (m²)", L"Número de quartos", L"Vagas de garagem", L"Idade do prédio (anos)",
                   L"Preço à vista (R$)", L"Endereço do imóvel"};
    v.Tipo << 1, 1, 1, 1, 1, 2;
    v.Classificacao << 1, 1, 1, 1, 7, 1;
    v.Continua << 1, 0, 0, 0, 1, 0;
    v.Decimais << 2, 0, 0, 0, 2, 0;
    v.Crescimento << 0, 0, 0, 1, 0, 0;
    modelo.m_RL.VarDep = 4;
    modelo.m_Ident.m_Nome = L"Apartamentos - Jardim Exemplo";
    modelo.m_Ident.m_Autor = L"Ameldo";
    modelo.m_Ident.m_Descricao = L"Modelo de exemplo do guia do usuário";
    modelo.m_Ident.m_DataCriacao = L"18/12/2026";
    dados.SetModelo(&modelo, true, true);

    std::uint32_t state = 2026;
    for (int r = 0; r < kRows; ++r) {
        dadoLinha& linha = *dados.m_Linhas[static_cast<std::size_t>(r)];
        const double* flat = kFlats[r];
        linha.m_Valores.head(4) << flat[0], flat[1], flat[2], flat[3];
        linha.m_Valores(4) = std::round(Price(flat, Spread(state)) / 100.0) * 100.0;
        linha.m_Textos[0] = std::wstring(kStreets[r % 5]) + L", " + std::to_wstring(100 + 37 * r);
    }
    for (int r = 0; r < 2; ++r) {
        dadoLinhaProj& linha = *dados.m_LinhasProj[static_cast<std::size_t>(r)];
        linha.m_Valores.head(4) << kToAppraise[r][0], kToAppraise[r][1], kToAppraise[r][2], kToAppraise[r][3];
        linha.m_Textos[0] = r == 0 ? L"Rua das Acácias, 480" : L"Av. Brasil, 1210";
    }

    ModelFileError error;
    if (WriteModelFile(dados, std::filesystem::path(argv[1]), true, error) == 0) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.message.c_str());
        return 1;
    }
    return 0;
}
