#include "formats/fileio.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <new>
#include <random>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace formats {
namespace {

thread_local std::optional<IoStep> failingStep;
thread_local std::optional<uint64_t> nextTempNumber;

bool Injected(IoStep step) { return failingStep == step; }
constexpr char kInjectedDetail[] = "failure injected by a test";

// Names are retried this often when taken; a folder full of our leftovers
// should not stop a store, a folder we cannot create in should fail fast.
constexpr int kTempNameAttempts = 100;
// Reads and writes go in pieces the system calls take on every platform.
constexpr size_t kMaxPiece = size_t{1} << 30;

IoResult Failure(IoError error, const std::string& path, std::string detail) {
  IoResult r;
  r.error = error;
  r.path = path;
  r.detail = std::move(detail);
  return r;
}

uint64_t NextTempNumber() {
  if (nextTempNumber) return (*nextTempNumber)++;
  // std::random_device is not random on every MinGW runtime: the clock and
  // the engine's own address vary it all the same. Taken names are retried.
  thread_local std::mt19937_64 engine = [] {
    std::random_device device;
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::seed_seq seed{device(), device(), static_cast<unsigned>(now), static_cast<unsigned>(now >> 32),
                       static_cast<unsigned>(reinterpret_cast<uintptr_t>(&now))};
    return std::mt19937_64(seed);
  }();
  return engine();
}

// ---------------------------------------------------------------------------
// The platform layer: the same small set of calls on Windows and elsewhere.

#ifdef _WIN32

using SysError = DWORD;
SysError LastError() { return GetLastError(); }

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(std::max(n, 0)), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Narrow(const wchar_t* wide, int length) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(std::max(n, 0)), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

std::string SystemText(SysError e) {
  wchar_t* buffer = nullptr;
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, e, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  std::string text = n > 0 ? Narrow(buffer, static_cast<int>(n)) : "error " + std::to_string(e);
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

bool IsNotFound(SysError e) { return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND; }
bool IsInUse(SysError e) {
  return e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION || e == ERROR_USER_MAPPED_FILE;
}
bool IsTaken(SysError e) { return e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS; }
bool IsReadOnlyVolume(SysError e) { return e == ERROR_WRITE_PROTECT; }

class NativeFile {
 public:
  NativeFile() = default;
  NativeFile(NativeFile&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  NativeFile& operator=(NativeFile&& other) noexcept {
    Close();
    handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    return *this;
  }
  ~NativeFile() { Close(); }

  // Others may go on reading and writing the file meanwhile: the game and our
  // other programs keep some of these files open.
  static NativeFile OpenForReading(const std::string& path) {
    return NativeFile(CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  }
  // Fails when the name is taken: an existing file is never truncated.
  static NativeFile CreateNew(const std::string& path) {
    return NativeFile(
        CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  }

  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool SizeIfRegular(uint64_t& size, bool& regular) const {
    regular = GetFileType(handle_) == FILE_TYPE_DISK;
    LARGE_INTEGER s;
    if (!GetFileSizeEx(handle_, &s)) return false;
    size = static_cast<uint64_t>(s.QuadPart);
    return true;
  }
  int64_t Read(uint8_t* p, size_t n) {
    DWORD got = 0;
    if (!ReadFile(handle_, p, static_cast<DWORD>(std::min(n, kMaxPiece)), &got, nullptr)) return -1;
    return got;
  }
  bool Write(const uint8_t* p, size_t n) {
    while (n > 0) {
      DWORD put = 0;
      if (!WriteFile(handle_, p, static_cast<DWORD>(std::min(n, kMaxPiece)), &put, nullptr) || put == 0) return false;
      p += put;
      n -= put;
    }
    return true;
  }
  bool Flush() { return FlushFileBuffers(handle_) != 0; }
  // ReplaceFileW carries the original's attributes over on Windows, but not
  // every implementation of it does (Wine's renames): the new file gets the
  // ones a store must keep here already.
  void TakePermissionsOf(const std::string& path) {
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & kKept) == 0) return;
    FILE_BASIC_INFO info{};  // times left at zero stay as they are
    info.FileAttributes = attributes & kKept;
    SetFileInformationByHandle(handle_, FileBasicInfo, &info, sizeof info);
  }
  bool Close() {
    if (!Valid()) return true;
    const bool ok = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  explicit NativeFile(HANDLE handle) : handle_(handle) {}
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

struct TargetState {
  bool exists = false;
  bool regular = true;
  bool markedReadOnly = false;
};

// False (with the system's error) when the state cannot be found out.
bool Inspect(const std::string& path, TargetState& state) {
  state = {};
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return IsNotFound(GetLastError());
  state.exists = true;
  state.regular = (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  state.markedReadOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  return true;
}

// Whether the file could be written and replaced now; 0 when it could. Opening
// it as a store would finds a program that holds it without sharing.
SysError ProbeWritable(const std::string& path) {
  HANDLE h =
      CreateFileW(Widen(path).c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(h);
  return 0;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
bool RemoveFile(const std::string& path) { return DeleteFileW(Widen(path).c_str()) != 0; }
std::string ResolveLinks(const std::string& path) { return path; }

std::string TempName(const std::string& path, uint64_t number);

// Puts `temp` in the place of `target`; 0 on success. ReplaceFileW keeps the
// original's attributes, security and creation time. It is given a backup
// name so that no way of failing loses the original: on failure the original
// is back under its own name.
SysError Replace(const std::string& temp, const std::string& target, bool targetExists) {
  const std::wstring wideTemp = Widen(temp), wideTarget = Widen(target);
  if (!targetExists) {
    if (MoveFileExW(wideTemp.c_str(), wideTarget.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    return GetLastError();
  }
  std::wstring backup;
  for (int i = 0; i < kTempNameAttempts && (backup.empty() || Exists(backup)); ++i)
    backup = Widen(TempName(target, NextTempNumber()));
  if (ReplaceFileW(wideTarget.c_str(), wideTemp.c_str(), backup.c_str(),
                   REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) {
    DeleteFileW(backup.c_str());
    return 0;
  }
  const SysError error = GetLastError();
  if (!Exists(wideTarget) && Exists(backup))
    MoveFileExW(backup.c_str(), wideTarget.c_str(), MOVEFILE_WRITE_THROUGH);  // the original, back in place
  else
    DeleteFileW(backup.c_str());
  return error;
}

#else  // POSIX

using SysError = int;
SysError LastError() { return errno; }
std::string SystemText(SysError e) { return std::generic_category().message(e); }

bool IsNotFound(SysError e) { return e == ENOENT || e == ENOTDIR; }
bool IsInUse(SysError e) { return e == ETXTBSY || e == EBUSY; }
bool IsTaken(SysError e) { return e == EEXIST; }
bool IsReadOnlyVolume(SysError e) { return e == EROFS; }

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

class NativeFile {
 public:
  NativeFile() = default;
  NativeFile(NativeFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  NativeFile& operator=(NativeFile&& other) noexcept {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    return *this;
  }
  ~NativeFile() { Close(); }

  // Non-blocking only so that a FIFO given by mistake does not hang the open;
  // it is then refused as not a regular file.
  static NativeFile OpenForReading(const std::string& path) {
    return NativeFile(OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  }
  // Fails when the name is taken: an existing file is never truncated.
  static NativeFile CreateNew(const std::string& path) {
    return NativeFile(OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  }

  bool Valid() const { return fd_ >= 0; }
  bool SizeIfRegular(uint64_t& size, bool& regular) const {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return false;
    regular = S_ISREG(st.st_mode);
    size = static_cast<uint64_t>(st.st_size);
    return true;
  }
  int64_t Read(uint8_t* p, size_t n) {
    for (;;) {
      const ssize_t got = ::read(fd_, p, std::min(n, kMaxPiece));
      if (got >= 0 || errno != EINTR) return got;
    }
  }
  bool Write(const uint8_t* p, size_t n) {
    while (n > 0) {
      const ssize_t put = ::write(fd_, p, std::min(n, kMaxPiece));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      p += put;
      n -= static_cast<size_t>(put);
    }
    return true;
  }
  bool Flush() { return ::fsync(fd_) == 0; }
  // A rename puts a new file in place: it gets the original's permissions here.
  void TakePermissionsOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) ::fchmod(fd_, st.st_mode & 07777);
  }
  bool Close() {
    if (fd_ < 0) return true;
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return ok;
  }

 private:
  explicit NativeFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

struct TargetState {
  bool exists = false;
  bool regular = true;
  bool markedReadOnly = false;
};

bool Inspect(const std::string& path, TargetState& state) {
  state = {};
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return IsNotFound(errno);
  state.exists = true;
  state.regular = S_ISREG(st.st_mode);
  state.markedReadOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  return true;
}

SysError ProbeWritable(const std::string& path) {
  const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

// A store through a symbolic link replaces the file it points at; the link
// stays a link.
std::string ResolveLinks(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string resolved = real;
  std::free(real);
  return resolved;
}

// The rename is only durable once the folder's entry is on disk. File systems
// that cannot sync a folder say so; the store has happened all the same.
void SyncFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

SysError Replace(const std::string& temp, const std::string& target, bool) {
  if (::rename(temp.c_str(), target.c_str()) != 0) return errno;
  SyncFolderOf(target);
  return 0;
}

#endif

// ---------------------------------------------------------------------------

std::string TempName(const std::string& path, uint64_t number) {
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(number & 0xFFFFFFFFu));
  return path + suffix;
}

// A temporary file beside a target, removed again unless it took the target's
// place.
class TempFile {
 public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() { Discard(); }

  // Creates it exclusively, under a name nobody else uses. `error` gets the
  // system's error on failure.
  bool Create(const std::string& target, SysError& error) {
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
      std::string name = TempName(target, NextTempNumber());
      file_ = NativeFile::CreateNew(name);
      if (file_.Valid()) {
        path_ = std::move(name);
        return true;
      }
      error = LastError();
      if (!IsTaken(error)) return false;
    }
    return false;
  }
  const std::string& Path() const { return path_; }
  NativeFile& File() { return file_; }

  // Closes the file (flushed before by the caller) and puts it in the
  // target's place.
  SysError CloseAndReplace(const std::string& target, bool targetExists) {
    if (!file_.Close()) return LastError();
    const SysError error = Replace(path_, target, targetExists);
    if (error == 0) path_.clear();
    return error;
  }

  void Discard() {
    file_.Close();
    if (!path_.empty()) RemoveFile(path_);
    path_.clear();
  }

 private:
  NativeFile file_;
  std::string path_;
};

// Checks that an existing target may be replaced: a regular file, not marked
// read-only, not held by another program. kNone when it may, or is absent.
IoResult CheckTarget(const std::string& target, const std::string& shownPath, TargetState& state) {
  if (!Inspect(target, state)) return Failure(IoError::kCannotWrite, shownPath, SystemText(LastError()));
  if (!state.exists) return {};
  if (!state.regular) return Failure(IoError::kCannotWrite, shownPath, "not a regular file");
  if (state.markedReadOnly) return Failure(IoError::kReadOnly, shownPath, "");
  if (const SysError e = ProbeWritable(target)) {
    const IoError error = IsInUse(e)            ? IoError::kInUse
                          : IsReadOnlyVolume(e) ? IoError::kReadOnly
                                                : IoError::kCannotWrite;
    return Failure(error, shownPath, SystemText(e));
  }
  return {};
}

IoError ReplaceError(SysError e) { return IsInUse(e) ? IoError::kInUse : IoError::kCannotReplace; }

#ifndef _WIN32
// A copy made like a store: into an exclusive temporary file beside `to`,
// flushed, then renamed over it, so a failed copy leaves an older `to` whole.
IoResult CopyThroughTemp(const std::string& from, const std::string& to) {
  NativeFile source = NativeFile::OpenForReading(from);
  if (!source.Valid()) {
    const SysError e = LastError();
    return Failure(IsNotFound(e) ? IoError::kNotFound : IoError::kCannotCopy, IsNotFound(e) ? from : to, SystemText(e));
  }
  uint64_t size = 0;
  bool regular = false;
  if (!source.SizeIfRegular(size, regular)) return Failure(IoError::kCannotCopy, to, SystemText(LastError()));
  if (!regular) return Failure(IoError::kCannotCopy, to, "not a regular file: " + from);

  const std::string target = ResolveLinks(to);
  TargetState state;
  if (IoResult checked = CheckTarget(target, to, state); !checked) {
    if (checked.error == IoError::kCannotWrite) checked = Failure(IoError::kCannotCopy, to, checked.detail);
    return checked;
  }
  TempFile temp;
  SysError error = 0;
  if (!temp.Create(target, error)) return Failure(IoError::kCannotCopy, to, SystemText(error));
  temp.File().TakePermissionsOf(from);
  std::vector<uint8_t> buffer(size_t{1} << 16);
  for (;;) {
    const int64_t got = source.Read(buffer.data(), buffer.size());
    if (got < 0) return Failure(IoError::kCannotCopy, to, SystemText(LastError()));
    if (got == 0) break;
    if (!temp.File().Write(buffer.data(), static_cast<size_t>(got)))
      return Failure(IoError::kCannotCopy, to, SystemText(LastError()));
  }
  if (!temp.File().Flush()) return Failure(IoError::kCannotCopy, to, SystemText(LastError()));
  if (const SysError e = temp.CloseAndReplace(target, state.exists))
    return Failure(IoError::kCannotCopy, to, SystemText(e));
  return {};
}
#endif

}  // namespace

fs::path PathFromUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string PathToUtf8(const fs::path& path) {
  std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

std::string DescribeIoError(const IoResult& r) {
  const std::string& p = r.path;
  std::string text;
  switch (r.error) {
    case IoError::kNone:
      return "no error";
    case IoError::kNotFound:
      text = "cannot find " + p;
      break;
    case IoError::kReadOnly:
      text = p + " is read-only";
      break;
    case IoError::kInUse:
      text = p + " is in use by another program";
      break;
    case IoError::kTooLarge:
      text = p + " is too large";
      break;
    case IoError::kCannotRead:
      text = "cannot read " + p;
      break;
    case IoError::kCannotCreateTemp:
      text = "cannot create a temporary file beside " + p;
      break;
    case IoError::kCannotWrite:
      text = "cannot write " + p;
      break;
    case IoError::kCannotFlush:
      text = "cannot flush " + p + " to disk";
      break;
    case IoError::kCannotReplace:
      text = "cannot replace " + p;
      break;
    case IoError::kCannotCopy:
      text = "cannot copy to " + p;
      break;
  }
  if (!r.detail.empty()) text += " (" + r.detail + ")";
  return text;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, uint64_t maxBytes, IoResult* error) {
  IoResult local;
  IoResult& result = error ? *error : local;
  result = IoResult{};
  auto fail = [&](IoError e, std::string detail) {
    result = Failure(e, path, std::move(detail));
    return std::nullopt;
  };
  if (Injected(IoStep::kRead)) return fail(IoError::kCannotRead, kInjectedDetail);

  NativeFile file = NativeFile::OpenForReading(path);
  if (!file.Valid()) {
    const SysError e = LastError();
    return fail(IsNotFound(e) ? IoError::kNotFound
                : IsInUse(e)  ? IoError::kInUse
                              : IoError::kCannotRead,
                SystemText(e));
  }
  uint64_t size = 0;
  bool regular = false;
  if (!file.SizeIfRegular(size, regular)) return fail(IoError::kCannotRead, SystemText(LastError()));
  if (!regular) return fail(IoError::kCannotRead, "not a regular file");
  // Also the bound of a vector where size_t has 32 bits.
  const auto largestVector = static_cast<uint64_t>(std::numeric_limits<std::ptrdiff_t>::max());
  if (size > maxBytes || size > largestVector) return fail(IoError::kTooLarge, "");

  std::vector<uint8_t> bytes;
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return fail(IoError::kTooLarge, "not enough memory");
  }
  size_t got = 0;
  while (got < bytes.size()) {
    const int64_t n = file.Read(bytes.data() + got, bytes.size() - got);
    if (n < 0) return fail(IoError::kCannotRead, SystemText(LastError()));
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);  // the file shrank while it was read
  // Or it grew since its size was taken: what was added counts against the limit.
  uint8_t more[4096];
  for (;;) {
    const int64_t n = file.Read(more, sizeof more);
    if (n < 0) return fail(IoError::kCannotRead, SystemText(LastError()));
    if (n == 0) break;
    if (bytes.size() + static_cast<uint64_t>(n) > std::min(maxBytes, largestVector))
      return fail(IoError::kTooLarge, "");
    bytes.insert(bytes.end(), more, more + n);
  }
  return bytes;
}

IoResult WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes, bool mustExist) {
  const std::string target = ResolveLinks(path);
  TargetState state;
  if (IoResult checked = CheckTarget(target, path, state); !checked) return checked;
  if (!state.exists && mustExist) return Failure(IoError::kNotFound, path, "");

  TempFile temp;
  SysError error = 0;
  if (Injected(IoStep::kCreateTemp)) return Failure(IoError::kCannotCreateTemp, path, kInjectedDetail);
  if (!temp.Create(target, error)) return Failure(IoError::kCannotCreateTemp, path, SystemText(error));
  if (state.exists) temp.File().TakePermissionsOf(target);

  if (Injected(IoStep::kWrite)) {
    temp.File().Write(bytes.data(), bytes.size() / 2);  // a disk that fills up half way
    return Failure(IoError::kCannotWrite, path, kInjectedDetail);
  }
  if (!temp.File().Write(bytes.data(), bytes.size()))
    return Failure(IoError::kCannotWrite, path, SystemText(LastError()));
  if (Injected(IoStep::kFlush)) return Failure(IoError::kCannotFlush, path, kInjectedDetail);
  if (!temp.File().Flush()) return Failure(IoError::kCannotFlush, path, SystemText(LastError()));
  if (Injected(IoStep::kReplace)) return Failure(IoError::kCannotReplace, path, kInjectedDetail);
  if (const SysError e = temp.CloseAndReplace(target, state.exists))
    return Failure(ReplaceError(e), path, SystemText(e));
  return {};
}

IoResult CopyFileReplacing(const std::string& from, const std::string& to) {
  if (Injected(IoStep::kCopy)) return Failure(IoError::kCannotCopy, to, kInjectedDetail);
#ifdef _WIN32
  // CopyFileW replaces an existing copy; std::filesystem::copy_file of
  // MinGW refuses to (it takes every file for the same one).
  TargetState source, target;
  if (!Inspect(from, source)) return Failure(IoError::kCannotCopy, to, SystemText(LastError()));
  if (!source.exists) return Failure(IoError::kNotFound, from, "");
  if (Inspect(to, target) && target.exists && target.markedReadOnly) return Failure(IoError::kReadOnly, to, "");
  if (!CopyFileW(Widen(from).c_str(), Widen(to).c_str(), FALSE)) {
    const SysError e = GetLastError();
    return Failure(IsInUse(e) ? IoError::kInUse : IoError::kCannotCopy, to, SystemText(e));
  }
  return {};
#else
  return CopyThroughTemp(from, to);
#endif
}

namespace {

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::vector<std::string> PathParts(const std::string& relative) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : relative) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

}  // namespace

std::string ResolveGamePath(const std::string& folder, const std::string& relative) {
  const char separator = folder.find('/') != std::string::npos && folder.find('\\') == std::string::npos ? '/' : '\\';
  const auto parts = PathParts(relative);
  auto join = [&](std::string base, const std::string& part) {
    if (!base.empty() && base.back() != '\\' && base.back() != '/') base += separator;
    return base + part;
  };
  std::error_code ec;
  std::string exact = folder.empty() ? std::string(1, separator) : folder;
  for (const auto& part : parts) exact = join(exact, part);
  if (fs::exists(PathFromUtf8(exact), ec)) return exact;

  std::string path = folder.empty() ? std::string(1, separator) : folder;
  bool matching = true;
  for (const auto& part : parts) {
    std::string found;
    if (matching && !fs::exists(PathFromUtf8(join(path, part)), ec)) {
      for (fs::directory_iterator it(PathFromUtf8(path), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = PathToUtf8(it->path().filename());
        if (SameIgnoringAsciiCase(name, part)) {
          found = name;
          break;
        }
      }
      if (found.empty()) matching = false;
    }
    path = join(path, found.empty() ? part : found);
  }
  return path;
}

std::optional<uint64_t> FileSizeOf(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(PathFromUtf8(path), ec);
  if (ec) return std::nullopt;
  return size;
}

bool IsMarkedReadOnly(const std::string& path) {
  TargetState state;
  return Inspect(path, state) && state.exists && state.markedReadOnly;
}

void FailIoStepForTesting(std::optional<IoStep> step) { failingStep = step; }
void NumberTempFilesForTesting(std::optional<uint64_t> first) { nextTempNumber = first; }
std::string TempFileNameForTesting(const std::string& path, uint64_t number) { return TempName(path, number); }

}  // namespace formats
