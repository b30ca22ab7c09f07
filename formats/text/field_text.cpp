/*
 * Encodes UTF-8 into fixed-size, NUL-padded game text fields, and decodes Big5 fields by way of
 * GBK. Encoding either goes straight to one code page or through GBK and then GbkToBig5Text. Both
 * paths end in Fitted, which needs room for a terminating NUL. Failures come back in FieldText's
 * error, with maxBytes or the character that could not be encoded.
 */
#include "formats/text/field_text.h"

#include <algorithm>

#include "formats/text/jislib.h"

namespace formats::text {

namespace {

FieldText Fitted(std::vector<uint8_t> bytes, size_t fieldSize) {
  FieldText result;
  // At least one NUL must fit. A field of 8 bytes takes at most 7 encoded bytes, and a field of 0
  // takes none.
  if (fieldSize == 0 || bytes.size() > fieldSize - 1) {
    result.error = FieldTextError::kTooLong;
    result.maxBytes = fieldSize == 0 ? 0 : fieldSize - 1;
    return result;
  }
  bytes.resize(fieldSize, 0);
  result.bytes = std::move(bytes);
  return result;
}

FieldText Unencodable(std::string character) {
  FieldText result;
  result.error = FieldTextError::kUnencodable;
  result.character = std::move(character);
  return result;
}

}  // namespace

FieldText EncodeFieldText(Codepage codepage, const std::string& utf8, size_t fieldSize) {
  std::string bad;
  auto encoded = Encode(codepage, utf8, &bad);
  if (!encoded) return Unencodable(bad);
  return Fitted(std::move(*encoded), fieldSize);
}

FieldText EncodeGbkTypedAsBig5(const std::string& utf8, size_t fieldSize) {
  std::string bad;
  auto gbk = Encode(Codepage::Gbk, utf8, &bad);
  if (!gbk) return Unencodable(bad);
  std::vector<uint8_t> bytes = std::move(*gbk);
  bytes.push_back(0);
  // The NUL is appended for the conversion and popped again before fitting. A positive return is
  // reported as no traditional form, with no character named.
  if (GbkToBig5Text(bytes) > 0) {
    FieldText result;
    result.error = FieldTextError::kNoTraditionalForm;
    return result;
  }
  bytes.pop_back();
  return Fitted(std::move(bytes), fieldSize);
}

std::string DecodeBig5AsGbk(std::span<const uint8_t> field) {
  auto end = std::find(field.begin(), field.end(), uint8_t{0});
  std::vector<uint8_t> bytes(field.begin(), end);
  bytes.push_back(0);
  // The converted bytes are decoded as GBK, and DecodeField stops at the appended NUL.
  Big5ToGbkText(bytes);
  return DecodeField(Codepage::Gbk, bytes);
}

}  // namespace formats::text
