// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
// An SVG holds each picture once and refers to it per draw, and is otherwise the document
// Qt's generator writes.
#include "qt/SvgPictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <functional>
#include <map>

#include "calibration/FixedCalibration.h"
#include "document/DesignFields.h"
#include "qt/SvgExport.h"
#include "tests/support/qt/PixelTestHelpers.h"

namespace zw {
namespace {

// The document with every reference replaced by the picture it refers to, drawn in place,
// and the definitions taken out: what the generator wrote for the same drawing.
QByteArray Expanded(const QByteArray& svg) {
  QString text = QString::fromUtf8(svg);
  static const QRegularExpression def(
      R"re(<image id="([^"]+)" ([^>]*) (xlink:href="data:[^"]*") />\n)re");
  std::map<QString, std::pair<QString, QString>> defs;  // id → look, data
  for (auto m = def.globalMatch(text); m.hasNext();) {
    const auto found = m.next();
    defs[found.captured(1)] = {found.captured(2), found.captured(3)};
  }
  text.remove(def);
  static const QRegularExpression use(
      R"re(<use x="([^"]*)" y="([^"]*)" xlink:href="#([^"]+)" />)re");
  QString out;
  qsizetype from = 0;
  for (auto m = use.globalMatch(text); m.hasNext();) {
    const auto found = m.next();
    out += text.mid(from, found.capturedStart() - from);
    const auto& [look, data] = defs.at(found.captured(3));
    out += "<image x=\"" + found.captured(1) + "\" y=\"" + found.captured(2) + "\" " + look + " " +
           data + " />";
    from = found.capturedEnd();
  }
  out += text.mid(from);
  return out.toUtf8();
}

// The drawing on a generator, with the pictures drawn by `draw`.
QByteArray Generated(
    const std::function<void(QPainter&, const QRect&, const QImage&)>& draw,
    const std::function<void(const std::function<void(const QRect&, const QImage&)>&)>& scene) {
  QByteArray svg;
  QBuffer buffer(&svg);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setResolution(2540);
  generator.setSize(QSize(2000, 2000));
  generator.setViewBox(QRectF(0, 0, 20, 20));
  QPainter painter(&generator);
  painter.scale(0.1, 0.1);
  scene([&](const QRect& target, const QImage& image) { draw(painter, target, image); });
  painter.end();
  return svg;
}

QImage Filled(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  image.setPixel(0, 0, 0xff123456);
  return image;
}

TEST(SvgPictures, EachPictureOnceAtEachSizeAndOtherwiseTheGeneratorsDocument) {
  const QImage tile = Filled(16, 12, 0xffc0ffee);
  const QImage logo = Filled(5, 7, 0xff00ff00);
  const QImage alpha = Filled(4, 4, 0x80ff0000).convertToFormat(QImage::Format_ARGB32);
  const auto scene = [&](const std::function<void(const QRect&, const QImage&)>& draw) {
    for (int i = 0; i < 6; ++i) draw(QRect(16 * i, 0, 16, 12), tile);
    draw(QRect(0, 12, 8, 12), tile);  // an edge tile: the whole picture, squeezed
    draw(QRect(50, 50, 5, 7), logo);
    draw(QRect(60, 50, 4, 4), alpha);
    draw(QRect(16, 12, 16, 12), tile);
  };
  const QByteArray plain = Generated(
      [](QPainter& p, const QRect& target, const QImage& image) { p.drawImage(target, image); },
      scene);
  SvgPictures pictures;
  const QByteArray markers =
      Generated([&](QPainter& p, const QRect& target,
                    const QImage& image) { pictures.Draw(p, target, image); },
                scene);
  const QByteArray resolved = pictures.Resolve(markers);
  ASSERT_FALSE(resolved.isEmpty());
  // The tile at two sizes, the logo, the picture with alpha.
  EXPECT_EQ(resolved.count("base64,"), 4);
  EXPECT_EQ(resolved.count("<use "), 10);
  EXPECT_EQ(Expanded(resolved), plain);
  // A document without the markers drawn is refused, not passed on with them missing.
  EXPECT_TRUE(pictures.Resolve(plain).isEmpty());
}

QImage Rasterised(const QByteArray& svg, QSize size) {
  QSvgRenderer renderer(svg);
  EXPECT_TRUE(renderer.isValid());
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(QPointF(0, 0), size));
  return image;
}

// A page tiled with its texture (lines not merged, so drawn as vectors over the tiles) holds
// the texture once, and renders as the tiles drawn one by one.
TEST(SvgPictures, ATexturedPageHoldsItsTextureOnce) {
  const ExportSheet sheet = SheetOfPage({827, 1169, 100, 100});  // A4
  TPaperDesign design = NewDesign();
  design.Edit1 = "Zeilwerk";
  const TDibImage texture = test::RandomDib(97, 61, 24, 5);
  const TDibImage logo = test::RandomDib(30, 20, 24, 6);
  const auto svg = SheetSvg(sheet, FixedCalibration(TCalibration{}), design, logo, texture);
  ASSERT_TRUE(svg);
  const QByteArray& text = svg.value();
  EXPECT_GE(text.count("<use "), 20);
  // The texture whole, at the right and the bottom edge and in the corner at most, the logo.
  EXPECT_LE(text.count("base64,"), 5);
  const QSize size(827, 1169);
  const QImage want = Rasterised(Expanded(text), size);
  const QImage got = Rasterised(text, size);
  EXPECT_TRUE(got == want) << test::Where(got, want);
}

}  // namespace
}  // namespace zw
