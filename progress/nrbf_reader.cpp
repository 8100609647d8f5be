/*
 * Parses a save's bytes in one forward pass, then follows object ids from the root to build the
 * record. Cursor does the bounds-checked reads, and Parser holds each record against the few class
 * shapes a save may have and stores the objects by id. References are followed only at the end, in
 * resolve, because one may name an object that comes later. A mismatch throws a ParseError, which
 * readPlayerData turns into the error text of its result.
 */
#include "progress/nrbf_reader.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <array>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "progress/nrbf_format.h"

namespace kt {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Does not derive from std::exception, so readPlayerData needs a catch clause of its own for it.
// The offset is the byte position in the input that the message points at.
struct ParseError {
  std::size_t offset;
  std::string what;
};

[[noreturn]] void fail(std::size_t offset, std::string what) { throw ParseError{offset, std::move(what)}; }

std::string recordTypeName(std::uint8_t t) {
  // There is no default case, so a byte outside the enum drops through to the hex text below. The
  // cast is defined for any byte, as the enum's underlying type is uint8_t.
  switch (static_cast<RecordType>(t)) {
    case RecordType::SerializationHeader: return "SerializationHeader (0)";
    case RecordType::ClassWithId: return "ClassWithId (1)";
    case RecordType::SystemClassWithMembers: return "SystemClassWithMembers (2)";
    case RecordType::ClassWithMembers: return "ClassWithMembers (3)";
    case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes (4)";
    case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes (5)";
    case RecordType::BinaryObjectString: return "BinaryObjectString (6)";
    case RecordType::BinaryArray: return "BinaryArray (7)";
    case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped (8)";
    case RecordType::MemberReference: return "MemberReference (9)";
    case RecordType::ObjectNull: return "ObjectNull (10)";
    case RecordType::MessageEnd: return "MessageEnd (11)";
    case RecordType::BinaryLibrary: return "BinaryLibrary (12)";
    case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256 (13)";
    case RecordType::ObjectNullMultiple: return "ObjectNullMultiple (14)";
    case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive (15)";
    case RecordType::ArraySingleObject: return "ArraySingleObject (16)";
    case RecordType::ArraySingleString: return "ArraySingleString (17)";
    case RecordType::MethodCall: return "MethodCall (21)";
    case RecordType::MethodReturn: return "MethodReturn (22)";
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "unknown record type 0x%02x", t);
  return buf;
}

std::string binaryTypeName(std::uint8_t t) {
  // Indexed by the BinaryType number, so the order must match that enum.
  static constexpr const char* kNames[] = {"Primitive", "String", "Object", "SystemClass",
                                           "Class", "ObjectArray", "StringArray", "PrimitiveArray"};
  if (t < std::size(kNames)) return kNames[t];
  char buf[40];
  std::snprintf(buf, sizeof buf, "unknown binary type 0x%02x", t);
  return buf;
}

// Shows a name from the file safely: printable ASCII kept, the rest escaped, long names cut.
std::string quoted(std::string_view s) {
  // Limits the bytes taken from the name, not the text made: an escaped byte becomes four
  // characters, so 80 bytes can give 320.
  constexpr std::size_t kMaxShown = 80;
  std::string out = "'";
  for (std::size_t i = 0; i < s.size() && i < kMaxShown; ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The quote and the backslash are escaped as well, so a name cannot seem to end early or
    // imitate an escape.
    if (c >= 0x20 && c < 0x7f && c != '\'' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  if (s.size() > kMaxShown) out += "...";
  out += "'";
  return out;
}

// A forward reader over bytes it does not own. Each read checks what is left before it moves, so
// pos_ never passes the end and the subtraction in remaining() cannot wrap. The `what` arguments
// only label error messages.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t pos() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }

  void need(std::size_t n, std::string_view what) const {
    if (remaining() < n) {
      fail(pos_, "truncated: " + std::string(what) + " needs " + std::to_string(n) + " byte(s), " +
                     std::to_string(remaining()) + " left");
    }
  }
  std::uint8_t peek(std::string_view what) const {
    need(1, what);
    return bytes_[pos_];
  }
  std::uint8_t u8(std::string_view what) {
    need(1, what);
    return bytes_[pos_++];
  }
  std::int32_t i32(std::string_view what) {
    need(4, what);
    std::uint32_t v = 0;
    // Lowest byte first: 01 02 00 00 gives 1 + 2 * 256 = 513. The sum is built unsigned so that
    // shifting into the top bit is well defined, and the cast below brings negative values back.
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{bytes_[pos_ + static_cast<std::size_t>(i)]} << (8 * i);
    pos_ += 4;
    return static_cast<std::int32_t>(v);
  }
  // Length-prefixed string: 7 bits of length per byte, at most 5 bytes.
  std::string_view str(std::string_view what) {
    // Kept so that a bad length is reported where the string starts, not where reading stopped.
    const std::size_t start = pos_;
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t b = u8(what);
      // The lowest group comes first: 0x96 0x01 gives 22 + 128 = 150.
      length |= std::uint64_t{b & 0x7fu} << (7 * i);
      if ((b & 0x80) == 0) break;
      // The fifth byte must be the last. Five groups make 35 bits, which is why length is 64 bits
      // wide and is checked against the signed 32-bit maximum below.
      if (i == 4) fail(start, "bad string length prefix for " + std::string(what));
    }
    if (length > 0x7fffffffu) fail(start, "bad string length prefix for " + std::string(what));
    if (length > remaining()) {
      fail(start, "truncated: " + std::string(what) + " of " + std::to_string(length) +
                      " byte(s) but " + std::to_string(remaining()) + " left");
    }
    // A view into the input, not a copy, so it is valid only as long as the caller's bytes are.
    std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), static_cast<std::size_t>(length));
    pos_ += static_cast<std::size_t>(length);
    return s;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Shared by run and readValue, so this record gets the same message at the top level and in a
// value position.
constexpr const char* kArraySingleObjectError =
    "ArraySingleObject (16): the list's item array must be a LevelsData[] BinaryArray";

// The object shapes a save may hold, from the outside in: a PlayerData has a List, the list an
// Array, and the array its Entry objects.
enum class Kind { PlayerData, List, Array, Entry };

const char* kindName(Kind k) {
  switch (k) {
    case Kind::PlayerData: return "PlayerData";
    case Kind::List: return "List<LevelsData>";
    case Kind::Array: return "LevelsData[]";
    case Kind::Entry: return "LevelsData";
  }
  return "?";
}

// Levels belongs to PlayerData, Items, Size and Version to the list, and Unlocked to an entry.
enum class Member { Levels, Items, Size, Version, Unlocked };

// The members of a class, in stream order: at most three in any class this file may hold.
struct MemberList {
  std::array<Member, 3> items{};
  std::size_t n = 0;
  MemberList() = default;
  MemberList(std::initializer_list<Member> l) {
    for (Member m : l) push_back(m);
  }
  void push_back(Member m) {
    // A member beyond the third would be ignored; readMembers adds no more than the class has, and
    // the largest, the list, has three.
    if (n < items.size()) items[n++] = m;
  }
  const Member* begin() const { return items.data(); }
  const Member* end() const { return items.data() + n; }
  std::size_t size() const { return n; }
};

// What a later ClassWithId record needs in order to read its values: the kind, and the order in
// which the members were listed.
struct ClassInfo {
  Kind kind;
  MemberList members;
};

// A value position: null, or the id of an object (read inline or later).
struct Slot {
  bool isNull = true;
  std::int32_t id = 0;
  // Where the value's record began, so that an error found later in resolve can still point into
  // the file.
  std::size_t offset = 0;
};

// One struct serves all kinds. Only the fields marked with an object's own kind are filled; the
// others keep their defaults.
struct Object {
  Kind kind = Kind::Entry;
  std::size_t offset = 0;
  Slot levels;                 // PlayerData
  Slot items;                  // List
  std::int32_t size = 0;       // List
  std::int32_t length = 0;     // Array
  // In rising index order, because the array is read front to back. Resolve relies on this to
  // notice null slots.
  std::vector<std::pair<std::int32_t, Slot>> filled;  // Array: non-null slots by index
  bool unlocked = false;       // Entry
};

// Object ids of one stream. The formatter numbers them from 1, so a short array serves
// every real save; a hash map takes whatever else a file says.
template <class V>
class IdTable {
 public:
  const V* find(std::int32_t id) const {
    // Ids 1 to 63 live in the array and all others, zero and negative ones included, in the map.
    // The test must stay the same as in put, or stored ids would not be found.
    if (id > 0 && id < kDense) return dense_[static_cast<std::size_t>(id)] ? &*dense_[static_cast<std::size_t>(id)] : nullptr;
    auto it = sparse_.find(id);
    return it == sparse_.end() ? nullptr : &it->second;
  }
  bool contains(std::int32_t id) const { return find(id) != nullptr; }
  // False when the id is already there.
  bool insert(std::int32_t id, V v) {
    if (contains(id)) return false;
    put(id, std::move(v));
    return true;
  }
  // Overwrites without a check. The parser claims an id in ids_ before it puts anything under it,
  // so a duplicate has been refused by then.
  void put(std::int32_t id, V v) {
    if (id > 0 && id < kDense) dense_[static_cast<std::size_t>(id)] = std::move(v);
    else sparse_[id] = std::move(v);
  }

