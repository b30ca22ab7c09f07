/*
 * Builds the simplified-Chinese name codec. It shows a field's Big5 bytes as GBK, encodes typed
 * GBK text as Big5 for a field of a given size, and words a failed encoding's error as a refusal.
 */
#include "editor/save_access.h"

namespace editor {

namespace text = formats::text;

TextCodec SimplifiedNameCodec() {
  TextCodec codec;
  codec.show = [](std::span<const uint8_t> field) { return text::DecodeBig5AsGbk(field); };
  codec.encode = [](const std::string& typed, size_t size) { return text::EncodeGbkTypedAsBig5(typed, size); };
  codec.refusal = [](const text::FieldText& result, const std::string& typed) -> std::string {
    switch (result.error) {
      case text::FieldTextError::kUnencodable:
        // Only this error quotes the single offending character; the others quote the whole typed
        // text.
        return "“" + result.character + "”无法保存为存档的字符";
      case text::FieldTextError::kNoTraditionalForm:
        return "“" + typed + "”中有繁体中文无法表示的字符";
      case text::FieldTextError::kTooLong:
        return "“" + typed + "”太长，最多 " + std::to_string(result.maxBytes) + " 个字节（两个汉字）";
      case text::FieldTextError::kNone:
        break;
    }
    // No error gives an empty message.
    return {};
  };
  return codec;
}

}  // namespace editor
