/*
 * Builds an indented JSON document step by step in one string. A stack holds one level per open
 * object or array, with its element count, whether it is an inline array, and whether an object
 * key still awaits its value. Every value and every Begin call goes through BeforeValue, which
 * writes separators and indentation or throws std::logic_error on misuse; Key does the same for
 * object members. The End calls pop and close a level and add a final newline once the outermost
 * value is complete.
 */
#include "s10/json.h"

#include <cstdio>
#include <stdexcept>

namespace s10cli {

std::string JsonWriter::Quote(const std::string& utf8) {
  std::string s = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"':
        s += "\\\"";
        break;
      case '\\':
        s += "\\\\";
        break;
      case '\n':
        s += "\\n";
        break;
      case '\r':
        s += "\\r";
        break;
      case '\t':
        s += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          s += buf;
        } else {
          s += static_cast<char>(c);
        }
    }
  }
  return s + "\"";
}

void JsonWriter::NewLine() {
  out_ += '\n';
  // Indentation is two spaces per open level, taken after a push or pop, so closing brackets line
  // up with their parent's members.
  out_.append(stack_.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
  // With no open level only one value may be written: a non-empty out_ means the top-level value
  // already exists.
  if (stack_.empty()) {
    if (!out_.empty()) throw std::logic_error("JSON: second top-level value");
    return;
  }
  Level& top = stack_.back();
  if (top.isObject) {
    if (!top.keyPending) throw std::logic_error("JSON: value without key");
    top.keyPending = false;
    return;
  }
  // The post-increment leaves the first element without a comma; inline arrays separate with ", "
  // and never break the line.
  if (top.count++ > 0) out_ += top.inlineArray ? ", " : ",";
  if (!top.inlineArray) NewLine();
}

JsonWriter& JsonWriter::Key(const std::string& key) {
  if (stack_.empty() || !stack_.back().isObject || stack_.back().keyPending)
    throw std::logic_error("JSON: key outside an object");
  Level& top = stack_.back();
  if (top.count++ > 0) out_ += ',';
  NewLine();
  out_ += Quote(key) + ": ";
  top.keyPending = true;
  return *this;
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  out_ += '{';
  stack_.push_back({true, false});
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  if (stack_.empty() || !stack_.back().isObject) throw std::logic_error("JSON: unbalanced object");
  // The count is read before popping; an object with no members closes on the same line as {}.
  bool any = stack_.back().count > 0;
  stack_.pop_back();
  if (any) NewLine();
  out_ += '}';
  if (stack_.empty()) out_ += '\n';
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  stack_.push_back({false, false});
  return *this;
}

JsonWriter& JsonWriter::BeginInlineArray() {
  BeforeValue();
  out_ += '[';
  stack_.push_back({false, true});
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  if (stack_.empty() || stack_.back().isObject) throw std::logic_error("JSON: unbalanced array");
  // A copy, because pop_back would invalidate a reference to the level.
  Level top = stack_.back();
  stack_.pop_back();
  if (top.count > 0 && !top.inlineArray) NewLine();
  out_ += ']';
  if (stack_.empty()) out_ += '\n';
  return *this;
}

JsonWriter& JsonWriter::Value(const std::string& text) {
  BeforeValue();
  out_ += Quote(text);
  return *this;
}

JsonWriter& JsonWriter::Value(long long number) {
  BeforeValue();
  out_ += std::to_string(number);
  return *this;
}

JsonWriter& JsonWriter::Value(unsigned long long number) {
  BeforeValue();
  out_ += std::to_string(number);
  return *this;
}

JsonWriter& JsonWriter::Value(bool flag) {
  BeforeValue();
  out_ += flag ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
  return *this;
}

}  // namespace s10cli
