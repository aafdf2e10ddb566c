/*
 * Builds one unit's linear programme in GLPK, solves it and copies out the status and objective.
 * Both public functions go through solve, whose best flag flips the objective direction and the
 * sense of the input and output rows over one and the same matrix. Each call creates and deletes
 * its own problem.
 */
#include "GlpkDea.h"

#include <glpk.h>

#include <vector>

namespace {

GlpkResult solve(const DeaSet& s, int o, bool best, GlpkMode mode)
{
    const int n = static_cast<int>(s.y.size());
    const int k = static_cast<int>(s.X.cols());
    glp_prob* lp = glp_create_prob();
    glp_set_obj_dir(lp, best ? GLP_MAX : GLP_MIN);

    // Column 1 is phi, columns 2..n+1 the lambdas; all non-negative.
    glp_add_cols(lp, n + 1);
    for (int j = 1; j <= n + 1; ++j)
        glp_set_col_bnds(lp, j, GLP_LO, 0.0, 0.0);
    glp_set_obj_coef(lp, 1, 1.0);

    // Rows 1..k inputs, k+1 output (sum lambda y - phi y_o), k+2 convexity.
    glp_add_rows(lp, k + 2);
    for (int r = 1; r <= k; ++r)
        glp_set_row_bnds(lp, r, best ? GLP_UP : GLP_LO, s.X(o, r - 1), s.X(o, r - 1));
    glp_set_row_bnds(lp, k + 1, best ? GLP_LO : GLP_UP, 0.0, 0.0);
    glp_set_row_bnds(lp, k + 2, GLP_FX, 1.0, 1.0);

    // GLPK reads these arrays from index 1, so element 0 is a filler and the count passed below is
    // the size minus one.
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0.0};
    auto put = [&](int row, int col, double value) {
        ia.push_back(row);
        ja.push_back(col);
        ar.push_back(value);
    };
    for (int j = 0; j < n; ++j) {
        for (int r = 0; r < k; ++r)
            put(r + 1, j + 2, s.X(j, r));
        put(k + 1, j + 2, s.y(j));
        put(k + 2, j + 2, 1.0);
    }
    put(k + 1, 1, -s.y(o));
    glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());

    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    parm.presolve = GLP_OFF;
    int rc = glp_simplex(lp, &parm);
    // glp_exact starts from the basis glp_simplex left in lp, so it runs only after a return code
    // of 0.
    if (rc == 0 && mode == GlpkMode::SimplexExact)
        rc = glp_exact(lp, &parm);

    GlpkResult result;
    // Code 0 only says the solver finished; an infeasible or unbounded programme shows in the
    // status.
    result.optimal = rc == 0 && glp_get_status(lp) == GLP_OPT;
    result.phi = glp_get_obj_val(lp);
    glp_delete_prob(lp);
    return result;
}

}  // namespace

GlpkResult GlpkBestPhi(const DeaSet& s, int o, GlpkMode mode)
{
    return solve(s, o, true, mode);
}

GlpkResult GlpkWorstPhi(const DeaSet& s, int o, GlpkMode mode)
{
    return solve(s, o, false, mode);
}
