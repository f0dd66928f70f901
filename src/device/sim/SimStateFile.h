#pragma once
// The simulated mouse's state file: what its firmware holds (the two reports) and whether it is
// plugged in, kept across runs as "key=hex" lines.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillet::device {

struct SimFirmwareImage {
    bool plugged = true;
    std::vector<uint8_t> settings;  // report 3, 40 bytes
    std::vector<uint8_t> buttons;   // report 4, 2049 bytes
};

// Written as the settings files are: a link is followed to the regular file it names, and a
// device, pipe or folder at the path stays as it is (the state is then not kept).
void SaveSimState(const std::string& path, const SimFirmwareImage& image);
// Only a complete, well-formed state counts; anything else (a missing, damaged or huge file, a
// pipe) gives nothing, and the mouse keeps its factory state.
std::optional<SimFirmwareImage> LoadSimState(const std::string& path);

}  // namespace quillet::device
