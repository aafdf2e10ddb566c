// The transformation search: preparation from the copies, the enumeration of
// both methods, the merge of scored fits in sequence order and the
// write-back of the kept equations.
#include "core/qdlCalcular/FitLR.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/Transformacao.h"
#include "core/numeric/LeastSquares.h"
#include "core/qdlCalcular/CombinationScorer.h"
#include "core/qdlCalcular/KeptList.h"
#include "core/qdlCalcular/RegressorRank.h"
#include "core/qdlCalcular/SearchProgress.h"
#include "core/qdlCalcular/SearchScore.h"
#include "core/qdlCalcular/WorkerPool.h"
#include "core/qdlCalcular/dadoCandidato.h"
#include "core/model/VariableKind.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

[[noreturn]] void Refuse(const char* what)
{
    throw std::invalid_argument(std::string("FitLR: ") + what);
}

// Grows m to at least rows x cols, keeping what it holds; new entries 0.
template <typename M>
void Grow(M& m, Eigen::Index rows, Eigen::Index cols)
{
    if (m.rows() >= rows && m.cols() >= cols) {
        return;
    }
    M grown = M::Zero(std::max(rows, m.rows()), std::max(cols, m.cols()));
    grown.topLeftCorner(m.rows(), m.cols()) = m;
    m.swap(grown);
}

bool SameBits(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b)
{
    return a.rows() == b.rows() && a.cols() == b.cols() &&
           (a.size() == 0 || std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0);
}

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b)
{
    return (b != 0 && a > kMax / b) ? kMax : a * b;
}

}  // namespace

// The sequential side of a search: every fit passes through Add in sequence
// order, whichever thread scored it.
class FitLR::Merger {
public:
    // scorer: the merging thread's own (see RegressorRank).
    Merger(const Setup& setup, SearchProgress& progress, CombinationScorer& scorer)
        : m_Rank(setup, scorer),
          m_Progress(progress),
          m_Planned(std::max<std::int64_t>(1, PlannedFits(setup))),
          m_SeleMod(setup.seleMod),
          m_Best(setup.seleMod ? -1.7e308 : 0.0),
          m_Kept(static_cast<size_t>(std::max(0, setup.neModelos)))
    {
        m_Tested.resize(setup.raw.cols() - 1);
    }

    // False when the user has asked to stop: the fit is not merged.
    bool Add(const Eigen::VectorXi& codes, double score)
    {
        if (m_Progress.cancelled()) {
            return false;
        }
        m_Progress.fitted(codes, score);
        // A new best always enters the list, so this one test keeps
        // singular combinations out of both; it runs only for the few fits
        // that would enter.
        if (m_Kept.WouldEnter(score) && Singular(codes)) {
            ++m_Singular;
        } else {
            const double ranking = RankingScore(score);
            if (ranking > m_Best) {
                m_Best = ranking;
                m_BestCodes = codes;
                m_Progress.bestScore(ranking);
            }
            m_Kept.Offer(score, m_Done, codes);
        }
        ++m_Done;
        const int position =
            static_cast<int>(std::min<std::int64_t>(1000, (m_Done * 1000) / m_Planned));
        if (position != m_Position) {
            m_Position = position;
            m_Progress.position(position);
        }
        return true;
    }

    bool Cancelled() { return m_Progress.cancelled(); }
    // Code of position j in the best combination so far (start when none).
    int BestCode(Eigen::Index j, int start) const
    {
        return m_BestCodes.size() > j ? m_BestCodes(j) : start;
    }
    bool SeleMod() const { return m_SeleMod; }
    KeptList& Kept() { return m_Kept; }

    // Fits merged, singular ones skipped, and the first one's dependence.
    void Summarise(SearchSummary& summary) const
    {
        summary.fits = m_Done;
        summary.singular = m_Singular;
        summary.firstSingular = m_FirstSingular;
    }

private:
    // The rank rule on the regressors of codes; the dependent code plays no
    // part, so consecutive fits of one regressor combination share the test.
    bool Singular(const Eigen::VectorXi& codes)
    {
        const Eigen::Index k = codes.size() - 1;
        if (m_HaveTested && m_Tested == codes.head(k)) {
            return m_TestedSingular;
        }
        m_Tested = codes.head(k);
        m_HaveTested = true;
        // Only the first dependence is reported: the later ones are not
        // worked out.
        std::vector<Eigen::Index> dependent;
        m_TestedSingular = m_Rank.Singular(m_Tested, m_Singular == 0 ? &dependent : nullptr);
        if (m_TestedSingular && m_Singular == 0) {
            m_FirstSingular.assign(dependent.begin(), dependent.end());
        }
        return m_TestedSingular;
    }

