/*
 * Constant text for reading and writing records that name their types the .NET way. A "+" joins a
 * nested type to the class that declares it, "[]" marks an array, and a backquote with a digit
 * gives the number of generic arguments. The two helpers build the longer names from the text they
 * are passed and check nothing.
 */
#pragma once
// The class and type names the game's records carry in their stored form.
#include <string>
#include <string_view>

namespace Vantoro::Level {

class StoredTypeNames {
public:
    static constexpr std::string_view LEVEL_CLASS = "Level+LevelClass";
    static constexpr std::string_view LEVEL_OBJECT = "Level+LevelObject";
    static constexpr std::string_view LEVEL_OBJECT_ARRAY = "Level+LevelObject[]";
    static constexpr std::string_view MY_VECTOR = "Level+MyVector";
    static constexpr std::string_view MY_QUATERNION = "Level+MyQuaternion";
    static constexpr std::string_view LEVEL_LOCATION = "Level+LevelLocation";
    static constexpr std::string_view OBJECT_TYPE = "Level+ObjectType";
    static constexpr std::string_view LEVEL_OBJECT_LAYER = "LevelObjectLayer";
    static constexpr std::string_view HASHTABLE = "System.Collections.Hashtable";
    static constexpr std::string_view COMPARER = "System.Collections.IComparer";
    static constexpr std::string_view HASH_CODE_PROVIDER = "System.Collections.IHashCodeProvider";
    // Fully qualified, with library, version, culture and key token, so it must match character
    // for character; the shorter names above carry no library part.
    static constexpr std::string_view SYSTEM_STRING =
        "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    static constexpr std::string_view PLAYER = "LevelFileManager+d";
    static constexpr std::string_view PLAYER_FILES = "LevelFileManager+files";
    static constexpr std::string_view PLAYER_FILES_ARRAY = "LevelFileManager+files[]";
    static constexpr std::string_view PLAYER_SESSION = "LevelFileManager+session";
    // The instance field in which a .NET enum holds its underlying number.
    static constexpr std::string_view ENUM_VALUE = "value__";
    // The library name files carry unless configured otherwise.
    static constexpr std::string_view DEFAULT_LIBRARY_NAME = "VantoroTrials";

    // The library identity text of the game's classes.
    static std::string LibraryIdentity(std::string_view libraryName) {
        return std::string(libraryName) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    }
    // "System.Collections.Generic.List`1[[<element>]]".
    static std::string ListOf(std::string_view elementTypeName) {
        // The outer brackets hold the argument list and the inner pair one argument, which keeps
        // the commas of a qualified element name inside it.
        return "System.Collections.Generic.List`1[[" + std::string(elementTypeName) + "]]";
    }
};

}  // namespace Vantoro::Level
