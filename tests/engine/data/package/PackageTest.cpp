/*
 * Checks that a package, a zip archive whose manifest.json gives the name, SHA-256 digest and size
 * of each entry, opens only when archive and manifest agree. Sound packages are made with
 * PackageBuilder. Most faulty ones come from RawZip, which writes whatever it is given, with
 * manifest text put together by Line and Manifest so that a single detail can be made false.
 * BadPackages gathers the faulty ones with a part of the message expected for each, and one test
 * passes them all to Package::OpenBytes.
 */
#include "engine/data/package/Package.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/crypto/Crypto.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Copies by length, so zero bytes inside the random test data are kept.
PackageBytes Bytes(std::string_view s) {
  return PackageBytes(s.begin(), s.end());
}

std::string Sha(std::string_view s) {
  return crypto::ToHex(crypto::Sha256(s.data(), s.size()));
}

// A manifest line for an entry, with its true digest and size unless given.
std::string Line(const std::string& name, const std::string& content, std::string sha = {},
                 long long size = -1) {
  // An empty digest or a negative size asks for the true value, so neither can be written through
  // this function. The "negative size" case therefore spells out its JSON by hand.
  if (sha.empty()) sha = Sha(content);
  if (size < 0) size = static_cast<long long>(content.size());
  // The name is pasted in without escaping. A caller whose name holds a backslash has to pass it
  // already escaped for JSON.
  return R"({"name": ")" + name + R"(", "sha256": ")" + sha + R"(", "size": )" +
         std::to_string(size) + "}";
}

// An empty list gives {"entries": []}, a valid manifest that names nothing.
std::string Manifest(const std::vector<std::string>& lines) {
  std::string s = R"({"entries": [)";
  for (std::size_t i = 0; i < lines.size(); ++i) s += (i ? ", " : "") + lines[i];
  return s + "]}";
}

