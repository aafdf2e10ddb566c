// Once a search is set up, scoring, merging and the rank test of the
// combinations about to be kept allocate nothing: every allocation of the
// process is counted (malloc, calloc and realloc replaced, which also
// catches operator new and Eigen) between the merge of the fit after the
// kept list has filled and the merge of the last fit. The rank test's
// shortcut through the cross-product gives the QR's answer on every
// combination, the singular and the nearly singular ones included.
#include "SearchTestSupport.h"
#include "core/qdlCalcular/FitLR.h"
#include "core/qdlCalcular/RegressorRank.h"
#include "core/qdlCalcular/SearchProgress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <random>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
}

namespace {
std::atomic<long long> g_Allocations{0};
}

// The sanitizers bring their own allocator; the count is taken without them.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define AMELDO_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define AMELDO_SANITIZED_ALLOCATOR 1
#endif
#ifndef AMELDO_SANITIZED_ALLOCATOR
#define AMELDO_COUNTS_ALLOCATIONS 1
extern "C" {
void* malloc(size_t size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
}
#endif

using namespace searchtest;

namespace {

constexpr int kRows = 200;

// Seven regressors and the dependent: x5 is x4 moved by about 1e-9 of itself
// (every code leaves the pair of full rank, but only just: the QR decides
// it), and x6 is exactly 2 x3 (the pair is singular under one code for both).
Eigen::MatrixXd Data()
{
    std::mt19937_64 rng(108);
    std::uniform_real_distribution<double> u(1.0, 50.0);
    Eigen::MatrixXd d(kRows, 8);
    for (int i = 0; i < kRows; ++i) {
        double y = 10.0;
        for (int j = 0; j < 5; ++j) {
            d(i, j) = u(rng);
            y += (j % 2 == 0 ? 2.0 : -0.5) * std::log(d(i, j));
        }
        d(i, 5) = d(i, 4) * (1.0 + 1e-9 * (u(rng) - 25.0));
        d(i, 6) = 2.0 * d(i, 3);
        d(i, 7) = std::exp(0.2 * y) * (1.0 + 0.001 * u(rng));
    }
    return d;
}

// Counts the allocations from the merge of the first fit after the kept list
// has filled (singular fits are not kept: x3 and x6 under one code) to the
// merge of the last fit.
class Counting : public SearchProgress {
public:
    explicit Counting(int kept) : m_Kept(kept) {}
    void start(std::int64_t) override {}
    void position(int) override {}
    void bestScore(double) override {}
    void fitted(const Eigen::VectorXi& codes, double) override
    {
        ++fits;
        if (codes(3) != codes(6) && ++m_Offered == m_Kept + 1) {
            atStart = g_Allocations.load();
            counted = fits;
        }
        atLast = g_Allocations.load();
    }

    std::int64_t fits = 0;
    std::int64_t counted = 0;  // the fit the count starts at
    long long atStart = 0;
    long long atLast = 0;

private:
    int m_Kept;
    int m_Offered = 0;
};

}  // namespace

TEST(SearchAllocation, NoAllocationPerCombinationOnceSetUp)
{
#ifndef AMELDO_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under a sanitizer";
#endif
    const Eigen::MatrixXd data = Data();
    constexpr int kKept = 20;
    for (int metodo : {1, 2}) {
        for (bool seleMod : {false, true}) {
            SCOPED_TRACE(testing::Message() << "Metodo " << metodo << ", SeleMod " << seleMod);
            Options o;
            o.metodo = metodo;
            o.seleMod = seleMod;
            o.neModelos = kKept;
            auto m = MakeModel(data, o);
            FitLR search(m->model, m->data);
            Counting progress(kKept);
            ASSERT_EQ(search.Search(progress, 1), FitLR::Outcome::Done);
            // Enough fits past the set-up to show an allocation per
            // combination, and some of them singular.
            ASSERT_EQ(progress.fits, FitLR::PlannedFits(search.GetSetup()));
            ASSERT_GT(progress.counted, 0);
            ASSERT_GT(progress.fits, progress.counted + 20);
            EXPECT_GT(search.Summary().singular, 0);
            EXPECT_EQ(progress.atLast - progress.atStart, 0);
        }
    }
}

TEST(SearchAllocation, RankShortcutAgreesWithTheQrAndAllocatesNothing)
{
#ifndef AMELDO_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under a sanitizer";
#endif
    Options o;
    o.lastCode = 7;
    auto m = MakeModel(Data(), o);
    FitLR search(m->model, m->data);
    const FitLR::Setup& setup = search.GetSetup();
    RegressorRank rank(setup);
    // Every regressor combination of codes 1-7 on x3 to x6 (the others at 1).
    Eigen::VectorXi codes = Eigen::VectorXi::Ones(7);
    int singular = 0;
    long long allocations = 0;
    for (int c = 0; c < 7 * 7 * 7 * 7; ++c) {
        for (int j = 3, r = c; j < 7; ++j, r /= 7) {
            codes(j) = 1 + r % 7;
        }
        const long long before = g_Allocations.load();
        const bool fast = rank.Singular(codes, nullptr);
        allocations += g_Allocations.load() - before;
        EXPECT_EQ(fast, FitLR::SingularRegressors(setup, codes)) << codes.transpose();
        singular += fast ? 1 : 0;
    }
    EXPECT_EQ(allocations, 0);
    // x3 and x6 under one code: 7 of every 49 pairs' codes.
    EXPECT_EQ(singular, 7 * 7 * 7);
    // The QR ran for the singular and the nearly singular combinations
    // (x4 and x5 under one code) only.
    EXPECT_GE(rank.Factored(), 7 * 7 * 7 + 6 * 7 * 7);
    EXPECT_LE(rank.Factored(), 2 * 7 * 7 * 7);
}
