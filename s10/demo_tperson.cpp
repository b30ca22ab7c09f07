// The demo registered-officer files: TPrsn/TPERSON.S10 as the Chinese
// edition writes it (names and biographies in Big5) and TPrsn-JP/TPERSON.S10
// as the Japanese edition does (the same officers in Shift-JIS). A few dozen
// records are filled, the rest are empty as the game leaves them; the header
// and the bytes between the fields hold values of their own, so that an edit
// that disturbs them shows. Every value comes from the tables below and a
// fixed-seed generator: every run writes the same bytes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/fileio.h"
#include "formats/text/encoding.h"
#include "formats/text/jislib.h"
#include "formats/tperson/tperson.h"
#include "s10/cli.h"
#include "s10/demo.h"

namespace s10cli::demo {
namespace {

namespace tperson = formats::tperson;
namespace f = tperson::fields;
using formats::text::Codepage;
using tperson::TPersonFile;

class Numbers {
 public:
  explicit Numbers(uint32_t seed) : state_(seed) {}
  uint32_t Between(uint32_t low, uint32_t high) {
    state_ = state_ * 1664525u + 1013904223u;
    return low + (state_ >> 8) % (high - low + 1);
  }

 private:
  uint32_t state_;
};

struct Officer {
  const char *xing, *ming, *zi;
  const char *reading, *kana;  // the reading as the Chinese and the Japanese editions keep it
  const char* story;
  uint8_t tongshuai, wuli, zhili, zhengzhi, meili;
};

// Heroes of other ages, registered to meet the Three Kingdoms.
const Officer kOfficers[] = {
    {"李", "靖", "藥師", "ri sei", "リセイ", "唐初名將，善用兵，著有兵法。", 95, 80, 88, 75, 78},
    {"花", "木蘭", "", "ka mokuran", "カモクラン", "代父從軍多年，歸而不受官。", 78, 86, 60, 45, 80},
    {"岳", "飛", "鵬舉", "gaku hi", "ガクヒ", "南宋名將，精忠報國。", 92, 99, 75, 60, 85},
    {"沈", "括", "存中", "shin katsu", "シンカツ", "博學善文，於天文、方志、音樂無所不通。", 40, 30, 96, 88, 70},
    {"韓", "信", "", "kan shin", "カンシン", "漢初名將，背水一戰。", 99, 82, 90, 40, 70},
    {"白", "起", "", "haku ki", "ハクキ", "秦國名將，用兵如神。", 97, 88, 85, 30, 40},
    {"衛", "青", "仲卿", "ei sei", "エイセイ", "漢武帝時大將軍，七出匈奴。", 94, 85, 70, 60, 80},
    {"霍", "去病", "", "kaku kyo", "カクキョ", "少年從軍，封狼居胥。", 95, 93, 72, 35, 82},
    {"王", "翦", "", "ou sen", "オウセン", "秦國老將，滅楚。", 93, 78, 83, 50, 65},
    {"管", "仲", "夷吾", "kan chuu", "カンチュウ", "齊國名相，九合諸侯。", 70, 40, 95, 99, 85},
    {"孫", "武", "長卿", "son bu", "ソンブ", "兵法家，著有孫子兵法。", 92, 70, 99, 80, 50},
    {"樂", "毅", "", "gaku ki", "ガクキ", "燕國上將軍，率五國之兵伐齊。", 91, 75, 86, 70, 78},
    {"田", "單", "", "den tan", "デンタン", "齊國名將，火牛陣。", 88, 65, 89, 72, 70},
    {"廉", "頗", "", "ren pa", "レンパ", "趙國名將，負荊請罪。", 89, 90, 65, 40, 75},
    {"李", "牧", "", "ri boku", "リボク", "趙國名將，大破匈奴。", 94, 84, 80, 55, 78},
    {"蒙", "恬", "", "mou ten", "モウテン", "秦國名將，北築長城。", 88, 84, 70, 60, 70},
    {"項", "籍", "羽", "kou seki", "コウセキ", "西楚霸王，力拔山兮。", 96, 99, 55, 25, 88},
    {"張", "良", "子房", "chou ryou", "チョウリョウ", "漢初謀臣，運籌帷幄之中。", 70, 25, 99, 90, 86},
    {"蕭", "何", "", "shou ka", "ショウカ", "漢初丞相，月下追韓信。", 60, 20, 88, 99, 84},
    {"陳", "平", "", "chin pei", "チンペイ", "漢初謀臣，六出奇計。", 55, 30, 96, 85, 70},
    {"周", "亞夫", "", "shuu afu", "シュウアフ", "漢代名將，細柳治軍。", 92, 75, 78, 65, 60},
    {"班", "超", "仲升", "han chou", "ハンチョウ", "投筆從戎，出使西域。", 87, 76, 85, 82, 88},
    {"馬", "援", "文淵", "ba en", "バエン", "東漢名將，馬革裹屍。", 90, 85, 78, 70, 80},
    {"李", "廣", "", "ri kou", "リコウ", "漢代名將，人稱飛將軍。", 88, 99, 55, 40, 86},
    {"秦", "瓊", "叔寶", "shin kei", "シンケイ", "唐初名將，勇冠三軍。", 82, 96, 60, 50, 85},
    {"尉遲", "恭", "", "utsuchi", "ウツチキョウ", "唐初名將，善用槊。", 80, 97, 50, 35, 70},
    {"郭", "子儀", "", "kaku shigi", "カクシギ", "唐代名將，平定安史之亂。", 96, 80, 85, 80, 90},
    {"狄", "青", "漢臣", "teki sei", "テキセイ", "北宋名將，面有刺字。", 90, 91, 70, 50, 75},
    {"韓", "世忠", "良臣", "kan sechu", "カンセイチュウ", "南宋名將，大破金兵。", 91, 90, 72, 55, 78},
    {"戚", "繼光", "元敬", "seki keiko", "セキケイコウ", "明代名將，抗倭。", 95, 85, 86, 75, 85},
    {"楊", "業", "", "you gyou", "ヨウギョウ", "北宋名將，人稱楊無敵。", 90, 94, 65, 45, 80},
    {"薛", "仁貴", "", "setsu jinki", "セツジンキ", "唐代名將，三箭定天山。", 85, 95, 55, 40, 75},
};

constexpr size_t kUntyped = 5;       // 白起 has no type: his mark stays 0
constexpr size_t kStrangeBits = 9;  // 管仲 has skill bits without a box
constexpr uint16_t kNoOfficer = 0xFFFF;

std::vector<uint8_t> Encoded(Codepage codepage, const std::string& utf8) {
  auto bytes = formats::text::Encode(codepage, utf8);
  if (!bytes) throw CommandError("demo text without a code: " + utf8);
  return *bytes;
}

// `utf8` in `codepage`, cut at a whole character to what the field's box
// takes (the readings are longer than the ten bytes the field keeps).
std::vector<uint8_t> FieldText(Codepage codepage, const std::string& utf8, const formats::FieldDef& field) {
  auto bytes = Encoded(codepage, utf8);
  const size_t limit = field.Elements() - 1;
  size_t end = 0;
  while (end < bytes.size()) {
    const size_t next = end + (bytes[end] >= 0x80 ? 2 : 1);
    if (next > limit) break;
    end = next;
  }
  bytes.resize(end);
  return bytes;
}

void PutText(TPersonFile& file, size_t record, const formats::FieldDef& field, const std::vector<uint8_t>& bytes) {
  auto out = file.FieldBytes(field, record);
  std::fill(out.begin(), out.end(), uint8_t{0});
  std::copy_n(bytes.begin(), std::min(bytes.size(), out.size() - 1), out.begin());
}

// The Japanese file's texts must become the Chinese file's through the
// Japanese-name conversion, or the demo would not show it working.
void CheckConverts(const std::vector<uint8_t>& sjis, const std::vector<uint8_t>& big5, const std::string& utf8) {
  std::vector<uint8_t> converted = sjis;
  converted.push_back(0);
  formats::text::JisToBig5Text(converted);
  converted.pop_back();
  if (converted != big5) throw CommandError("demo text does not convert from Shift-JIS to Big5: " + utf8);
}

// The game's own bytes: the header, and between the fields of every record.
void FillKept(TPersonFile& file) {
  std::vector<uint8_t> bytes = file.Bytes();
  const uint8_t header[tperson::kHeaderSize] = {0x6E, 0x00, 0x01, 0x0A};
  std::copy(std::begin(header), std::end(header), bytes.begin());
  for (size_t r = 0; r < tperson::kRecordCount; ++r)
    for (const auto& kept : tperson::kKept)
      for (size_t b = 0; b < kept.length; ++b)
        bytes[tperson::kHeaderSize + r * tperson::kRecordSize + kept.offset + b] =
            static_cast<uint8_t>(0x10 + (r * 7 + kept.offset + b) % 0xE0);
  file = *TPersonFile::FromBytes(std::move(bytes));
}

// A record as the game leaves it unused: no names, no relatives, no type.
void Empty(TPersonFile& file, size_t r) {
  for (const auto* relative : {&f::PrsnFather, &f::PrsnMother, &f::PrsnAnother, &f::PrsnFamily, &f::PrsnBrother,
                               &f::PrsnEnemy, &f::TPrsnSame})
    file.Set(*relative, r, 0, kNoOfficer);
  file.Set(f::TPrsnType, r, 0, tperson::kNoType);
}

void FillOfficer(TPersonFile& file, size_t r, const Officer& o, Numbers& n) {
  file.Set(f::PrsnFace, r, 0, r % 2 == 0 ? 2000 + r / 2 : 10 + 23 * r);  // appended and historical faces
  file.Set(f::PrsnBornYear, r, 0, 150 + r);
  file.Set(f::PrsnEnterYear, r, 0, 180 + r % 10);
  file.Set(f::PrsnDeadYear, r, 0, 230 + r);
  file.Set(f::PrsnShengwang, r, 0, n.Between(100, 1000));
  const uint8_t abilities[] = {o.tongshuai, o.wuli, o.zhili, o.zhengzhi, o.meili};
  const formats::FieldDef* abilityFields[] = {&f::PrsnTongshuai, &f::PrsnWuli, &f::PrsnZhili, &f::PrsnZhengzhi,
                                              &f::PrsnMeili};
  for (size_t a = 0; a < std::size(abilities); ++a) file.Set(*abilityFields[a], r, 0, abilities[a]);
  file.Set(f::PrsnGender, r, 0, r == 1 ? 1 : 0);  // 花木蘭
  struct Trait {
    const formats::FieldDef* field;
    uint32_t largest;
  };
  for (const Trait t : {Trait{&f::PrsnCharacter, 3}, Trait{&f::PrsnDrink, 2}, Trait{&f::PrsnCare, 2},
                        Trait{&f::PrsnDesire, 2}, Trait{&f::PrsnXiangxing, 149}, Trait{&f::PrsnTouyuan, 149},
                        Trait{&f::PrsnQiyong, 4}, Trait{&f::PrsnYili, 4}, Trait{&f::PrsnHan, 2},
                        Trait{&f::PrsnStratagem, 3}, Trait{&f::PrsnTask, 3}, Trait{&f::TPrsnBelief, 4}})
    file.Set(*t.field, r, 0, n.Between(0, t.largest));
  for (size_t b = 0; b < formats::save::kSkillBytes - 1; ++b) file.Set(f::PrsnSkills, r, b, n.Between(0, 255));
  file.Set(f::PrsnSkills, r, 5, r == kStrangeBits ? 0xA5 : n.Between(0, 3));
  file.Set(f::TPrsnType, r, 0, r == kUntyped ? tperson::kNoType : n.Between(0, 5));
  // The game marks every registered officer that has a type.
  file.Set(f::TPrsnMark, r, 0, r == kUntyped ? 0 : tperson::kMarked);
  // Relatives: historical officers and each other.
  file.Set(f::PrsnFather, r, 0, r % 3 == 0 ? 300 + r : kNoOfficer);
  file.Set(f::PrsnMother, r, 0, kNoOfficer);
  file.Set(f::PrsnAnother, r, 0, r == 0 ? tperson::kFirstOfficer + 1 : r == 1 ? tperson::kFirstOfficer : kNoOfficer);
  file.Set(f::PrsnFamily, r, 0, r % 4 == 0 ? tperson::kFirstOfficer + r : kNoOfficer);
  file.Set(f::PrsnBrother, r, 0, r % 5 == 0 ? tperson::kFirstOfficer + (r + 2) % std::size(kOfficers) : kNoOfficer);
  file.Set(f::PrsnEnemy, r, 0, r % 7 == 0 ? 400 : kNoOfficer);
  file.Set(f::TPrsnSame, r, 0, r % 6 == 0 ? 100 + r : kNoOfficer);
}

void FillTexts(TPersonFile& file, size_t r, const Officer& o, Codepage codepage) {
  const bool japanese = codepage == Codepage::ShiftJis;
  struct Text {
    const formats::FieldDef* field;
    const char* utf8;
  };
  for (const Text t : {Text{&f::PrsnXing, o.xing}, Text{&f::PrsnMing, o.ming}, Text{&f::PrsnZi, o.zi},
                       Text{&f::PrsnStoryText, o.story}}) {
    const auto bytes = FieldText(codepage, t.utf8, *t.field);
    if (japanese) CheckConverts(bytes, FieldText(Codepage::Big5, t.utf8, *t.field), t.utf8);
    PutText(file, r, *t.field, bytes);
  }
  // The reading is never converted: each edition keeps its own.
  PutText(file, r, f::PrsnYin, FieldText(codepage, japanese ? o.kana : o.reading, f::PrsnYin));
}

TPersonFile DemoFile(Codepage codepage) {
  TPersonFile file;
  FillKept(file);
  Numbers n(650);
  for (size_t r = 0; r < tperson::kRecordCount; ++r) {
    Empty(file, r);
    if (r >= std::size(kOfficers)) continue;
    FillOfficer(file, r, kOfficers[r], n);
    FillTexts(file, r, kOfficers[r], codepage);
  }
  return file;
}

void Write(const std::filesystem::path& folder, const TPersonFile& file) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw CommandError("cannot create " + formats::PathToUtf8(folder));
  const auto written = formats::WriteFileReplacing(formats::PathToUtf8(folder / "TPERSON.S10"), file.Bytes(), false);
  if (!written) throw CommandError(formats::DescribeIoError(written));
}

}  // namespace

void WriteDemoRegisteredOfficers(const std::filesystem::path& dir) {
  Write(dir / "TPrsn", DemoFile(Codepage::Big5));
  Write(dir / "TPrsn-JP", DemoFile(Codepage::ShiftJis));
}

}  // namespace s10cli::demo