    RegressorRank m_Rank;
    SearchProgress& m_Progress;
    std::int64_t m_Planned;
    bool m_SeleMod;
    double m_Best;
    Eigen::VectorXi m_BestCodes;
    KeptList m_Kept;
    std::int64_t m_Done = 0;
    std::int64_t m_Singular = 0;
    std::vector<int> m_FirstSingular;
    Eigen::VectorXi m_Tested;
    bool m_HaveTested = false;
    bool m_TestedSingular = false;
    int m_Position = -1;
};

FitLR::FitLR(const dadoModelo& model, const CDados_Ameldo& data)
{
    const dadoRL& rl = model.m_RL;
    const Eigen::Index n = rl.NdConsid;
    const Eigen::Index p = rl.NvConsid;
    if (p < 2 || n < p + 1) {
        Refuse("too few variables or rows");
    }
    if (data.m_MatrizDados.rows() != n || data.m_MatrizDados.cols() != p ||
        data.m_MatrizYBruta.rows() != n || data.m_MatrizYBruta.cols() != 1 ||
        data.m_MatrizRegressaoBruta.rows() != n || data.m_MatrizRegressaoBruta.cols() != p - 1 ||
        data.m_MediaVar.size() != p || data.m_MinVar.size() != p || data.m_MaxVar.size() != p) {
        Refuse("data matrices disagree with the model's counts");
    }
    Setup& s = m_Setup;
    s.raw = data.m_MatrizDados;
    s.rawX = data.m_MatrizRegressaoBruta;
    s.rawY = data.m_MatrizYBruta;
    // The dependent variable is the last enabled one: its column and the
    // regressors are the data matrix's own columns.
    if (!SameBits(s.rawX, s.raw.leftCols(p - 1)) || !SameBits(s.rawY, s.raw.rightCols(1))) {
        Refuse("the dependent variable is not the last enabled one");
    }
    s.mean = data.m_MediaVar;
    s.min = data.m_MinVar;
    s.max = data.m_MaxVar;
    s.options = model.m_Opcoes;
    s.metodo = s.options.Metodo;
    s.seleMod = s.options.SeleMod;
    s.neModelos = s.options.neModelos;
    if (s.neModelos < 1) {
        Refuse("no equation to keep");
    }

    // Code of each enabled position as the per-variable table sets it.
    const dadoVariaveis& v = model.m_Variaveis;
    const Eigen::Index nv = std::min<Eigen::Index>(
        {static_cast<Eigen::Index>(rl.Nv), v.Habilitada.size(), v.Tipo.size(),
         v.TransformacaoRL.size()});
    std::vector<int> transfVar;
    for (Eigen::Index i = 0; i < nv; ++i) {
        if (v.Habilitada(i) != 0 && !IsTextCode(v.Tipo(i))) {
            transfVar.push_back(v.TransformacaoRL(i));
        }
    }
    if (static_cast<Eigen::Index>(transfVar.size()) != p) {
        Refuse("the variable table does not give NvConsid enabled variables");
    }

    // Positions whose values a transformation could not take (minimum 0 or
    // less), and regressors taking only two values, keep x.
    s.fixed.resize(p);
    for (Eigen::Index j = 0; j < p; ++j) {
        bool twoValued = j < p - 1;
        for (Eigen::Index i = 0; i < n && twoValued; ++i) {
            const double x = s.raw(i, j);
            twoValued = (x == s.max(j) || x == s.min(j));
        }
        s.fixed(j) = (s.min(j) <= 0.0 || twoValued) ? CodeOf(Transformation::X) : transfVar[static_cast<size_t>(j)];
    }

    s.codes = {CodeOf(Transformation::X)};
    for (int c = CodeOf(Transformation::Inverse); c <= CodeOf(Transformation::InverseRoot); ++c) {
        if (s.options.transf[c]) {
            s.codes.push_back(c);
        }
    }

    // The work record: the model's results, whose column 0 lends grau, DW
    // and the statistics the fit leaves alone to every kept equation. A
    // variable enabled since the last search leaves them short: grown.
    dadoRL& w = s.work.m_RL;
    w = rl;
    w.NeSelec = 0;
    w.Ne = std::max(w.Ne, 1);
    w.EQ.setZero(p, 1);
    w.EQ.col(0) = s.fixed;
    for (Eigen::MatrixXd* m : {&w.b, &w.t, &w.stdt, &w.grau, &w.DW, &w.crescReg, &w.crescEst}) {
        Grow(*m, p, 1);
    }
    Grow(w.Normalidade, 3, 1);
    if (w.nOutliers.size() < 1) {
        w.nOutliers.setZero(1);
    }
    for (Eigen::MatrixXd* a :
         {&w.SQRes, &w.SQTot, &w.EstatEq3, &w.EstatEq4, &w.FCalc, &w.CorrReg, &w.EstatEq7,
          &w.DPReg, &w.ProbF, &w.EstatEq10, &w.EstatEq11, &w.EstatEq12, &w.EstatEq13,
          &w.EstatEq14, &w.CorrEst, &w.EstatEq16, &w.DPEst}) {
        Grow(*a, 1, 1);
    }
}

