// Options of the sanitizer build of the tests, whatever the environment runs
// them with.
//
// LeakSanitizer's check at a process's exit also scans the dynamic
// thread-local blocks it saw __tls_get_addr hand out. For a library the GL
// driver loads itself (Mesa's driver and LLVM, opened by libEGL), one such
// record now and then holds a range that is no memory at all (logged as
// "DTLS 13 at 0x269e-0x18000043a0"), and the scan faults in the checker's
// tracer ("Tracer caught signal 11") after a test that passed. Our own
// thread-locals are static TLS, which is scanned either way.

#if defined(__SANITIZE_ADDRESS__)
#define KIDCARE_ASAN_OPTIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIDCARE_ASAN_OPTIONS 1
#endif
#endif

#if defined(KIDCARE_ASAN_OPTIONS)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
