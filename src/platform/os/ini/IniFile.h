#pragma once
// INI files on disk in place of the Windows private-profile functions.
//
// Reads load the file once (IniFile::Load) or per call (the free functions). Every write is
// a read-modify-write of the whole file under an exclusive lock on its folder, replaced
// atomically (temporary file + rename), so readers never see half a file and concurrent
// writers never lose each other's keys. A file is created by its first write when its
// folder exists. A file that cannot be read, or that nobody may write (mode 0444 and the
// like), is never overwritten; a symbolic link is written through, never replaced.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/os/fileio/RegularFile.h"
#include "platform/os/ini/IniDocument.h"

namespace quillet::ini {

using fileio::ReadStatus;

class IniFile {
public:
    // The document of a file; empty when the file is missing or unreadable.
    static IniDocument Load(const std::string& path);
    // The same, telling a missing file (which means defaults) from one that could not be
    // read (errno says why: EFBIG for a file too large, EINVAL for no regular file, ...).
    static ReadStatus Read(const std::string& path, IniDocument& doc);

    // Locked read-modify-write of one file: edit() changes the document, which then
    // replaces the file in one step. False when the file could not be read or written;
    // errno says why (EACCES for a file the user may not write).
    static bool Update(const std::string& path, const std::function<void(IniDocument&)>& edit);

    // Files larger than this are treated as unreadable rather than loaded into memory.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
};

// One-call forms, named after what they replace.
int32_t GetProfileInt(const std::string& path, std::string_view section, std::string_view key,
                      int32_t defaultValue);
std::string GetProfileString(const std::string& path, std::string_view section, std::string_view key,
                             std::string_view defaultValue,
                             std::size_t maxChars = IniDocument::kMaxStringChars);
bool GetProfileStruct(const std::string& path, std::string_view section, std::string_view key,
                      void* data, std::size_t size);
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);
bool WriteProfileInt(const std::string& path, std::string_view section, std::string_view key,
                     int32_t value);
bool WriteProfileStruct(const std::string& path, std::string_view section, std::string_view key,
                        const void* data, std::size_t size);

}  // namespace quillet::ini
