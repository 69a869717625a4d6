/*
 * Reads and writes packages: zip archives whose manifest.json lists the name, size and SHA-256
 * digest of every other entry. OpenBytes compares the archive's names with the manifest first,
 * then unpacks and checks each entry into memory, so a Package exists only once all of them have
 * passed. PackageBuilder goes the other way: it collects entries, remembers the first refusal and
 * writes manifest and data in Build. Both sides use the same name rule, and errors start with
 * "package: ".
 */
#include "engine/data/package/Package.h"

#include <zip.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/crypto/Crypto.h"
#include "engine/json/Json.h"

namespace engine {
namespace {

// Limits against archives that claim absurd sizes: the whole package is
// unpacked in memory.
constexpr std::uint64_t kMaxManifestSize = 16u << 20;
// 1 GiB, applied both to a single entry and to the sum of all entries; the manifest has its own
// limit of 16 MiB above.
constexpr std::uint64_t kMaxUnpackedSize = 1u << 30;
// Fixed entry time so that the same input builds the same archive.
constexpr std::time_t kEntryTime = 1577836800;  // 2020-01-01

template <class T>
Result<T> Fail(const std::string& why) {
  return Result<T>::Fail("package: " + why);
}

// Names come from outside data: control characters are masked in messages.
std::string Quote(std::string_view name) {
  std::string out = "\"";
  for (char c : name) out.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
  return out + "\"";
}

// A SHA-256 digest is 32 bytes, so exactly 64 digits are required; either letter case is accepted.
bool IsHex(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
      return false;
    }
  }
  return true;
}

// Only A to F need mapping, because this runs on strings that IsHex has accepted. The digest is
// later compared as plain text, so its case has to be settled here.
std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

struct ManifestEntry {
  std::string name;
  std::string sha256;  // lower-case hex
  std::uint64_t size = 0;
};

