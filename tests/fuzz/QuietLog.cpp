// Linked into every fuzz target: the log lines are still made (their escaping is part of what is fuzzed)
// but not written, so the fuzzer's own report stays readable and its speed is the code's, not the
// terminal's.
#include <SDL.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
  return 0;
}