FitLR::~FitLR()
{
    for (dadoCandidato* c : m_Candidatos) {
        delete c;
    }
}

Eigen::MatrixXd FitLR::TransformColumn(const Eigen::Ref<const Eigen::VectorXd>& raw, int code)
{
    Eigen::MatrixXd out(raw.size(), 1);
    for (Eigen::Index i = 0; i < raw.size(); ++i) {
        out(i, 0) = TransformValue(raw(i), code, 1.0);
    }
    return out;
}

std::int64_t FitLR::PlannedFits(const Setup& s)
{
    const Eigen::Index p = s.fixed.size();
    if (p < 2) {
        return 0;
    }
    const std::int64_t K = static_cast<std::int64_t>(s.codes.size());
    const std::int64_t Kd = s.fixed(p - 1) == 0 ? K : 1;
    std::int64_t r = 0;
    for (Eigen::Index j = 0; j < p - 1; ++j) {
        r += s.fixed(j) == 0 ? 1 : 0;
    }
    if (s.metodo == 1) {
        std::int64_t total = Kd;
        for (std::int64_t i = 0; i < r; ++i) {
            total = SaturatingMul(total, K);
        }
        return total;
    }
    if (s.metodo == 2) {
        if (r == 0) {
            return 2 * Kd;
        }
        return K * Kd + (r - 1) * (K - 1) * Kd + (s.fixed(0) != 0 ? Kd : 0);
    }
    return 0;
}

FitLR::Columns::Columns(const Eigen::MatrixXd& raw)
    : m_Raw(raw), m_Cache(static_cast<size_t>(raw.cols()) * 8)
{
}

const Eigen::VectorXd& FitLR::Columns::Get(Eigen::Index j, int code)
{
    if (!IsTransformationCode(code)) {
        m_Other = TransformColumn(m_Raw.col(j), code);
        return m_Other;
    }
    Eigen::VectorXd& column = m_Cache[static_cast<size_t>(j) * 8 + static_cast<size_t>(code)];
    if (column.size() == 0) {
        column = TransformColumn(m_Raw.col(j), code);
    }
    return column;
}

FitLR::FitStatus FitLR::FitInto(Setup& s, const Eigen::VectorXi& codes, dadoCandidato& record,
                                Columns* columns)
{
    const Eigen::Index p = s.fixed.size();
    const Eigen::Index k = p - 1;
    dadoRL& w = s.work.m_RL;
    w.EQ.col(0).head(p) = codes;
    FitStatus status = FitStatus::Singular;
    try {
        Columns own(s.raw);
        Columns& cols = columns != nullptr ? *columns : own;
        Eigen::MatrixXd X(s.raw.rows(), k);
        for (Eigen::Index j = 0; j < k; ++j) {
            X.col(j) = cols.Get(j, codes(j));
        }
        const Eigen::MatrixXd y = cols.Get(k, codes(k));
        Eigen::VectorXd residuals, residualsRaw;
        status = Fit(s.work, X, y, s.rawX, s.rawY, residuals, residualsRaw, s.mean, s.min, s.max);
        if (status != FitStatus::Singular) {
            std::vector<dadoCandidato*> one{&record};
            InsertCandidate(one, 0, w, 0);
        }
    } catch (...) {
        w.EQ.col(0).head(p) = s.fixed;
        throw;
    }
    w.EQ.col(0).head(p) = s.fixed;
    return status;
}

