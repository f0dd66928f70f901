#include "desktop/pointer/XInputAccess.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <cstring>

namespace quillet::platform {

namespace {

// X errors (a device unplugged between two calls, a value its driver refuses) are noted here
// instead of ending the program through Xlib's default handler. One at a time, on the thread
// that sets the pointer.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) : display_(display)
    {
        failed_ = false;
        previous_ = XSetErrorHandler(&ErrorTrap::Note);
    }
    ~ErrorTrap()
    {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Whether a request made so far failed (waits for the server's answer to all of them).
    bool Failed()
    {
        XSync(display_, False);
        return failed_;
    }

private:
    static int Note(Display*, XErrorEvent*)
    {
        failed_ = true;
        return 0;
    }
    static inline bool failed_ = false;
    Display* display_;
    XErrorHandler previous_;
};

class XlibInputAccess : public XInputAccess {
public:
    ~XlibInputAccess() override
    {
        if (display_)
            XCloseDisplay(display_);
    }

    bool Connect(std::string& error) override
    {
        display_ = XOpenDisplay(nullptr);
        if (!display_) {
            error = "cannot open the X display";
            return false;
        }
        int opcode = 0, event = 0, err = 0, major = 2, minor = 0;
        if (!XQueryExtension(display_, "XInputExtension", &opcode, &event, &err) ||
            XIQueryVersion(display_, &major, &minor) != Success) {
            error = "the X server has no XInput 2";
            return false;
        }
        floatAtom_ = XInternAtom(display_, "FLOAT", False);
        return true;
    }

    std::vector<XInputDevice> Pointers() override
    {
        std::vector<XInputDevice> pointers;
        ErrorTrap trap(display_);
        int count = 0;
        XIDeviceInfo* info = XIQueryDevice(display_, XIAllDevices, &count);
        if (!info)
            return pointers;
        for (int i = 0; i < count; ++i) {
            if (info[i].use != XISlavePointer)
                continue;
            XInputDevice device{info[i].deviceid, info[i].name ? info[i].name : "", 0, 0};
            std::vector<double> ids;
            if (Property(device.id, "Device Product ID", ids) && ids.size() >= 2) {
                device.vendor = static_cast<uint32_t>(ids[0]);
                device.product = static_cast<uint32_t>(ids[1]);
            }
            pointers.push_back(device);
        }
        XIFreeDeviceInfo(info);
        return pointers;
    }

    bool Property(int device, const std::string& name, std::vector<double>& items) override
    {
        Atom type = None;
        int format = 0;
        std::vector<unsigned char> data;
        unsigned long count = 0;
        ErrorTrap trap(display_);
        if (!Read(device, name, type, format, data, count) || trap.Failed())
            return false;
        items.clear();
        for (unsigned long i = 0; i < count; ++i)
            items.push_back(Item(type, format, data.data(), i));
        return true;
    }

    bool SetProperty(int device, const std::string& name, const std::vector<double>& items) override
    {
        Atom type = None;
        int format = 0;
        std::vector<unsigned char> old;
        unsigned long count = 0;
        ErrorTrap trap(display_);
        if (!Read(device, name, type, format, old, count) || trap.Failed())
            return false;
        // XI2 properties carry 32-bit items as 32 bits (not as longs, as window properties do).
        const std::size_t size = static_cast<std::size_t>(format / 8);
        std::vector<unsigned char> data(items.size() * size);
        for (std::size_t i = 0; i < items.size(); ++i) {
            unsigned char* at = data.data() + i * size;
            if (format == 8) {
                *at = static_cast<unsigned char>(items[i]);
            } else if (format == 16) {
                const int16_t v = static_cast<int16_t>(items[i]);
                std::memcpy(at, &v, sizeof v);
            } else if (type == floatAtom_) {
                const float f = static_cast<float>(items[i]);
                std::memcpy(at, &f, sizeof f);
            } else {
                const int32_t v = static_cast<int32_t>(items[i]);
                std::memcpy(at, &v, sizeof v);
            }
        }
        XIChangeProperty(display_, device, XInternAtom(display_, name.c_str(), False), type, format, XIPropModeReplace,
                         data.data(), static_cast<int>(items.size()));
        // Taken only when the server said nothing against it.
        return !trap.Failed();
    }

private:
    bool Read(int device, const std::string& name, Atom& type, int& format, std::vector<unsigned char>& data,
              unsigned long& count)
    {
        const Atom property = XInternAtom(display_, name.c_str(), True);
        if (property == None)
            return false;
        unsigned long after = 0;
        unsigned char* bytes = nullptr;
        if (XIGetProperty(display_, device, property, 0, 64, False, AnyPropertyType, &type, &format, &count, &after,
                          &bytes) != Success ||
            type == None) {
            if (bytes)
                XFree(bytes);
            return false;
        }
        const std::size_t size = static_cast<std::size_t>(format / 8);
        data.assign(bytes, bytes + count * size);
        XFree(bytes);
        return true;
    }

    double Item(Atom type, int format, const unsigned char* data, unsigned long i) const
    {
        if (format == 8)
            return data[i];
        if (format == 16) {
            int16_t v = 0;
            std::memcpy(&v, data + 2 * i, sizeof v);
            return v;
        }
        if (type == floatAtom_) {
            float f = 0;
            std::memcpy(&f, data + 4 * i, sizeof f);
            return f;
        }
        int32_t v = 0;
        std::memcpy(&v, data + 4 * i, sizeof v);
        return v;
    }

    Display* display_ = nullptr;
    Atom floatAtom_ = None;
};

}  // namespace

std::unique_ptr<XInputAccess> MakeXlibInputAccess()
{
    return std::make_unique<XlibInputAccess>();
}

}  // namespace quillet::platform
