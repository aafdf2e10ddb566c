#include "views/fit/CEquacaoViewRNABag.h"

#include "document/CAmeldoDoc.h"
#include "document/rna/NetworkPacking.h"

namespace equacao_rna_bag {

Eigen::MatrixXd ToEigen(const NEWMAT::Matrix& m)
{
    Eigen::MatrixXd out(m.Nrows(), m.Ncols());
    for (int r = 1; r <= m.Nrows(); ++r)
        for (int c = 1; c <= m.Ncols(); ++c)
            out(r - 1, c - 1) = m(r, c);
    return out;
}

}  // namespace equacao_rna_bag

CEquacaoViewRNABag::CEquacaoViewRNABag(CAmeldoDoc* document, QWidget* parent) : CEquacaoViewRNA(document, parent)
{
    setWindowTitle(QString::fromUtf8("Equação RNA - Bagging"));
}

bool CEquacaoViewRNABag::CloseRequested(const CAmeldoDoc& doc) const { return doc.m_Modelo.m_RNA.Calculado == 0; }

void CEquacaoViewRNABag::WriteWeights()
{
    const dadoRNA& rna = m_pModelo->m_RNA;
    const NEWMAT::Matrix& packed = m_pDados->m_PesosBagging;
    std::vector<std::pair<Eigen::MatrixXd, Eigen::MatrixXd>> networks;
    for (int i = 1; i <= rna.nRNAS && i <= packed.Ncols(); ++i) {
        const NEWMAT::ColumnVector column = packed.Column(i);
        NEWMAT::Matrix w1, w2;
        if (!UnpackNetwork(column, rna.NEUROh, m_nNvConsid, w1, w2))
            return;
        networks.emplace_back(equacao_rna_bag::ToEigen(w1), equacao_rna_bag::ToEigen(w2));
    }
    WriteWeightPieces(networks, true);
}
