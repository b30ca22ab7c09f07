// A small JSON value for the driver's one-line requests and replies.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class Json {
 public:
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  using Array = std::vector<Json>;
  using Object = std::map<std::string, Json>;

  Json() = default;
  Json(bool b) : kind_(Kind::kBool), bool_(b) {}
  Json(int n) : kind_(Kind::kNumber), number_(n) {}
  Json(long n) : kind_(Kind::kNumber), number_(static_cast<double>(n)) {}
  Json(long long n) : kind_(Kind::kNumber), number_(static_cast<double>(n)) {}
  Json(unsigned n) : kind_(Kind::kNumber), number_(n) {}
  Json(unsigned long n) : kind_(Kind::kNumber), number_(static_cast<double>(n)) {}
  Json(unsigned long long n) : kind_(Kind::kNumber), number_(static_cast<double>(n)) {}
  Json(double n) : kind_(Kind::kNumber), number_(n) {}
  Json(const char* s) : kind_(Kind::kString), string_(s) {}
  Json(std::string s) : kind_(Kind::kString), string_(std::move(s)) {}
  Json(Array a) : kind_(Kind::kArray), array_(std::make_shared<Array>(std::move(a))) {}
  Json(Object o) : kind_(Kind::kObject), object_(std::make_shared<Object>(std::move(o))) {}

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::kNull; }
  bool AsBool() const { return bool_; }
  double AsNumber() const { return number_; }
  const std::string& AsString() const { return string_; }
  const Array& AsArray() const;
  const Object& AsObject() const;
  // Member lookup on an object; a missing member (or a non-object) gives null.
  const Json& operator[](const std::string& key) const;

  std::string Dump() const;
  // Parses one JSON text; nullopt (with a reason in *error) on malformed input.
  static std::optional<Json> Parse(const std::string& text, std::string* error);

 private:
  Kind kind_ = Kind::kNull;
  bool bool_ = false;
  double number_ = 0;
  std::string string_;
  std::shared_ptr<Array> array_;
  std::shared_ptr<Object> object_;
};

}  // namespace e2e
