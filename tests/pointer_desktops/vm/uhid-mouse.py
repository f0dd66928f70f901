#!/usr/bin/python3
# A USB mouse at the kernel level (uhid): the kernel's HID and evdev drivers make it an input
# device, as the desktops see a real one. It lives until this process ends.
#   uhid-mouse.py VENDOR PRODUCT NAME   (ids in hex)
import os
import signal
import struct
import sys

UHID_CREATE2 = 11
BUS_USB = 3
# Three buttons, X, Y and a wheel.
DESCRIPTOR = bytes.fromhex(
    "05010902a1010901a10005091901290315002501950375018102950175058103"
    "0501093009310938158125 7f750895038106c0c0".replace(" ", ""))


def main():
    vendor, product, name = int(sys.argv[1], 16), int(sys.argv[2], 16), sys.argv[3].encode()
    fd = os.open("/dev/uhid", os.O_RDWR)
    event = struct.pack("<I128s64s64sHHIIII4096s", UHID_CREATE2, name, b"usb-0000:00:00.0-1/input0", b"",
                        len(DESCRIPTOR), BUS_USB, vendor, product, 0x0100, 0, DESCRIPTOR)
    os.write(fd, event)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    while True:
        os.read(fd, 4380)  # the kernel's events for the device; none needs an answer


if __name__ == "__main__":
    main()
