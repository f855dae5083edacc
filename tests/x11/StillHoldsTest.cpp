// Whether a configuration read earlier still holds, after another client's
// change: a click applies on its reading only when nothing changed since,
// the screen's size included, which RandR's time stamps do not cover.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DummyServerTest.h"
#include "XConnection.h"
#include "XSnapshot.h"

namespace vantrel::x11::test {
namespace {

struct HoldsCase {
  const char* name;
  std::vector<std::string> change;  // what the other client does (xrandr)
  std::vector<std::string> undo;    // and then, so that later tests find the server as it was
  bool holds;
};

void PrintTo(const HoldsCase& c, std::ostream* out) { *out << c.name; }

class StillHoldsAfter : public DummyServerTest, public ::testing::WithParamInterface<HoldsCase> {};

TEST_P(StillHoldsAfter, AnotherClientsChange) {
  const HoldsCase& c = GetParam();
  const std::unique_ptr<XConnection> connection = XConnection::Open(DisplayName().c_str());
  ASSERT_TRUE(connection != nullptr);
  const std::optional<RandrSnapshot> snapshot = ReadRandrSnapshot(connection->Get(), connection->Trap());
  ASSERT_TRUE(snapshot.has_value());
  ASSERT_TRUE(StillHolds(connection->Get(), *snapshot));

  if (!c.change.empty()) Xrandr(DisplayName(), c.change);
  const bool holds = StillHolds(connection->Get(), *snapshot);
  if (!c.undo.empty()) Xrandr(DisplayName(), c.undo);
  EXPECT_EQ(holds, c.holds);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillHoldsAfter,
    ::testing::Values(
        HoldsCase{"nothing", {}, {}, true},
        // Stamped by the server: a CRTC set, a mode added to an output.
        HoldsCase{"mode_set", {"--output", "DUMMY0", "--mode", "800x600"}, {}, false},
        HoldsCase{"mode_added", {"--addmode", "DUMMY15", "800x600"}, {"--delmode", "DUMMY15", "800x600"}, false},
        // Not stamped: the screen's size alone.
        HoldsCase{"screen_resized", {"--fb", "1100x800"}, {}, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel::x11::test
