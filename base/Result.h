// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <utility>
#include <variant>

namespace zw {

// A value, or the error that prevented it. Each domain brings its own error type, a struct
// with an enum class code and whatever detail the code needs; only the application and the
// command-line tool turn errors into words. Dropping a result unread is a compile error, so
// no failure goes unnoticed by accident.
template <class T, class E>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : v_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Reading the value of a failed result (or the error of a good one) throws
  // std::bad_variant_access.
  const T& value() const& { return std::get<0>(v_); }
  T& value() & { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  const E& error() const { return std::get<1>(v_); }

  // The value, or `fallback` when there is none: for callers to whom a failure means the
  // empty value and the reason does not matter.
  T value_or(T fallback) && { return ok() ? std::get<0>(std::move(v_)) : std::move(fallback); }

 private:
  std::variant<T, E> v_;
};

template <class E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  Result(E error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Throws std::bad_optional_access on a good result.
  const E& error() const { return error_.value(); }

 private:
  std::optional<E> error_;
};

}  // namespace zw
