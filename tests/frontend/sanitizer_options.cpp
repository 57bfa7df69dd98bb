// Under the sanitizers: the software GL driver keeps a few allocations of its own and is unloaded
// before the leak check runs, so they cannot be told from ours. Leaks are checked by the other
// suites; the address and undefined-behaviour checks still run here.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