// Writes any archive, bypassing the builder's checks (entries kept as given,
// stored uncompressed unless `deflate`).
PackageBytes RawZip(const Entries& entries, bool deflate = false) {
  zip_error_t error;
  zip_error_init(&error);
  // Starts as an empty buffer in memory, into which libzip writes the finished archive.
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* za = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
  // zip_close gives up the archive's hold on this source. The extra reference taken here keeps the
  // buffer alive so that it can be read afterwards, and zip_source_free below releases it.
  zip_source_keep(memory);
  for (const auto& [name, content] : entries) {
    // The final 0 means that libzip neither copies nor frees the content. It reads it during
    // zip_close, so `entries` must stay alive until then.
    zip_source_t* s = zip_source_buffer(za, content.data(), content.size(), 0);
    const zip_int64_t i = zip_file_add(za, name.c_str(), s, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(i, 0) << name;
    zip_set_file_compression(za, static_cast<zip_uint64_t>(i),
                             deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  // The archive is written only here; before this call the buffer has nothing to read.
  EXPECT_EQ(zip_close(za), 0);
  zip_source_open(memory);
  // Seeking to the end and asking for the position gives the archive's size, after which reading
  // restarts from the front.
  zip_source_seek(memory, 0, SEEK_END);
  PackageBytes out(static_cast<std::size_t>(zip_source_tell(memory)));
  zip_source_seek(memory, 0, SEEK_SET);
  zip_source_read(memory, out.data(), out.size());
  zip_source_close(memory);
  zip_source_free(memory);
  zip_error_fini(&error);
  return out;
}

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on every
// run. Such bytes hardly compress, which the deflated case in BadPackages depends on.
std::string RandomText(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(size, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

const std::string kTemplate = R"({"name": "MenuXacNhan", "children": []})";
const std::string kPicture = RandomText(3000, 1);

// Covers a plain name, one with spaces and letters outside ASCII, and an entry with no content.
// Names() is expected to return them in the order they are added here.
PackageBytes GoodPackage() {
  PackageBuilder b;
  EXPECT_TRUE(b.AddBytes("GameData/Menu/MenuXacNhan.json", Bytes(kTemplate)));
  EXPECT_TRUE(b.AddBytes("Assets/ChuaSuDung/Dragon/Rồng Lửa.png", Bytes(kPicture)));
  EXPECT_TRUE(b.AddBytes("empty.txt", {}));
  return b.Build().value();
}

TEST(Package, GoodPackageLoadsFromBytesAndFile) {
  const PackageBytes bytes = GoodPackage();
  auto package = Package::OpenBytes(bytes);
  ASSERT_TRUE(package.ok()) << package.error();
  EXPECT_EQ(package->Names(),
            (std::vector<std::string>{"GameData/Menu/MenuXacNhan.json",
                                      "Assets/ChuaSuDung/Dragon/Rồng Lửa.png", "empty.txt"}));
  EXPECT_TRUE(package->Contains("empty.txt"));
  // The manifest is not offered as an entry, and a folder that is only part of an entry's name
  // does not count as one.
  EXPECT_FALSE(package->Contains("manifest.json"));
  EXPECT_FALSE(package->Contains("GameData/Menu"));
  EXPECT_EQ(package->ReadText("GameData/Menu/MenuXacNhan.json").value(), kTemplate);
  EXPECT_EQ(package->Read("Assets/ChuaSuDung/Dragon/Rồng Lửa.png").value(), Bytes(kPicture));
  EXPECT_TRUE(package->Read("empty.txt").value().empty());
  EXPECT_FALSE(package->Read("missing").ok());
  // Read reports a missing name as an error, but View returns an empty view, so its result alone
  // does not tell a missing entry from an empty one.
  EXPECT_TRUE(package->View("missing").empty());
  EXPECT_EQ(package->View("Assets/ChuaSuDung/Dragon/Rồng Lửa.png").size(), kPicture.size());

  // The process number keeps test programs running side by side from using the same file.
  const fs::path file = fs::temp_directory_path() / ("velmora-pkg-" + std::to_string(getpid()));
  PackageBuilder b;
  b.AddBytes("a/b.json", Bytes("{}"));
  ASSERT_TRUE(b.WriteFile(file).ok());
  auto fromFile = Package::OpenFile(file);
  // Removed before anything is read from it, so an opened package must not need its path again.
  fs::remove(file);
  ASSERT_TRUE(fromFile.ok()) << fromFile.error();
  EXPECT_EQ(fromFile->ReadText("a/b.json").value(), "{}");
  EXPECT_FALSE(Package::OpenFile(file).ok());  // gone now
}

// Two builds of the same entries must match byte for byte, so nothing that varies between builds,
// such as the time of day, may end up in the archive.
TEST(Package, BuilderOutputIsReproducible) {
  EXPECT_EQ(GoodPackage(), GoodPackage());
}

TEST(Package, BuilderRefusesBadNames) {
  for (const char* name :
       {"", "/etc/passwd", "../up", "a/../b", "a\\b", "a//b", "./a", "dir/", "manifest.json"}) {
    PackageBuilder b;
    // A refusal is remembered: Build fails as well, so a caller that ignores the result of
    // AddBytes still cannot produce a package lacking an entry.
    EXPECT_FALSE(b.AddBytes(name, Bytes("x"))) << name;
    auto built = b.Build();
    EXPECT_FALSE(built.ok()) << name;
    EXPECT_NE(built.error().find("refused entry name"), std::string::npos) << built.error();
  }
  PackageBuilder twice;
  EXPECT_TRUE(twice.AddBytes("a", Bytes("1")));
  // The first "a" was accepted, yet the repeated name makes the whole build fail instead of
  // keeping either version.
  EXPECT_FALSE(twice.AddBytes("a", Bytes("2")));
  EXPECT_FALSE(twice.Build().ok());
  PackageBuilder missingFile;
  EXPECT_FALSE(missingFile.AddFile("a", "/nonexistent/file"));
  EXPECT_FALSE(missingFile.Build().ok());
}

struct BadPackage {
  const char* name;
  PackageBytes bytes;
  const char* error;  // part of the expected message
};

PackageBytes Truncated(std::size_t keep) {
  PackageBytes b = GoodPackage();
  b.resize(keep < b.size() ? keep : b.size() - 10);
  return b;
}

// Looks for the text as it stands in the archive, so it works only on entries stored uncompressed.
// Changing the lowest bit of the middle byte leaves the zip structure intact: in "content of a"
// the byte at index 6 turns from "t" to "u", and only a check of the content can notice.
PackageBytes FlipIn(PackageBytes bytes, std::string_view inside) {
  const auto at = std::search(bytes.begin(), bytes.end(), inside.begin(), inside.end());
  EXPECT_NE(at, bytes.end());
  at[static_cast<long>(inside.size() / 2)] ^= 0x01;
  return bytes;
}

std::vector<BadPackage> BadPackages() {
  const std::string a = "content of a";
  const std::string big = RandomText(100000, 2);
  // Most cases are false in one detail only. Sixty-four times "A" is well-formed hex and so gets
  // as far as the comparison, while "g" fails as a digit. The claim of 1 << 40 bytes has to be
  // refused by the limit and not by the mismatch with the 12 real bytes.
  std::vector<BadPackage> cases = {
      {"not an archive", Bytes("hello, not a zip"), "not a valid zip archive"},
      {"empty file", {}, "no entries"},
      // How libzip reads a cut-off end record varies; refused either way.
      {"truncated end", Truncated(0), ""},
      {"truncated half", Truncated(GoodPackage().size() / 2), ""},
      {"flipped byte, stored",
       FlipIn(RawZip({{"manifest.json", Manifest({Line("a", a)})}, {"a", a}}), a), "damaged"},
      {"flipped byte, deflated",
       [&] {
         PackageBuilder b;
         b.AddBytes("big.bin", Bytes(big));
         PackageBytes bytes = b.Build().value();
         // The 100000 random bytes fill nearly all of the archive, so its middle lies within the
         // data of big.bin and not in the headers or the manifest.
         bytes[bytes.size() / 2] ^= 0x10;
         return bytes;
       }(),
       "big.bin"},
      {"digest mismatch",
       RawZip({{"manifest.json", Manifest({Line("a", a, Sha("other"))})}, {"a", a}}),
       "fails its SHA-256 check"},
      {"upper-case digest of other content",
       RawZip({{"manifest.json", Manifest({Line("a", a, std::string(64, 'A'))})}, {"a", a}}),
       "fails its SHA-256 check"},
      {"size mismatch", RawZip({{"manifest.json", Manifest({Line("a", a, {}, 5)})}, {"a", a}}),
       "the manifest says 5"},
      {"manifest names a missing entry",
       RawZip({{"manifest.json", Manifest({Line("a", a), Line("b", "b")})}, {"a", a}}),
       "\"b\" named in the manifest is missing"},
      {"unlisted extra entry",
       RawZip({{"manifest.json", Manifest({Line("a", a)})}, {"a", a}, {"extra.lua", "code"}}),
       "\"extra.lua\" is not in the manifest"},
      {"no manifest", RawZip({{"a", a}}), "no manifest.json"},
      {"manifest not JSON", RawZip({{"manifest.json", "{entries"}, {"a", a}}), "not valid JSON"},
      {"manifest without entries", RawZip({{"manifest.json", R"({"files": []})"}}), "\"entries\""},
      {"manifest entry without digest",
       RawZip({{"manifest.json", R"({"entries": [{"name": "a", "size": 12}]})"}, {"a", a}}),
       "needs a string"},
      {"negative size",
       RawZip({{"manifest.json",
                R"({"entries": [{"name": "a", "sha256": ")" + Sha(a) + R"(", "size": -12}]})"},
               {"a", a}}),
       "needs a string"},
      {"digest not hex",
       RawZip({{"manifest.json", Manifest({Line("a", a, std::string(64, 'g'))})}, {"a", a}}),
       "not hex"},
      {"manifest names an entry twice",
       RawZip({{"manifest.json", Manifest({Line("a", a), Line("a", a)})}, {"a", a}}), "twice"},
      {"huge claimed size",
       RawZip({{"manifest.json", Manifest({Line("a", a, {}, 1LL << 40)})}, {"a", a}}),
       "exceed the limit"},
      {"manifest lists itself", RawZip({{"manifest.json", Manifest({Line("manifest.json", "x")})}}),
       "unsafe entry"},
  };
  // Unsafe names, once named by the manifest and once only present in the archive.
  for (const char* name : {"/abs/path", "../escape", "a/../../b", "a\\b", "a//b", "./a", "dir/"}) {
    const std::string n = name;
    std::string escaped;
    // Doubles each backslash so that, once the JSON is parsed, the manifest's name equals the raw
    // name in the archive. Otherwise the case would fail for a mismatch or bad JSON.
    for (char c : n) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    cases.push_back({"unsafe in manifest",
                     RawZip({{"manifest.json", Manifest({Line(escaped, a)})}, {n, a}}),
                     "unsafe entry"});
    // The entry is missing from the manifest too, but the expected message is about its name, so
    // names have to be checked before unlisted entries are reported.
    cases.push_back(
        {"unsafe in archive", RawZip({{"manifest.json", Manifest({})}, {n, a}}), "unsafe name"});
  }
  // The JSON escape becomes a real zero byte after parsing. Code that cut the name there would see
  // "a", which the archive does contain, and accept it.
  cases.push_back({"NUL in manifest name",
                   RawZip({{"manifest.json", Manifest({Line("a\\u0000b", a)})}, {"a", a}}),
                   "unsafe entry"});
  return cases;
}

TEST(Package, BadPackagesAreRefusedWhole) {
  for (const BadPackage& c : BadPackages()) {
    auto package = Package::OpenBytes(c.bytes);
    // Stops at the first package that is wrongly accepted, since there would be no error to read.
    ASSERT_FALSE(package.ok()) << c.name;
    EXPECT_NE(package.error().find(c.error), std::string::npos)
        << c.name << ": " << package.error();
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix.
    EXPECT_EQ(package.error().rfind("package: ", 0), 0u) << package.error();
  }
}

TEST(Package, SafeNames) {
  // Dots within a part are allowed, as in "c..d" and ".hidden". The refused names above have "."
  // or ".." as a whole part.
  for (const char* name : {"a", "GameData/Menu/X.json", "Rồng/ảnh 1.png", "a.b/c..d/.hidden"}) {
    EXPECT_TRUE(Package::IsSafeEntryName(name)) << name;
  }
  // The length is given because a plain literal would end at the zero byte and be checked as the
  // harmless name "a".
  EXPECT_FALSE(Package::IsSafeEntryName(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace engine
