#include "json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace e2e {
namespace {

const Json kNull;
const Json::Array kEmptyArray;
const Json::Object kEmptyObject;

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void DumpString(const std::string& s, std::string& out) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void DumpValue(const Json& v, std::string& out) {
  switch (v.kind()) {
    case Json::Kind::kNull:
      out += "null";
      break;
    case Json::Kind::kBool:
      out += v.AsBool() ? "true" : "false";
      break;
    case Json::Kind::kNumber: {
      char buf[32];
      double n = v.AsNumber();
      if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 9e15) {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
      } else {
        std::snprintf(buf, sizeof buf, "%.17g", std::isfinite(n) ? n : 0.0);
      }
      out += buf;
      break;
    }
    case Json::Kind::kString:
      DumpString(v.AsString(), out);
      break;
    case Json::Kind::kArray: {
      out += '[';
      bool first = true;
      for (const Json& item : v.AsArray()) {
        if (!first) out += ',';
        first = false;
        DumpValue(item, out);
      }
      out += ']';
      break;
    }
    case Json::Kind::kObject: {
      out += '{';
      bool first = true;
      for (const auto& [key, item] : v.AsObject()) {
        if (!first) out += ',';
        first = false;
        DumpString(key, out);
        out += ':';
        DumpValue(item, out);
      }
      out += '}';
      break;
    }
  }
}

// Recursive descent over the whole text; depth is bounded so a hostile line cannot exhaust the stack.
class Parser {
 public:
  explicit Parser(const std::string& text) : s_(text) {}

  std::optional<Json> ParseDocument(std::string* error) {
    std::optional<Json> v = ParseValue(0);
    SkipSpace();
    if (v && pos_ != s_.size()) Fail("trailing characters");
    if (!error_.empty()) {
      if (error) *error = error_ + " at offset " + std::to_string(pos_);
      return std::nullopt;
    }
    return v;
  }

 private:
  static constexpr int kMaxDepth = 32;

  void Fail(const char* why) {
    if (error_.empty()) error_ = why;
  }
  void SkipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' || s_[pos_] == '\n')) ++pos_;
  }
  bool Eat(char c) {
    SkipSpace();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool EatWord(const char* word) {
    std::string w(word);
    if (s_.compare(pos_, w.size(), w) != 0) return false;
    pos_ += w.size();
    return true;
  }

  std::optional<Json> ParseValue(int depth) {
    if (depth > kMaxDepth) {
      Fail("nesting too deep");
      return std::nullopt;
    }
    SkipSpace();
    if (pos_ >= s_.size()) {
      Fail("unexpected end");
      return std::nullopt;
    }
    char c = s_[pos_];
    if (c == '{') return ParseObject(depth);
    if (c == '[') return ParseArray(depth);
    if (c == '"') {
      std::optional<std::string> str = ParseString();
      if (!str) return std::nullopt;
      return Json(*str);
    }
    if (EatWord("true")) return Json(true);
    if (EatWord("false")) return Json(false);
    if (EatWord("null")) return Json();
    return ParseNumber();
  }

  std::optional<Json> ParseNumber() {
    size_t start = pos_;
    if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    while (pos_ < s_.size() && std::string("0123456789.eE+-").find(s_[pos_]) != std::string::npos) ++pos_;
    std::string token = s_.substr(start, pos_ - start);
    char* end = nullptr;
    double n = std::strtod(token.c_str(), &end);
    if (token.empty() || end != token.c_str() + token.size()) {
      Fail("bad value");
      return std::nullopt;
    }
    return Json(n);
  }

  std::optional<uint32_t> ParseHex4() {
    if (pos_ + 4 > s_.size()) return std::nullopt;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = s_[pos_++];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= c - '0';
      else if (c >= 'a' && c <= 'f')
        v |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        v |= c - 'A' + 10;
      else
        return std::nullopt;
    }
    return v;
  }

  bool ParseEscape(std::string& out) {
    char e = s_[pos_++];
    switch (e) {
      case '"':
        out += '"';
        return true;
      case '\\':
        out += '\\';
        return true;
      case '/':
        out += '/';
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u': {
        std::optional<uint32_t> cp = ParseHex4();
        if (!cp) return false;
        if (*cp >= 0xD800 && *cp < 0xDC00 && s_.compare(pos_, 2, "\\u") == 0) {
          pos_ += 2;
          std::optional<uint32_t> low = ParseHex4();
          if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
          *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
        }
        AppendUtf8(out, *cp);
        return true;
      }
      default:
        return false;
    }
  }

  std::optional<std::string> ParseString() {
    ++pos_;  // opening quote
    std::string out;
    while (pos_ < s_.size() && s_[pos_] != '"') {
      if (s_[pos_] == '\\') {
        ++pos_;
        if (pos_ >= s_.size() || !ParseEscape(out)) {
          Fail("bad escape in string");
          return std::nullopt;
        }
      } else {
        out += s_[pos_++];
      }
    }
    if (pos_ >= s_.size()) {
      Fail("unterminated string");
      return std::nullopt;
    }
    ++pos_;
    return out;
  }

  std::optional<Json> ParseArray(int depth) {
    ++pos_;
    Json::Array items;
    if (Eat(']')) return Json(std::move(items));
    do {
      std::optional<Json> v = ParseValue(depth + 1);
      if (!v) return std::nullopt;
      items.push_back(std::move(*v));
    } while (Eat(','));
    if (!Eat(']')) {
      Fail("expected ']'");
      return std::nullopt;
    }
    return Json(std::move(items));
  }

  std::optional<Json> ParseObject(int depth) {
    ++pos_;
    Json::Object members;
    if (Eat('}')) return Json(std::move(members));
    do {
      SkipSpace();
      if (pos_ >= s_.size() || s_[pos_] != '"') {
        Fail("expected a member name");
        return std::nullopt;
      }
      std::optional<std::string> key = ParseString();
      if (!key) return std::nullopt;
      if (!Eat(':')) {
        Fail("expected ':'");
        return std::nullopt;
      }
      std::optional<Json> v = ParseValue(depth + 1);
      if (!v) return std::nullopt;
      members[*key] = std::move(*v);
    } while (Eat(','));
    if (!Eat('}')) {
      Fail("expected '}'");
      return std::nullopt;
    }
    return Json(std::move(members));
  }

  const std::string& s_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace

const Json::Array& Json::AsArray() const { return array_ ? *array_ : kEmptyArray; }
const Json::Object& Json::AsObject() const { return object_ ? *object_ : kEmptyObject; }

const Json& Json::operator[](const std::string& key) const {
  if (!object_) return kNull;
  auto it = object_->find(key);
  return it == object_->end() ? kNull : it->second;
}

std::string Json::Dump() const {
  std::string out;
  DumpValue(*this, out);
  return out;
}

std::optional<Json> Json::Parse(const std::string& text, std::string* error) {
  return Parser(text).ParseDocument(error);
}

}  // namespace e2e
