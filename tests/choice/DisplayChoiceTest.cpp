// The choice of the display service on a table of stand-in protocols, with
// no server: the order, the last taken anyway, a named one, and what is said
// when the name is unknown or not available.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DisplayChoice.h"
#include "DisplayTrace.h"

namespace vantrel::monitors {
namespace {

Deadline Soon() { return std::chrono::steady_clock::now() + kClickTimeout; }

// A protocol that is available or says why not, and never opens a session.
class StandIn final : public Protocol {
 public:
  StandIn(std::string name, std::optional<std::string> unavailable, int& probes)
      : name_(std::move(name)), unavailable_(std::move(unavailable)), probes_(probes) {}
  std::string_view Name() const override { return name_; }
  Probe Find(Deadline) override {
    ++probes_;
    return {unavailable_, nullptr};
  }
  std::unique_ptr<Session> Open(Deadline, std::string& why) override {
    why = "a stand-in";
    return nullptr;
  }

 private:
  std::string name_;
  std::optional<std::string> unavailable_;
  int& probes_;
};

struct Entry {
  const char* name;
  const char* unavailable;  // null: available
};

struct Case {
  const char* title;
  std::vector<Entry> table;
  const char* named;
  const char* chosen;   // null: none
  const char* warning;  // on standard error with the trace off; "" none
  const char* trace;    // in the trace; "" not checked
  int probes;           // protocols asked whether they are available
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.title; }

class Choice : public ::testing::TestWithParam<Case> {};

TEST_P(Choice, ChoosesAndSaysWhy) {
  const Case& c = GetParam();
  int probes = 0;
  std::vector<MakeProtocol> table;
  for (const Entry& e : c.table)
    table.push_back([e, &probes] {
      return std::make_unique<StandIn>(e.name, e.unavailable ? std::optional<std::string>(e.unavailable) : std::nullopt,
                                       probes);
    });
  ::testing::internal::CaptureStderr();
  const std::unique_ptr<MonitorService> service = ChooseDisplayService(c.named, table, Soon());
  const std::string warned = ::testing::internal::GetCapturedStderr();
  if (c.chosen == nullptr) {
    EXPECT_EQ(service, nullptr);
  } else {
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Name(), c.chosen);
  }
  EXPECT_EQ(probes, c.probes);
  if (*c.warning == '\0')
    EXPECT_EQ(warned, "");
  else
    EXPECT_NE(warned.find(c.warning), std::string::npos) << warned;
  if (*c.trace != '\0') {
    const std::string said = vantrel::test::DisplayTrace([&] { ChooseDisplayService(c.named, table, Soon()); });
    EXPECT_NE(said.find(c.trace), std::string::npos) << said;
  }
}

const std::vector<Entry> kThree = {{"a", "no a here"}, {"b", nullptr}, {"c", nullptr}};
const std::vector<Entry> kNoneAtHand = {{"a", "no a here"}, {"b", "no b here"}};

INSTANTIATE_TEST_SUITE_P(
    Table, Choice,
    ::testing::Values(
        Case{"first_available", kThree, "", "b", "", "display service: b (a: no a here; the first available)", 2},
        Case{"last_taken_anyway", kNoneAtHand, "", "b", "",
             "display service: b (a: no a here; the first available, though no b here)", 2},
        Case{"named_at_hand", kThree, "c", "c", "", "display service: c (VANTREL_DISPLAY)", 1},
        Case{"named_not_available", kThree, "a", "b", "VANTREL_DISPLAY=a is not available (no a here); choosing automatically",
             "", 3},
        Case{"unknown_name_lists_the_table", kThree, "gnome", "b",
             "VANTREL_DISPLAY=gnome is none of a, b, c; choosing automatically", "", 2},
        Case{"empty_table", {}, "", nullptr, "", "", 0}),
    [](const auto& p) { return std::string(p.param.title); });

// A protocol whose probe opens a session, counting sessions and the
// deadlines they were opened by.
class Counted final : public Protocol {
 public:
  explicit Counted(std::vector<Deadline>& opened) : opened_(opened) {}
  std::string_view Name() const override { return "counted"; }
  std::unique_ptr<Session> Open(Deadline deadline, std::string&) override {
    opened_.push_back(deadline);
    return std::make_unique<OneDevice>();
  }

