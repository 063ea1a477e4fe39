// The sanitizers' options, built into every program of a sanitized build so
// that the tests, the game and the fuzzers need nothing in the environment.
// Options given in ASAN_OPTIONS and the like still win over these.

extern "C" {

const char* __asan_default_options() {
    return "detect_stack_use_after_return=1:check_initialization_order=1";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

// Leaks inside the system's libraries (D-Bus, fontconfig, the X and audio
// libraries) are theirs, kept until exit by design; see lsan.supp.
const char* __lsan_default_options() {
    return "suppressions=" QUORRIN_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
}
