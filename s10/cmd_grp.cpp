// s10 grp, face and ls11: portrait containers, single faces as 8-bit BMP
// files, and the LS11 codec on raw bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "formats/fileio.h"
#include "formats/grp/bmp.h"
#include "formats/grp/facefile.h"
#include "formats/grp/ls11.h"
#include "s10/commands.h"
#include "s10/json.h"

namespace s10cli {
namespace {

using namespace formats::grp;

// Reads at most kMaxFileBytes; any failure, including a file that is too large, becomes a
// CommandError carrying the I/O description.
std::vector<uint8_t> ReadOrFail(const std::string& path) {
  formats::IoResult io;
  auto bytes = formats::ReadFileBytes(path, formats::kMaxFileBytes, &io);
  if (!bytes) throw CommandError(formats::DescribeIoError(io));
  return std::move(*bytes);
}

// mustExist is false, so OUT files may be created as well as replaced.
void WriteOrFail(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (formats::IoResult r = formats::WriteFileReplacing(path, bytes, /*mustExist=*/false); !r)
    throw CommandError(formats::DescribeIoError(r));
}

std::string EntryWords(const GrpResult& r) { return "entry " + std::to_string(r.entry); }

}  // namespace

// Turns a container result into one sentence: kIo defers to the I/O description, the entry cases
// name r.entry, and kCountTooLarge names the header's count. The final return covers values
// outside the listed enumerators.
std::string DescribeGrpError(const GrpResult& r) {
  switch (r.error) {
    case GrpError::kNone:
      return "no error";
    case GrpError::kIo:
      return formats::DescribeIoError(r.io);
    case GrpError::kNotAContainer:
      return "not a portrait container";
    case GrpError::kCountTooLarge:
      return "damaged: the header counts " + std::to_string(r.headerCount) + " entries, more than the file holds";
    case GrpError::kEntryOffsetPastEnd:
      return "damaged: " + EntryWords(r) + " starts beyond the end of the file";
    case GrpError::kEntryLengthPastEnd:
      return "damaged: " + EntryWords(r) + " runs too far past the end of the file";
    case GrpError::kTooMuchData:
      return "damaged: the entries hold more data than an archive can";
    case GrpError::kNoSuchEntry:
      return "there is no " + EntryWords(r);
    case GrpError::kEmptyEntry:
      return EntryWords(r) + " is empty";
    case GrpError::kNotAPicture:
      return "damaged: " + EntryWords(r) + " does not describe a picture its data can hold";
    case GrpError::kPackedDataDamaged:
      return "damaged: the packed data of " + EntryWords(r) + " ends before its picture does";
    case GrpError::kNothingToSave:
      return "no entry to write; the file was not written";
    case GrpError::kTooLargeToSave:
      return "the container would exceed 4 GB";
  }
  return "unknown error";
}

namespace {

// The BMP reader's errors in the same style; only 8-bit, uncompressed bitmaps of supported header
// and size get past ReadBmp8.
std::string DescribeBmpError(BmpError error) {
  switch (error) {
    case BmpError::kNone:
      return "no error";
    case BmpError::kNotABitmap:
      return "not a BMP file";
    case BmpError::kUnsupportedHeader:
      return "a BMP header version that is not supported";
    case BmpError::kNot8Bit:
      return "not an 8-bit (256-colour) bitmap";
    case BmpError::kCompressed:
      return "a compressed bitmap";
    case BmpError::kUnsupportedSize:
      return "a bitmap size that is not supported";
    case BmpError::kBadColourCount:
      return "damaged: more than 256 colours";
    case BmpError::kColourTableCut:
      return "damaged: the colour table runs past the end of the file";
    case BmpError::kPixelsCut:
      return "damaged: the pixels run past the end of the file";
  }
  return "unknown error";
}

TFaceFile LoadArchive(const std::string& path) {
  TFaceFile archive;
  // Container errors get the path as a prefix; an I/O error is reported by DescribeIoError alone,
  // without it.
  if (GrpResult r = archive.Load(path); !r)
    throw CommandError(r.error == GrpError::kIo ? DescribeGrpError(r) : path + ": " + DescribeGrpError(r));
  return archive;
}

void SaveArchive(TFaceFile& archive, const std::string& path, bool saveEmpty) {
  if (GrpResult r = archive.Save(path, saveEmpty); !r)
    throw CommandError(r.error == GrpError::kIo ? DescribeGrpError(r) : path + ": " + DescribeGrpError(r));
}

// The header's Type as its gt name, or "unknown" for a value none of the four match.
const char* TypeName(uint32_t type) {
  switch (type) {
    case gtLarge:
      return "gtLarge";
    case gtSmall:
      return "gtSmall";
    case gtTiny:
      return "gtTiny";
    case gtFace:
      return "gtFace";
    default:
      return "unknown";
  }
}

// Two lowercase hex digits per byte, high nibble first: a byte of 58 becomes "3a".
std::string Hex(const Ls11Dictionary& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Prints the header and every entry's stored fields as one JSON object on stdout; the container
// stays unchanged.
int GrpList(Args& args) {
  const std::string path = args.Positionals(1, "s10 grp list FILE")[0];
  const TFaceFile archive = LoadArchive(path);
  const TGrpFileHeader& h = archive.Header();
  JsonWriter json;
  json.BeginObject();
  json.Key("Magic").Value(std::string(h.Magic.begin(), h.Magic.end()));
  json.Key("Type").Value(h.Type);
  json.Key("TypeName").Value(TypeName(h.Type));
  json.Key("Count").Value(h.Count);
  json.Key("Reserved").Value(h.Reserved);
  json.Key("Dictionary").Value(Hex(h.Dictionary));
  // FaceCount comes from the archive, beside the raw header Count, so both can be compared.
  json.Key("FaceCount").Value(archive.FaceCount());
  json.Key("Entries").BeginArray();
  for (int i = 0; i < archive.Count(); ++i) {
    const TGrp& e = archive.Entry(i);
    json.BeginObject();
    json.Key("Index").Value(i);
    json.Key("Width").Value(e.Info.Width);
    json.Key("Height").Value(e.Info.Height);
    json.Key("Size").Value(e.Info.Size);
    json.Key("StorSize").Value(e.Info.StorSize);
    json.Key("Offset").Value(e.Info.Offset);
    // The single-byte fields are widened to unsigned before they are written.
    json.Key("Tag1").Value(unsigned{e.Info.Tag1});
    json.Key("Tag2").Value(unsigned{e.Info.Tag2});
    json.Key("FrameX").Value(unsigned{e.Info.FrameX});
    json.Key("FrameY").Value(unsigned{e.Info.FrameY});
    json.Key("Packed").Value(e.IsPacked());
    json.EndObject();
  }
  json.EndArray();
  // Only the length of the bytes after the entries is reported, not the bytes themselves.
  json.Key("TailLength").Value(static_cast<unsigned long long>(archive.Tail().size()));
  json.EndObject();
  std::printf("%s\n", json.Text().c_str());
  return kExitOk;
}

int GrpCopy(Args& args) {
  // Flags are taken before Positionals; otherwise they would still be among the words and be
  // rejected as unknown options.
  const bool saveEmpty = args.Flag("--save-empty");
  const bool pack = args.Flag("--pack");
  const bool unpack = args.Flag("--unpack");
  const auto words = args.Positionals(2, "s10 grp copy IN OUT [--save-empty] [--pack|--unpack]");
  // Checked after Positionals, so a wrong word count is reported first.
  if (pack && unpack) throw UsageError("--pack and --unpack exclude each other");
  TFaceFile archive = LoadArchive(words[0]);
  // Packing or unpacking applies to every entry before saving; without either flag each entry is
  // saved as it was loaded.
  if (pack) archive.PackAll();
  if (unpack) archive.UnpackAll();
  SaveArchive(archive, words[1], saveEmpty);
  return kExitOk;
}

// A kind by name ("large", "small", "left", "right", "tiny") or number 0..4.
int ParseKind(const std::string& text) {
  // A name's index in this table is its kind number, so "left" is 2.
  static const char* const kNames[kImageKindCount] = {"large", "small", "left", "right", "tiny"};
  for (int k = 0; k < kImageKindCount; ++k)
    if (text == kNames[k]) return k;
  const long long k = ParseInteger(text, "KIND");
  // The second test rejects numbers outside int that would narrow into 0..4, such as 4294967297
  // becoming 1.
  if (!IsImageKind(static_cast<int>(k)) || k != static_cast<int>(k))
    throw UsageError("KIND: large, small, left, right, tiny or 0..4");
  return static_cast<int>(k);
}

// face holds the archive's face index returned by FaceOfNumber, not the number typed on the
// command line.
struct FaceTarget {
  TFaceFile archive;
  int face;
  int kind;
};

FaceTarget FindFace(const std::vector<std::string>& words) {
  // The braced members are evaluated in order, so a missing or damaged archive is reported before
  // a bad KIND.
  FaceTarget t{LoadArchive(words[0]), 0, ParseKind(words[2])};
  const long long number = ParseInteger(words[1], "FACENUMBER");
  const auto face = t.archive.FaceOfNumber(static_cast<int>(number));
  // FaceOfNumber is called with the narrowed number, but an out-of-range number is rejected here
  // whatever it returned.
  if (number != static_cast<int>(number) || !face || !t.archive.HasFace(*face))
    throw CommandError(words[0] + ": no face numbered " + words[1]);
  // Kinds the archive's type cannot hold are refused before any entry is looked up.
  if (!KindAllowed(t.archive.Type(), t.kind))
    throw CommandError(words[0] + ": a " + TypeName(t.archive.Type()) + " archive holds no " + words[2] + " images");
  t.face = *face;
  return t;
}

// Decodes the entry that EntryIndex gives for the face and kind into an indexed picture and writes
// it as an 8-bit BMP; a damaged or empty entry names its GrpError.
int FaceExport(Args& args) {
  const auto words = args.Positionals(4, "s10 face export ARCHIVE FACENUMBER KIND OUT.bmp");
  FaceTarget t = FindFace(words);
  IndexedBitmap picture;
  if (GrpResult r = t.archive.DecodeEntry(t.archive.EntryIndex(t.face, t.kind), picture); !r)
    throw CommandError(words[0] + ": face " + words[1] + " has no readable " + words[2] + " image (" +
                       DescribeGrpError(r) + ")");
  WriteOrFail(words[3], WriteBmp8(picture));
  return kExitOk;
}

int FaceImport(Args& args) {
  // The flag must be taken before Positionals, as in GrpCopy.
  const bool packed = args.Flag("--pack");
  const auto words = args.Positionals(4, "s10 face import ARCHIVE FACENUMBER KIND IN.bmp [--pack]");
  FaceTarget t = FindFace(words);
  BmpError error = BmpError::kNone;
  // A BMP the reader refuses reports its BmpError, such as a 24-bit picture being "not an 8-bit
  // (256-colour) bitmap".
  auto picture = ReadBmp8(ReadOrFail(words[3]), &error);
  if (!picture) throw CommandError(words[3] + ": " + DescribeBmpError(error));
  // Storing a picture resets its entry's frame; a new large picture keeps the
  // face's frame all the same.
  const int frameX = t.archive.GetFrameX(t.face), frameY = t.archive.GetFrameY(t.face);
  t.archive.PutImage(t.kind, t.face, *picture, packed);
  // Only a large picture gets the frame back; the other kinds keep whatever PutImage left.
  if (t.kind == ikLarge) {
    t.archive.SetFrameX(t.face, static_cast<uint8_t>(frameX));
    t.archive.SetFrameY(t.face, static_cast<uint8_t>(frameY));
  }
  SaveArchive(t.archive, words[0], /*saveEmpty=*/true);  // keep every face's number
  return kExitOk;
}

// A dictionary file: 256 bytes, or a portrait container whose dictionary is used.
Ls11Dictionary ReadDictionary(const std::string& path) {
  // A file of exactly the dictionary's size is used as it is; every other size must load as a
  // portrait container, whose header dictionary is returned.
  const std::vector<uint8_t> bytes = ReadOrFail(path);
  Ls11Dictionary d{};
  if (bytes.size() == d.size()) {
    std::copy(bytes.begin(), bytes.end(), d.begin());
    return d;
  }
  TGrpFile container;
  if (!container.LoadFromBytes(bytes)) throw CommandError(path + ": neither 256 bytes nor a portrait container");
  return container.Header().Dictionary;
}

int Ls11Unpack(Args& args) {
  // Both options are taken before Positionals, and their absence is checked after, so every usage
  // mistake ends as a UsageError.
  const auto dict = args.Option("--dict");
  const auto size = args.Option("--size");
  const auto words = args.Positionals(2, "s10 ls11 unpack --dict FILE --size N IN OUT");
  if (!dict || !size) throw UsageError("usage: s10 ls11 unpack --dict FILE --size N IN OUT");
  const long long n = ParseInteger(*size, "--size");
  // The size limit, 1 << 30 bytes, bounds the buffer allocated below.
  if (n < 0 || n > (1LL << 30)) throw UsageError("--size: 0 to 1073741824");
  std::vector<uint8_t> out(static_cast<size_t>(n));
  // Decoding fills the preallocated buffer; it stops when the buffer is full or the packed stream
  // ends.
  const Ls11Result r = Ls11Decode(ReadDictionary(*dict), ReadOrFail(words[0]), out);
  WriteOrFail(words[1], out);
  // A short stream still writes all N bytes, zeros after the last decoded one, and only warns on
  // stderr; the exit code stays 0.
  if (r.stop != Ls11Stop::kOutputFull)
    std::fprintf(stderr, "s10 ls11: the stream ended after %zu of %lld bytes; the rest is zero\n", r.produced, n);
  return kExitOk;
}

int Ls11Pack(Args& args) {
  const auto dict = args.Option("--dict");
  const auto words = args.Positionals(2, "s10 ls11 pack --dict FILE IN OUT");
  if (!dict) throw UsageError("usage: s10 ls11 pack --dict FILE IN OUT");
  // Ls11Encode gives nothing when a byte of the input does not occur in the dictionary.
  auto packed = Ls11Encode(ReadDictionary(*dict), ReadOrFail(words[0]));
  if (!packed) throw CommandError(words[0] + ": holds a byte that is not in the dictionary");
  WriteOrFail(words[1], *packed);
  return kExitOk;
}

int Ls11Dict(Args& args) {
  // The first positional is OUT and the rest are inputs, so at least two words means at least one
  // input file.
  const auto words = args.PositionalsAtLeast(2, "s10 ls11 dict OUT FILES...");
  std::vector<std::vector<uint8_t>> files;
  for (size_t i = 1; i < words.size(); ++i) files.push_back(ReadOrFail(words[i]));
  // The spans point into the vectors in files, which must stay alive until the dictionary is
  // built.
  const std::vector<std::span<const uint8_t>> entries(files.begin(), files.end());
  const Ls11Dictionary d = BuildLs11Dictionary(entries);
  WriteOrFail(words[0], std::vector<uint8_t>(d.begin(), d.end()));
  return kExitOk;
}

struct Sub {
  const char* name;
  int (*run)(Args&);
};

// Removes the subcommand word before running it, so the handler sees only its own arguments; a
// missing or unknown name throws the group's whole usage line.
int Dispatch(Args& args, const char* usage, std::initializer_list<Sub> subs) {
  if (args.Empty()) throw UsageError(usage);
  const std::string name = args.Front();
  args.PopFront();
  for (const Sub& s : subs)
    if (name == s.name) return s.run(args);
  throw UsageError(usage);
}

}  // namespace

// The handlers each pick up from the word after "list" or "copy".
int RunGrp(Args& args) {
  return Dispatch(args, "usage: s10 grp list FILE | copy IN OUT [--save-empty] [--pack|--unpack]",
                  {{"list", GrpList}, {"copy", GrpCopy}});
}

// The small handler reads a game folder rather than an archive, but shares the dispatch.
int RunFace(Args& args) {
  return Dispatch(args,
                  "usage: s10 face export ARCHIVE FACENUMBER KIND OUT.bmp | import ARCHIVE FACENUMBER KIND IN.bmp "
                  "[--pack] | small GAMEDIR INDEX OUT.bmp  (KIND: large, small, left, right, tiny or 0..4)",
                  {{"export", FaceExport}, {"import", FaceImport}, {"small", FaceSmall}});
}

// Each handler reads its dictionary through ReadDictionary, so any dictionary FILE may be a
// container.
int RunLs11(Args& args) {
  return Dispatch(args,
                  "usage: s10 ls11 unpack --dict FILE --size N IN OUT | pack --dict FILE IN OUT | dict OUT FILES...  "
                  "(a dictionary FILE is 256 bytes or a portrait container)",
                  {{"unpack", Ls11Unpack}, {"pack", Ls11Pack}, {"dict", Ls11Dict}});
}

}  // namespace s10cli
