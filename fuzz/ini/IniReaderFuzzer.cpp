// Feeds arbitrary bytes through the file decoding, the INI parser, the value readers, the
// structure decoder and a write-back, the paths every settings file takes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/os/ini/IniDocument.h"
#include "platform/os/ini/IniValue.h"
#include "platform/os/ini/TextEncoding.h"
#include "profile/ProfileStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    quillet::ini::IniDocument doc = quillet::ini::IniDocument::Parse(quillet::ini::DecodeFileText(bytes));

    quillet::StoreImage image;
    quillet::ReadGlobalSettings(doc, image.global);
    quillet::ReadProfile(doc, 0, false, image.profiles[0]);
    quillet::ReadProfile(doc, 0, true, image.profiles[1]);
    quillet::ValidateGlobalSettings(image);

    // The structure decoder on the raw bytes themselves, at a few record sizes.
    unsigned char record[380];
    for (size_t n : {size_t(0), size_t(1), size_t(4), sizeof record})
        quillet::ini::DecodeStruct(bytes, record, n);

    // Writing must keep the document parseable to the same values.
    doc.SetInt("Setting", "Totle", 3);
    doc.SetString("Fuzz", bytes.substr(0, 16), bytes.substr(0, 64));
    quillet::ini::IniDocument again = quillet::ini::IniDocument::Parse(doc.Serialize());
    if (again.GetInt("Setting", "Totle", -1) != 3) __builtin_trap();
    return 0;
}
