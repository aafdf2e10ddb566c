#pragma once

#include <string>

class CDados_Ameldo;
struct dadoModelo;

// Calculated models for the sibling exports' tests: small, every number a
// literal of the builder so that the tests can work their expectations out by
// hand. The data set is bound to the record.
namespace sibling_export_fixtures {

inline const std::wstring kExportPassword = L"Abcdef123456"; // 12 characters, kind 2

// "Endereço" (text), "Preco" (numeric, the dependent), "Bairro" (text),
// "Area", "Idade" (numeric); all enabled, the dependent first among them, so
// its intercept sits in row 2 of b, Area in row 0, Idade in row 1. Three
// equations, the second selected; transformation codes 1 and 3 only:
//   equation 0: Preco 1, Area 1, Idade 1
//   equation 1: Preco 3, Area 1, Idade 1
//   equation 2: Preco 1, Area 3, Idade 1
// b (rows Area, Idade, intercept; columns equations):
//   Area 4.0, 0.01, 0.5   Idade -2.0, -0.02, 1.5   intercept 60.0, 4.4, 90.0
// t(r, e) = 10 r + e + 0.5, stdt(r, e) = 90 + r + 0.125 e,
// crescEst(Area, e) = 0.25, -0.125, 0.0625, crescEst(Idade, e) = -0.25,
// 0.125, -0.0625, crescEst(intercept, e) = 0.
// Rows (Preco, Area, Idade; Endereço, Bairro): (100, 10, 2; "Rua A",
// "Centro"), (150, 20, 5; "Rua B", "Norte"), (999, 99, 9; "Rua C", "Sul", not
// considered), (130, 15, 3; "Rua D", "Leste"); stored NdConsid 4 (stale).
// One row to evaluate: (0, 12, 4; "Rua P", "Oeste"). Typology 5, the password
// above, no link.
void FillHouseModel(dadoModelo& m, CDados_Ameldo& d);

// For the round trip: "Endereço" (text), "Area", "Preco" (the dependent, not
// the last enabled), "Bairro" (text), "Frente" (disabled), "Idade"
// (classified 7); codes 1 to 7, Metodo 1, the password above, Preco linked to
// Area when `linked`, four rows with the second left out (NdConsid 3), two
// rows to evaluate. MQ_MV, NdValid, marks and the Durbin-Watson test as an
// import leaves them (MQ_MV set, the rest clear).
void FillRoundTripModel(dadoModelo& m, CDados_Ameldo& d, bool linked);

} // namespace sibling_export_fixtures
