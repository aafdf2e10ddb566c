/*
 * Manages the rows of a data set and their link to the model record that holds the counts. Binding
 * sizes new rows from those counts, and the row flag methods adjust NdConsid in the same record.
 * Rows live behind unique_ptrs, so moving or swapping the lists transfers ownership while the row
 * objects stay at their addresses.
 */
#include "core/model/CDados_Ameldo.h"

#include "core/model/ModelMatrices.h"

#include <stdexcept>
#include <utility>

int CDados_Ameldo::SetModelo(dadoModelo* modelo, bool linhas, bool linhasProj)
{
    if (modelo == nullptr || modelo->m_RL.Nd == 0)
        return 0;
    m_pModelo = modelo;
    const dadoRL& rl = modelo->m_RL;
    // Variables that are not numeric are kept as texts: Nv = 7 and NvNum = 5 give 2 per row. A
    // negative difference counts as 0, since the cast to size_t would otherwise ask for a huge
    // list.
    const int textos = rl.Nv - rl.NvNum > 0 ? rl.Nv - rl.NvNum : 0;

    if (linhas) {
        // Built aside first, so that an allocation failure leaves the old rows.
        std::vector<std::unique_ptr<dadoLinha>> novas(static_cast<std::size_t>(rl.Nd > 0 ? rl.Nd : 0));
        for (auto& linha : novas) {
            linha = std::make_unique<dadoLinha>();
            linha->m_Valores.setZero(rl.NvNum > 0 ? rl.NvNum : 0);
            linha->m_ValoresEq.setZero(rl.Ne > 0 ? rl.Ne : 0);
            linha->m_Textos.resize(static_cast<std::size_t>(textos));
        }
        m_Linhas = std::move(novas);
    }
    if (linhasProj)
        m_LinhasProj = RowsToEvaluate(rl, rl.NdProj);
    return 1;
}

// Reads the counts from rl instead of the bound record, so rows can be built before binding. With
// NvNum = 5 each row gets 7 values.
std::vector<std::unique_ptr<dadoLinhaProj>> CDados_Ameldo::RowsToEvaluate(const dadoRL& rl, int count)
{
    const int textos = rl.Nv - rl.NvNum > 0 ? rl.Nv - rl.NvNum : 0;
    std::vector<std::unique_ptr<dadoLinhaProj>> novas(static_cast<std::size_t>(count > 0 ? count : 0));
    for (auto& linha : novas) {
        linha = std::make_unique<dadoLinhaProj>();
        linha->m_Valores.setZero((rl.NvNum > 0 ? rl.NvNum : 0) + 2);
        linha->m_Textos.resize(static_cast<std::size_t>(textos));
    }
    return novas;
}

void CDados_Ameldo::BindWithoutDataRows(dadoModelo& modelo)
{
    // Built before anything is assigned, so an allocation failure keeps the former binding and
    // rows.
    std::vector<std::unique_ptr<dadoLinhaProj>> novas = RowsToEvaluate(modelo.m_RL, modelo.m_RL.NdProj);
    m_pModelo = &modelo;
    m_Linhas.clear();
    m_LinhasProj = std::move(novas);
}

int CDados_Ameldo::ResetProjectionRows(int count)
{
    if (m_pModelo == nullptr)
        return 0;
    const int n = count > 0 ? count : 0;
    // Built aside first, so that an allocation failure leaves the old rows.
    std::vector<std::unique_ptr<dadoLinhaProj>> novas = RowsToEvaluate(m_pModelo->m_RL, n);
    m_LinhasProj = std::move(novas);
    // Updated after the rows are in place, so the count never announces rows that could not be
    // built.
    m_pModelo->m_RL.NdProj = n;
    return 1;
}

void CDados_Ameldo::DeleteRows(bool linhas, bool linhasProj)
{
    if (linhas)
        m_Linhas.clear();
    if (linhasProj)
        m_LinhasProj.clear();
}

void CDados_Ameldo::CopyFrom(CDados_Ameldo& source)
{
    // Without this test the clear calls below would free the data set's own rows.
    if (&source == this)
        return;
    // Matrix copies can fail on allocation, so they come before the rows leave source.
    m_EficienciaDEA = source.m_EficienciaDEA;
    m_EficienciaDEA2 = source.m_EficienciaDEA2;
    m_PesosBagging = source.m_PesosBagging;
    m_Linhas = std::move(source.m_Linhas);
    m_LinhasProj = std::move(source.m_LinhasProj);
    source.m_Linhas.clear();
    source.m_LinhasProj.clear();
}

void CDados_Ameldo::SwapData(CDados_Ameldo& other) noexcept
{
    if (&other == this)
        return;
    SwapMatrices(m_EficienciaDEA, other.m_EficienciaDEA);
    SwapMatrices(m_EficienciaDEA2, other.m_EficienciaDEA2);
    SwapMatrices(m_PesosBagging, other.m_PesosBagging);
    m_Linhas.swap(other.m_Linhas);
    m_LinhasProj.swap(other.m_LinhasProj);
}

dadoLinha& CDados_Ameldo::Linha(unsigned row) const
{
    const std::unique_ptr<dadoLinha>& linha = m_Linhas.at(row);
    // An empty slot is reported with the same exception type as an index past the end.
    if (!linha)
        throw std::out_of_range("invalid vector subscript");
    return *linha;
}

void CDados_Ameldo::DisableRow(unsigned row)
{
    dadoLinha& linha = Linha(row);
    // Counts just the change of state: with NdConsid = 10, disabling the same row twice gives 9,
    // not 8.
    if (!linha.m_bNaoConsiderado && m_pModelo)
        --m_pModelo->m_RL.NdConsid;
    linha.m_bNaoConsiderado = true;
}

// The mark set by SetRowMark is left as it is; this only brings the row back into consideration.
void CDados_Ameldo::EnableRow(unsigned row)
{
    dadoLinha& linha = Linha(row);
    if (linha.m_bNaoConsiderado && m_pModelo)
        ++m_pModelo->m_RL.NdConsid;
    linha.m_bNaoConsiderado = false;
}

void CDados_Ameldo::SetRowMark(unsigned row, bool mark)
{
    dadoLinha& linha = Linha(row);
    // A row already left out was subtracted earlier and must not be subtracted again.
    if (!linha.m_bMarcado && mark && !linha.m_bNaoConsiderado && m_pModelo)
        --m_pModelo->m_RL.NdConsid;
    linha.m_bMarcado = mark;
    // Clearing the mark does not bring the row back; that takes EnableRow.
    if (mark)
        linha.m_bNaoConsiderado = true;
}

bool CDados_Ameldo::IsRowEnabled(unsigned row) const
{
    return !Linha(row).m_bNaoConsiderado;
}
