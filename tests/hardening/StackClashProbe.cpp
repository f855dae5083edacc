// A frame larger than a page, which the program itself has none of: built
// with the project's flags, its stack-clash probes show that the flags reach
// the code, where hardening-check can see them.
#include <cstdio>

int main(int, char** argv) {
  char buffer[64 * 1024];
  std::snprintf(buffer, sizeof buffer, "%s", argv[0]);
  return std::puts(buffer) < 0;
}
