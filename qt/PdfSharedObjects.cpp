// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/PdfSharedObjects.h"

#include <QHash>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace zw {

namespace {

struct Object {
  qsizetype At = 0;        // where "n 0 obj" starts
  qsizetype BodyAt = 0;    // after "n 0 obj"
  qsizetype StreamAt = 0;  // where the stream keyword starts; End when none
  qsizetype End = 0;       // the next object, or the cross-reference table
  bool Shareable = false;
};

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; }
bool IsDelimiter(char c) {
  return IsSpace(c) || c == '/' || c == '[' || c == ']' || c == '<' || c == '>' || c == '(' ||
         c == ')' || c == '{' || c == '}' || c == '%';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A non-negative number of at most nine digits at `at`, which moves past it.
std::optional<int> Number(const QByteArray& text, qsizetype& at, qsizetype end) {
  const qsizetype first = at;
  long value = 0;
  while (at < end && IsDigit(text[at]) && at - first < 9) value = value * 10 + (text[at++] - '0');
  if (at == first || (at < end && IsDigit(text[at]))) return std::nullopt;
  return int(value);
}

// The text of a dictionary or array in `text` from `from` to `to` with every reference "n 0 R"
// to an object in `numbers` replaced by "numbers[n] 0 R", strings and names copied as they
// are. Nothing when a reference is to no object of the file or of another generation.
std::optional<QByteArray> Renumbered(const QByteArray& text, qsizetype from, qsizetype to,
                                     const std::vector<int>& numbers) {
  QByteArray out;
  out.reserve(to - from + 16);
  qsizetype at = from;
  while (at < to) {
    const char c = text[at];
    if (c == '(') {
      // A literal string: balanced parentheses, a backslash escapes the next byte.
      const qsizetype start = at++;
      int depth = 1;
      while (at < to && depth > 0) {
        if (text[at] == '\\') {
          at += 2;
          continue;
        }
        if (text[at] == '(') ++depth;
        if (text[at] == ')') --depth;
        ++at;
      }
      if (depth > 0) return std::nullopt;
      out.append(text.constData() + start, at - start);
      continue;
    }
    if (c == '<' && at + 1 < to && text[at + 1] == '<') {
      out.append("<<");
      at += 2;
      continue;
    }
    if (c == '<') {
      const qsizetype close = text.indexOf('>', at);
      if (close < 0 || close >= to) return std::nullopt;
      out.append(text.constData() + at, close + 1 - at);
      at = close + 1;
      continue;
    }
    if (c == '/') {
      // A name, which may hold digits.
      const qsizetype start = at++;
      while (at < to && !IsDelimiter(text[at])) ++at;
      out.append(text.constData() + start, at - start);
      continue;
    }
    if (IsDigit(c) && (at == from || IsDelimiter(text[at - 1]))) {
      qsizetype p = at;
      const auto object = Number(text, p, to);
      qsizetype q = p;
      while (q < to && IsSpace(text[q])) ++q;
      const bool spaced = q > p;
      const auto generation = spaced ? Number(text, q, to) : std::nullopt;
      qsizetype r = q;
      while (r < to && IsSpace(text[r])) ++r;
      if (object && generation && r > q && r < to && text[r] == 'R' &&
          (r + 1 == to || IsDelimiter(text[r + 1]))) {
        if (*generation != 0 || *object <= 0 || std::size_t(*object) >= numbers.size() ||
            numbers[std::size_t(*object)] <= 0) {
          return std::nullopt;
        }
        out.append(QByteArray::number(numbers[std::size_t(*object)]));
        out.append(text.constData() + p, r + 1 - p);
        at = r + 1;
        continue;
      }
      // A number, not a reference.
      out.append(text.constData() + at, p - at);
      at = p;
      continue;
    }
    out.append(c);
    ++at;
  }
  return out;
}

bool Contains(const QByteArray& text, qsizetype from, qsizetype to, const char* what) {
  const qsizetype found = text.indexOf(what, from);
  return found >= 0 && found < to;
}

// Where the keyword "stream" that follows the object's dictionary starts, or `end`.
qsizetype StreamStart(const QByteArray& pdf, qsizetype body, qsizetype end) {
  for (qsizetype at = pdf.indexOf("stream", body); at >= 0 && at < end;
       at = pdf.indexOf("stream", at + 1)) {
    qsizetype before = at;
    while (before > body && IsSpace(pdf[before - 1])) --before;
    const bool afterDictionary =
        before - body >= 2 && pdf[before - 1] == '>' && pdf[before - 2] == '>' && before < at;
    const qsizetype next = at + 6;
    const bool lineEnds = next < end && (pdf[next] == '\n' || pdf[next] == '\r');
    if (afterDictionary && lineEnds) return at;
    if (!afterDictionary) return end;  // "stream" inside the dictionary: no stream follows
  }
  return end;
}

}  // namespace