// Checks the manifest on its own, before any listed entry is touched. The result keeps the
// manifest's order, holds no name twice and has sizes that add up to at most kMaxUnpackedSize.
Result<std::vector<ManifestEntry>> ParseManifest(const PackageBytes& bytes) {
  using R = std::vector<ManifestEntry>;
  using Kind = json::JsonValue::Kind;
  const auto doc = json::Parse({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  if (!doc) return Fail<R>("manifest.json is not valid JSON");
  const json::JsonValue* list = doc->Find("entries");
  if (!list || !list->IsArray()) return Fail<R>("manifest.json has no \"entries\" array");
  R entries;
  std::set<std::string, std::less<>> seen;
  std::uint64_t total = 0;
  for (const json::JsonValue& e : list->Elements()) {
    const json::JsonValue* name = e.Find("name");
    const json::JsonValue* sha256 = e.Find("sha256");
    const json::JsonValue* size = e.Find("size");
    if (!name || !name->IsString() || !sha256 || !sha256->IsString() || !size ||
        size->kind() != Kind::Unsigned) {
      // Every earlier entry was pushed, so entries.size() is the index of the faulty one, counted
      // from 0.
      return Fail<R>("manifest entry " + std::to_string(entries.size()) +
                     " needs a string \"name\", a string \"sha256\" and a whole \"size\"");
    }
    ManifestEntry m{std::string(name->Str()), std::string(sha256->Str()), size->Unsigned()};
    // The manifest may not list itself: it could not contain its own digest, and OpenBytes skips
    // it when matching names.
    if (!Package::IsSafeEntryName(m.name) || m.name == Package::kManifestName) {
      return Fail<R>("manifest names an unsafe entry " + Quote(m.name));
    }
    if (!IsHex(m.sha256)) return Fail<R>("manifest digest of " + Quote(m.name) + " is not hex");
    if (!seen.insert(m.name).second) return Fail<R>("manifest names " + Quote(m.name) + " twice");
    total += m.size;
    // Both tests are needed because the sum can wrap: a total of 1 plus a size of 2^64-1 gives 0,
    // which only the test on m.size catches. With m.size within the limit the sum is at most 2^31
    // and cannot wrap.
    if (m.size > kMaxUnpackedSize || total > kMaxUnpackedSize) {
      return Fail<R>("manifest sizes exceed the limit of " + std::to_string(kMaxUnpackedSize) +
                     " bytes");
    }
    m.sha256 = Lower(std::move(m.sha256));
    entries.push_back(std::move(m));
  }
  return Result<R>::Ok(std::move(entries));
}

// An open archive; closed (discarded, it is read-only) on every path.
struct ZipDiscard {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Reads entry `index` whole; `size` is what the archive says and the caller
// has already checked. libzip verifies the CRC when the read reaches the end.
Result<PackageBytes> ReadEntry(zip_t* za, zip_uint64_t index, std::uint64_t size,
                               std::string_view name) {
  std::unique_ptr<zip_file_t, ZipFileClose> file(zip_fopen_index(za, index, 0));
  if (!file) {
    return Fail<PackageBytes>("cannot read " + Quote(name) + ": " + zip_strerror(za));
  }
  // Allocated in full up front, which is why callers must bound `size` beforehand: 16 MiB for the
  // manifest, the manifest's checked size for the rest.
  PackageBytes data(static_cast<std::size_t>(size));
  std::uint64_t got = 0;
  while (got < size) {
    const zip_int64_t n = zip_fread(file.get(), data.data() + got, size - got);
    // Zero here means the data ended before `size` bytes came, for instance 80 of a promised 100;
    // a negative value is a read or decompression error.
    if (n <= 0) {
      return Fail<PackageBytes>("entry " + Quote(name) + " is damaged: " +
                                (n < 0 ? zip_file_strerror(file.get()) : "too short"));
    }
    got += static_cast<std::uint64_t>(n);
  }
  std::uint8_t extra = 0;
  // The loop stops at exactly `size` bytes and may not have met the end of the entry. This read
  // forces it: 0 is a proper end, 1 means more data than stated, and a negative value is an error
  // such as a failed CRC. An empty entry is checked by this read alone.
  const zip_int64_t tail = zip_fread(file.get(), &extra, 1);
  if (tail != 0) {
    return Fail<PackageBytes>("entry " + Quote(name) + " is damaged: " +
                              (tail < 0 ? zip_file_strerror(file.get()) : "too long"));
  }
  return Result<PackageBytes>::Ok(std::move(data));
}

Result<PackageBytes> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail<PackageBytes>("cannot open " + path.string());
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return Fail<PackageBytes>("cannot read " + path.string());
  in.seekg(0);
  PackageBytes bytes(static_cast<std::size_t>(size));
  // An empty file skips the read and yields empty bytes, which is not an error.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    return Fail<PackageBytes>("cannot read " + path.string());
  }
  return Result<PackageBytes>::Ok(std::move(bytes));
}

}  // namespace

// The unpacked contents, filled by OpenBytes and only read by the methods below. `names` keeps the
// manifest's order, while the map sorts by name; std::less<> lets it be searched with a
// string_view without building a string.
struct Package::Data {
  std::vector<std::string> names;
  std::map<std::string, PackageBytes, std::less<>> entries;
};

bool Package::IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = name.find('/', start);
    // For the last segment `slash` is npos, and substr clamps the huge count to the end of the
    // name. "a/b" gives "a" and "b"; "a/" and "a//b" each give an empty segment and are refused.
    const std::string_view segment = name.substr(start, slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

Result<Package> Package::OpenFile(const std::filesystem::path& path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) return Result<Package>::Fail(bytes.error());
  // OpenBytes copies every entry out of the archive, so the file's bytes may be dropped when this
  // returns.
  auto package = OpenBytes(*bytes);
  if (!package) return Result<Package>::Fail(package.error() + " (" + path.string() + ")");
  return package;
}

