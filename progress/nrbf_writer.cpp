/*
 * Writes a save record as a .NET binary serialization stream, always in the same layout. The order
 * is header, library, root object, list, backing array, then the entries; each object is first
 * named by a reference and its record follows later, joined by id. ByteWriter gathers the bytes,
 * and the record order must be kept because the stream has no index to find objects by.
 */
#include "progress/nrbf_writer.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "progress/nrbf_format.h"

namespace kt {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Ids must stay distinct for references to resolve. Entries take the ids from 5 up, so three
// levels use 5, 6 and 7.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kListId = 3;
constexpr std::int32_t kArrayId = 4;
constexpr std::int32_t kFirstEntryId = 5;

class ByteWriter {
 public:
  void u8(std::uint8_t v) { out_.push_back(v); }
  void record(RecordType t) { u8(static_cast<std::uint8_t>(t)); }
  void type(BinaryType t) { u8(static_cast<std::uint8_t>(t)); }
  void primitive(PrimitiveType t) { u8(static_cast<std::uint8_t>(t)); }
  // Low byte first whatever the host's order: 1 gives 01 00 00 00, and -1 gives four FF bytes.
  void i32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  // Length is written 7 bits per byte, low bits first.
  void str(std::string_view s) {
    std::size_t n = s.size();
    // The high bit marks that another length byte follows: 200 gives C8 01. The loop runs at least
    // once, so an empty string still writes a single 0.
    do {
      auto b = static_cast<std::uint8_t>(n & 0x7f);
      n >>= 7;
      if (n != 0) b |= 0x80;
      u8(b);
    } while (n != 0);
    out_.insert(out_.end(), s.begin(), s.end());
  }
  std::vector<std::uint8_t> take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

// The backing array grows 0 -> 4 -> 8 -> ... as Add fills it.
std::int32_t capacityAfterAdds(std::size_t count) {
  // An empty list gets an array of length 0, not 4. Five levels get 8 slots.
  if (count == 0) return 0;
  std::size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return static_cast<std::int32_t>(capacity);
}

// Picks the shortest form for the unused slots: one byte for a single null, two bytes up to 255,
// five beyond that. Five levels in 8 slots leave a run of 3, written in two bytes.
void writeNullRun(ByteWriter& w, std::int32_t count) {
  if (count <= 0) return;
  if (count == 1) {
    w.record(RecordType::ObjectNull);
  } else if (count < 256) {
    w.record(RecordType::ObjectNullMultiple256);
    w.u8(static_cast<std::uint8_t>(count));
  } else {
    w.record(RecordType::ObjectNullMultiple);
    w.i32(count);
  }
}

}  // namespace

std::vector<std::uint8_t> writePlayerData(const SaveRecord& record) {
  const std::string listName =
      std::string(nrbf::kListPrefix) + std::string(nrbf::kAssemblyName) + std::string(nrbf::kListSuffix);
  // Checked before anything is written, so a list that is too long throws and gives no partial
  // stream.
  if (record.levels && record.levels->size() > kMaxSaveLevels) {
    throw std::length_error("save record has too many levels");
  }
  ByteWriter w;
  w.record(RecordType::SerializationHeader);
  w.i32(kRootId);
  w.i32(-1);  // header id
  w.i32(1);   // major version
  w.i32(0);   // minor version

  w.record(RecordType::BinaryLibrary);
  w.i32(kLibraryId);
  w.str(nrbf::kAssemblyName);

  w.record(RecordType::ClassWithMembersAndTypes);
  w.i32(kRootId);
  w.str(nrbf::kPlayerDataClass);
  w.i32(1);
  w.str(nrbf::kLevelsMember);
  w.type(BinaryType::SystemClass);
  w.str(listName);
  w.i32(kLibraryId);

  // A missing list is a null member and ends the stream here; an empty list goes on and is written
  // as a real list of size 0.
  if (!record.levels) {
    w.record(RecordType::ObjectNull);
    w.record(RecordType::MessageEnd);
    return w.take();
  }
  const std::vector<bool>& levels = *record.levels;
  const auto count = static_cast<std::int32_t>(levels.size());

  w.record(RecordType::MemberReference);
  w.i32(kListId);

  w.record(RecordType::SystemClassWithMembersAndTypes);
  w.i32(kListId);
  w.str(listName);
  w.i32(3);
  // Three parallel runs in the same member order: names, types, then the details each type needs
  // (class name and library, or primitive code). The values after them must follow that order too.
  w.str(nrbf::kItemsMember);
  w.str(nrbf::kSizeMember);
  w.str(nrbf::kVersionMember);
  w.type(BinaryType::Class);
  w.type(BinaryType::Primitive);
  w.type(BinaryType::Primitive);
  w.str(nrbf::kLevelsDataArray);
  w.i32(kLibraryId);
  w.primitive(PrimitiveType::Int32);
  w.primitive(PrimitiveType::Int32);
  w.record(RecordType::MemberReference);
  w.i32(kArrayId);
  w.i32(count);  // _size
  w.i32(count);  // _version: one change per Add

  const std::int32_t capacity = capacityAfterAdds(levels.size());
  w.record(RecordType::BinaryArray);
  w.i32(kArrayId);
  w.u8(nrbf::kBinaryArraySingle);
  w.i32(1);  // rank
  w.i32(capacity);
  w.type(BinaryType::Class);
  w.str(nrbf::kLevelsDataClass);
  w.i32(kLibraryId);
  for (std::int32_t i = 0; i < count; ++i) {
    w.record(RecordType::MemberReference);
    w.i32(kFirstEntryId + i);
  }
  // References and nulls together must fill exactly the declared capacity, or the reader would
  // take the following records for array slots.
  writeNullRun(w, capacity - count);

  for (std::int32_t i = 0; i < count; ++i) {
    // Only the first entry spells out the class layout. Later ones give their own id and the first
    // entry's id to reuse it, so the first must come before them.
    if (i == 0) {
      w.record(RecordType::ClassWithMembersAndTypes);
      w.i32(kFirstEntryId);
      w.str(nrbf::kLevelsDataClass);
      w.i32(1);
      w.str(nrbf::kUnlockedMember);
      w.type(BinaryType::Primitive);
      w.primitive(PrimitiveType::Boolean);
      w.i32(kLibraryId);
    } else {
      w.record(RecordType::ClassWithId);
      w.i32(kFirstEntryId + i);
      w.i32(kFirstEntryId);
    }
    w.u8(levels[static_cast<std::size_t>(i)] ? 1 : 0);
  }
  w.record(RecordType::MessageEnd);
  return w.take();
}

std::vector<std::uint8_t> writeNullRoot() {
  ByteWriter w;
  w.record(RecordType::SerializationHeader);
  w.i32(0);   // no root object
  w.i32(-1);  // header id
  w.i32(1);   // major version
  w.i32(0);   // minor version
  w.record(RecordType::ObjectNull);
  w.record(RecordType::MessageEnd);
  return w.take();
}

}  // namespace kt