bool FitLR::SingularRegressors(const Setup& s, const Eigen::VectorXi& codes,
                               std::vector<Eigen::Index>* dependent, Columns* columns)
{
    const Eigen::Index k = codes.size();
    if (k != s.raw.cols() - 1) {
        throw std::length_error("FitLR: wrong number of regressor codes");
    }
    Columns own(s.raw);
    Columns& cols = columns != nullptr ? *columns : own;
    Eigen::MatrixXd X(s.raw.rows(), k);
    for (Eigen::Index j = 0; j < k; ++j) {
        X.col(j) = cols.Get(j, codes(j));
    }
    const LeastSquares qr(X);
    if (qr.Ok()) {
        return false;
    }
    if (dependent != nullptr) {
        *dependent = qr.DependentColumns();
    }
    return true;
}

std::vector<dadoCandidato*> FitLR::RefitKept(Setup& setup,
                                             const std::vector<KeptList::Entry>& entries,
                                             WorkerPool& pool, SearchSummary& summary)
{
    // Kept equations that differ only in the dependent variable's code share
    // their regressors, so they share one factorisation: the entries are
    // grouped by regressor codes, and each thread claims the next group and
    // fits it on its own copy of the work record and of the means the fit
    // adjusts (the copies are made before any thread writes to one) with a
    // workspace of its own; the data matrices are only read, so all share
    // the setup's.
    const Eigen::Index k = setup.raw.cols() - 1;
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    auto regressorsBefore = [&](size_t a, size_t b) {
        const Eigen::VectorXi& x = entries[a].codes;
        const Eigen::VectorXi& y = entries[b].codes;
        return std::lexicographical_compare(x.data(), x.data() + k, y.data(), y.data() + k);
    };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return regressorsBefore(a, b) || (!regressorsBefore(b, a) && a < b);
    });
    std::vector<size_t> groupStart;
    for (size_t g = 0; g < order.size(); ++g) {
        if (g == 0 || regressorsBefore(order[g - 1], order[g])) {
            groupStart.push_back(g);
        }
    }
    groupStart.push_back(order.size());
    const size_t groups = groupStart.size() - 1;

    std::vector<std::unique_ptr<dadoCandidato>> records(entries.size());
    const int helpers =
        static_cast<int>(std::min<size_t>(static_cast<size_t>(pool.Size()), groups)) - 1;
    struct Written {
        dadoModelo work;
        Eigen::VectorXd mean;
    };
    std::vector<Written> copies(static_cast<size_t>(std::max(0, helpers)),
                                Written{setup.work, setup.mean});
    std::atomic<size_t> next{0};
    std::atomic<std::int64_t> singular{0};
    std::atomic<std::int64_t> differs{0};
    pool.Run([&](int t) {
        if (t > helpers) {
            return;
        }
        dadoModelo& work = t == 0 ? setup.work : copies[static_cast<size_t>(t - 1)].work;
        Eigen::VectorXd& mean = t == 0 ? setup.mean : copies[static_cast<size_t>(t - 1)].mean;
        const Setup& own = setup;
        const Eigen::Index n = own.raw.rows();
        const Eigen::Index p = own.fixed.size();
        Columns columns(own.raw);
        Eigen::MatrixXd X(n, k);
        LeastSquares qr(n, k);
        Eigen::VectorXd residuals, residualsRaw;
        const double SSTraw = RawTotal(own.rawY);
        dadoRL& w = work.m_RL;
        CheckWork(w);
        for (size_t g = next.fetch_add(1); g < groups; g = next.fetch_add(1)) {
            const Eigen::VectorXi& regressors = entries[order[groupStart[g]]].codes;
            for (Eigen::Index j = 0; j < k; ++j) {
                X.col(j) = columns.Get(j, regressors(j));
            }
            qr.Factor(X);
            for (size_t at = groupStart[g]; at < groupStart[g + 1]; ++at) {
                const size_t i = order[at];
                if (!qr.Ok()) {
                    ++singular;
                    continue;
                }
                auto record = std::make_unique<dadoCandidato>();
                const Eigen::VectorXi& codes = entries[i].codes;
                FitStatus status;
                w.EQ.col(0).head(p) = codes;
                try {
                    status = FitFactored(work, qr, columns.Get(k, codes(k)), own.rawX, own.rawY,
                                         SSTraw, residuals, residualsRaw, mean, own.min, own.max);
                    if (status != FitStatus::Singular) {
                        std::vector<dadoCandidato*> one{record.get()};
                        InsertCandidate(one, 0, w, 0);
                    }
                } catch (...) {
                    w.EQ.col(0).head(p) = own.fixed;
                    throw;
                }
                w.EQ.col(0).head(p) = own.fixed;
                const double refit = status == FitStatus::Fitted
                                         ? (own.seleMod ? record->CorrEst : record->CorrReg)
                                         : std::numeric_limits<double>::quiet_NaN();
                const double fast = entries[i].escore;
                const bool bothFinite = std::isfinite(refit) && std::isfinite(fast);
                if (bothFinite ? std::fabs(refit - fast) > 1e-9 * std::fabs(fast)
                               : std::isfinite(refit) != std::isfinite(fast)) {
                    ++differs;
                }
                record->escore = refit;
                record->ordem = entries[i].ordem;
                records[i] = std::move(record);
            }
        }
    });
    summary.singular += singular.load();
    summary.refitDiffers += differs.load();
    std::vector<dadoCandidato*> out;
    out.reserve(records.size());
    for (auto& record : records) {
        if (record) {
            out.push_back(record.release());
        }
    }
    return out;
}