Result<Package> Package::OpenBytes(std::span<const std::uint8_t> bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. It reads from `bytes` directly, so the caller's
  // memory must stay valid until `za` is closed at the end of this function.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    return Fail<Package>("cannot read the archive: " + why);
  }
  // A successful open hands `source` to the archive; a failed one leaves it with us, so only the
  // failure branch frees it. ZIP_CHECKCONS asks libzip for stricter consistency checks while
  // opening.
  Zip za(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!za) {
    zip_source_free(source);
    std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    return Fail<Package>("not a valid zip archive: " + why);
  }
  zip_error_fini(&error);

  // Names first: every archive entry once, each known to the manifest.
  const zip_int64_t count = zip_get_num_entries(za.get(), 0);
  if (count <= 0) return Fail<Package>("empty or damaged archive (no entries)");
  std::vector<std::string> archiveNames;
  zip_int64_t manifestIndex = -1;
  for (zip_int64_t i = 0; i < count; ++i) {
    // Raw names are taken without any character set conversion, so the comparison with the
    // manifest is made on the stored bytes.
    const char* raw = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!raw) return Fail<Package>("archive entry " + std::to_string(i) + " has no name");
    archiveNames.emplace_back(raw);
    if (archiveNames.back() == kManifestName) {
      if (manifestIndex >= 0) return Fail<Package>("archive holds manifest.json twice");
      manifestIndex = i;
    }
  }
  if (manifestIndex < 0) return Fail<Package>("archive has no manifest.json");

  zip_stat_t st;
  zip_stat_init(&st);
  // A size counts only if its valid flag is set, and it must be bounded before ReadEntry allocates
  // that much.
  if (zip_stat_index(za.get(), static_cast<zip_uint64_t>(manifestIndex), 0, &st) != 0 ||
      !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxManifestSize) {
    return Fail<Package>("manifest.json is missing its size or too large");
  }
  auto manifestBytes =
      ReadEntry(za.get(), static_cast<zip_uint64_t>(manifestIndex), st.size, kManifestName);
  if (!manifestBytes) return Result<Package>::Fail(manifestBytes.error());
  auto manifest = ParseManifest(*manifestBytes);
  if (!manifest) return Result<Package>::Fail(manifest.error());

  // Holds pointers into *manifest, which must therefore not be changed or moved while `listed` is
  // in use.
  std::map<std::string, const ManifestEntry*, std::less<>> listed;
  for (const ManifestEntry& m : *manifest) listed.emplace(m.name, &m);
  std::map<std::string, zip_uint64_t, std::less<>> found;
  for (zip_int64_t i = 0; i < count; ++i) {
    const std::string& name = archiveNames[static_cast<std::size_t>(i)];
    if (i == manifestIndex) continue;
    if (!IsSafeEntryName(name)) return Fail<Package>("archive holds an unsafe name " + Quote(name));
    if (!listed.count(name)) {
      return Fail<Package>("archive entry " + Quote(name) + " is not in the manifest");
    }
    if (!found.emplace(name, static_cast<zip_uint64_t>(i)).second) {
      return Fail<Package>("archive holds " + Quote(name) + " twice");
    }
  }
  // The loop above showed that every archive entry is listed; this one shows that every listed
  // entry exists. After both, the two hold the same names, and found[m.name] below cannot insert a
  // new one.
  for (const ManifestEntry& m : *manifest) {
    if (!found.count(m.name)) {
      return Fail<Package>("entry " + Quote(m.name) + " named in the manifest is missing");
    }
  }

  // Then contents: sizes, CRCs (libzip) and SHA-256 digests.
  auto data = std::make_shared<Data>();
  for (const ManifestEntry& m : *manifest) {
    const zip_uint64_t index = found[m.name];
    zip_stat_init(&st);
    if (zip_stat_index(za.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
      return Fail<Package>("entry " + Quote(m.name) + " has no size");
    }
    // Compared before unpacking, so the allocation in ReadEntry is covered by the limit already
    // applied to the manifest's sizes.
    if (st.size != m.size) {
      return Fail<Package>("entry " + Quote(m.name) + " has " + std::to_string(st.size) +
                           " bytes, the manifest says " + std::to_string(m.size));
    }
    auto entry = ReadEntry(za.get(), index, m.size, m.name);
    if (!entry) return Result<Package>::Fail(entry.error());
    if (crypto::ToHex(crypto::Sha256(entry->data(), entry->size())) != m.sha256) {
      return Fail<Package>("entry " + Quote(m.name) + " fails its SHA-256 check");
    }
    data->names.push_back(m.name);
    data->entries.emplace(m.name, std::move(entry).value());
  }
  return Result<Package>::Ok(Package(std::move(data)));
}

