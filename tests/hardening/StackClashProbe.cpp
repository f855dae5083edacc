// Stack of a size known only at run time, which the program itself never
// asks for: built with the project's flags, its stack-clash probe loop shows
// that the flags reach the code, where hardening-check can see it.
#include <alloca.h>

#include <cstdio>
#include <cstring>

int main(int, char** argv) {
  const std::size_t size = std::strlen(argv[0]) + 1;
  auto* copy = static_cast<char*>(alloca(size * 4096));
  std::memcpy(copy, argv[0], size);
  return std::puts(copy) < 0;
}
