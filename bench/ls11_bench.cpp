// LS11 on our demo portraits, side by side with zlib (deflate levels 6 and 9)
// and LZ4 on the same entries: decode and encode throughput and packed size.
// Entries are packed one by one, as a container stores them.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

#include "bench/bench_report.h"
#include "formats/grp/facefile.h"
#include "formats/grp/ls11.h"
#include "s10/portrait_art.h"

#ifdef VELLUMRY_HAVE_BASELINES
#include <lz4.h>
#include <zlib.h>
#endif

namespace bench {
namespace {

using Bytes = std::vector<uint8_t>;
using formats::grp::Ls11Dictionary;

// The unpacked entries of 12 appended faces (all five kinds) and 60 more small
// portraits: the mix an archive editor decodes for its pages.
struct Corpus {
  // Each entry is the bitmap's pixels followed by its palette.
  std::vector<Bytes> entries;
  // Sum of the unpacked entry sizes; the basis for bytes processed and for every ratio.
  size_t totalBytes = 0;
  // Built once from all entries and shared by every LS11 encode and decode.
  Ls11Dictionary dictionary;
  // ls11[i] is the packed form of entries[i].
  std::vector<Bytes> ls11;

  // 12 faces times kImageKindCount kinds, plus 60 small portraits, all drawn from fixed seeds so
  // each run packs the same bytes.
  Corpus() {
    using namespace formats::grp;
    auto add = [&](uint32_t seed, int kind) {
      // The small left and right kinds get their matching pose; every other kind is drawn facing
      // front.
      const auto pose = kind == ikSmallLeft    ? s10cli::art::Pose::kLeft
                        : kind == ikSmallRight ? s10cli::art::Pose::kRight
                                               : s10cli::art::Pose::kFront;
      IndexedBitmap b = s10cli::art::DrawPortrait(seed, ImageWidth(kind), ImageHeight(kind), pose);
      Bytes e = b.pixels;
      e.insert(e.end(), b.palette.begin(), b.palette.end());
      totalBytes += e.size();
      entries.push_back(std::move(e));
    };
    // Seeds from 100000 keep these faces apart from the 0 to 59 seeds of the extra small
    // portraits.
    for (uint32_t face = 0; face < 12; ++face)
      for (int kind = 0; kind < kImageKindCount; ++kind) add(100000 + face, kind);
    for (uint32_t face = 0; face < 60; ++face) add(face, ikSmall);
    // The spans view entries' storage, so entries are complete before the dictionary is built from
    // them.
    const std::vector<std::span<const uint8_t>> spans(entries.begin(), entries.end());
    dictionary = BuildLs11Dictionary(spans);
    for (const Bytes& e : entries) ls11.push_back(*Ls11Encode(dictionary, e));
  }
};

// Built on first use, which comes before each benchmark's timed loop, so drawing and dictionary
// building stay out of the timings.
const Corpus& TheCorpus() {
  static const Corpus corpus;
  return corpus;
}

size_t TotalSize(const std::vector<Bytes>& packed) {
  size_t n = 0;
  for (const Bytes& p : packed) n += p.size();
  return n;
}

// Every codec counts the unpacked size per iteration, so MB/s compare the same work. ratio is
// unpacked over packed: 300,000 bytes packed to 100,000 gives 3.0.
void Finish(benchmark::State& state, size_t packedBytes) {
  const Corpus& c = TheCorpus();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(c.totalBytes));
  state.counters["packed"] = static_cast<double>(packedBytes);
  state.counters["ratio"] = static_cast<double>(c.totalBytes) / static_cast<double>(packedBytes);
}

void BM_Ls11Decode(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  Bytes out;
  for (auto _ : state) {
    for (size_t i = 0; i < c.entries.size(); ++i) {
      // The output is sized to the entry's unpacked length before each decode.
      out.resize(c.entries[i].size());
      formats::grp::Ls11Decode(c.dictionary, c.ls11[i], out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  Finish(state, TotalSize(c.ls11));
}
BENCHMARK(BM_Ls11Decode)->Unit(benchmark::kMillisecond);

void BM_Ls11Encode(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  for (auto _ : state)
    for (const Bytes& e : c.entries) benchmark::DoNotOptimize(formats::grp::Ls11Encode(c.dictionary, e));
  // The packed size reported is that of the corpus's encodes, which match the timed ones.
  Finish(state, TotalSize(c.ls11));
}
BENCHMARK(BM_Ls11Encode)->Unit(benchmark::kMillisecond);

#ifdef VELLUMRY_HAVE_BASELINES
// compressBound gives the worst-case size; compress2 writes the actual length back into size, and
// the buffer is shrunk to it.
Bytes Deflate(const Bytes& in, int level) {
  uLongf size = compressBound(static_cast<uLong>(in.size()));
  Bytes out(size);
  compress2(out.data(), &size, in.data(), static_cast<uLong>(in.size()), level);
  out.resize(size);
  return out;
}

Bytes Lz4(const Bytes& in) {
  // The same pattern as Deflate: allocate the bound, then shrink to the length LZ4 returns.
  Bytes out(static_cast<size_t>(LZ4_compressBound(static_cast<int>(in.size()))));
  const int n = LZ4_compress_default(reinterpret_cast<const char*>(in.data()), reinterpret_cast<char*>(out.data()),
                                     static_cast<int>(in.size()), static_cast<int>(out.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

void BM_ZlibDeflate(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  // The compression level comes from the Arg, 6 or 9.
  const int level = static_cast<int>(state.range(0));
  std::vector<Bytes> packed;
  for (auto _ : state) {
    packed.clear();
    for (const Bytes& e : c.entries) packed.push_back(Deflate(e, level));
  }
  Finish(state, TotalSize(packed));
}
BENCHMARK(BM_ZlibDeflate)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_ZlibInflate(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  std::vector<Bytes> packed;
  // Packing happens before the timed loop; only inflation is measured.
  for (const Bytes& e : c.entries) packed.push_back(Deflate(e, static_cast<int>(state.range(0))));
  Bytes out;
  for (auto _ : state) {
    for (size_t i = 0; i < packed.size(); ++i) {
      out.resize(c.entries[i].size());
      // uncompress reads the buffer's capacity from size and writes back the length produced.
      uLongf size = static_cast<uLongf>(out.size());
      uncompress(out.data(), &size, packed[i].data(), static_cast<uLong>(packed[i].size()));
      benchmark::DoNotOptimize(out.data());
    }
  }
  Finish(state, TotalSize(packed));
}
BENCHMARK(BM_ZlibInflate)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_Lz4Compress(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  std::vector<Bytes> packed;
  for (auto _ : state) {
    packed.clear();
    for (const Bytes& e : c.entries) packed.push_back(Lz4(e));
  }
  Finish(state, TotalSize(packed));
}
BENCHMARK(BM_Lz4Compress)->Unit(benchmark::kMillisecond);

void BM_Lz4Decompress(benchmark::State& state) {
  const Corpus& c = TheCorpus();
  std::vector<Bytes> packed;
  for (const Bytes& e : c.entries) packed.push_back(Lz4(e));
  Bytes out;
  for (auto _ : state) {
    for (size_t i = 0; i < packed.size(); ++i) {
      out.resize(c.entries[i].size());
      LZ4_decompress_safe(reinterpret_cast<const char*>(packed[i].data()), reinterpret_cast<char*>(out.data()),
                          static_cast<int>(packed[i].size()), static_cast<int>(out.size()));
      benchmark::DoNotOptimize(out.data());
    }
  }
  Finish(state, TotalSize(packed));
}
BENCHMARK(BM_Lz4Decompress)->Unit(benchmark::kMillisecond);
#endif

// Prints one table row per codec whose encode and decode runs both exist, then the LS11 ratios
// against the baselines.
void PrintLs11Summary(const Results& r) {
  auto find = [&](const char* name) -> const Measured* {
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
  };
  const Corpus& c = TheCorpus();
  std::printf("\nLS11 and baselines on %zu portrait entries, %zu bytes unpacked:\n", c.entries.size(), c.totalBytes);
  std::printf("  %-8s %10s %7s %11s %11s\n", "codec", "packed", "ratio", "encode MB/s", "decode MB/s");
  struct Row {
    const char* codec;
    const char* encode;
    const char* decode;
  };
  // The names must match the names Google Benchmark reports; an Arg shows up as a "/6" or "/9"
  // suffix.
  const Row rows[] = {{"ls11", "BM_Ls11Encode", "BM_Ls11Decode"},
                      {"zlib-6", "BM_ZlibDeflate/6", "BM_ZlibInflate/6"},
                      {"zlib-9", "BM_ZlibDeflate/9", "BM_ZlibInflate/9"},
                      {"lz4", "BM_Lz4Compress", "BM_Lz4Decompress"}};
  for (const Row& row : rows) {
    const Measured *enc = find(row.encode), *dec = find(row.decode);
    // Rows with a missing encode or decode run are left out, as happens for the baselines when
    // they are not built.
    if (!enc || !dec) continue;
    // packed and ratio come from the decode run's counters, and encode MB/s from the encode run.
    std::printf("  %-8s %10.0f %7.2f %11.1f %11.1f\n", row.codec, dec->counters.at("packed"), dec->counters.at("ratio"),
                enc->bytesPerSecond / 1e6, dec->bytesPerSecond / 1e6);
  }
  const Measured *ls11 = find("BM_Ls11Decode"), *ls11Enc = find("BM_Ls11Encode");
  const Measured *inflate6 = find("BM_ZlibInflate/6"), *deflate6 = find("BM_ZlibDeflate/6");
  const Measured *deflate9 = find("BM_ZlibDeflate/9"), *lz4 = find("BM_Lz4Decompress");
  // Each ratio is printed only when both of its runs exist; a throughput ratio above 1 means LS11
  // is faster.
  if (ls11 && inflate6)
    std::printf("  LS11 decode / zlib inflate (level 6): %.2fx (goal: at least 1)\n",
                ls11->bytesPerSecond / inflate6->bytesPerSecond);
  if (ls11 && lz4) std::printf("  LS11 decode / LZ4 decode: %.2fx\n", ls11->bytesPerSecond / lz4->bytesPerSecond);
  if (ls11Enc && deflate6)
    std::printf("  LS11 encode / zlib deflate (level 6): %.2fx\n", ls11Enc->bytesPerSecond / deflate6->bytesPerSecond);
  if (ls11 && deflate9)
    std::printf("  LS11 packed size / zlib level 9 size: %.2f\n",
                ls11->counters.at("packed") / deflate9->counters.at("packed"));
}
const int kRegistered = RegisterSummary(PrintLs11Summary);

}  // namespace
}  // namespace bench
