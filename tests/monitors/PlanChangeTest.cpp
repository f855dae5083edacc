// What the one planning step decides beyond the re-flow, on small desktops
// each service can describe: mirroring the service does itself (a logical
// monitor's members, KWin's replication), a monitor that lists no real choice
// of modes, a device with no place yet, and the service's own refusal coming
// after every shared one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanChange.h"

namespace vantrel::monitors {
namespace {

constexpr LayoutUnits kUnits = LayoutUnits::kPhysical;

std::vector<ListedMode> Lists(std::initializer_list<std::pair<int, int>> sizes) {
  std::vector<ListedMode> modes;
  for (const auto& [w, h] : sizes) modes.push_back({w, h, 60, false});
  return modes;
}

Monitor At(const char* name, Box box, std::vector<ListedMode> modes, std::optional<std::size_t> mirrorOf = {}) {
  Monitor m;
  m.name = name;
  m.on = true;
  m.modes = std::move(modes);
  m.box = box;
  m.mirrorOf = mirrorOf;
  return m;
}

const std::vector<ListedMode> kBoth = Lists({{1920, 1080}, {1280, 1024}});

TEST(PlanChange, ServiceMirroringChangesTheSourceWhichHoldsThePlace) {
  // 0 mirrors 1 by the service's own mirroring; 2 right of 1; 3 mirrors 2.
  const std::vector<Monitor> desktop{At("A", {0, 0, 1920, 1080}, kBoth, 1), At("B", {0, 0, 1920, 1080}, kBoth),
                                     At("C", {1920, 0, 1920, 1080}, kBoth), At("D", {1920, 0, 1920, 1080}, kBoth, 2)};
  const auto planned = PlanChange(desktop, 0, 1280, 1024, std::nullopt, kUnits);
  ASSERT_TRUE(planned) << planned.Refusal().reason;
  const std::vector<Setting>& s = *planned;
  EXPECT_TRUE(s[0].changes && s[1].changes);
  EXPECT_FALSE(s[2].changes || s[3].changes);
  EXPECT_EQ(s[1].mode, 1u);
  EXPECT_EQ(s[1].box, (Box{0, 0, 1280, 1024}));
  EXPECT_EQ(s[0].box, s[1].box);
  EXPECT_EQ(s[2].box, (Box{1280, 0, 1920, 1080}));  // moved with the shrunk side
  EXPECT_EQ(s[3].box, s[2].box);                    // a mirror goes where its source goes
}

TEST(PlanChange, RefusalsComeInTheOneOrder) {
  const std::vector<ListedMode> one = Lists({{1920, 1080}});
  struct Case {
    const char* name;
    std::vector<Monitor> desktop;
    std::uint32_t width, height;
    Answer expected;
  } cases[] = {
      {"source_lacks", {At("A", {0, 0, 1920, 1080}, kBoth, 1), At("B", {0, 0, 1920, 1080}, one)}, 1280, 1024,
       MirrorLacks("B")},
      {"same_place_lacks", {At("A", {0, 0, 1920, 1080}, kBoth), At("B", {0, 0, 1920, 1080}, one)}, 1280, 1024,
       MirrorLacks("B")},
      {"device_before_mirror", {At("A", {0, 0, 1920, 1080}, one), At("B", {0, 0, 1920, 1080}, one)}, 1280, 1024,
       BadMode(std::string(kNoSuchMode))},
      {"mirror_before_service", {At("A", {0, 0, 1920, 1080}, kBoth), At("B", {0, 0, 1920, 1080}, one)}, 1280, 1024,
       MirrorLacks("B")},
  };
  const Measure refuses = [](std::span<const Setting>, std::size_t) -> Planned<Box> { return BadMode("service"); };
  for (const Case& c : cases) {
    const auto planned = PlanChange(c.desktop, 0, c.width, c.height, std::nullopt, kUnits, refuses);
    ASSERT_FALSE(planned) << c.name;
    EXPECT_EQ(planned.Refusal(), c.expected) << c.name;
  }
  // With nothing else to refuse, the service's own refusal stands.
  const std::vector<Monitor> alone{At("A", {0, 0, 1920, 1080}, kBoth)};
  EXPECT_EQ(PlanChange(alone, 0, 1280, 1024, std::nullopt, kUnits, refuses).Refusal(), BadMode("service"));
}

TEST(PlanChange, AnySizeGoesToTheServiceAsASizeOfItsOwn) {
  std::vector<Monitor> desktop{At("HEADLESS-1", {0, 0, 1920, 1080}, Lists({{1920, 1080}})),
                               At("HEADLESS-2", {1920, 0, 800, 600}, Lists({{800, 600}}))};
  desktop[0].anySize = true;
  const auto planned = PlanChange(desktop, 0, 1366, 768, std::nullopt, kUnits);
  ASSERT_TRUE(planned) << planned.Refusal().reason;
  EXPECT_TRUE((*planned)[0].changes);
  EXPECT_FALSE((*planned)[0].mode);
  EXPECT_EQ((*planned)[0].size.width, 1366u);
  EXPECT_EQ((*planned)[1].box, (Box{1366, 0, 800, 600}));
  desktop[0].anySize = false;
  EXPECT_EQ(PlanChange(desktop, 0, 1366, 768, std::nullopt, kUnits).Refusal(), BadMode(std::string(kNoSuchMode)));
}

TEST(PlanChange, ADeviceWithNoPlaceTakesItsModeAndNothingMoves) {
  std::vector<Monitor> desktop{At("A", {}, kBoth), At("B", {0, 0, 1920, 1080}, kBoth)};
  desktop[0].box.reset();
  const auto planned = PlanChange(desktop, 0, 1280, 1024, std::nullopt, kUnits);
  ASSERT_TRUE(planned) << planned.Refusal().reason;
  EXPECT_EQ((*planned)[0].mode, 1u);
  EXPECT_FALSE((*planned)[1].changes);
  EXPECT_EQ((*planned)[1].box, (Box{0, 0, 1920, 1080}));
}

}  // namespace
}  // namespace vantrel::monitors
