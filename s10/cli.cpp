/*
 * Implements the argument handling and byte I/O that every s10 subcommand shares. Args consumes
 * its words as they are asked for: Option and Flag remove what they match, so a subcommand must
 * take all its options before calling Positionals or PositionalsAtLeast, which reject any leftover
 * word that starts with "--" and is longer than two characters, then return every remaining word.
 * ParseInteger, CommandLineWords and the stdin/stdout helpers work on their own, without an Args.
 */
#include "s10/cli.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#ifdef _WIN32
#include <windows.h>

#include <fcntl.h>
#include <io.h>
// after windows.h
#include <shellapi.h>
#endif

namespace s10cli {

// Only the first occurrence is taken; a repeated option stays among the words and is later
// rejected as unknown.
std::optional<std::string> Args::Option(const std::string& name) {
  for (size_t i = 0; i < words_.size(); ++i) {
    if (words_[i] != name) continue;
    if (i + 1 >= words_.size()) throw UsageError(name + " needs a value");
    std::string value = words_[i + 1];
    // The name and its value go together, so the value is never later mistaken for a positional.
    words_.erase(words_.begin() + static_cast<long>(i), words_.begin() + static_cast<long>(i) + 2);
    return value;
  }
  return std::nullopt;
}

bool Args::Flag(const std::string& name) {
  for (size_t i = 0; i < words_.size(); ++i) {
    if (words_[i] == name) {
      words_.erase(words_.begin() + static_cast<long>(i));
      return true;
    }
  }
  return false;
}

void Args::RejectUnknownOptions() const {
  for (const auto& w : words_) {
    // A bare "--" (two characters) and single-dash words pass through as positionals.
    if (w.size() > 2 && w.rfind("--", 0) == 0) throw UsageError("unknown option " + w);
  }
}

std::vector<std::string> Args::Positionals(size_t count, const std::string& usage) {
  RejectUnknownOptions();
  if (words_.size() != count) throw UsageError("usage: " + usage);
  return words_;
}

std::vector<std::string> Args::PositionalsAtLeast(size_t count, const std::string& usage) {
  RejectUnknownOptions();
  if (words_.size() < count) throw UsageError("usage: " + usage);
  return words_;
}

long long ParseInteger(const std::string& text, const std::string& what) {
  size_t used = 0;
  long long value = 0;
  try {
    // "0x1F" parses "1F" in base 16 to 31, and used becomes 2 + 2 = 4, the whole text; "0x" alone
    // is not hex and fails below, since only "0" is read.
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    value = std::stoll(hex ? text.substr(2) : text, &used, hex ? 16 : 10);
    if (hex) used += 2;
  } catch (const std::exception&) {
    // Invalid or out-of-range text lands here; used = 0 makes the check below reject it.
    used = 0;
  }
  // The empty test is needed because empty text also leaves used at 0, which equals its size.
  if (text.empty() || used != text.size()) throw UsageError(what + ": '" + text + "' is not a number");
  return value;
}

std::vector<std::string> CommandLineWords(int argc, char** argv) {
  std::vector<std::string> words;
#ifdef _WIN32
  (void)argc;
  (void)argv;
  int count = 0;
  // The wide command line keeps characters that the narrow argv may lose; starting at 1 skips the
  // program name, as the other branch does.
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; wide && i < count; ++i) {
    // With a null buffer and length -1 the call returns the size needed, including the terminator.
    int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    // n - 1 leaves out the terminator; a failed conversion (n = 0) gives an empty word.
    std::string utf8(n > 0 ? static_cast<size_t>(n - 1) : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, utf8.data(), n, nullptr, nullptr);
    words.push_back(utf8);
  }
  LocalFree(wide);
#else
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
#endif
  return words;
}

void WriteStdoutBytes(const std::string& bytes) {
#ifdef _WIN32
  // Binary mode stops "\n" from being written as "\r\n".
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

std::string ReadStdinBytes() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  // Reads until end of input; nothing is translated on Windows.
  return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

}  // namespace s10cli
