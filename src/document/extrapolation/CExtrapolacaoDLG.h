#pragma once

#include "shell/CDataModel.h"
#include "document/extrapolation/ExtrapolationCheck.h"

#include <QDialog>

#include <Eigen/Core>

class CAmeldoDoc;
class ExtrapolationTableModel;
class QPushButton;
class QSpinBox;
class QTableView;

// "Extrapolação": for one item to appraise at a time, every enabled numeric
// variable with the item's value, the sample limits and how far outside
// they lie, and how much the selected equation's estimate moves when the
// values outside are brought back to their limits. It only informs: the
// model and the projection are never changed and nothing is returned.
//
// The caller sets m_pDoc and the data members (copies), then calls
// OnInitDialog and runs the dialog through Prompt().RunDialog;
// OpenExtrapolationCheck does all of that.
class CExtrapolacaoDLG : public QDialog, public CDataModel
{
    Q_OBJECT
public:
    explicit CExtrapolacaoDLG(QWidget* parent = nullptr);

    // Binds the document, sets the spin to the addressable items and the
    // selected one, and fills the rows.
    void OnInitDialog();

    QTableView* Grid() const { return m_Grid; }
    QSpinBox* SpinImovel() const { return m_SpinImovel; }
    QPushButton* FecharButton() const { return m_Fechar; }
    const ExtrapolationTableModel& Rows() const { return *m_Model; }

    // m_pDoc comes from CDataModel.
    int m_nImoveis = 1;
    Eigen::VectorXd m_Maximo;
    Eigen::VectorXd m_Minimo;
    Eigen::VectorXd m_Estimativas;
    Eigen::VectorXd m_Valores;
    Eigen::MatrixXd m_Imoveis;
    int m_nTipoEstimativa = 0;
    int m_nImovel = 0;
    // False when no equation may be used: the rows show no value deviations.
    bool m_bEquacao = true;

private:
    void SetupGrid();
    void FillGrid();
    // Every column as wide as its caption and cells, the dialog as wide as
    // the columns (up to the screen's available width).
    void AjustarLargura();
    void OnChangeImovel(int numero);
    ExtrapolationInputs Inputs() const;

    QTableView* m_Grid = nullptr;
    QSpinBox* m_SpinImovel = nullptr;
    QPushButton* m_Fechar = nullptr;
    ExtrapolationTableModel* m_Model = nullptr;
};

// What the projection's "Verificar extrapolação" calls. Shows
// kExtrapolacaoSemImoveis or kExtrapolacaoIncompativel and opens nothing
// when the inputs cannot be checked; otherwise runs the dialog on copies of
// the inputs. Value deviations are left out when the linear regression is
// not calculated or its stored tables do not fit the model
// (CAmeldoDoc::CheckLinearResults). True when the dialog was shown.
bool OpenExtrapolationCheck(CAmeldoDoc& doc, const ExtrapolationInputs& inputs);
