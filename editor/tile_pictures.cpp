/*
 * Builds the 256 tile pictures once, in the constructor: each code's 16 x 16 square is cut from
 * the sheet and converted to RGB32, or, when the sheet cannot be used, drawn as a coloured square
 * with the code printed on it.
 */
#include "editor/tile_pictures.h"

#include <QFileInfo>
#include <QPainter>
#include <charconv>

namespace fieldwright {

namespace {

// Style 0, frame 0 of the sheet: 128 tiles per 2048-pixel band.
constexpr int kSheetWidth = 2048;

QRect SheetRect(int code) {
  // Tiles lie in reading order, 128 per band: code 130 gives offset 2080, so x = 2080 % 2048 = 32
  // and y = 16 * (2080 / 2048) = 16.
  const int offset = code * kTileSize;
  return {offset % kSheetWidth, kTileSize * (offset / kSheetWidth), kTileSize, kTileSize};
}

QImage PlainSquare(int code) {
  QImage img(kTileSize, kTileSize, QImage::Format_RGB32);
  // Spread the hues so neighbouring codes differ.
  img.fill(QColor::fromHsv((code * 47) % 360, 90 + (code % 3) * 50, 150 + (code % 5) * 20));
  QPainter p(&img);
  QFont font = p.font();
  font.setPixelSize(7);
  p.setFont(font);
  p.setPen(Qt::black);
  char digits[4];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, code);
  (void)ec;  // 0..255 always fits
  p.drawText(QRect(0, 0, kTileSize, kTileSize), Qt::AlignCenter,
             QString::fromLatin1(digits, end - digits));
  return img;
}

}  // namespace

TilePictures::TilePictures(const QString& sheetPath) {
  QImage sheet;
  if (!QFileInfo::exists(sheetPath)) {
    error_ = QStringLiteral("The tile sheet %1 is missing.").arg(sheetPath);
  } else if (!sheet.load(sheetPath)) {
    error_ = QStringLiteral("The tile sheet %1 cannot be read.").arg(sheetPath);
  } else if (!sheet.rect().contains(SheetRect(255))) {
    error_ = QStringLiteral("The tile sheet %1 is too small.").arg(sheetPath);
  }
  for (int code = 0; code < 256; ++code) {
    pictures_[static_cast<size_t>(code)] =
        error_.isEmpty() ? sheet.copy(SheetRect(code)).convertToFormat(QImage::Format_RGB32)
                         : PlainSquare(code);
  }
  if (!error_.isEmpty())
    error_ += QStringLiteral(" Plain numbered squares stand in for the tiles.");
}

}  // namespace fieldwright