FitLR::Outcome FitLR::Search(SearchProgress& progress, int threads)
{
    for (dadoCandidato* c : m_Candidatos) {
        delete c;
    }
    m_Candidatos.clear();
    m_Summary = SearchSummary();
    if (m_Setup.metodo != 1 && m_Setup.metodo != 2) {
        throw std::invalid_argument("FitLR: unknown search method");
    }
    progress.start(PlannedFits(m_Setup));
    // The calling thread's scorer, which it lends to the merge's rank test.
    const Eigen::Index k = m_Setup.fixed.size() - 1;
    CombinationScorer scorer(m_Setup.raw, m_Setup.work.m_RL.grau(k, 0));
    scorer.Prepare(m_Setup.fixed, m_Setup.codes);
    Merger merger(m_Setup, progress, scorer);
    // One pool for the whole search: its threads are started once.
    WorkerPool pool(std::max(1, threads));
    const Outcome outcome = m_Setup.metodo == 1 ? SearchAll(merger, pool, scorer)
                                                : SearchSimplified(merger, scorer);
    if (outcome == Outcome::Cancelled) {
        return outcome;
    }
    // The reported statistics of the survivors only, from the accurate
    // route; Finish ranks them by the refit's scores.
    m_Summary = SearchSummary();
    merger.Summarise(m_Summary);
    m_Candidatos = RefitKept(m_Setup, merger.Kept().Entries(), pool, m_Summary);
    m_Summary.kept = static_cast<std::int64_t>(m_Candidatos.size());
    progress.summary(m_Summary);
    return Outcome::Done;
}

