/*
 * Carries one search from its checks to the written result. The calling thread stays in ui.run()
 * while a worker searches and reports through Relay; joining the worker hands its outcome or
 * exception back. Only then is the model written, and exceptions end as a message and a false
 * return.
 */
#include "core/qdlCalcular/RunCalcula.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "core/qdlCalcular/FitLR.h"
#include "core/qdlCalcular/SearchUi.h"
#include "core/qdlCalcular/SingularDesignText.h"

#include <atomic>
#include <exception>
#include <thread>

const char* const kCalculoIndeterminado = "Cálculo indeterminado !";

namespace {

// BuildDataMatrix comes last because it does work on the data set; the earlier tests only read,
// and the null checks must precede them.
bool Acceptable(dadoModelo* model, CDados_Ameldo* data)
{
    if (model == nullptr || data == nullptr || data->m_pModelo != model) {
        return false;
    }
    const dadoRL& rl = model->m_RL;
    const dadoOpcoes& o = model->m_Opcoes;
    if (o.Metodo != 1 && o.Metodo != 2) {
        return false;
    }
    // With NvConsid = 3, at least 4 data rows are needed.
    if (rl.NvConsid < 2 || rl.NdConsid < rl.NvConsid + 1) {
        return false;
    }
    if (o.neModelos < 1 || o.neModelos > 10000) {
        return false;
    }
    if (rl.VarDep < 0 || model->GetEnabledVarPos(rl.VarDep) != rl.NvConsid - 1) {
        return false;
    }
    return data->BuildDataMatrix() == 1;
}

// Forwards the worker's reports to the user's side; also stops the worker
// when the calling thread has to leave early.
class Relay : public SearchProgress {
public:
    explicit Relay(SearchUi& ui) : m_Ui(ui) {}
    void start(std::int64_t planned) override { m_Ui.start(planned); }
    void position(int perMille) override { m_Ui.position(perMille); }
    void bestScore(double score) override { m_Ui.bestScore(score); }
    void summary(const SearchSummary& counts) override { m_Ui.summary(counts); }
    void fitted(const Eigen::VectorXi& codes, double score) override
    {
        m_Ui.fitted(codes, score);
    }
    bool cancelled() override { return m_Abort.load() || m_Ui.cancelled(); }
    void Abort() { m_Abort.store(true); }

private:
    SearchUi& m_Ui;
    // Atomic because the calling thread sets it while the worker polls it through cancelled().
    std::atomic<bool> m_Abort{false};
};

// Swallows what the UI throws, since an exception leaving the noexcept RunCalcula would terminate
// the program.
void Report(SearchUi& ui) noexcept
{
    try {
        ui.failure(kCalculoIndeterminado);
    } catch (...) {
    }
}

}  // namespace

bool RunCalcula(dadoModelo* model, CDados_Ameldo* data, SearchUi& ui, int threads) noexcept
{
    try {
        if (data != nullptr) {
            // Cleared before the checks, so a refused run does not show the counts of an earlier
            // one.
            data->m_ResumoBusca = SearchSummary();
        }
        if (!Acceptable(model, data)) {
            Report(ui);
            return false;
        }
        FitLR search(*model, *data);
        Relay relay(ui);
        // outcome and error are plain locals: the worker writes them and this thread reads them
        // only after join().
        FitLR::Outcome outcome = FitLR::Outcome::Cancelled;
        std::exception_ptr error;
        std::thread worker([&] {
            try {
                outcome = search.Search(relay, threads < 1 ? 1 : threads);
            } catch (...) {
                // An exception leaving the thread function would terminate the program, so it is
                // carried across the join instead.
                error = std::current_exception();
            }
            try {
                // Called after a failed search too, because run() waits for it.
                ui.finished();
            } catch (...) {
            }
        });
        try {
            ui.run();
        } catch (...) {
            // The worker refers to locals of this block, and destroying a joinable thread
            // terminates the program, so it must be stopped and joined before the exception goes
            // on.
            relay.Abort();
            worker.join();
            throw;
        }
        worker.join();
        if (error) {
            std::rethrow_exception(error);
        }
        if (outcome == FitLR::Outcome::Cancelled) {
            return false;
        }
        // Copied before the empty test, since the singular message is built from firstSingular.
        data->m_ResumoBusca = search.Summary();
        if (search.Candidates().empty()) {
            // Every combination was singular: the program shows why.
            data->m_ResumoBusca.failure =
                SingularDesignText(*model, data->m_ResumoBusca.firstSingular);
            return false;
        }
        search.WriteBack(*model);
        return true;
    } catch (...) {
        Report(ui);
        return false;
    }
}
