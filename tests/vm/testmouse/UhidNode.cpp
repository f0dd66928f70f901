#include "UhidNode.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <linux/uhid.h>
#include <unistd.h>

namespace quillet::testmouse {

namespace {

std::string Hex(const uint8_t* data, std::size_t size)
{
    std::string out;
    char b[4];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(b, sizeof b, i ? " %02x" : "%02x", data[i]);
        out += b;
    }
    return out;
}

bool Write(int fd, const uhid_event& ev)
{
    ssize_t n;
    do n = ::write(fd, &ev, sizeof ev);
    while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof ev);
}

}  // namespace

UhidNode::UhidNode(int index, sim::NodeDescription description, Decide decide, Log log)
    : index_(index), description_(std::move(description)), answers_(description_.featureAnswers),
      decide_(std::move(decide)), log_(std::move(log))
{
}

UhidNode::~UhidNode() { Destroy(); }

bool UhidNode::Create(std::string& error)
{
    if (fd_ >= 0) return true;
    fd_ = ::open("/dev/uhid", O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        error = std::string("cannot open /dev/uhid: ") + std::strerror(errno);
        return false;
    }
    uhid_event ev{};
    ev.type = UHID_CREATE2;
    auto& c = ev.u.create2;
    std::snprintf(reinterpret_cast<char*>(c.name), sizeof c.name, "%s", description_.name.c_str());
    std::snprintf(reinterpret_cast<char*>(c.phys), sizeof c.phys, "%s", description_.phys.c_str());
    c.rd_size = static_cast<uint16_t>(description_.reportDescriptor.size());
    std::memcpy(c.rd_data, description_.reportDescriptor.data(), description_.reportDescriptor.size());
    c.bus = description_.bus;
    c.vendor = description_.vendorId;
    c.product = description_.productId;
    if (!Write(fd_, ev)) {
        error = std::string("UHID_CREATE2 failed: ") + std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

void UhidNode::Destroy()
{
    if (fd_ < 0) return;
    uhid_event ev{};
    ev.type = UHID_DESTROY;
    Write(fd_, ev);
    ::close(fd_);
    fd_ = -1;
}

void UhidNode::Serve()
{
    for (;;) {
        uhid_event ev{};
        const ssize_t n = ::read(fd_, &ev, sizeof ev);
        if (n <= 0) return;
        if (ev.type == UHID_GET_REPORT) {
            Answer(ev.u.get_report.id, ev.u.get_report.rnum, false, {});
        } else if (ev.type == UHID_SET_REPORT) {
            const auto& s = ev.u.set_report;
            const std::size_t size = s.size < UHID_DATA_MAX ? s.size : UHID_DATA_MAX;
            Answer(s.id, s.rnum, true, std::vector<uint8_t>(s.data, s.data + size));
        }
    }
}

void UhidNode::Answer(uint32_t id, uint8_t reportId, bool set, const std::vector<uint8_t>& data)
{
    const std::vector<uint8_t> shown = set ? data : std::vector<uint8_t>{reportId};
    const Reply reply = decide_(set, shown);
    log_(std::string(set ? "set " : "get ") + std::to_string(index_) + " " +
         (reply == Reply::Answer ? "" : reply == Reply::Refuse ? "refused " : "silent ") +
         Hex(shown.data(), shown.size()));
    if (reply == Reply::Silence) return;

    uhid_event ev{};
    if (set) {
        ev.type = UHID_SET_REPORT_REPLY;
        ev.u.set_report_reply.id = id;
        ev.u.set_report_reply.err = reply == Reply::Refuse ? EIO : 0;
        if (reply == Reply::Answer && !data.empty()) {
            bool replaced = false;
            for (auto& a : answers_)
                if (!a.empty() && a[0] == data[0]) {
                    a = data;
                    replaced = true;
                }
            if (!replaced) answers_.push_back(data);
        }
    } else {
        ev.type = UHID_GET_REPORT_REPLY;
        auto& r = ev.u.get_report_reply;
        r.id = id;
        const std::vector<uint8_t>* answer = nullptr;
        for (const auto& a : answers_)
            if (!a.empty() && a[0] == reportId) answer = &a;
        if (reply == Reply::Refuse || !answer) {
            r.err = EIO;
        } else {
            r.size = static_cast<uint16_t>(answer->size());
            std::memcpy(r.data, answer->data(), answer->size());
        }
    }
    Write(fd_, ev);
}

bool UhidNode::SendInput(const std::vector<uint8_t>& report)
{
    if (fd_ < 0 || report.size() > UHID_DATA_MAX) return false;
    uhid_event ev{};
    ev.type = UHID_INPUT2;
    ev.u.input2.size = static_cast<uint16_t>(report.size());
    std::memcpy(ev.u.input2.data, report.data(), report.size());
    return Write(fd_, ev);
}

}  // namespace quillet::testmouse