 private:
  struct OneDevice final : Session {
    std::vector<std::u16string> Names() const override { return {u"DP-1"}; }
    Answer Change(std::size_t, std::uint32_t, std::uint32_t, bool) override { return Succeeded(); }
  };
  std::vector<Deadline>& opened_;
};

// The click that asks for the choice reads the state once: it goes on with
// the session the probe opened by its deadline. A call outside a click, or a
// later click, opens a session of its own.
TEST(Choice, TheClickThatChoosesUsesTheProbesSession) {
  std::vector<Deadline> opened;
  const std::vector<MakeProtocol> table = {[&opened] { return std::make_unique<Counted>(opened); }};
  const Deadline deadline = Soon();
  const std::unique_ptr<MonitorService> service = ChooseDisplayService("", table, deadline);
  ASSERT_NE(service, nullptr);
  ASSERT_EQ(opened, std::vector<Deadline>{deadline});
  DeviceMode mode{};
  mode.dmSize = kDeviceModeSize;
  mode.dmFields = kDmPelsWidth | kDmPelsHeight;
  mode.dmPelsWidth = 800;
  mode.dmPelsHeight = 600;
  {
    const DisplayService::Conversation click(*service);
    DisplayDevice device{};
    EXPECT_TRUE(service->EnumDisplayDevices(0, device));
    EXPECT_EQ(service->ChangeDisplaySettingsEx(device.DeviceName, mode, kCdsTest), kDispChangeSuccessful);
    EXPECT_EQ(service->ChangeDisplaySettingsEx(device.DeviceName, mode, 0), kDispChangeSuccessful);
  }
  EXPECT_EQ(opened.size(), 1u);
  {
    const DisplayService::Conversation click(*service);
    DisplayDevice device{};
    EXPECT_TRUE(service->EnumDisplayDevices(0, device));
  }
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_GT(opened.back(), deadline);

  // Asked outside a click first, the probe's session is dropped, not kept.
  const std::unique_ptr<MonitorService> other = ChooseDisplayService("", table, Soon());
  DisplayDevice device{};
  EXPECT_TRUE(other->EnumDisplayDevices(0, device));
  EXPECT_EQ(opened.size(), 4u);
  {
    const DisplayService::Conversation click(*other);
    EXPECT_TRUE(other->EnumDisplayDevices(0, device));
  }
  EXPECT_EQ(opened.size(), 5u);
}

std::vector<std::string> KnownNames() {
  std::vector<std::string> names;
  for (const MakeProtocol& make : KnownProtocols()) names.emplace_back(make()->Name());
  return names;
}

// The program's own table, in its order, each name one a user may give.
TEST(KnownProtocols, MutterWlrootsKdeThenRandr) {
  EXPECT_EQ(KnownNames(), (std::vector<std::string>{"mutter", "wlroots", "kde", "randr"}));
}

std::string Text(const char* path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names are the table's alone: what the user reads lists exactly them,
// in its order — the README's VANTREL_DISPLAY=a|b|…, and the manual page's
// VANTREL_DISPLAY entry (.BR name , … or .BR name :).
TEST(KnownProtocols, DocumentedAsTheTableHasThem) {
  const std::vector<std::string> names = KnownNames();
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : "|") + name;
  EXPECT_NE(Text(VANTREL_README).find("VANTREL_DISPLAY=" + joined + "`"), std::string::npos);

  const std::string manual = Text(VANTREL_MANUAL);
  const std::size_t entry = manual.find(".B VANTREL_DISPLAY\n");
  ASSERT_NE(entry, std::string::npos);
  std::vector<std::string> listed;
  std::istringstream lines(manual.substr(entry, manual.find(".TP", entry + 1) - entry));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string macro, word;
    if (words >> macro >> word && (macro == ".B" || macro == ".BR") && word != "VANTREL_DISPLAY") listed.push_back(word);
  }
  EXPECT_EQ(listed, names);
}

}  // namespace
}  // namespace vantrel::monitors