 private:
  static constexpr std::int32_t kDense = 64;
  std::array<std::optional<V>, kDense> dense_;
  std::unordered_map<std::int32_t, V> sparse_;
};

// Works through one stream once. Every declared id is claimed in ids_, so libraries and objects
// share one number space, while the other tables hold what an id stands for.
class Parser {
  static constexpr std::size_t kRootIdOffset = 1;  // right after the header's record type

 public:
  explicit Parser(std::span<const std::uint8_t> bytes) : in_(bytes) {}

  // The record, or none for a stream whose root is null.
  std::optional<SaveRecord> run() {
    if (in_.remaining() == 0) fail(0, "empty file");
    const std::int32_t rootId = readHeader();
    // A null root: a header naming no root (id 0) or a lone ObjectNull, and no object at all.
    bool nullRoot = false;
    bool sawObject = false;
    // Ends only at MessageEnd or by a throw: when the bytes run out first, the peek below fails.
    for (;;) {
      const std::size_t at = in_.pos();
      // Only peeked, because readLibrary, readClass and readArray consume the type byte
      // themselves.
      const std::uint8_t t = in_.peek("record type");
      switch (static_cast<RecordType>(t)) {
        case RecordType::MessageEnd:
          in_.u8("record type");
          // Bytes after the end marker are never read by the formatter either.
          if (nullRoot || (rootId == 0 && !sawObject)) return std::nullopt;
          // Objects were read here, so a zero root id is an error and not an empty save.
          if (rootId == 0) fail(kRootIdOffset, "header names no root object (root id 0)");
          return resolve(rootId);
        case RecordType::BinaryLibrary:
          readLibrary();
          break;
        case RecordType::ObjectNull:
          // A null root stands alone: a second null, or one after an object, is refused here, and
          // the cases below refuse an object after it. Library records are still accepted on
          // either side.
          if (sawObject || nullRoot) fail(at, recordTypeName(t) + " where an object record or MessageEnd was expected");
          in_.u8("record type");
          nullRoot = true;
          break;
        case RecordType::ClassWithId:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::SystemClassWithMembersAndTypes:
          if (nullRoot) fail(at, recordTypeName(t) + " after a null root object");
          sawObject = true;
          // No kind is expected at the top level, as objects may come in any order; resolve checks
          // that the root is a PlayerData.
          readClass(std::nullopt);
          break;
        case RecordType::BinaryArray:
          if (nullRoot) fail(at, recordTypeName(t) + " after a null root object");
          sawObject = true;
          readArray();
          break;
        case RecordType::ArraySingleObject:
          fail(at, kArraySingleObjectError);
        default:
          fail(at, recordTypeName(t) + " where an object record or MessageEnd was expected");
      }
    }
  }

