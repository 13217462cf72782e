#pragma once

#include "platform/system/RegistryHive.h"

#include <string>
#include <string_view>

// The text form of a hive, in the syntax of REGEDIT4 files:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\SOFTWARE\HALVRA\GamingDevice]
//   "ExitDeviceName"="Duvuderora"
//   "DevicePlug"=dword:00000001
//   "Data"=hex:01,02,ff
//   "Other"=hex(7):41,00,00,00
//   @="default value"
//
// Files are written in UTF-8 with LF line ends; UTF-16 files with a byte-order mark and CR LF
// line ends are read too. Strings escape backslash and double quote with a backslash; a string
// that text cannot hold (a line break, a zero inside, no terminating zero) is written as hex(1).
namespace platform::registry {

// Reads the keys below root_name ("HKEY_CURRENT_USER"); keys of other roots, deletions ("[-...]",
// "=-"), comments and damaged lines are left out.
RegistryHive parse_hive(std::string_view bytes, std::u16string_view root_name);
// The whole file: the REGEDIT4 line, then every key in enumeration order with its values.
std::string print_hive(const RegistryHive& hive, std::u16string_view root_name);
// One value line, without its line end ("\"Name\"=dword:00000001").
std::u16string value_line(const Value& value);

} // namespace platform::registry
