// quillet-testmouse [--usb] [FILE]: presents the mouse of a description (hid-recorder format;
// without FILE the standard mouse) through uhid, or with --usb as a USB gadget on dummy_hcd with
// one interface per node, until its input ends, sending the file's input reports once at the
// start. Lines on standard input drive it:
//   input N HEX...   send an input report on node N
//   unplug | plug    the nodes go and come back (the gadget is unbound and bound again)
//   refuse N         refuse the next N feature requests (uhid only)
//   silent on|off    answer no feature request (uhid only)
//   describe         print the description
// Every feature request is printed on standard output.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <iostream>
#include <sstream>
#include <thread>

#include "TestMouse.h"
#include "UsbGadget.h"
#include "device/StandardMouse.h"

using namespace quillet;

int main(int argc, char** argv)
{
    sim::MouseDescription description;
    bool usb = false;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--usb" && !usb) {
            usb = true;
        } else if (file.empty() && !arg.empty() && arg[0] != '-') {
            file = arg;
        } else {
            std::cerr << "usage: quillet-testmouse [--usb] [FILE]\n";
            return 2;
        }
    }
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        if (!in) {
            std::cerr << "quillet-testmouse: cannot read " << file << '\n';
            return 1;
        }
        description = sim::ParseMouseDescription(text.str(), error);
        if (!error.empty()) {
            std::cerr << "quillet-testmouse: " << file << ": " << error << '\n';
            return 1;
        }
    } else {
        description = device::StandardMouseDescription();
    }
    const auto log = [](const std::string& line) { std::cout << line << std::endl; };
    std::unique_ptr<testmouse::TestMouse> mouse;
    std::unique_ptr<testmouse::UsbGadget> gadget;
    std::string error, folder;
    if (usb) {
        // FunctionFS is mounted in a folder of our own, removed again at the end.
        folder = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/testmouse-XXXXXX";
        if (!::mkdtemp(folder.data())) {
            std::cerr << "quillet-testmouse: cannot make a folder for FunctionFS\n";
            return 1;
        }
        gadget = std::make_unique<testmouse::UsbGadget>(description, folder);
        gadget->SetLog(log);
        if (!gadget->Start(error)) {
            gadget->Stop();
            std::filesystem::remove_all(folder);
            std::cerr << "quillet-testmouse: " << error << '\n';
            return 1;
        }
    } else {
        mouse = std::make_unique<testmouse::TestMouse>(description);
        mouse->SetLog(log);
        if (!mouse->Start(error)) {
            std::cerr << "quillet-testmouse: " << error << '\n';
            return 1;
        }
    }
    const auto send = [&](std::size_t node, const std::vector<uint8_t>& bytes) {
        return gadget ? gadget->SendInput(node, bytes) : mouse->SendInput(node, bytes);
    };
    std::cout << "ready" << std::endl;
    std::thread([&description, send] {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < description.nodes.size(); ++i)
            for (const sim::InputEvent& e : description.nodes[i].events) {
                std::this_thread::sleep_until(start + std::chrono::duration<double>(e.time));
                send(i, e.bytes);
            }
    }).detach();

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
            if (!send(node, bytes)) std::cout << (gadget ? "not taken" : "no such node") << std::endl;
        } else if (verb == "unplug") {
            if (gadget ? !gadget->Unplug(error) : (mouse->Unplug(), false)) std::cout << error << std::endl;
        } else if (verb == "plug") {
            if (gadget ? !gadget->Plug(error) : !mouse->Plug(error)) std::cout << error << std::endl;
        } else if ((verb == "refuse" || verb == "silent") && gadget) {
            std::cout << "'" << verb << "' is for uhid only" << std::endl;
        } else if (verb == "refuse") {
            int n = 0;
            words >> n;
            mouse->RefuseNext(n);
        } else if (verb == "silent") {
            std::string on;
            words >> on;
            mouse->SetSilent(on == "on");
        } else if (verb == "describe") {
            std::cout << sim::FormatMouseDescription(description) << std::flush;
        } else if (!verb.empty()) {
            std::cout << "unknown command '" << verb << "'" << std::endl;
        }
    }
    if (gadget) gadget->Stop();
    if (mouse) mouse->Stop();
    if (!folder.empty()) std::filesystem::remove_all(folder);
    return 0;
}