 private:
  std::int32_t readHeader() {
    const std::uint8_t t = in_.u8("header record type");
    if (t != static_cast<std::uint8_t>(RecordType::SerializationHeader)) {
      fail(0, recordTypeName(t) + " where the SerializationHeader record was expected");
    }
    const std::int32_t rootId = in_.i32("header root id");
    // Read only to move past it; the value is not checked.
    in_.i32("header id");
    const std::size_t versionAt = in_.pos();
    const std::int32_t major = in_.i32("header major version");
    const std::int32_t minor = in_.i32("header minor version");
    if (major != 1 || minor != 0) {
      fail(versionAt, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
    return rootId;
  }

  void claimId(std::int32_t id, std::size_t at) {
    // Zero stands for "no root" in the header, and readValue refuses references to it, so no
    // object may carry it.
    if (id == 0) fail(at, "object id 0");
    if (!ids_.insert(id, true)) fail(at, "object id " + std::to_string(id) + " used twice");
  }

  void readLibrary() {
    in_.u8("record type");
    const std::size_t at = in_.pos();
    const std::int32_t id = in_.i32("library id");
    claimId(id, at);
    const std::size_t nameAt = in_.pos();
    const std::string_view name = in_.str("library name");
    // Refused on declaration, so each id in libraries_ belongs to the game assembly and
    // readLibraryRef needs only a lookup.
    if (!nrbf::isGameAssemblyName(name)) fail(nameAt, "foreign library " + quoted(name));
    libraries_.put(id, true);
  }

  void readLibraryRef() {
    const std::size_t at = in_.pos();
    const std::int32_t id = in_.i32("library id");
    if (!libraries_.contains(id)) fail(at, "library id " + std::to_string(id) + " was not declared");
  }

  // Reads one value: null, a reference, or an object written in place.
  // Null runs are only allowed in array slots; `run` receives their length.
  Slot readValue(Kind expected, std::int32_t* run) {
    // Goes round again only after a library record, which may stand before any value; other
    // records return or throw.
    for (;;) {
      const std::size_t at = in_.pos();
      const std::uint8_t t = in_.peek("value record type");
      Slot slot;
      slot.offset = at;
      switch (static_cast<RecordType>(t)) {
        case RecordType::BinaryLibrary:
          readLibrary();
          continue;
        case RecordType::ObjectNull:
          in_.u8("record type");
          // A lone null covers one slot, as do the references and objects below; only the two
          // null-run records can cover more.
          if (run) *run = 1;
          return slot;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          // Class members pass no `run`, since several nulls cannot fill one member.
          if (!run) fail(at, recordTypeName(t) + " outside an array, where a " + kindName(expected) + " was expected");
          in_.u8("record type");
          const std::int32_t count = t == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                                         ? std::int32_t{in_.u8("null count")}
                                         : in_.i32("null count");
          // The slot count in readArray must grow with each value, so an empty or negative run is
          // refused.
          if (count <= 0) fail(at, "null run of " + std::to_string(count) + " slots");
          *run = count;
          return slot;
        }
        case RecordType::MemberReference: {
          in_.u8("record type");
          // The target may not have been read yet, so its existence and kind are left for lookup
          // to check.
          slot.id = in_.i32("reference id");
          if (slot.id == 0) fail(at, "reference to object id 0");
          slot.isNull = false;
          if (run) *run = 1;
          return slot;
        }
        case RecordType::ClassWithId:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::SystemClassWithMembersAndTypes:
          // This recurses, as readClass reads its members' values through here. The expected kind
          // limits the depth: PlayerData, List, Array, Entry, and an entry holds no objects.
          slot.id = readClass(expected);
          slot.isNull = false;
          if (run) *run = 1;
          return slot;
        case RecordType::BinaryArray:
          if (expected != Kind::Array) fail(at, "BinaryArray where a " + std::string(kindName(expected)) + " was expected");
          slot.id = readArray();
          slot.isNull = false;
          if (run) *run = 1;
          return slot;
        case RecordType::ArraySingleObject:
          fail(at, kArraySingleObjectError);
        case RecordType::MessageEnd:
          fail(at, std::string("stream ends where a ") + kindName(expected) + " value was expected");
        default:
          fail(at, recordTypeName(t) + " where a " + kindName(expected) + " value was expected");
      }
    }
  }

  // Checks one member's declared type against what this class must have.
  static bool typeFits(Member m, std::uint8_t type) {
    // The list is a framework type and so a SystemClass, while LevelsData[] belongs to the game's
    // library and so is a Class.
    switch (m) {
      case Member::Levels: return type == static_cast<std::uint8_t>(BinaryType::SystemClass);
      case Member::Items: return type == static_cast<std::uint8_t>(BinaryType::Class);
      case Member::Size:
      case Member::Version:
      case Member::Unlocked: return type == static_cast<std::uint8_t>(BinaryType::Primitive);
    }
    return false;
  }

  // Reads the details that follow the type bytes: a type name for Levels, a name and a library id
  // for Items, one primitive code for the rest. Each branch must consume exactly its own part, or
  // the reads after it lose their place.
  void readMemberInfo(Member m) {
    const std::size_t at = in_.pos();
    switch (m) {
      case Member::Levels: {
        const std::string_view name = in_.str("levels type name");
        if (!nrbf::isLevelsListName(name)) fail(at, "member 'levels' has foreign type " + quoted(name));
        return;
      }
      case Member::Items: {
        const std::string_view name = in_.str("_items type name");
        if (name != nrbf::kLevelsDataArray) fail(at, "member '_items' has foreign type " + quoted(name));
        readLibraryRef();
        return;
      }
      case Member::Size:
      case Member::Version:
      case Member::Unlocked: {
        const std::uint8_t p = in_.u8("primitive type");
        const auto want = m == Member::Unlocked ? PrimitiveType::Boolean : PrimitiveType::Int32;
        if (p != static_cast<std::uint8_t>(want)) {
          fail(at, "member has primitive type " + std::to_string(p) + ", expected " +
                       (want == PrimitiveType::Boolean ? "Boolean (1)" : "Int32 (8)"));
        }
        return;
      }
    }
  }

  static std::string_view memberName(Member m) {
    switch (m) {
      case Member::Levels: return nrbf::kLevelsMember;
      case Member::Items: return nrbf::kItemsMember;
      case Member::Size: return nrbf::kSizeMember;
      case Member::Version: return nrbf::kVersionMember;
      case Member::Unlocked: return nrbf::kUnlockedMember;
    }
    return "?";
  }

  // Reads the member list of a class record with types; members may come in any order.
  ClassInfo readMembers(Kind kind, const MemberList& wanted) {
    const std::size_t countAt = in_.pos();
    const std::int32_t count = in_.i32("member count");
    // With the count equal, and each name below both known and new, the list read must hold
    // exactly the wanted members in some order. The loop can then run to wanted.size() and not to
    // a number from the file.
    if (count != static_cast<std::int32_t>(wanted.size())) {
      fail(countAt, std::string(kindName(kind)) + " with " + std::to_string(count) + " members, expected " +
                        std::to_string(wanted.size()));
    }
    ClassInfo info{kind, {}};
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      const std::size_t at = in_.pos();
      const std::string_view name = in_.str("member name");
      auto it = std::find_if(wanted.begin(), wanted.end(), [&](Member m) { return memberName(m) == name; });
      if (it == wanted.end()) fail(at, std::string(kindName(kind)) + " has foreign member " + quoted(name));
      if (std::find(info.members.begin(), info.members.end(), *it) != info.members.end()) {
        fail(at, "member " + quoted(name) + " listed twice");
      }
      info.members.push_back(*it);
    }
    // The stream groups this data: first all names, then all type bytes, then all details. That is
    // why there are three loops; reading each member whole would lose the position.
    for (Member m : info.members) {
      const std::size_t at = in_.pos();
      const std::uint8_t type = in_.u8("member type");
      if (!typeFits(m, type)) {
        fail(at, "member " + quoted(memberName(m)) + " has wrong type " + binaryTypeName(type));
      }
    }
    for (Member m : info.members) readMemberInfo(m);
    return info;
  }

