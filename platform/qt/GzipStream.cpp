/*
 * Inflates gzip data from memory into the caller's buffers, one zlib state keeping the place
 * between calls. A stream counts as broken until zlib is set up, and after its end or an error
 * further reads give no bytes.
 */
#include "GzipStream.h"

#include <algorithm>
#include <array>
#include <limits>

namespace vantrel::qt {

GzipStream::GzipStream(std::string_view compressed) {
  if (compressed.size() > std::numeric_limits<uInt>::max()) return;
  // zlib reads through this pointer on later calls, so the compressed bytes must outlive the
  // stream.
  stream_.next_in = reinterpret_cast<const Bytef*>(compressed.data());
  stream_.avail_in = static_cast<uInt>(compressed.size());
  // 16 + the largest window: a gzip header, not a zlib one.
  initialised_ = inflateInit2(&stream_, 16 + MAX_WBITS) == Z_OK;
  if (initialised_) state_ = State::kOpen;
}

GzipStream::~GzipStream() {
  if (initialised_) inflateEnd(&stream_);
}

std::size_t GzipStream::ReadSome(unsigned char* out, std::size_t n) {
  std::size_t done = 0;
  while (state_ == State::kOpen && done < n) {
    // zlib counts in uInt, so a larger request is filled in several rounds.
    const auto piece = static_cast<uInt>(std::min<std::size_t>(n - done, std::numeric_limits<uInt>::max()));
    stream_.next_out = out + done;
    stream_.avail_out = piece;
    const int status = inflate(&stream_, Z_NO_FLUSH);
    done += piece - stream_.avail_out;
    if (status == Z_STREAM_END)
      state_ = State::kEnded;
    else if (status != Z_OK)
      state_ = State::kBroken;  // cut short (no input left) or corrupt
  }
  return done;
}

bool GzipStream::Skip(std::size_t n) {
  std::array<unsigned char, 4096> scratch{};
  while (n > 0) {
    const std::size_t piece = std::min(n, scratch.size());
    if (!Read(scratch.data(), piece)) return false;
    n -= piece;
  }
  return true;
}

std::optional<QByteArray> Gunzip(std::string_view compressed, std::size_t limit) {
  GzipStream stream(compressed);
  QByteArray out;
  std::array<unsigned char, 16384> piece{};
  for (;;) {
    const std::size_t made = stream.ReadSome(piece.data(), piece.size());
    // Checked before appending, so `out` never grows past the limit.
    if (static_cast<std::size_t>(out.size()) + made > limit) return std::nullopt;
    out.append(reinterpret_cast<const char*>(piece.data()), static_cast<qsizetype>(made));
    // A short piece means the end or an error, which Ended() tells apart. Data that fills the last
    // piece exactly takes one more round, which makes 0 bytes.
    if (made < piece.size()) break;
  }
  if (!stream.Ended()) return std::nullopt;
  return out;
}

}  // namespace vantrel::qt
