// s10 text, run as a program over stdin and stdout.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>  // WEXITSTATUS: the unit tests run on Linux only

namespace {

// Holds the exit code, or -1 when the program did not exit normally, along with everything it
// wrote to stdout.
struct S10Result {
  int status;
  std::string out;
};

S10Result RunS10(const std::string& arguments, const std::string& input) {
  const auto dir = std::filesystem::temp_directory_path();
  // The file name includes the gtest random seed. The output file name adds ".out".
  const auto in = dir / ("s10_text_in_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  const auto out = in.string() + ".out";
  std::ofstream(in, std::ios::binary) << input;
  const std::string command =
      std::string(VELLUMRY_S10) + " text " + arguments + " < " + in.string() + " > " + out + " 2>/dev/null";
  const int status = std::system(command.c_str());
  std::stringstream text;
  text << std::ifstream(out, std::ios::binary).rdbuf();
  std::filesystem::remove(in);
  std::filesystem::remove(out);
  // Both temporary files are removed before the result is returned.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

struct Case {
  const char* arguments;
  std::string input;
  int status;
  std::string out;
};

TEST(S10Text, ConvertsTheNameExamples) {
  const Case cases[] = {
      {"decode --from big5", "\xC1\x7C", 0, "舉"},
      {"decode --from sjis",
       "\x9D\xA8"
       "A",
       0, "舉A"},
      {"decode --from gbk", std::string("\xBE\xD9\0\xBE\xD9", 5), 0, "举"},
      {"encode --to gbk", "举", 0, "\xBE\xD9"},
      {"encode --to big5", "舉 1", 0, "\xC1\x7C 1"},
      {"encode --to big5", "举", 1, ""},
      {"codetable big5-to-gbk", "\xC1\x7C", 0, "\xBE\xD9"},
      {"codetable gbk-to-big5", "\xBE\xD9", 0, "\xC1\x7C"},
      {"codetable jis-to-big5", "\x9D\xA8", 0, "\xC1\x7C"},
      {"codetable jis-to-big5", "Cao", 0, "Cao"},
      {"codetable big5-to-gbk", "a\xC1", 0, "a\xC1"},
      {"decode --from koi8", "", 2, ""},
      {"decode", "", 2, ""},
      {"codetable gbk-to-jis", "", 2, ""},
  };
  for (const auto& c : cases) {
    const S10Result run = RunS10(c.arguments, c.input);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.out, c.out) << c.arguments;
  }
}

}  // namespace
