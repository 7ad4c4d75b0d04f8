// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/SvgPictures.h"

#include <QBuffer>
#include <QPainter>
#include <tuple>

namespace zw {

namespace {

// A marker is 2 × 1 pixels: this colour, then the picture's index.
constexpr QRgb kMarkerTag = 0xff5a17e0;
// A marker's PNG is about a hundred characters of base64; a picture's data is never decoded.
constexpr qsizetype kMarkerDataLimit = 400;

constexpr char kImageStart[] = "<image ";
constexpr char kHrefStart[] = " xlink:href=\"data:image/png;base64,";

QByteArray PngBase64(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png.toBase64();
}

// The value of attribute `name` in `attributes` (the text of an element's attributes).
QByteArray Attribute(const QByteArray& attributes, const QByteArray& name) {
  const QByteArray key = name + "=\"";
  qsizetype at = 0;
  while ((at = attributes.indexOf(key, at)) >= 0) {
    if (at == 0 || attributes[at - 1] == ' ') break;
    at += key.size();
  }
  if (at < 0) return {};
  const qsizetype begin = at + key.size();
  const qsizetype end = attributes.indexOf('"', begin);
  return end < 0 ? QByteArray() : attributes.mid(begin, end - begin);
}

}  // namespace

QImage SvgPictures::Marker(int index) {
  QImage marker(2, 1, QImage::Format_RGB32);
  marker.setPixel(0, 0, kMarkerTag);
  marker.setPixel(1, 0, 0xff000000u | QRgb(index));
  return marker;
}

int SvgPictures::MarkerIndex(const QByteArray& pngBase64) {
  if (pngBase64.size() > kMarkerDataLimit) return -1;
  const QImage image = QImage::fromData(QByteArray::fromBase64(pngBase64), "PNG");
  if (image.size() != QSize(2, 1) || image.pixel(0, 0) != kMarkerTag) return -1;
  return int(image.pixel(1, 0) & 0xffffff);
}

void SvgPictures::Draw(QPainter& painter, const QRect& target, const QImage& image) {
  auto [at, added] = byKey_.try_emplace(image.cacheKey(), int(pictures_.size()));
  if (added) {
    pictures_.push_back(image);
    markers_.push_back(Marker(at->second));
  }
  painter.drawImage(target, markers_[std::size_t(at->second)]);
  ++draws_;
}

QByteArray SvgPictures::Resolve(const QByteArray& svg) const {
  if (draws_ == 0) return svg;
  const qsizetype defsEnd = svg.indexOf("</defs>");
  if (defsEnd < 0) return {};  // no document of the generator's
  QByteArray defs;
  QByteArray body;
  body.reserve(svg.size());
  // A definition per picture and look (size, aspect, rendering): (index, look) → its id.
  std::map<std::tuple<int, QByteArray>, int> defined;
  qsizetype from = defsEnd;
  int resolved = 0;
  qsizetype at = 0;
  while ((at = svg.indexOf(kImageStart, from)) >= 0) {
    const qsizetype end = svg.indexOf("/>", at);
    const qsizetype href = svg.indexOf(kHrefStart, at);
    if (end < 0 || href < 0 || href > end) break;
    const qsizetype dataBegin = href + qsizetype(sizeof(kHrefStart) - 1);
    const qsizetype dataEnd = svg.indexOf('"', dataBegin);
    const int index = MarkerIndex(svg.mid(dataBegin, dataEnd - dataBegin));
    body += svg.mid(from, at - from);
    from = end + 2;
    if (index < 0 || std::size_t(index) >= pictures_.size()) {
      body += svg.mid(at, from - at);  // a picture drawn otherwise stays as it is
      continue;
    }
    const qsizetype attributesBegin = at + qsizetype(sizeof(kImageStart) - 1);
    const QByteArray attributes = svg.mid(attributesBegin, href - attributesBegin);
    const QByteArray x = Attribute(attributes, "x");
    const QByteArray y = Attribute(attributes, "y");
    // Everything but the place: width, height, aspect and rendering.
    QByteArray look = attributes;
    look.replace("x=\"" + x + "\" ", "").replace("y=\"" + y + "\" ", "");
    const auto [def, added] = defined.try_emplace({index, look}, int(defined.size()));
    const QByteArray id = "zwpicture" + QByteArray::number(def->second);
    if (added) {
      defs += "<image id=\"" + id + "\" " + look + kHrefStart +
              PngBase64(pictures_[std::size_t(index)]) + "\" />\n";
    }
    body += "<use x=\"" + x + "\" y=\"" + y + "\" xlink:href=\"#" + id + "\" />";
    ++resolved;
  }
  if (resolved != draws_) return {};
  body += svg.mid(from);
  return svg.left(defsEnd) + defs + body;
}

}  // namespace zw
