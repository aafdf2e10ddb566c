/*
 * Fills the text box of the bagging page. Each column of the packed weight matrix is unpacked into
 * a pair of layer matrices, and the collected pairs go to the base page's writer in one call.
 */
#include "views/fit/CEquacaoViewRNABag.h"

#include "document/CAmeldoDoc.h"
#include "document/rna/NetworkPacking.h"
#include "core/model/NewmatEigen.h"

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
        // A column that does not unpack ends the method before anything is written, so the box is
        // not left with part of the ensemble.
        if (!UnpackNetwork(column, rna.NEUROh, m_nNvConsid, w1, w2))
            return;
        networks.emplace_back(ToEigen(w1), ToEigen(w2));
    }
    WriteWeightPieces(networks, true);
}
