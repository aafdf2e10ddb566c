// Qt's global thread pool (the raster painter's helper threads) is torn down
// with the test application. The Qt of the system is not built for
// ThreadSanitizer, so the futexes that order that teardown are invisible to
// it and it reports the pool's own wait conditions. Nothing of ours is on
// those stacks. GCC names the sanitizer with a macro, clang as a feature.
#if defined(__SANITIZE_THREAD__)
#define AMELDO_TSAN_QT_SUPPRESSIONS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define AMELDO_TSAN_QT_SUPPRESSIONS 1
#endif
#endif

#ifdef AMELDO_TSAN_QT_SUPPRESSIONS
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions()
{
    return "race:QWaitCondition::~QWaitCondition\n";
}
#endif
