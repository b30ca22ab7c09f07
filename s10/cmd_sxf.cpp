// s10 sxf: single-face exchange files. dump shows what an SXF or SFX file
// holds; export writes one face of an archive as an SXF file; import puts an
// SXF or SFX file's face into an appended-portrait archive, into the face it
// names or appended after the last one, as the editor's Apply does.
#include <cstdio>
#include <string>
#include <vector>

#include "formats/fileio.h"
#include "formats/grp/face_exchange.h"
#include "formats/grp/facefile.h"
#include "s10/commands.h"
#include "s10/json.h"

namespace s10cli {
namespace {

using namespace formats::grp;

constexpr const char* kKindNames[kImageKindCount] = {"large", "small", "left", "right", "tiny"};

std::vector<uint8_t> ReadOrFail(const std::string& path) {
  formats::IoResult io;
  auto bytes = formats::ReadFileBytes(path, formats::kMaxFileBytes, &io);
  if (!bytes) throw CommandError(formats::DescribeIoError(io));
  return std::move(*bytes);
}

bool NamedSfx(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".sfx";
}

std::string Describe(const ExchangeResult& r) {
  switch (r.error) {
    case ExchangeError::kNone:
      return "no error";
    case ExchangeError::kNotSxf:
      return "not an SXF file";
    case ExchangeError::kTooShort:
      return "cut short: " + std::to_string(r.size) + " bytes of " + std::to_string(r.expected);
    case ExchangeError::kMissingImage:
      return std::string("the face has no ") + kKindNames[r.kind] + " image";
    case ExchangeError::kImageTooSmall:
      return std::string("the ") + kKindNames[r.kind] + " image is smaller than its kind";
  }
  return "unknown error";
}

// An SXF file by its signature, an SFX file by its name (it has no signature).
FaceImages ReadExchange(const std::string& path, bool* sfx = nullptr) {
  const std::vector<uint8_t> file = ReadOrFail(path);
  ExchangeResult r;
  const bool isSfx = NamedSfx(path);
  auto face = isSfx ? ReadSfx(file, &r) : ReadSxf(file, &r);
  if (!face) throw CommandError(path + ": " + Describe(r));
  if (sfx) *sfx = isSfx;
  return std::move(*face);
}

// FNV-1a, 64 bits: enough to tell pictures apart in a listing.
std::string Hash(const IndexedBitmap& picture) {
  uint64_t h = 14695981039346656037ull;
  auto add = [&h](uint8_t b) { h = (h ^ b) * 1099511628211ull; };
  for (uint8_t b : picture.pixels) add(b);
  for (uint8_t b : picture.palette) add(b);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

int Dump(Args& args) {
  const std::string path = args.Positionals(1, "s10 sxf dump FILE")[0];
  bool sfx = false;
  const FaceImages face = ReadExchange(path, &sfx);
  JsonWriter json;
  json.BeginObject();
  json.Key("Format").Value(sfx ? "SFX" : "SXF");
  json.Key("FrameX").Value(face.frameX);
  json.Key("FrameY").Value(face.frameY);
  json.Key("Images").BeginArray();
  for (int kind = 0; kind < kImageKindCount; ++kind) {
    const auto& picture = face.images[static_cast<size_t>(kind)];
    if (!picture) continue;
    json.BeginObject();
    json.Key("Kind").Value(kKindNames[kind]);
    json.Key("Width").Value(picture->width);
    json.Key("Height").Value(picture->height);
    json.Key("Hash").Value(Hash(*picture));
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  std::printf("%s\n", json.Text().c_str());
  return kExitOk;
}

TFaceFile LoadArchive(const std::string& path) {
  TFaceFile archive;
  if (GrpResult r = archive.Load(path); !r) throw CommandError(path + ": " + DescribeGrpError(r));
  return archive;
}

// The face an archive shows under `number`; `upTo` is the largest index taken.
int FaceOf(const TFaceFile& archive, const std::string& archivePath, const std::string& number, int upTo) {
  const long long n = ParseInteger(number, "FACENUMBER");
  const auto face = archive.FaceOfNumber(static_cast<int>(n));
  if (n != static_cast<int>(n) || !face || *face < 0 || *face > upTo)
    throw CommandError(archivePath + ": no face numbered " + number);
  return *face;
}

int Export(Args& args) {
  const auto words = args.Positionals(3, "s10 sxf export ARCHIVE FACENUMBER OUT.SXF");
  const TFaceFile archive = LoadArchive(words[0]);
  const int face = FaceOf(archive, words[0], words[1], archive.FaceCount() - 1);
  FaceImages images;
  for (int kind = 0; kind < kImageKindCount; ++kind) {
    IndexedBitmap picture;
    if (archive.GetImage(kind, face, picture)) images.images[static_cast<size_t>(kind)] = std::move(picture);
  }
  images.frameX = ClampFrameX(archive.GetFrameX(face));
  images.frameY = ClampFrameY(archive.GetFrameY(face));
  ExchangeResult r;
  const auto file = WriteSxf(images, &r);
  if (!file) throw CommandError(words[0] + ": face " + words[1] + ": " + Describe(r));
  if (formats::IoResult w = formats::WriteFileReplacing(words[2], *file, /*mustExist=*/false); !w)
    throw CommandError(formats::DescribeIoError(w));
  return kExitOk;
}

int Import(Args& args) {
  const auto words = args.Positionals(3, "s10 sxf import ARCHIVE FACENUMBER IN.SXF|IN.SFX");
  TFaceFile archive = LoadArchive(words[0]);
  if (archive.Type() != gtFace) throw CommandError(words[0] + ": not an appended-portrait archive");
  // The position after the last face takes a new face, as in the editor.
  const int face = FaceOf(archive, words[0], words[1], archive.FaceCount());
  bool sfx = false;
  FaceImages images = ReadExchange(words[2], &sfx);
  if (!images.images[ikSmallLeft]) {
    images.images[ikSmallLeft] = images.images[ikSmall];
    std::fprintf(stderr, "s10 sxf: %s has no small-left image; the small image was copied into it\n",
                 words[2].c_str());
  }
  if (face == archive.FaceCount()) archive.AppendFace();
  for (int kind = 0; kind < kImageKindCount; ++kind) archive.PutImage(kind, face, *images.images[static_cast<size_t>(kind)]);
  archive.SetFrameX(face, static_cast<uint8_t>(images.frameX));
  archive.SetFrameY(face, static_cast<uint8_t>(images.frameY));
  // Every face keeps its number: empty faces are written too.
  if (GrpResult r = archive.Save(words[0], /*saveEmpty=*/true); !r)
    throw CommandError(words[0] + ": " + DescribeGrpError(r));
  return kExitOk;
}

}  // namespace

int RunSxf(Args& args) {
  static constexpr const char* kUsage =
      "usage: s10 sxf dump FILE | export ARCHIVE FACENUMBER OUT.SXF | import ARCHIVE FACENUMBER IN.SXF|IN.SFX";
  if (args.Empty()) throw UsageError(kUsage);
  const std::string name = args.Front();
  args.PopFront();
  if (name == "dump") return Dump(args);
  if (name == "export") return Export(args);
  if (name == "import") return Import(args);
  throw UsageError(kUsage);
}

}  // namespace s10cli