  // Reads one object, from its type byte to the last member value, and returns its id. A
  // ClassWithId record borrows the member layout of an earlier object; the other two kinds bring
  // their own and leave it in classes_ for later records.
  std::int32_t readClass(std::optional<Kind> expected) {
    const std::size_t at = in_.pos();
    const std::uint8_t t = in_.u8("record type");
    const std::size_t idAt = in_.pos();
    const std::int32_t id = in_.i32("object id");
    ClassInfo info;
    if (t == static_cast<std::uint8_t>(RecordType::ClassWithId)) {
      const std::size_t metaAt = in_.pos();
      const std::int32_t metaId = in_.i32("metadata id");
      // The metadata id is the object id of the record that brought the layout, so that record
      // must have come earlier.
      const ClassInfo* known = classes_.find(metaId);
      if (!known) fail(metaAt, "ClassWithId refers to unknown class metadata id " + std::to_string(metaId));
      info = *known;
      checkExpected(expected, info.kind, at);
    } else {
      const std::size_t nameAt = in_.pos();
      const std::string_view name = in_.str("class name");
      const bool system = t == static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes);
      Kind kind;
      MemberList wanted;
      // Name and record type must agree: the list is accepted only as a system class, the game's
      // two classes only as ordinary ones.
      if (system && nrbf::isLevelsListName(name)) {
        kind = Kind::List;
        wanted = {Member::Items, Member::Size, Member::Version};
      } else if (!system && name == nrbf::kPlayerDataClass) {
        kind = Kind::PlayerData;
        wanted = {Member::Levels};
      } else if (!system && name == nrbf::kLevelsDataClass) {
        kind = Kind::Entry;
        wanted = {Member::Unlocked};
      } else {
        fail(nameAt, std::string("foreign class ") + quoted(name) + " in " + recordTypeName(t));
      }
      // Checked before the members so nesting stays as shallow as the class shape.
      checkExpected(expected, kind, at);
      info = readMembers(kind, wanted);
      // A system class has no library id in the stream, so reading one here would eat into its
      // values.
      if (!system) readLibraryRef();
    }
    // Claimed before the values are read, so an object nested in this one cannot take the same id.
    claimId(id, idAt);
    // In an array the first LevelsData brings the layout, say under id 4, and the next ones need
    // only name 4 as their metadata id.
    if (t != static_cast<std::uint8_t>(RecordType::ClassWithId)) classes_.put(id, info);

