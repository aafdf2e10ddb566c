#pragma once

#include "kit/grid/GridRecord.h"

#include <QString>

// The program's result-grid rows.

// A row of the variables grid.
class CMessageRecord : public GridRecord
{
public:
    CMessageRecord() = default;
    // Thirteen cells: enabled check, type icon, name, transformation,
    // elasticity, t, significance (bold; red above 30 %), grade icon, the
    // two coefficients, mean, minimum, maximum; preview last.
    CMessageRecord(bool habilitada, int iconeTipo, const QString& variavel, const QString& preview,
                   const QString& transf, const QString& elasticidade, const QString& tCalculado,
                   const QString& significancia, int iconeGrau, const QString& coefRL,
                   const QString& coefRNL, const QString& media, const QString& minimo,
                   const QString& maximo, double significanciaValor);

    GridRecordItem* m_pItemIcon = nullptr;
    GridRecordItem* m_pItemIcon2 = nullptr;
};

// A row of the extrapolation check.
class CMessageRecordExtrapolacao : public GridRecord
{
public:
    CMessageRecordExtrapolacao() = default;
    CMessageRecordExtrapolacao(bool selecionada, int icone, const QString& variavel, double valor,
                               double minimo, double maximo, double desvio, double desvioValor);

    GridRecordItem* m_pItemIcon = nullptr;
};

// A row of the micronumerosity check; its last cell has a detail button.
class CMessageRecordMicroNum : public GridRecord
{
public:
    CMessageRecordMicroNum() = default;
    CMessageRecordMicroNum(bool selecionada, int icone, const QString& tipo, const QString& texto);

    GridRecordItem* m_pItemIcon = nullptr;
};

// A row of the Cook's distance table; the view adds the cells.
class CMessageRecord_DCook : public GridRecord
{
};

// A row of every other result grid; the view adds the cells.
class CMessageRecord_Res : public GridRecord
{
public:
    // Returned so that the caller can colour or embolden it.
    GridRecordItem* AddItemDouble(double value, int decimals, bool percent, bool compareAbs);
    void AddItemInt(int value);
};
