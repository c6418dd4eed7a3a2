/* Preloaded into the game by bench/memory_map --jit: logs the name of every
 * function the software GL driver asks its compiler to build (shader
 * variants, vertex fetch, triangle set-up), one a line, to $JIT_NAMES_LOG.
 * The compiler's own intrinsics ("llvm.*") are left out. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef void* (*add_function_fn)(void*, const char*, void*);

void* LLVMAddFunction(void* module, const char* name, void* type) {
  static add_function_fn next = 0;
  static FILE* out = 0;
  if (!next) next = (add_function_fn)dlsym(RTLD_NEXT, "LLVMAddFunction");
  if (!out) {
    const char* path = getenv("JIT_NAMES_LOG");
    out = fopen(path ? path : "/dev/stderr", "a");
  }
  if (out && name && strncmp(name, "llvm.", 5) != 0) {
    fprintf(out, "%s\n", name);
    fflush(out);
  }
  return next(module, name, type);
}
