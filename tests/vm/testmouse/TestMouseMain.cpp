// quillet-testmouse [FILE]: presents the mouse of a description (hid-recorder format; without
// FILE the standard mouse) through uhid until its input ends, sending the file's input reports
// once at the start. Lines on standard input drive it:
//   input N HEX...   send an input report on node N
//   unplug | plug    the nodes go and come back
//   refuse N         refuse the next N feature requests
//   silent on|off    answer no feature request
//   describe         print the description
// Every feature request is printed on standard output.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "TestMouse.h"
#include "device/StandardMouse.h"

using namespace quillet;

int main(int argc, char** argv)
{
    sim::MouseDescription description;
    if (argc > 2) {
        std::cerr << "usage: quillet-testmouse [FILE]\n";
        return 2;
    }
    if (argc == 2) {
        std::ifstream in(argv[1], std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        if (!in) {
            std::cerr << "quillet-testmouse: cannot read " << argv[1] << '\n';
            return 1;
        }
        description = sim::ParseMouseDescription(text.str(), error);
        if (!error.empty()) {
            std::cerr << "quillet-testmouse: " << argv[1] << ": " << error << '\n';
            return 1;
        }
    } else {
        description = device::StandardMouseDescription();
    }
    testmouse::TestMouse mouse(description);
    mouse.SetLog([](const std::string& line) { std::cout << line << std::endl; });
    std::string error;
    if (!mouse.Start(error)) {
        std::cerr << "quillet-testmouse: " << error << '\n';
        return 1;
    }
    std::cout << "ready" << std::endl;
    std::thread([&mouse] { mouse.ReplayEvents(); }).detach();

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "input") {
            std::size_t node = 0;
            words >> node;
            std::vector<uint8_t> bytes;
            std::string hex;
            while (words >> hex) bytes.push_back(static_cast<uint8_t>(std::stoul(hex, nullptr, 16)));
            if (!mouse.SendInput(node, bytes)) std::cout << "no such node" << std::endl;
        } else if (verb == "unplug") {
            mouse.Unplug();
        } else if (verb == "plug") {
            if (!mouse.Plug(error)) std::cout << error << std::endl;
        } else if (verb == "refuse") {
            int n = 0;
            words >> n;
            mouse.RefuseNext(n);
        } else if (verb == "silent") {
            std::string on;
            words >> on;
            mouse.SetSilent(on == "on");
        } else if (verb == "describe") {
            std::cout << sim::FormatMouseDescription(description) << std::flush;
        } else if (!verb.empty()) {
            std::cout << "unknown command '" << verb << "'" << std::endl;
        }
    }
    mouse.Stop();
    return 0;
}