bool ShareIdenticalObjects(QByteArray& pdf) {
  // The last cross-reference table, as IsCompletePdf finds it.
  const qsizetype startxref = pdf.lastIndexOf("startxref");
  if (startxref < 0) return false;
  qsizetype at = startxref + 9;
  while (at < pdf.size() && IsSpace(pdf[at])) ++at;
  const auto xrefNumber = Number(pdf, at, pdf.size());
  if (!xrefNumber || *xrefNumber <= 0 || *xrefNumber >= startxref) return false;
  const qsizetype xref = *xrefNumber;
  if (pdf.mid(xref, 5) != "xref\n") return false;
  at = xref + 5;
  const auto first = Number(pdf, at, pdf.size());
  if (!first || *first != 0 || at >= pdf.size() || pdf[at++] != ' ') return false;
  const auto count = Number(pdf, at, pdf.size());
  if (!count || *count < 2) return false;
  while (at < pdf.size() && pdf[at] == ' ') ++at;
  if (at >= pdf.size() || pdf[at++] != '\n') return false;
  // One entry of 20 bytes for each object, all of generation 0 and in use but the first.
  const std::size_t n = std::size_t(*count);
  std::vector<Object> objects(n);
  for (std::size_t i = 0; i < n; ++i, at += 20) {
    if (at + 20 > startxref) return false;
    const QByteArray entry = pdf.mid(at, 20);
    if (entry.mid(10, 7) != (i == 0 ? " 65535 " : " 00000 ") || entry[17] != (i == 0 ? 'f' : 'n'))
      return false;
    qsizetype offset = 0;
    for (int d = 0; d < 10; ++d) {
      if (!IsDigit(entry[d])) return false;
      offset = offset * 10 + (entry[d] - '0');
    }
    if (i > 0 && (offset <= 0 || offset >= xref)) return false;
    objects[i].At = offset;
  }
  const qsizetype trailerAt = at;
  if (pdf.mid(trailerAt, 8) != "trailer\n") return false;
  const qsizetype trailerEnd = startxref;

  // Each object runs up to the next one in the file.
  std::vector<std::size_t> order;
  for (std::size_t i = 1; i < n; ++i) order.push_back(i);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return objects[a].At < objects[b].At; });
  for (std::size_t k = 0; k < order.size(); ++k) {
    Object& o = objects[order[k]];
    o.End = k + 1 < order.size() ? objects[order[k + 1]].At : xref;
    const QByteArray header = QByteArray::number(qulonglong(order[k])) + " 0 obj";
    if (o.End <= o.At || pdf.mid(o.At, header.size()) != header) return false;
    o.BodyAt = o.At + header.size();
    if (!pdf.mid(o.BodyAt, o.End - o.BodyAt).trimmed().endsWith("endobj")) return false;
    o.StreamAt = StreamStart(pdf, o.BodyAt, o.End);
    // A page, the page tree, the catalogue and annotations are each one of a kind.
    o.Shareable = !Contains(pdf, o.BodyAt, o.StreamAt, "/Parent") &&
                  !Contains(pdf, o.BodyAt, o.StreamAt, "/Kids") &&
                  !Contains(pdf, o.BodyAt, o.StreamAt, "/Type /Catalog") &&
                  !Contains(pdf, o.BodyAt, o.StreamAt, "/Type /Annot");
  }
  // What the trailer names (the catalogue, the document's information) stays as well.
  {
    std::vector<int> identity(n);
    for (std::size_t i = 1; i < n; ++i) identity[i] = int(i);
    const auto trailer = Renumbered(pdf, trailerAt, trailerEnd, identity);
    if (!trailer) return false;
    for (std::size_t i = 1; i < n; ++i) {
      const QByteArray ref = " " + QByteArray::number(qulonglong(i)) + " 0 R";
      if (trailer->contains(ref)) objects[i].Shareable = false;
    }
  }

  // Objects that read the same once their references are read through `same` are one; until
  // nothing more is found (a stream is the same once its length objects are).
  std::vector<int> same(n);
  for (std::size_t i = 0; i < n; ++i) same[i] = int(i);
  for (bool changed = true; changed;) {
    changed = false;
    // Keyed by the dictionary and the stream's length and hash, so that a large picture is
    // not copied; a stream is the same only when its bytes are.
    QHash<QByteArray, int> seen;
    std::vector<int> next = same;
    for (std::size_t i : order) {
      const Object& o = objects[i];
      if (!o.Shareable) continue;
      auto text = Renumbered(pdf, o.BodyAt, o.StreamAt, same);
      if (!text) return false;
      const QByteArrayView stream(pdf.constData() + o.StreamAt, o.End - o.StreamAt);
      text->append('\0');
      text->append(QByteArray::number(stream.size()) + ' ' +
                   QByteArray::number(qulonglong(qHash(stream))));
      const auto found = seen.constFind(*text);
      int one = int(i);
      if (found == seen.cend()) {
        seen.insert(*text, int(i));
      } else {
        const Object& first = objects[std::size_t(found.value())];
        const QByteArrayView firstStream(pdf.constData() + first.StreamAt,
                                         first.End - first.StreamAt);
        if (firstStream == stream) one = found.value();
      }
      if (next[i] != one) {
        next[i] = one;
        changed = true;
      }
    }
    same = std::move(next);
  }
  std::vector<int> numbers(n, 0);
  int kept = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (same[i] == int(i)) numbers[i] = ++kept;
  }
  if (std::size_t(kept) + 1 == n) return false;
  for (std::size_t i = 1; i < n; ++i) numbers[i] = numbers[std::size_t(same[i])];

  // The file anew: what comes before the first object, the objects kept in their order under
  // their new numbers, a cross-reference table for them and the trailer.
  QByteArray out;
  out.reserve(pdf.size());
  out.append(pdf.constData(), objects[order.front()].At);
  std::vector<qsizetype> offsets(std::size_t(kept) + 1, 0);
  for (std::size_t i : order) {
    if (same[i] != int(i)) continue;
    const Object& o = objects[i];
    const auto text = Renumbered(pdf, o.BodyAt, o.StreamAt, numbers);
    if (!text) return false;
    offsets[std::size_t(numbers[i])] = out.size();
    out.append(QByteArray::number(numbers[i]) + " 0 obj");
    out.append(*text);
    out.append(pdf.constData() + o.StreamAt, o.End - o.StreamAt);
  }
  const qsizetype newXref = out.size();
  out.append("xref\n0 " + QByteArray::number(kept + 1) + "\n0000000000 65535 f \n");
  for (int i = 1; i <= kept; ++i) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offsets[i]));
    out.append(entry, 20);
  }
  auto trailer = Renumbered(pdf, trailerAt, trailerEnd, numbers);
  if (!trailer) return false;
  const qsizetype size = trailer->indexOf("/Size ");
  if (size < 0) return false;
  qsizetype sizeEnd = size + 6;
  if (!Number(*trailer, sizeEnd, trailer->size())) return false;
  trailer->replace(size, sizeEnd - size, "/Size " + QByteArray::number(kept + 1));
  out.append(*trailer);
  out.append("startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n");
  pdf = std::move(out);
  return true;
}

}  // namespace zw
