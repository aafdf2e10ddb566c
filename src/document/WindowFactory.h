#pragma once

class CAmeldoDoc;
class QWidget;

// The kinds of window a model document opens, one per frame member.
enum class WindowKind {
    Equacao,
    Residuos,
    Variaveis,
    Correlacoes,
    Aderencia,
    GraficoVariaveis,
    PCA,
    Validacao,
    Projecao,
    DistFrequencia,
    Dados,
    OperarDados,
};

// Makes the document's result, analysis and editing windows. In the program
// a window is a QMdiSubWindow of the main QMdiArea holding the view; it is
// deleted when closed (Qt::WA_DeleteOnClose) and refuses to close by
// ignoring its close event.
class WindowFactory
{
public:
    virtual ~WindowFactory() = default;

    // False while the kind's view is not part of the program yet.
    virtual bool canCreate(WindowKind kind) const = 0;
    // The new window, not yet shown; null (or an exception) when it could
    // not be made.
    virtual QWidget* create(WindowKind kind, CAmeldoDoc& document) = 0;
    // Brings an open window to the front.
    virtual void raise(QWidget* window) = 0;
};
