// The reader under memory exhaustion: the n-th allocation of a read throws,
// for every n until a read goes through, and each failed read leaves the
// open model exactly as it was.
#include "ModelFixture.h"

#include "modelfile/sheetio/sheetio.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Allocations left before the one that throws; 0 when none is to fail.
long g_allocationsLeft = 0;
bool g_failed = false;

void* Allocate(std::size_t size)
{
    if (g_allocationsLeft > 0 && --g_allocationsLeft == 0) {
        g_failed = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

}  // namespace

// Every operator new of this test program (the standard containers', NEWMAT's
// and the reader's own) goes through the countdown. Eigen allocates through
// malloc and is not counted.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace modelfile::test {
namespace {

TEST(ReaderAllocation, EveryFailedReadLeavesTheOpenModelAsItWas)
{
    const sheetio::Workbook file = sheetio::ReadWorkbook(MODELFILE_FIXTURE_DIR "/fixture.ald");

    // The open model differs from the file in its records, rows and matrices.
    auto open = MakeFixture();
    open->modelo.m_Variaveis.Nome[0] = L"Área útil";
    open->modelo.m_RL.CorrReg(0, 0) = 0.25;
    open->dados.m_Linhas[0]->m_Valores(0) = 321.0;
    open->dados.m_PesosBagging.ReSize(2, 3);
    open->dados.m_PesosBagging = 7.0;
    const auto before = Clone(*open);

    long failures = 0;
    for (long n = 1;; ++n) {
        ModelFileError error;
        g_failed = false;
        g_allocationsLeft = n;
        const int read = ReadModelWorkbook(file, open->dados, error);
        g_allocationsLeft = 0;
        if (read == 1) {
            EXPECT_FALSE(g_failed);
            break;
        }
        ASSERT_TRUE(g_failed) << "allocation " << n << ": refused without running out: "
                              << error.message;
        ++failures;
        ASSERT_TRUE(ModelsEqual(*open, *before)) << "after a failure at allocation " << n;
        ASSERT_LT(n, 10'000'000) << "the read never went through";
    }
    // The read that went through left what an undisturbed read leaves.
    auto undisturbed = Clone(*before);
    ModelFileError error;
    ASSERT_EQ(ReadModelWorkbook(file, undisturbed->dados, error), 1);
    EXPECT_TRUE(ModelsEqual(*open, *undisturbed));
    EXPECT_GT(failures, 10);  // the countdown reached into the read
    std::printf("reader allocations failed one at a time: %ld\n", failures);
}

}  // namespace
}  // namespace modelfile::test
