#include "core/projection/NetworkProjection.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

NetworkProjection ProjectNetworks(CDados_Ameldo& data, const Eigen::MatrixXd& entradaBruta,
                                  ProjectionNetworkEvaluator& evaluator, bool bagging)
{
    NetworkProjection r;
    if (data.m_pModelo == nullptr || data.m_pModelo->m_RNA.Calculado == 0) {
        return r;
    }
    r.calculada = true;
    r.bagExecutado = bagging;
    r.entradaEscalada = entradaBruta;
    r.escalaOk = data.ScaleNetworkInputs(r.entradaEscalada) != 0;
    // A column whose sample minimum equals its maximum has no network range:
    // its scale divides by a rounding residue or by zero, so depending on
    // the value it gives NaN or a finite number that means nothing.
    for (Eigen::Index j = 0; r.escalaOk && j < entradaBruta.cols(); ++j) {
        r.escalaOk = j < data.m_MinVar.size() && j < data.m_MaxVar.size() &&
                     data.m_MaxVar(j) > data.m_MinVar(j);
    }
    if (!r.escalaOk) {
        return r;
    }
    Eigen::VectorXd out;
    r.redeOk = evaluator.Evaluate(r.entradaEscalada, out) && out.size() == entradaBruta.rows();
    if (r.redeOk) {
        r.valorRede = out;
        r.valores = out;
    }
    if (bagging) {
        Eigen::VectorXd bag;
        r.bagOk = evaluator.EvaluateBagged(r.entradaEscalada, bag) &&
                  bag.size() == entradaBruta.rows();
        if (r.bagOk) {
            r.valorBag = bag;
            r.valores = bag;
        }
    }
    return r;
}
