#pragma once
// The floor under a click on a wlroots compositor: the compositor's own
// apply and nothing else. One connection and one reading of the heads,
// made once; then each switch is one configuration on the serial last
// announced (the head enabled at its place with a custom mode), applied,
// and the wait for the compositor's answer. Plain libwayland with blocking
// reads: none of the product's code stands in the way.

#include <cstdint>
#include <memory>
#include <string>

namespace vantrel::bench {

class WlrApplyFloor {
 public:
  // Connects to the compositor at `socket` and reads its heads, `head`
  // among them; Ready() says whether that worked.
  WlrApplyFloor(const std::string& socket, std::string head);
  ~WlrApplyFloor();
  WlrApplyFloor(const WlrApplyFloor&) = delete;
  WlrApplyFloor& operator=(const WlrApplyFloor&) = delete;

  bool Ready() const;

  // The switch alone: one configuration giving the head width x height,
  // applied; true on the compositor's succeeded.
  bool Apply(std::int32_t width, std::int32_t height);

  // Takes in what the compositor announced since the heads were read or
  // last settled (a new serial after every change, ours or another
  // client's), so that the next configuration is not cancelled: before
  // each switch, outside its timing.
  bool Settle();

  struct Client;  // the connection, its proxies and what they announced

 private:
  std::unique_ptr<Client> client_;
  std::string head_;
};

}  // namespace vantrel::bench
