// Compiled into every test program that links the test support (not into the
// library), so that it runs in each of them:
// - before a test installs its own prompt, any message box or dialog fails
//   the test (through ScriptedPrompt's empty script) instead of waiting for
//   a person;
// - a QApplication exists while the tests run and is destroyed before the
//   program's static objects.

#include "support/ScriptedPrompt.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

namespace {

class TestApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { EnsureTestApplication(); }
    void TearDown() override { ReleaseTestApplication(); }
};

[[maybe_unused]] const bool g_testProgramReady = [] {
    InstallPrompt(std::make_unique<ScriptedPrompt>());
    ::testing::AddGlobalTestEnvironment(new TestApplicationEnvironment);
    return true;
}();

} // namespace