    Object obj;
    obj.kind = info.kind;
    obj.offset = at;
    // The values follow in the order the stream listed the members, not in the order of `wanted`.
    for (Member m : info.members) {
      switch (m) {
        case Member::Levels: obj.levels = readValue(Kind::List, nullptr); break;
        case Member::Items: obj.items = readValue(Kind::Array, nullptr); break;
        case Member::Size: obj.size = in_.i32("_size value"); break;
        case Member::Version: in_.i32("_version value"); break;
        case Member::Unlocked: {
          const std::size_t valueAt = in_.pos();
          const std::uint8_t v = in_.u8("islevelUnlocked value");
          if (v > 1) fail(valueAt, "Boolean value " + std::to_string(v) + " is neither 0 nor 1");
          obj.unlocked = v == 1;
          break;
        }
      }
    }
    // Stored after the objects nested in it. The order does not matter, because nothing looks an
    // object up before the stream has ended.
    objects_.put(id, std::move(obj));
    return id;
  }

  static void checkExpected(std::optional<Kind> expected, Kind found, std::size_t at) {
    // At the top level nothing is expected, so any known kind passes.
    if (!expected || *expected == found) return;
    fail(at, std::string("a ") + kindName(found) + " object where a " + kindName(*expected) + " was expected");
  }

