#pragma once
// Reading a gzip stream held in memory, a piece at a time, so that what it
// holds never needs to be in memory whole.

#include <QByteArray>
#include <cstddef>
#include <optional>
#include <string_view>

#define ZLIB_CONST
#include <zlib.h>

namespace vantrel::qt {

class GzipStream {
 public:
  explicit GzipStream(std::string_view compressed);
  ~GzipStream();
  GzipStream(const GzipStream&) = delete;
  GzipStream& operator=(const GzipStream&) = delete;

  // Up to n next bytes into `out`: fewer only where the stream ends or is
  // broken.
  std::size_t ReadSome(unsigned char* out, std::size_t n);
  bool Read(unsigned char* out, std::size_t n) { return ReadSome(out, n) == n; }
  bool Skip(std::size_t n);
  // True once the whole stream has been read and found sound.
  bool Ended() const { return state_ == State::kEnded; }

 private:
  enum class State { kOpen, kEnded, kBroken };
  z_stream stream_{};
  bool initialised_ = false;
  State state_ = State::kBroken;
};

// All of `compressed`; nothing when it is broken or holds more than `limit`.
std::optional<QByteArray> Gunzip(std::string_view compressed, std::size_t limit);

}  // namespace vantrel::qt
