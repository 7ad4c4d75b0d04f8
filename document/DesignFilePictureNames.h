// SPDX-FileCopyrightText: 2026 Velmora
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zw {

// Folder names compare ignoring ASCII case where the file system does.
#ifdef _WIN32
inline constexpr bool kFoldersIgnoreAsciiCase = true;
#else
inline constexpr bool kFoldersIgnoreAsciiCase = false;
#endif

// The part of a path up to and including its last '/', '\' or ':' (files written on
// Windows and elsewhere both read); empty when there is none.
std::string_view FolderPart(std::string_view path);

// The form in which a picture name is stored in a design file saved as `designPath`: the
// name alone when the picture lies in the design's folder, else the name as given.
std::string StoredPictureName(std::string_view pictureName, std::string_view designPath,
                              bool ignoreAsciiCase = kFoldersIgnoreAsciiCase);

// A stored picture name as the program uses it: a name without folder gets the design's
// folder; a name with a folder, and an empty one, stay. A design path without a folder
// leaves the name as it is (both lie in the current folder).
std::string CompletePictureName(std::string_view storedName, std::string_view designPath);

// Whether a file-name field takes `name`: it refuses <, >, ", [, ], | and NUL.
bool IsAcceptedPictureName(std::string_view name);

}  // namespace zw
