// The order a reader takes sibling boxes in: lines from the top, each from
// the left, whatever order the boxes were made in.
#include "ReadingOrder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel::test {
namespace {

struct OrderCase {
  std::string name;
  std::vector<TRect> boxes;
  std::vector<std::size_t> expected;
  friend void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }
};

class ReadingOrderCases : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ReadingOrderCases, ReadsLinesFromTheTopEachFromTheLeft) {
  EXPECT_EQ(ReadingOrder(GetParam().boxes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingOrderCases,
    ::testing::Values(
        OrderCase{"None", {}, {}},
        // Two lines of text made bottom first (an address under a line of text).
        OrderCase{"LowerMadeFirst", {{0, 44, 405, 32}, {0, 12, 405, 32}}, {1, 0}},
        // A picture and the panel beside it, both at the top: left first.
        OrderCase{"SideBySide", {{67, 0, 405, 76}, {0, 0, 67, 76}}, {1, 0}},
        // Three lines of two buttons, made right column first.
        OrderCase{"Grid",
                  {{239, 16, 217, 49}, {239, 71, 217, 49}, {239, 126, 217, 49},
                   {16, 16, 217, 49}, {16, 71, 217, 49}, {16, 126, 217, 49}},
                  {3, 0, 4, 1, 5, 2}},
        // Tops a few pixels apart still make one line, read from the left.
        OrderCase{"RaggedLine", {{200, 10, 50, 20}, {100, 14, 50, 20}, {0, 12, 50, 20}}, {2, 1, 0}},
        // A box whose top is at the first one's middle starts the next line.
        OrderCase{"TopAtTheMiddle", {{100, 10, 50, 20}, {0, 20, 50, 20}}, {0, 1}},
        OrderCase{"TopAboveTheMiddle", {{100, 10, 50, 20}, {0, 19, 50, 20}}, {1, 0}},
        // A frame of lines round a client panel: top, then left, client and
        // right (one line), then bottom.
        OrderCase{"Frame",
                  {{0, 0, 476, 1}, {0, 269, 476, 1}, {475, 1, 1, 268}, {0, 1, 1, 268}, {1, 1, 474, 268}},
                  {0, 3, 4, 2, 1}},
        // Empty boxes each make a line of their own; equal boxes keep their order.
        OrderCase{"Empty", {{5, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, {1, 2, 0}}),
    [](const ::testing::TestParamInfo<OrderCase>& p) { return p.param.name; });

}  // namespace
}  // namespace vantrel::test
