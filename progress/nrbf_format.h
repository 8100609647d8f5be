/*
 * Holds the record numbers, type codes and names of the binary object stream that carries the
 * save, with two checks for names that may vary. The check of the list's type name cuts off the
 * fixed text at both ends and passes the rest to the check of the assembly name.
 */
#pragma once

// Names and numbers of the binary object stream as the reference formatter
// writes them for PlayerData / List<LevelsData> / LevelsData.

#include <cstdint>
#include <string_view>

namespace kt::nrbf {

// These are bytes in the stream, so the numbers must stay as they are. Several are listed though
// the reader refuses them, which lets its errors name them.
enum class RecordType : std::uint8_t {
  SerializationHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// The unlocked flag is a Boolean; the list's size and version are Int32.
enum class PrimitiveType : std::uint8_t { Boolean = 1, Int32 = 8 };

inline constexpr std::uint8_t kBinaryArraySingle = 0;

inline constexpr std::string_view kAssemblyName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kAssemblyShortName = "Assembly-CSharp";
inline constexpr std::string_view kPlayerDataClass = "PlayerData";
inline constexpr std::string_view kLevelsDataClass = "LevelsData";
inline constexpr std::string_view kLevelsDataArray = "LevelsData[]";
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[LevelsData, ";
inline constexpr std::string_view kListSuffix = "]]";
inline constexpr std::string_view kLevelsMember = "levels";
inline constexpr std::string_view kItemsMember = "_items";
inline constexpr std::string_view kSizeMember = "_size";
inline constexpr std::string_view kVersionMember = "_version";
inline constexpr std::string_view kUnlockedMember = "islevelUnlocked";

// Any version/culture/key of the game assembly is read the same way.
inline bool isGameAssemblyName(std::string_view name) {
  if (!name.starts_with(kAssemblyShortName)) return false;
  std::string_view rest = name.substr(kAssemblyShortName.size());
  return rest.empty() || rest.front() == ',';
}

inline bool isLevelsListName(std::string_view name) {
  // Keeps the unsigned subtraction in the substr below from wrapping.
  if (name.size() < kListPrefix.size() + kListSuffix.size()) return false;
  if (!name.starts_with(kListPrefix) || !name.ends_with(kListSuffix)) return false;
  std::string_view assembly =
      name.substr(kListPrefix.size(), name.size() - kListPrefix.size() - kListSuffix.size());
  return isGameAssemblyName(assembly);
}

}  // namespace kt::nrbf
