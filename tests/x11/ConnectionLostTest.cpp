// The server goes away under an open connection: calls fail, closing works,
// and the process goes on (Xlib's default would end it).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "XSnapshot.h"
#include "XConnection.h"
#include "XorgServer.h"

namespace vantrel::x11::test {
namespace {

TEST(ConnectionLost, CallsFailAndTheProcessGoesOn) {
  std::string error;
  std::unique_ptr<XorgServer> server = XorgServer::StartDummy(error);
  ASSERT_TRUE(server != nullptr) << error;
  std::unique_ptr<XConnection> connection = XConnection::Open(server->DisplayName().c_str());
  ASSERT_TRUE(connection != nullptr);
  ASSERT_TRUE(ReadRandrSnapshot(connection->Get(), connection->Trap()).has_value());

  server.reset();  // returns once the server has exited

  EXPECT_FALSE(ReadRandrSnapshot(connection->Get(), connection->Trap()).has_value());
  EXPECT_TRUE(connection->Trap().Lost());
  EXPECT_FALSE(connection->Trap().Sync());
  connection.reset();
}

}  // namespace
}  // namespace vantrel::x11::test
