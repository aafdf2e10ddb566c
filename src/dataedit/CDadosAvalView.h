#pragma once

#include "dataedit/CDadosEditView.h"

// The rows to evaluate of a model as an editable grid, one column per
// variable, numbered 1..n in the row header. Also the base of the
// projection window's data view.
class CDadosAvalView : public CDadosEditView
{
    Q_OBJECT

public:
    // The projection computations take at most this many rows.
    static constexpr int kMaxLinhasAvaliacao = 1000;

    explicit CDadosAvalView(CAmeldoDoc& document, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    bool AddDataRow() override;

protected:
    int MaxLinhas() const override { return kMaxLinhasAvaliacao; }
};
