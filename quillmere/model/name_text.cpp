/*
 * Converts name text between the Big5 bytes of a save field and the editor's UTF-8, going through
 * GBK in both directions.
 */
#include "quillmere/model/name_text.h"

#include <algorithm>

#include "formats/text/encoding.h"
#include "formats/text/jislib.h"

namespace quillmere {

namespace text = formats::text;

std::string ShowBig5Text(std::span<const uint8_t> field) {
  auto end = std::find(field.begin(), field.end(), uint8_t{0});
  // The bytes are copied up to the first NUL, so the in-place conversion below works on the copy
  // and not on the document's field.
  std::vector<uint8_t> bytes(field.begin(), end);
  bytes.push_back(0);
  text::Big5ToGbkText(bytes);
  return text::DecodeField(text::Codepage::Gbk, bytes);
}

std::optional<std::vector<uint8_t>> Big5FieldFromTyped(const std::string& utf8, size_t fieldSize, std::string* error) {
  std::string bad;
  auto gbk = text::Encode(text::Codepage::Gbk, utf8, &bad);
  if (!gbk) {
    if (error) *error = "“" + bad + "”无法保存为存档的字符";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes = *gbk;
  bytes.push_back(0);
  // A positive count from the conversion means some character has no Big5 code.
  if (text::GbkToBig5Text(bytes) > 0) {
    if (error) *error = "“" + utf8 + "”中有繁体中文无法表示的字符";
    return std::nullopt;
  }
  bytes.pop_back();
  // The NUL needs its own byte. A 5-byte field holds 4 text bytes, so three Chinese characters (6
  // bytes) are refused.
  if (bytes.size() + 1 > fieldSize) {
    if (error) *error = "“" + utf8 + "”太长，最多 " + std::to_string(fieldSize - 1) + " 个字节（两个汉字）";
    return std::nullopt;
  }
  bytes.resize(fieldSize, 0);
  return bytes;
}

}  // namespace quillmere