bool Package::Contains(std::string_view name) const {
  return data_->entries.find(name) != data_->entries.end();
}

const std::vector<std::string>& Package::Names() const {
  return data_->names;
}

// The view points into the package's own storage and is valid only as long as that lives. A
// missing entry and an empty one both give an empty span; Contains tells them apart.
std::span<const std::uint8_t> Package::View(std::string_view name) const {
  const auto it = data_->entries.find(name);
  if (it == data_->entries.end()) return {};
  return it->second;
}

// Returns a copy that the caller owns, and unlike View reports a missing name as an error.
Result<PackageBytes> Package::Read(std::string_view name) const {
  const auto it = data_->entries.find(name);
  if (it == data_->entries.end()) return Fail<PackageBytes>("no entry " + Quote(name));
  return Result<PackageBytes>::Ok(it->second);
}

// The bytes are copied as they are, with no check of their encoding.
Result<std::string> Package::ReadText(std::string_view name) const {
  const auto it = data_->entries.find(name);
  if (it == data_->entries.end()) return Fail<std::string>("no entry " + Quote(name));
  return Result<std::string>::Ok(std::string(it->second.begin(), it->second.end()));
}

// ---- PackageBuilder -------------------------------------------------------------

bool PackageBuilder::Refuse(std::string why) {
  // Only the first reason is kept, and Build fails with it. A caller may thus ignore the result of
  // each Add call and look at Build's alone.
  if (error_.empty()) error_ = "package: " + why;
  return false;
}

bool PackageBuilder::AddBytes(std::string name, PackageBytes data) {
  if (!Package::IsSafeEntryName(name) || name == Package::kManifestName) {
    return Refuse("refused entry name " + Quote(name));
  }
  for (const auto& e : entries_) {
    // Checked here because OpenBytes would reject an archive with a repeated name.
    if (e.first == name) return Refuse("entry " + Quote(name) + " added twice");
  }
  entries_.emplace_back(std::move(name), std::move(data));
  return true;
}

bool PackageBuilder::AddFile(std::string name, const std::filesystem::path& file) {
  auto bytes = ReadWholeFile(file);
  // Refuse puts "package: " in front again, so the prefix from ReadWholeFile is cut off first.
  if (!bytes) return Refuse(bytes.error().substr(std::string_view("package: ").size()));
  return AddBytes(std::move(name), std::move(bytes).value());
}

