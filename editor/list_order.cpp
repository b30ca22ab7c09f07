/*
 * Makes a sort key by lowering ASCII letters and encoding to GBK, so comparing key bytes follows
 * the GBK order; text GBK refuses keeps its lowered bytes.
 */
#include "editor/list_order.h"

#include <cctype>

#include "formats/text/encoding.h"

namespace editor {

std::string TextSortKey(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto gbk = formats::text::Encode(formats::text::Codepage::Gbk, text);
  return gbk ? std::string(gbk->begin(), gbk->end()) : text;
}

}  // namespace editor