FitLR::Outcome FitLR::SearchAll(Merger& merger, WorkerPool& pool, CombinationScorer& callerScorer)
{
    const Setup& s = m_Setup;
    const Eigen::Index p = s.fixed.size();
    const Eigen::Index k = p - 1;
    const std::int64_t K = static_cast<std::int64_t>(s.codes.size());
    std::vector<Eigen::Index> free;
    for (Eigen::Index j = 0; j < k; ++j) {
        if (s.fixed(j) == 0) {
            free.push_back(j);
        }
    }
    std::vector<int> depCodes = s.fixed(k) == 0 ? s.codes : std::vector<int>{s.fixed(k)};
    const std::int64_t Kd = static_cast<std::int64_t>(depCodes.size());
    std::int64_t combos = 1;
    for (size_t i = 0; i < free.size(); ++i) {
        combos = SaturatingMul(combos, K);
    }

    // Regressor combination c in odometer order: position 0 slowest.
    auto decode = [&](std::int64_t c, Eigen::VectorXi& codes) {
        codes = s.fixed;
        for (size_t i = free.size(); i-- > 0;) {
            codes(free[i]) = s.codes[static_cast<size_t>(c % K)];
            c /= K;
        }
    };

    // Blocks of combinations are claimed in order by every thread and
    // scored into a ring of slots; the calling thread alone merges the
    // slots strictly in block order (the merge reports progress and polls
    // for cancellation, so it stays on the caller), and scores a block
    // itself whenever the next one to merge is not ready. A thread never
    // claims a block more than one ring ahead of the merge, so memory stays
    // bounded however many combinations there are.
    const int T = pool.Size();
    const std::int64_t blockCombos = std::max<std::int64_t>(1, 256 / Kd);
    const std::int64_t blocks = (combos + blockCombos - 1) / blockCombos;
    const std::int64_t ring = 4 * static_cast<std::int64_t>(T);
    struct Slot {
        std::vector<double> scores;
        std::atomic<bool> ready{false};
    };
    std::vector<Slot> slots(static_cast<size_t>(ring));
    for (Slot& slot : slots) {
        slot.scores.reserve(static_cast<size_t>(blockCombos * Kd));
    }
    std::atomic<std::int64_t> nextClaim{0};
    std::atomic<std::int64_t> merged{0};  // blocks merged; a huge value stops the workers
    std::atomic<bool> failed{false};
    Outcome outcome = Outcome::Done;

    // The next block that may be claimed, or -1 when none may be yet (or ever).
    auto claim = [&]() -> std::int64_t {
        std::int64_t c = nextClaim.load();
        while (c < blocks && c < merged.load() + ring) {
            if (nextClaim.compare_exchange_weak(c, c + 1)) {
                return c;
            }
        }
        return -1;
    };
    auto score = [&](CombinationScorer& scorer, Eigen::VectorXi& local, std::int64_t block) {
        Slot& slot = slots[static_cast<size_t>(block % ring)];
        const std::int64_t first = block * blockCombos;
        const std::int64_t count = std::min(blockCombos, combos - first);
        slot.scores.resize(static_cast<size_t>(count * Kd));
        try {
            for (std::int64_t c = 0; c < count; ++c) {
                decode(first + c, local);
                scorer.SetRegressors(local.head(k));
                for (std::int64_t d = 0; d < Kd; ++d) {
                    slot.scores[static_cast<size_t>(c * Kd + d)] =
                        scorer.Score(depCodes[static_cast<size_t>(d)], s.seleMod);
                }
            }
        } catch (...) {
            failed.store(true);
            slot.ready.store(true);
            slot.ready.notify_all();
            throw;
        }
        slot.ready.store(true);
        slot.ready.notify_all();
    };
    auto stopWorkers = [&] {
        merged.store(std::numeric_limits<std::int64_t>::max() / 2);
        merged.notify_all();
    };

    // The other threads' scorers share the calling thread's transformed
    // columns; they are made before any thread scores.
    std::vector<CombinationScorer> helperScorers;
    helperScorers.reserve(static_cast<size_t>(std::max(0, T - 1)));
    for (int t = 1; t < T; ++t) {
        helperScorers.emplace_back(callerScorer);
    }
    pool.Run([&](int t) {
        CombinationScorer& scorer =
            t == 0 ? callerScorer : helperScorers[static_cast<size_t>(t - 1)];
        Eigen::VectorXi local = s.fixed;
        if (t != 0) {
            for (;;) {
                const std::int64_t done = merged.load();
                if (done >= blocks || nextClaim.load() >= blocks) {
                    return;
                }
                const std::int64_t block = claim();
                if (block < 0) {
                    merged.wait(done);  // the ring is full: wait for the merge
                    continue;
                }
                score(scorer, local, block);
            }
        }
        Eigen::VectorXi codes = s.fixed;
        try {
            for (std::int64_t block = 0; block < blocks; ++block) {
                Slot& slot = slots[static_cast<size_t>(block % ring)];
                while (!slot.ready.load()) {
                    const std::int64_t own = claim();
                    if (own >= 0) {
                        score(scorer, local, own);
                    } else {
                        slot.ready.wait(false);
                    }
                }
                if (failed.load()) {
                    break;
                }
                const std::int64_t first = block * blockCombos;
                const std::int64_t count = static_cast<std::int64_t>(slot.scores.size()) / Kd;
                for (std::int64_t c = 0; c < count && outcome == Outcome::Done; ++c) {
                    decode(first + c, codes);
                    for (std::int64_t d = 0; d < Kd; ++d) {
                        codes(k) = depCodes[static_cast<size_t>(d)];
                        if (!merger.Add(codes, slot.scores[static_cast<size_t>(c * Kd + d)])) {
                            outcome = Outcome::Cancelled;
                            break;
                        }
                    }
                }
                if (outcome != Outcome::Done) {
                    break;
                }
                slot.ready.store(false);
                merged.store(block + 1);
                merged.notify_all();
            }
        } catch (...) {
            stopWorkers();
            throw;
        }
        stopWorkers();
    });
    return outcome;
}

