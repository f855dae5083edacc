/*
 * Keeps one server in a function-local static, which the registered environment fills before the
 * tests and empties after them; the display name is read from there.
 */
#include "DummyServer.h"

#include <gtest/gtest.h>

#include <memory>

#include "XorgServer.h"

namespace vantrel::x11::test {
namespace {

std::unique_ptr<XorgServer>& Server() {
  static std::unique_ptr<XorgServer> server;
  return server;
}

class DummyServerEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string error;
    Server() = XorgServer::Start(VANTREL_DUMMY_CONF, error);
    // A missing server fails every test rather than skipping them quietly.
    ASSERT_TRUE(Server() != nullptr) << error;
  }
  void TearDown() override { Server().reset(); }
};

// The initializer registers the environment before main runs the tests; googletest takes ownership
// and deletes it.
[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new DummyServerEnvironment);

}  // namespace

const std::string& DummyDisplay() {
  static const std::string none;
  return Server() ? Server()->DisplayName() : none;
}

}  // namespace vantrel::x11::test