  std::int32_t readArray() {
    const std::size_t at = in_.pos();
    in_.u8("record type");
    const std::size_t idAt = in_.pos();
    const std::int32_t id = in_.i32("array id");
    const std::size_t shapeAt = in_.pos();
    const std::uint8_t shape = in_.u8("array kind");
    if (shape != nrbf::kBinaryArraySingle) fail(shapeAt, "array kind " + std::to_string(shape) + ", expected Single (0)");
    const std::size_t rankAt = in_.pos();
    const std::int32_t rank = in_.i32("array rank");
    if (rank != 1) fail(rankAt, "array rank " + std::to_string(rank) + ", expected 1");
    const std::size_t lengthAt = in_.pos();
    const std::int32_t length = in_.i32("array length");
    if (length < 0) fail(lengthAt, "negative array length " + std::to_string(length));
    const std::size_t typeAt = in_.pos();
    const std::uint8_t type = in_.u8("array item type");
    if (type != static_cast<std::uint8_t>(BinaryType::Class)) {
      fail(typeAt, "array item type " + binaryTypeName(type) + ", expected Class");
    }
    const std::size_t nameAt = in_.pos();
    const std::string_view name = in_.str("array item class");
    if (name != nrbf::kLevelsDataClass) fail(nameAt, "array of foreign class " + quoted(name));
    readLibraryRef();
    claimId(id, idAt);

    Object obj;
    obj.kind = Kind::Array;
    obj.offset = at;
    // Only noted, with nothing allocated for it: a few bytes can claim a length of two billion. A
    // length of zero is fine and skips the loop below.
    obj.length = length;
    // Every slot record covers at least one slot and takes at least one byte,
    // so this loop is bounded by the input and `filled` by its size.
    std::int32_t done = 0;
    while (done < length) {
      std::int32_t run = 1;
      const Slot slot = readValue(Kind::Entry, &run);
      // Compared with the room left and not added to done first, so the sum cannot overflow. With
      // 8 slots and 5 done, a run of 3 fits and a run of 4 fails.
      if (run > length - done) {
        fail(slot.offset, "null run of " + std::to_string(run) + " overruns the array (" +
                              std::to_string(length - done) + " slot(s) left)");
      }
      // A null run of 4 after two entries adds nothing to `filled` and takes done from 2 to 6.
      if (!slot.isNull) obj.filled.emplace_back(done, slot);
      done += run;
    }
    objects_.put(id, std::move(obj));
    return id;
  }

