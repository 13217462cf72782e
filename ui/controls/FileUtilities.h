#pragma once

#include <string>
#include <string_view>
#include <vector>

// File operations the plug-in's dialogs share.

// Opens an address or document in the desktop's default viewer. False when nothing could be
// started.
bool OpenWithHtmlViewer(std::u16string_view target);

// Copies source to target without overwriting anything. When target exists, tries the names
// "name(n).ext", "name(n+1).ext", ... beside it (n = first_number) until a copy succeeds. Answers
// the path actually written, or "" when the copy failed for any other reason (a missing source, a
// folder that cannot be written) or every numbered name is taken; a failed copy leaves no partial
// file.
std::u16string CopyFileUnique(std::u16string_view source, std::u16string_view target,
                              int first_number = 1);

// Copies the folder tree source into target (created as needed), overwriting files. Every file
// or folder that cannot be copied gives one "error:%d\nfile:%s \n%s" text (error number, source,
// target) and the copy goes on with the rest; the texts are returned, none when all went well.
std::vector<std::u16string> CopyFolder(std::u16string_view source, std::u16string_view target);

// Deletes the folder tree, first making write-protected entries writable. Links inside are
// removed, never followed. True when the folder is gone afterwards.
bool DeleteFolder(std::u16string_view folder);

// True when the folder exists; otherwise creates every missing level and answers whether the
// last one was created.
bool EnsureFolder(std::u16string_view path);

// How many numbered names CopyFileUnique tries before it gives up.
inline constexpr int kMaxUniqueCopyNumber = 9999;
