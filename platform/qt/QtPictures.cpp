#include "QtPictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#define ZLIB_CONST
#include <zlib.h>

#include "Pictures.h"

namespace vantrel::qt {
namespace {

constexpr std::size_t kMaxBitmapBytes = std::size_t{64} << 20;

// The bitmaps stored with the program, by the resource name a definition
// gives them; empty for another name.
std::string_view FindBitmapResource(std::string_view name) {
  return name == "LOGO" ? res::logo_bmp_gz() : std::string_view{};
}

// A gzip stream held in memory, read a piece at a time.
class GzipStream {
 public:
  explicit GzipStream(std::string_view compressed) {
    if (compressed.size() > std::numeric_limits<uInt>::max()) return;
    stream_.next_in = reinterpret_cast<const Bytef*>(compressed.data());
    stream_.avail_in = static_cast<uInt>(compressed.size());
    // 16 + the largest window: a gzip header, not a zlib one.
    initialised_ = inflateInit2(&stream_, 16 + MAX_WBITS) == Z_OK;
    if (initialised_) state_ = State::kOpen;
  }
  ~GzipStream() {
    if (initialised_) inflateEnd(&stream_);
  }
  GzipStream(const GzipStream&) = delete;
  GzipStream& operator=(const GzipStream&) = delete;

  // Up to n next bytes into `out`: fewer only where the stream ends or is
  // broken.
  std::size_t ReadSome(void* out, std::size_t n) {
    std::size_t done = 0;
    while (state_ == State::kOpen && done < n) {
      const auto piece = static_cast<uInt>(std::min<std::size_t>(n - done, std::numeric_limits<uInt>::max()));
      stream_.next_out = static_cast<Bytef*>(out) + done;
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
  bool Read(void* out, std::size_t n) { return ReadSome(out, n) == n; }
  bool Skip(std::size_t n) {
    std::array<unsigned char, 4096> scratch{};
    for (std::size_t piece = 0; n > 0; n -= piece) {
      piece = std::min(n, scratch.size());
      if (!Read(scratch.data(), piece)) return false;
    }
    return true;
  }
  // True once the whole stream has been read and found sound.
  bool Ended() const { return state_ == State::kEnded; }

 private:
  enum class State { kOpen, kEnded, kBroken };
  z_stream stream_{};
  bool initialised_ = false;
  State state_ = State::kBroken;
};

// All of `compressed`; nothing when it is broken or holds more than `limit`.
std::optional<QByteArray> Gunzip(std::string_view compressed, std::size_t limit) {
  GzipStream stream(compressed);
  QByteArray out;
  std::array<char, 16384> piece{};
  for (;;) {
    const std::size_t made = stream.ReadSome(piece.data(), piece.size());
    if (static_cast<std::size_t>(out.size()) + made > limit) return std::nullopt;
    out.append(piece.data(), static_cast<qsizetype>(made));
    if (made < piece.size()) break;
  }
  if (!stream.Ended()) return std::nullopt;
  return out;
}

// Decodes a picture of a known format: the toolkit's image plugins are
// neither probed nor loaded, which would load three libraries at start-up for
// nothing. A null image when `bytes` is not one.
QImage DecodeImage(QByteArray bytes, const char* format) {
  if (bytes.isEmpty()) return {};
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

QByteArray Unowned(std::string_view bytes) {
  return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

PlacedPicture PlaceStoredPicture(std::string_view stored, PictureFit fit, bool transparent, TSize box) {
  {
    GzipStream stream(stored);
    std::array<char, kBitmapFileHeaders> headers{};
    const auto layout = stream.Read(headers.data(), headers.size())
                            ? ReadBitmapFileHeaders({headers.data(), headers.size()})
                            : std::nullopt;
    // Stored bottom-up, the first row holds the background pixel.
    if (layout && layout->BottomUp && stream.Skip(layout->RowsAt - kBitmapFileHeaders)) {
      std::vector<unsigned char> row(layout->Stride);
      if (!stream.Read(row.data(), row.size())) return {};
      const std::optional<std::uint32_t> background =
          transparent ? std::optional(PixelOf(row.data(), 0, layout->BytesPerPixel)) : std::nullopt;
      bool first = true;
      return PlacePicture(*layout, box, fit, background, [&]() -> const unsigned char* {
        return std::exchange(first, false) || stream.Read(row.data(), row.size()) ? row.data() : nullptr;
      });
    }
  }
  // Other kinds of bitmap: the whole file, read by the toolkit.
  const auto bytes = Gunzip(stored, kMaxBitmapBytes);
  if (!bytes) return {};
  QImage picture = DecodeImage(*bytes, "bmp");
  if (picture.isNull() || picture.width() > kMaxPictureSide || picture.height() > kMaxPictureSide) return {};
  picture.convertTo(QImage::Format_RGB32);  // blue, green, red, 0xFF
  BitmapLayout layout;
  layout.Width = picture.width();
  layout.Height = picture.height();
  layout.BytesPerPixel = 4;
  layout.BottomUp = false;
  layout.Stride = static_cast<std::size_t>(picture.bytesPerLine());
  return PlacePicture(BitmapView{layout, picture.constBits()}, box, fit, transparent);
}

PlacedPicture PlaceImagePicture(const TImage& image, TSize box) {
  return PlaceStoredPicture(FindBitmapResource(image.Picture.ResourceName), FitOf(image), image.Transparent, box);
}

QImage ToQImage(const PlacedPicture& placed) {
  if (placed.Empty()) return {};
  return QImage(reinterpret_cast<const uchar*>(placed.Pixels.data()), placed.Rect.Width, placed.Rect.Height,
                static_cast<qsizetype>(placed.Rect.Width) * 4, QImage::Format_ARGB32_Premultiplied)
      .copy();
}

QIcon ProgramIcon() {
  QIcon icon;
  for (auto png : {&res::icon_16_png, &res::icon_24_png, &res::icon_32_png, &res::icon_48_png,
                   &res::icon_256_png}) {
    const QImage image = DecodeImage(Unowned(png()), "png");
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace vantrel::qt
