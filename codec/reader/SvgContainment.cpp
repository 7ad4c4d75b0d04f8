// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "codec/reader/SvgContainment.h"

#include <zlib.h>

#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <set>

#include "codec/reader/PictureFormat.h"

namespace zw {

namespace {

bool IsGzip(const QByteArray& bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
         static_cast<unsigned char>(bytes[1]) == 0x8B;
}

// The unpacked document, or TooLarge past `maxBytes`, or Damaged.
Result<QByteArray, DibErrc> Gunzip(const QByteArray& packed, std::int64_t maxBytes) {
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return DibErrc::NoMemory;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
  z.avail_in = static_cast<uInt>(packed.size());
  QByteArray out;
  char chunk[64 * 1024];
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    const auto produced = static_cast<qsizetype>(sizeof chunk - z.avail_out);
    if (out.size() + produced > maxBytes) {
      inflateEnd(&z);
      return DibErrc::TooLarge;
    }
    out.append(chunk, produced);
    if (status == Z_OK && produced == 0 && z.avail_in == 0) break;  // cut short
  }
  inflateEnd(&z);
  if (status != Z_STREAM_END) return DibErrc::Damaged;
  return out;
}

// Names as written, prefix and all: read without namespaces, a prefix that is not declared
// stops neither this reading nor the decoder's before the element it is on.
bool IsNamed(QStringView qualified, QStringView local) {
  return qualified == local || (qualified.endsWith(local) && qualified.size() > local.size() &&
                                qualified[qualified.size() - local.size() - 1] == u':');
}

bool IsPictureElement(const QXmlStreamReader& xml) {
  return IsNamed(xml.qualifiedName(), u"image") || IsNamed(xml.qualifiedName(), u"feImage");
}

// What the decoder allocates for a picture embedded as `href`, or -1 when the picture has to
// go: not base64 data, no size before decoding, or an SVG, whose own references the decoder
// would follow.
std::int64_t EmbeddedBytes(QStringView href) {
  // As the decoder tells an embedded picture from a file name: by its first letters.
  if (!href.startsWith(u"data:")) return -1;
  // The decoder takes what follows the last "base64,".
  const qsizetype at = href.lastIndexOf(u"base64,");
  if (at < 0) return -1;
  const QByteArray data = QByteArray::fromBase64(href.mid(at + 7).toLatin1());
  QBuffer buffer;
  buffer.setData(data);
  if (!buffer.open(QIODevice::ReadOnly)) return -1;
  QImageReader reader(&buffer);
  const QByteArray format = reader.format();
  if (format.isEmpty() || format.startsWith("svg")) return -1;
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return -1;
  const std::int64_t picture = std::int64_t{size.width()} * size.height() * 4;
  const DecoderCanvas canvas = DecoderCanvasOf(format, data.left(kPictureHeaderBytes));
  const std::int64_t working = std::int64_t{canvas.Size.width()} *
                               std::max(canvas.Size.height(), 0) * 4 * (1 + canvas.Spare);
  return std::max(picture, working);
}

// The document again, token for token, without the picture elements whose ordinals (among
// all start elements) are in `drop`, and without anything inside them.
QByteArray Without(const QByteArray& text, const std::set<qint64>& drop) {
  QByteArray out;
  QXmlStreamReader xml(text);
  xml.setNamespaceProcessing(false);
  QXmlStreamWriter writer(&out);
  qint64 ordinal = -1;
  int skipping = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.hasError()) break;
    if (xml.isStartElement()) {
      ++ordinal;
      if (skipping > 0 || drop.count(ordinal) != 0) {
        ++skipping;
        continue;
      }
    } else if (xml.isEndElement() && skipping > 0) {
      --skipping;
      continue;
    }
    if (skipping == 0) writer.writeCurrentToken(xml);
  }
  return out;
}

}  // namespace

Result<ContainedSvg, DibErrc> ContainSvg(const QByteArray& bytes, std::int64_t maxBytes) {
  ContainedSvg svg;
  if (IsGzip(bytes)) {
    auto text = Gunzip(bytes, maxBytes);
    if (!text) return text.error();
    svg.Text = std::move(text).value();
  } else {
    svg.Text = bytes;
  }

  std::set<qint64> drop;
  QXmlStreamReader xml(svg.Text);
  xml.setNamespaceProcessing(false);
  qint64 ordinal = -1;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    ++ordinal;
    if (!IsPictureElement(xml)) continue;
    bool keep = true;
    bool referenced = false;
    for (const QXmlStreamAttribute& a : xml.attributes()) {
      // xlink:href, href, or any prefix bound to anything: each is a place to read from.
      if (!IsNamed(a.qualifiedName(), u"href")) continue;
      referenced = true;
      const std::int64_t embedded = EmbeddedBytes(a.value());
      if (embedded < 0) {
        keep = false;
        break;
      }
      svg.EmbeddedBytes += embedded;
      if (svg.EmbeddedBytes > maxBytes) return DibErrc::TooLarge;
    }
    if (referenced && !keep) drop.insert(ordinal);
  }
  // A document that does not parse is left to the decoder to refuse, unless it must change.
  if (!drop.empty()) svg.Text = Without(svg.Text, drop);
  return svg;
}

}  // namespace zw
