// What the browser shows of an entry, and the keys it sorts by.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/folder_reader.h"

// The bytes as UTF-8 text: every ill-formed sequence and every control character becomes
// U+FFFD, so that any name can be shown and none can break a line.
std::string DisplayName(std::string_view bytes);

std::string SizeText(const FolderEntry& entry);  // "" for anything but files
std::string DateText(int64_t secondsSince1970);  // local time, "2026-12-25 06:54"
std::string KindText(const FolderEntry& entry, bool unreadable);

// Fixed-width texts whose byte order is the order of the values, for sorting by value.
std::string SizeKey(const FolderEntry& entry);
std::string DateKey(int64_t secondsSince1970);