FitLR::Outcome FitLR::SearchSimplified(Merger& merger, CombinationScorer& scorer)
{
    const Setup& s = m_Setup;
    const Eigen::Index p = s.fixed.size();
    const Eigen::Index k = p - 1;
    std::vector<Eigen::Index> free;
    for (Eigen::Index j = 0; j < k; ++j) {
        if (s.fixed(j) == 0) {
            free.push_back(j);
        }
    }
    const std::vector<int> depCodes =
        s.fixed(k) == 0 ? s.codes : std::vector<int>{s.fixed(k)};
    Eigen::VectorXi start = s.fixed;
    for (Eigen::Index j = 0; j < p; ++j) {
        if (start(j) == 0) {
            start(j) = 1;
        }
    }
    // One pass: the given regressor codes with the dependent over its codes.
    Eigen::VectorXi passCodes = start;
    auto pass = [&](const Eigen::VectorXi& codes) {
        passCodes = codes;
        scorer.SetRegressors(passCodes.head(k));
        for (int d : depCodes) {
            passCodes(k) = d;
            if (!merger.Add(passCodes, scorer.Score(d, s.seleMod))) {
                return false;
            }
        }
        return true;
    };

    if (free.empty()) {
        return pass(start) && pass(start) ? Outcome::Done : Outcome::Cancelled;
    }
    // The rightmost searched regressor runs over every code, each further one
    // to its left over the codes above 1, with the regressors to its right at
    // the code they held in the best combination when their own run ended.
    Eigen::VectorXi assigned = start;
    Eigen::VectorXi codes = start;
    for (size_t qi = free.size(); qi-- > 0;) {
        const Eigen::Index q = free[qi];
        codes = start;
        for (size_t r = qi + 1; r < free.size(); ++r) {
            codes(free[r]) = assigned(free[r]);
        }
        for (int c : s.codes) {
            if (c == 1 && qi + 1 != free.size()) {
                continue;
            }
            codes(q) = c;
            if (!pass(codes)) {
                return Outcome::Cancelled;
            }
        }
        assigned(q) = merger.BestCode(q, start(q));
    }
    // With position 0 kept fixed, a last pass of the dependent variable over
    // the codes the regressors were given.
    if (s.fixed(0) != 0 && !pass(assigned)) {
        return Outcome::Cancelled;
    }
    return Outcome::Done;
}

void FitLR::Finish(dadoModelo& model, const Setup& setup, std::vector<dadoCandidato*>& list)
{
    std::sort(list.begin(), list.end(), CompareCandidates);
    dadoRL rl = model.m_RL;
    WriteResults(rl, list);
    rl.Calculado = 1;
    rl.NeSelec = 0;
    rl.VarDep = model.GetEnabledVarIndex(rl.NvConsid - 1);
    model.m_RL = std::move(rl);
    model.m_Opcoes = setup.options;
}

void FitLR::WriteBack(dadoModelo& model)
{
    Finish(model, m_Setup, m_Candidatos);
}

FitLR::Outcome FitLR::Run(dadoModelo& model, SearchProgress& progress, int threads)
{
    const Outcome outcome = Search(progress, threads);
    if (outcome == Outcome::Done && !m_Candidatos.empty()) {
        WriteBack(model);
    }
    return outcome;
}
