// The 256 palette pictures, 16 x 16 each, cut from the game's tile sheet so the
// editor shows what the game shows.
#pragma once

#include <QImage>
#include <QString>
#include <array>

namespace fieldwright {

inline constexpr int kTileSize = 16;

class TilePictures {
 public:
  // Loads `sheetPath`; when it is missing or too small every code gets a plain
  // square with its number instead and LoadError() says why.
  explicit TilePictures(const QString& sheetPath);

  const QImage& Picture(int code) const { return pictures_[static_cast<size_t>(code & 0xFF)]; }
  bool FromSheet() const { return error_.isEmpty(); }
  const QString& LoadError() const { return error_; }

 private:
  std::array<QImage, 256> pictures_;
  QString error_;
};

}  // namespace fieldwright
