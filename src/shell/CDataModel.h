#pragma once

#include <cstddef>

class CAmeldoDoc;
class CDados_Ameldo;
struct dadoModelo;

// A snapshot of one model document's counts and pointers, kept by child
// frames, result views and dialogs so that their drawing and filling code
// reads plain fields. Nothing keeps it in step with the document: holders
// call SetDocument again when they want current values (views do on every
// document update). Owns nothing; the pointers stay valid while the
// document is open, and holders never outlive it.
//
// Empty after construction (null pointers, zeros, false); bound after the
// first SetDocument with a document; never empty again.
class CDataModel
{
public:
    CDataModel() = default;
    ~CDataModel() = default; // not virtual: derived classes destroy it as a base

    // Refreshes every field from the document; null leaves every field as it
    // was. A template so that it compiles where CAmeldoDoc is complete (the
    // document layer links this one, not the reverse).
    template <class Doc>
    void SetDocument(Doc* doc)
    {
        if (!doc)
            return;
        Bind(doc, &doc->m_Modelo, &doc->m_Dados);
    }
    void SetDocument(std::nullptr_t) {}

    // What SetDocument does, with the document's record and data set given
    // apart. A null document (or record) returns at once.
    void Bind(CAmeldoDoc* doc, dadoModelo* modelo, CDados_Ameldo* dados);

    CAmeldoDoc* m_pDoc = nullptr;
    int m_nVarDep = 0;    // VarDep: table index of the dependent variable
    int m_nVarDepPos = 0; // its position among the enabled numeric variables, or -1
    int m_nNv = 0;
    int m_nNvConsid = 0;
    int m_nNd = 0;
    int m_nNdConsid = 0;
    int m_nNdProj = 0;
    int m_nNvNum = 0;
    int m_nNvTexto = 0; // Nv - NvNum
    int m_nNe = 0;
    int m_nNeSelec = 0;
    bool m_bRNLCalculado = false; // non-linear Calculado == 1
    bool m_bRNACalculado = false; // network Calculado == 1 (2 is not "calculated" here)
    bool m_bDEACalculado = false; // DEA Calculado == 1
    bool m_bRLCalculado = false;  // linear Calculado >= 1
    dadoModelo* m_pModelo = nullptr;
    CDados_Ameldo* m_pDados = nullptr;
};