  // Follows a slot to its object and checks the kind. The slot must not be null, which callers
  // make sure of first. Errors give the place of the reference, not of the object it names.
  const Object& lookup(const Slot& slot, Kind kind, std::string_view what) const {
    const Object* obj = objects_.find(slot.id);
    if (!obj) {
      fail(slot.offset, std::string(what) + " refers to object id " + std::to_string(slot.id) + ", which is not in the file");
    }
    if (obj->kind != kind) {
      fail(slot.offset, std::string(what) + " refers to a " + kindName(obj->kind) + ", expected a " + kindName(kind));
    }
    return *obj;
  }

  // Runs once the whole stream has been read, so references to later objects can be followed. It
  // checks each link from the root to the entries before using it.
  SaveRecord resolve(std::int32_t rootId) const {
    Slot root;
    root.isNull = false;
    root.id = rootId;
    root.offset = 1;
    const Object& player = lookup(root, Kind::PlayerData, "header root");
    SaveRecord record;
    // A null list is accepted and gives a record whose levels are left as SaveRecord sets them;
    // this differs from a null root, where run returns no record.
    if (player.levels.isNull) return record;
    const Object& list = lookup(player.levels, Kind::List, "member 'levels'");
    if (list.items.isNull) fail(list.offset, "list has a null item array");
    const Object& array = lookup(list.items, Kind::Array, "member '_items'");
    // The array may be longer than the list, because a list keeps spare room: size 5 in an array
    // of 8 is accepted, and slots 5 to 7 are not looked at.
    if (list.size < 0 || list.size > array.length) {
      fail(list.offset, "list size " + std::to_string(list.size) + " does not fit its array of " +
                            std::to_string(array.length));
    }
    // Checked before the reserve below. The array's length is no real limit, since a null run of
    // five bytes can cover two billion slots.
    if (static_cast<std::size_t>(list.size) > kMaxSaveLevels) {
      fail(list.offset, "list size " + std::to_string(list.size) + " is too large");
    }
    std::vector<bool> levels;
    levels.reserve(static_cast<std::size_t>(list.size));
    for (std::int32_t i = 0; i < list.size; ++i) {
      const auto idx = static_cast<std::size_t>(i);
      // As long as no slot was null, filled[i] has index i. For the slots entry, null, entry,
      // filled[1] has index 2, so entry 1 is reported as null.
      if (idx >= array.filled.size() || array.filled[idx].first != i) {
        fail(array.offset, "list entry " + std::to_string(i) + " is null");
      }
      const Object& entry = lookup(array.filled[idx].second, Kind::Entry, "array slot");
      levels.push_back(entry.unlocked);
    }
    record.levels = std::move(levels);
    return record;
  }

  Cursor in_;
  IdTable<bool> ids_;
  IdTable<bool> libraries_;
  IdTable<ClassInfo> classes_;
  IdTable<Object> objects_;
};

}  // namespace

ReadResult readPlayerData(std::span<const std::uint8_t> bytes) {
  ReadResult result;
  try {
    // If run throws, neither this nor the next assignment takes place, so a partly read record
    // never reaches the caller.
    result.record = Parser(bytes).run();
    result.nullRoot = !result.record;
  } catch (const ParseError& e) {
    result.error = e.what + " at byte offset " + std::to_string(e.offset);
  } catch (const std::exception& e) {
    // Takes failures that are not about the format, such as running out of memory, so there is no
    // offset to add.
    result.error = std::string("cannot read save data: ") + e.what();
  }
  return result;
}

}  // namespace kt
