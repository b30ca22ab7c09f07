// One open save or scenario as a structure of per-field arrays, indexed by
// record number, plus the file's own bytes: a store writes the fields back
// over those bytes at their offsets, so bytes nobody understands survive and
// the file never changes length.
//
// The arrays are generated from the field rows of formats/save/layout.h: each
// field's array has the field's name, its element type follows from the
// field's width, and its length from its table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "formats/byte_ranges.h"
#include "formats/fileio.h"
#include "formats/save/layout.h"

namespace formats::save {

template <typename T, size_t N>
using PerRecord = std::array<T, N>;
template <size_t Width>
using Bytes = std::array<uint8_t, Width>;

namespace detail {

template <size_t HeldWidth, bool Signed>
struct Number;
template <>
struct Number<1, false> {
  using type = uint8_t;
};
template <>
struct Number<2, false> {
  using type = uint16_t;
};
template <>
struct Number<4, false> {
  using type = uint32_t;
};
template <>
struct Number<2, true> {
  using type = int16_t;
};

// What the document holds of one record's field: a number, a run of bytes
// (byte sets and text), or several numbers.
template <const FieldDef& F>
struct Held {
  using Element = typename Number<F.HeldWidth(), F.kind == FieldKind::Signed>::type;
  using type = std::conditional_t<F.kind == FieldKind::Bytes || F.kind == FieldKind::Text, Bytes<F.Elements()>,
                                  std::conditional_t<F.IsArray(), std::array<Element, F.Elements()>, Element>>;
};

}  // namespace detail

template <const FieldDef& F>
using HeldOf = typename detail::Held<F>::type;

struct SaveDocument {
  // The document itself.
  FileKind kind = FileKind::None;
  Layout layout = Layout::Short;
  std::string path;            // UTF-8
  bool SpyOption = false;      // put the player's spies into every city at the next store
  std::vector<uint8_t> image;  // the file's bytes as last loaded or stored

#define VELLUMRY_ONE(name, shape) HeldOf<fields::name> name{};
#define VELLUMRY_EACH_FORCE(name, shape) PerRecord<HeldOf<fields::name>, kForceCount> name{};
#define VELLUMRY_EACH_GROUP(name, shape) PerRecord<HeldOf<fields::name>, kGroupCount> name{};
#define VELLUMRY_EACH_OFFICER(name, shape) PerRecord<HeldOf<fields::name>, kOfficerCount> name{};
#define VELLUMRY_EACH_UNIT(name, shape) PerRecord<HeldOf<fields::name>, kUnitCount> name{};
#define VELLUMRY_EACH_CITY(name, shape) PerRecord<HeldOf<fields::name>, kCityCount> name{};
#define VELLUMRY_EACH_FORT(name, shape) PerRecord<HeldOf<fields::name>, kFortCount> name{};
#define VELLUMRY_EACH_NEW_OFFICER(name, shape) PerRecord<HeldOf<fields::name>, kNewOfficerCount> name{};
#define VELLUMRY_EACH_ITEM(name, shape) PerRecord<HeldOf<fields::name>, kItemCount> name{};

  // Header; a scenario's elapsed time stays 0.
  VELLUMRY_SAVE_HEADER_FIELDS(VELLUMRY_ONE)
  VELLUMRY_ELAPSED_TIME_FIELDS(VELLUMRY_ONE)
  VELLUMRY_FORCE_FIELDS(VELLUMRY_EACH_FORCE)
  VELLUMRY_GROUP_FIELDS(VELLUMRY_EACH_GROUP)
  VELLUMRY_PRSN_ARMY_FIELDS(VELLUMRY_EACH_OFFICER)
  VELLUMRY_ARMY_FIELDS(VELLUMRY_EACH_UNIT)
  VELLUMRY_CITY_FIELDS(VELLUMRY_EACH_CITY)
  VELLUMRY_FORT_FIELDS(VELLUMRY_EACH_FORT)
  // Officers 0..831 (special persons keep only some fields in the file).
  VELLUMRY_PRSN_FIELDS(VELLUMRY_EACH_OFFICER)
  // New officers 650..759, at index officer - 650.
  VELLUMRY_NEW_PRSN_FIELDS(VELLUMRY_EACH_NEW_OFFICER)
  // Field armies, entry k belonging to officer k; leader -1: not in use.
  VELLUMRY_OUT_CAST_FIELDS(VELLUMRY_EACH_OFFICER)
  VELLUMRY_ITEM_FIELDS(VELLUMRY_EACH_ITEM)
  VELLUMRY_PLAYER_FIELDS(VELLUMRY_ONE)
  VELLUMRY_PRSN_FRIEND_FIELDS(VELLUMRY_EACH_OFFICER)

#undef VELLUMRY_ONE
#undef VELLUMRY_EACH_FORCE
#undef VELLUMRY_EACH_GROUP
#undef VELLUMRY_EACH_OFFICER
#undef VELLUMRY_EACH_UNIT
#undef VELLUMRY_EACH_CITY
#undef VELLUMRY_EACH_FORT
#undef VELLUMRY_EACH_NEW_OFFICER
#undef VELLUMRY_EACH_ITEM
};

// "Save" anywhere in the file name (case-sensitive) makes a save, else "Sce" a
// scenario, else neither. Only the name counts, not the folders before it.
FileKind FileKindFromName(std::string_view path);

// Why a load read nothing; the programs word these themselves.
enum class LoadError : uint8_t {
  kNone,
  kNoKind,      // the file is neither a save nor a scenario
  kCannotRead,  // the file could not be read (see `io`)
};

// Why a loaded file deserves a word to the user.
struct LoadWarning {
  enum class Kind : uint8_t { kShortFile } kind = Kind::kShortFile;
  FileKind fileKind = FileKind::None;
  uint64_t size = 0;    // the file's size
  uint64_t needed = 0;  // what its kind's fields reach
};

struct LoadResult {
  bool ok = false;
  LoadError error = LoadError::kNone;
  IoResult io;                        // for kCannotRead
  std::vector<LoadWarning> warnings;  // loaded, but the user should know
  explicit operator bool() const { return ok; }
};

// Nothing this large is a save or a scenario; larger files are refused before
// they are read.
inline constexpr uint64_t kLargestDocumentFile = 64u << 20;

// Reads the file at `path` as `kind`. On failure the document is left as it
// was. A file too short for its kind loads what it holds: fields past its end
// keep their empty values, a warning says so, and a store never writes there.
LoadResult LoadDocument(SaveDocument& doc, const std::string& path, FileKind kind);
// The same over bytes already in memory (the document's path is left empty).
LoadResult LoadDocumentFromBytes(SaveDocument& doc, std::vector<uint8_t> bytes, FileKind kind);

// The file's bytes with every field of the document written back at its
// offset; exactly as long as the loaded file. `guardWords` receives the guard
// word of every table group that did not fit in the file (whose fields could
// not all be written).
std::vector<uint8_t> RenderDocument(const SaveDocument& doc, std::vector<std::string>* guardWords = nullptr);

// The byte ranges a store would change: the document's fields against the
// file as it was last read or stored.
std::vector<ByteRange> ChangedRanges(const SaveDocument& doc);

// A file kind's name as it appears in dumps and messages: "save", "scenario", "none".
std::string_view KindName(FileKind kind);
std::string_view LayoutName(Layout layout);

}  // namespace formats::save
