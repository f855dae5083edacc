#pragma once
// The definitions under tests/forms/fixtures, read from the source tree.

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace vantrel::test {

inline std::string ReadFixture(const std::string& name) {
  const std::string path = std::string(VANTREL_FIXTURES) + "/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vantrel::test
