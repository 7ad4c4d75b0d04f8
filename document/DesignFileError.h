#pragma once

#include <string>
#include <utility>
#include <variant>

namespace zw {

enum class DesignFileErrc {
  CannotCreate,            // "Konnte Datei nicht erstellen!"
  CannotOpen,              // "Konnte Datei nicht öffnen!"
  ReadBeyondEnd,           // "Read beyond end of file"
  DiskFull,                // "Disk full"
  IoError,                 // "I/O error %d"
  InvalidFileName,         // "Ungültiger Dateiname - %s"
  PictureNameNotStorable,  // a picture path the file cannot hold without pointing elsewhere
};

// Why reading or writing a design file failed. Only the window turns it into a message box.
struct DesignFileError {
  DesignFileError(DesignFileErrc code, int systemCode = 0, std::string name = {})
      : Code(code), SystemCode(systemCode), Name(std::move(name)) {}

  DesignFileErrc Code;
  int SystemCode = 0;  // errno, for IoError
  std::string Name;    // the file name concerned (UTF-8), for the two name errors

  // The program's message for the error, UTF-8.
  std::string Message() const;
  // The two failures to create or open the file go to an information box; the others are
  // run-time errors for the application's error box.
  bool IsInfoMessage() const {
    return Code == DesignFileErrc::CannotCreate || Code == DesignFileErrc::CannotOpen;
  }
  friend bool operator==(const DesignFileError&, const DesignFileError&) = default;
};

// A value or the error that prevented it.
template <class T>
class DesignResult {
 public:
  DesignResult(T value) : v_(std::move(value)) {}
  DesignResult(DesignFileError error) : v_(std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<0>(v_); }
  T& value() & { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  const DesignFileError& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, DesignFileError> v_;
};

template <>
class DesignResult<void> {
 public:
  DesignResult() = default;
  DesignResult(DesignFileError error) : error_(std::move(error)), ok_(false) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const DesignFileError& error() const { return error_; }

 private:
  DesignFileError error_{DesignFileErrc::IoError};
  bool ok_ = true;
};

}  // namespace zw
