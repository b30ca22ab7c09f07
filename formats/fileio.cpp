#include "formats/fileio.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace formats {

fs::path PathFromUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string PathToUtf8(const fs::path& path) {
  std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, std::string* error) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  bytes.resize(static_cast<size_t>(size));
  in.seekg(0, std::ios::beg);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  return bytes;
}

bool IsMarkedReadOnly(const std::string& path) {
  std::error_code ec;
  auto perms = fs::status(PathFromUtf8(path), ec).permissions();
  if (ec) return false;
  return (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none;
}

static bool IsWritable(const std::string& path) {
  // The read-only mark is the owner's wish; opening for update catches the
  // rest, such as files another program holds locked.
  if (IsMarkedReadOnly(path)) return false;
  std::fstream probe(PathFromUtf8(path), std::ios::in | std::ios::out | std::ios::binary);
  return static_cast<bool>(probe);
}

IoResult WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes, bool mustExist) {
  fs::path target = PathFromUtf8(path);
  std::error_code ec;
  bool exists = fs::exists(target, ec);
  if (mustExist && !exists) return {false, "file not found: " + path};
  if (exists && !IsWritable(path)) return {false, "cannot write " + path + " (read-only or in use)"};

  std::random_device rd;
  fs::path temp = target;
  temp += ".tmp" + std::to_string(rd() % 100000);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return {false, "cannot create a temporary file beside " + path};
    if (!bytes.empty())
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return {false, "cannot write " + path + " (disk full?)"};
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return {false, "cannot replace " + path};
  }
  return {};
}

IoResult CopyFileReplacing(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::copy_file(PathFromUtf8(from), PathFromUtf8(to), fs::copy_options::overwrite_existing, ec);
  if (ec) return {false, "cannot copy " + from + " to " + to};
  return {};
}

std::optional<uint64_t> FileSizeOf(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(PathFromUtf8(path), ec);
  if (ec) return std::nullopt;
  return size;
}

}  // namespace formats
