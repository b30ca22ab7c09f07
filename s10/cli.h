// Small pieces every s10 subcommand uses: its arguments, its errors, its exit codes.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace s10cli {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // the command ran and failed (bad file, bad value)
constexpr int kExitUsage = 2;    // the command line itself was wrong

// Thrown for a wrong command line; main prints it with the usage hint.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Thrown when the command cannot do its work; main prints it and exits 1.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The words after the subcommand, with "--name value" and "--flag" options
// taken out as they are asked for. Whatever remains are the positionals.
class Args {
 public:
  explicit Args(std::vector<std::string> words) : words_(std::move(words)) {}

  // "--name value"; a missing value is a usage error.
  std::optional<std::string> Option(const std::string& name);
  // "--name"
  bool Flag(const std::string& name);
  // After all options are taken: the positionals, exactly `count` of them.
  std::vector<std::string> Positionals(size_t count, const std::string& usage);
  std::vector<std::string> PositionalsAtLeast(size_t count, const std::string& usage);

  bool Empty() const { return words_.empty(); }
  const std::string& Front() const { return words_.front(); }
  void PopFront() { words_.erase(words_.begin()); }

 private:
  void RejectUnknownOptions() const;
  std::vector<std::string> words_;
};

// Parses a whole decimal (or 0x-prefixed hex) number; throws UsageError otherwise.
long long ParseInteger(const std::string& text, const std::string& what);

// The program's arguments as UTF-8 (on Windows from the wide command line).
std::vector<std::string> CommandLineWords(int argc, char** argv);

// Writes bytes to stdout unchanged (no newline translation on Windows).
void WriteStdoutBytes(const std::string& bytes);
std::string ReadStdinBytes();

}  // namespace s10cli
