// The number filter of the data operation window: what the usual operators
// keep, worked out by hand from each text.

#include "core/dataedit/FiltroNumerico.h"

#include <gtest/gtest.h>

namespace {

struct CasoFiltro
{
    const wchar_t* filtro;
    double valor;
    bool passa;
};

NumberFormat FormatoPtBr()
{
    NumberFormat formato;
    formato.decimal = L",";
    formato.thousands = L".";
    return formato;
}

TEST(FiltroNumerico, ComparesWithTheOperatorAtTheStartUnderPtBr)
{
    const CasoFiltro casos[] = {
        {L"<10", 9.99, true},    {L"<10", 10, false},      {L"<=10", 10, true},   {L"<=10", 10.5, false},
        {L">=2", 2, true},       {L">10", 10.5, true},     {L"10", 10, true},     {L"10", 10.0001, false},
        {L"", 3, true},          {L"<>", 3, true},         {L"<>5", 4, true},     {L"<>5", 6, true},
        {L"<>5", 5, false},      {L"5<", 5, true},         {L"5<", 4, false},     {L"<1,5", 1.4, true},
        {L"<1,5", 1.6, false},   {L"> 2e3", 2500, true},   {L"=abc", 0, true},    {L"=abc", 1, false},
        // Blanks around the operator, a sign, and the separator the user
        // does not use (",": "1.5" reads as 1).
        {L"  >= -1,5", -1.5, true}, {L"< ", -1e300, true}, {L"<1.5", 1.2, false}, {L"<1.5", 0.5, true},
        {L"=2,5e-1", 0.25, true}, {L">1e", 1.5, true},
    };
    int indice = 0;
    for (const CasoFiltro& caso : casos)
        EXPECT_EQ(FiltroNumerico::Passa(caso.filtro, caso.valor, FormatoPtBr()), caso.passa)
            << "case " << indice++ << ", value " << caso.valor;
}

TEST(FiltroNumerico, ReadsTheSeparatorOfTheFormatGiven)
{
    NumberFormat enUs;
    enUs.decimal = L".";
    enUs.thousands = L",";
    EXPECT_TRUE(FiltroNumerico::Passa(L"<1.5", 1.4, enUs));
    EXPECT_FALSE(FiltroNumerico::Passa(L"<1.5", 1.6, enUs));
    // "1,5" stops at the comma: the number is 1.
    EXPECT_TRUE(FiltroNumerico::Passa(L"1,5", 1.0, enUs));
}

TEST(FiltroNumerico, IntegerCellsCompareAsIntegers)
{
    const struct {
        const wchar_t* filtro;
        long long valor;
        bool passa;
    } casos[] = {
        {L"<3", 2, true}, {L"<3", 3, false}, {L"<=3", 3, true}, {L"<>3", 3, false}, {L">-2", -1, true},
        // The integer part only: "2,9" reads as 2.
        {L"2,9", 2, true}, {L"x", 0, true}, {L"", 7, true}, {L"99999999999999999999999", 5, false},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(FiltroNumerico::Passa(caso.filtro, caso.valor), caso.passa) << caso.valor;
}

} // namespace