// Makes the archive in memory. Entries keep the order in which they were added, the JSON keys keep
// theirs through ordered_json, and times are fixed, so nothing here varies between runs on equal
// input.
Result<PackageBytes> PackageBuilder::Build() const {
  if (!error_.empty()) return Result<PackageBytes>::Fail(error_);

  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [name, bytes] : entries_) {
    list.push_back({{"name", name},
                    {"sha256", crypto::ToHex(crypto::Sha256(bytes.data(), bytes.size()))},
                    {"size", bytes.size()}});
  }
  const std::string manifest = nlohmann::ordered_json{{"entries", list}}.dump(1);

  zip_error_t error;
  zip_error_init(&error);
  // An empty growable buffer that libzip writes the archive into. If opening fails it still
  // belongs to us, hence the conditional free below.
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* za = memory ? zip_open_from_source(memory, ZIP_TRUNCATE, &error) : nullptr;
  if (!za) {
    const std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (memory) zip_source_free(memory);
    return Fail<PackageBytes>("cannot create an archive: " + why);
  }
  zip_error_fini(&error);
  zip_source_keep(memory);  // read the finished archive back after zip_close

  // Discarding the archive drops its reference to `memory`; the second call drops the one taken by
  // zip_source_keep. `why` is a string built before the call, so the text from zip_strerror is
  // already copied when `za` goes.
  auto failWith = [&](const std::string& why) {
    zip_discard(za);
    zip_source_free(memory);
    return Fail<PackageBytes>(why);
  };
  auto add = [&](const std::string& name, const void* bytes, std::size_t size) {
    // The data is not copied: libzip reads it during zip_close. The manifest string and entries_
    // must stay unchanged until then.
    zip_source_t* s = zip_source_buffer(za, bytes, size, 0);
    if (!s) return false;
    const zip_int64_t index = zip_file_add(za, name.c_str(), s, ZIP_FL_ENC_UTF_8);
    // zip_file_add takes over the source only when it succeeds, so a failure has to free it here.
    if (index < 0) {
      zip_source_free(s);
      return false;
    }
    const auto i = static_cast<zip_uint64_t>(index);
    // Level 0 selects the default deflate level, not "no compression".
    return zip_set_file_compression(za, i, ZIP_CM_DEFLATE, 0) == 0 &&
           zip_file_set_mtime(za, i, kEntryTime, 0) == 0;
  };
  if (!add(std::string(Package::kManifestName), manifest.data(), manifest.size())) {
    return failWith(std::string("cannot add manifest.json: ") + zip_strerror(za));
  }
  for (const auto& [name, bytes] : entries_) {
    if (!add(name, bytes.data(), bytes.size())) {
      return failWith("cannot add " + Quote(name) + ": " + zip_strerror(za));
    }
  }
  // Compression and writing happen here. On failure the archive stays open, so failWith can still
  // discard it; on success `za` is gone and must not be used again.
  if (zip_close(za) != 0)
    return failWith(std::string("cannot write the archive: ") + zip_strerror(za));

  PackageBytes out;
  // Each step runs only if the one before it worked. Seeking to the end gives the size, and
  // reading fewer bytes than that counts as a failure.
  bool ok = zip_source_open(memory) == 0;
  if (ok) {
    ok = zip_source_seek(memory, 0, SEEK_END) == 0;
    const zip_int64_t size = ok ? zip_source_tell(memory) : -1;
    ok = ok && size >= 0 && zip_source_seek(memory, 0, SEEK_SET) == 0;
    if (ok) {
      out.resize(static_cast<std::size_t>(size));
      ok = zip_source_read(memory, out.data(), out.size()) == size;
    }
    zip_source_close(memory);
  }
  // Releases the reference kept before zip_close, whether or not the read worked.
  zip_source_free(memory);
  if (!ok) return Fail<PackageBytes>("cannot read the finished archive back");
  return Result<PackageBytes>::Ok(std::move(out));
}

// Writes to "<path>.part" beside the target and renames it when complete, so a failed write leaves
// an existing file at `path` as it was.
Result<std::uintmax_t> PackageBuilder::WriteFile(const std::filesystem::path& path) const {
  auto bytes = Build();
  if (!bytes) return Result<std::uintmax_t>::Fail(bytes.error());
  const std::filesystem::path temp = path.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()),
              static_cast<std::streamsize>(bytes->size()));
    // Stream errors stick, so this one test also catches a failed open or write. Flushing first
    // brings out errors in data still buffered.
    if (!out.flush()) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return Fail<std::uintmax_t>("cannot write " + temp.string());
    }
  }
  std::error_code ec;
  // The block above has closed the stream by now, so the rename acts on a finished file.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return Fail<std::uintmax_t>("cannot write " + path.string());
  }
  return Result<std::uintmax_t>::Ok(bytes->size());
}

}  // namespace engine
