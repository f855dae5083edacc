#include "WlrootsProtocol.h"

#include <utility>

#include "Utf.h"
#include "WaylandConnection.h"
#include "WlrOutputs.h"

namespace vantrel::wlroots {
namespace {

// A connection and the heads read on it; the test and the apply are two
// configurations on the same serial, so the compositor cancels the apply
// should its outputs have changed since.
class WlrootsSession final : public monitors::Session {
 public:
  WlrootsSession(std::unique_ptr<wayland::WaylandConnection> connection, monitors::Deadline deadline)
      : connection_(std::move(connection)), deadline_(deadline) {}

  bool Read(std::string& why, bool& offered) {
    outputs_ = WlrOutputs::Read(*connection_, deadline_, why, offered);
    return outputs_ != nullptr;
  }

  std::vector<std::u16string> Names() const override {
    std::vector<std::u16string> names;
    for (const Head& head : outputs_->Heads()) names.push_back(ToUtf16(head.name));
    return names;
  }

  monitors::Answer Change(std::size_t device, std::uint32_t width, std::uint32_t height, bool test) override {
    return outputs_->Configure(device, width, height, test, deadline_);
  }

 private:
  std::unique_ptr<wayland::WaylandConnection> connection_;
  std::unique_ptr<WlrOutputs> outputs_;  // uses connection_: declared after it, destroyed before
  monitors::Deadline deadline_;
};

class Wlroots final : public monitors::Protocol {
 public:
  explicit Wlroots(std::optional<std::string> displayName) : displayName_(std::move(displayName)) {}

  std::string_view Name() const override { return "wlroots"; }

  // At hand when the compositor offers the output manager, even should its
  // heads not read.
  monitors::Probe Find(monitors::Deadline deadline) override {
    std::string why;
    bool offered = false;
    std::unique_ptr<monitors::Session> session = Open(deadline, why, offered);
    if (!offered) return {std::move(why), nullptr};
    return {std::nullopt, std::move(session)};
  }

  std::unique_ptr<monitors::Session> Open(monitors::Deadline deadline, std::string& why) override {
    bool offered = false;
    return Open(deadline, why, offered);
  }

 private:
  std::unique_ptr<monitors::Session> Open(monitors::Deadline deadline, std::string& why, bool& offered) {
    std::unique_ptr<wayland::WaylandConnection> connection = Connect();
    if (!connection) {
      why = NoDisplay();
      return nullptr;
    }
    auto session = std::make_unique<WlrootsSession>(std::move(connection), deadline);
    if (!session->Read(why, offered)) return nullptr;
    return session;
  }

  std::unique_ptr<wayland::WaylandConnection> Connect() const {
    return wayland::WaylandConnection::Open(displayName_ ? displayName_->c_str() : nullptr);
  }
  std::string NoDisplay() const {
    return "no Wayland compositor at " + (displayName_ ? *displayName_ : std::string("$WAYLAND_DISPLAY"));
  }

  std::optional<std::string> displayName_;
};

}  // namespace

std::unique_ptr<monitors::Protocol> WlrootsProtocol(std::optional<std::string> displayName) {
  return std::make_unique<Wlroots>(std::move(displayName));
}

}  // namespace vantrel::wlroots
