// A small streaming JSON writer: objects, arrays, numbers, strings (UTF-8),
// pretty-printed with two-space indents. Misuse (a value without a key inside
// an object) is a programming error and throws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace s10cli {

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(const std::string& key);

  JsonWriter& Value(const std::string& text);
  JsonWriter& Value(const char* text) { return Value(std::string(text)); }
  JsonWriter& Value(long long number);
  JsonWriter& Value(unsigned long long number);
  JsonWriter& Value(int number) { return Value(static_cast<long long>(number)); }
  JsonWriter& Value(unsigned number) { return Value(static_cast<unsigned long long>(number)); }
  JsonWriter& Value(long number) { return Value(static_cast<long long>(number)); }
  JsonWriter& Value(unsigned long number) { return Value(static_cast<unsigned long long>(number)); }
  JsonWriter& Value(bool flag);
  JsonWriter& Null();

  // Arrays of small numbers on one line (byte sets, bit fields).
  template <typename Container>
  JsonWriter& NumberArray(const Container& numbers) {
    BeginInlineArray();
    for (auto n : numbers) Value(static_cast<long long>(n));
    return EndArray();
  }

  // The document so far; complete once every object and array is closed.
  const std::string& Text() const { return out_; }

  static std::string Quote(const std::string& utf8);

 private:
  struct Level {
    bool isObject;
    bool inlineArray;
    int count = 0;
    bool keyPending = false;
  };
  void BeforeValue();
  void NewLine();
  JsonWriter& BeginInlineArray();

  std::string out_;
  std::vector<Level> stack_;
};

}  // namespace s10cli
