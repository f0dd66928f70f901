"""A click at a point of a wlroots compositor's screen, from a virtual pointer of its own
(zwlr_virtual_pointer_v1), spoken over the Wayland socket directly: a headless sway has no
input devices, and `seat cursor press` reaches no client without a pointer on the seat.

    WaylandClick.click(socket_path, x, y, width, height)
"""

import socket
import struct
import time

BTN_LEFT = 0x110


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


class _Connection:
    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.sock.settimeout(5)
        self.buffer = b""

    def send(self, object_id, opcode, payload=b""):
        self.sock.sendall(struct.pack("=II", object_id, ((8 + len(payload)) << 16) | opcode) + payload)

    def events(self):
        while True:
            while len(self.buffer) >= 8:
                object_id, word = struct.unpack("=II", self.buffer[:8])
                size = word >> 16
                if size < 8 or len(self.buffer) < size:
                    break
                body, self.buffer = self.buffer[8:size], self.buffer[size:]
                yield object_id, word & 0xFFFF, body
            data = self.sock.recv(65536)
            if not data:
                raise RuntimeError("the compositor closed the connection")
            self.buffer += data

    def roundtrip(self, callback_id, on_event=None):
        self.send(1, 0, struct.pack("=I", callback_id))  # wl_display.sync
        for object_id, opcode, body in self.events():
            if object_id == 1 and opcode == 0:
                raise RuntimeError("Wayland error %r" % body)
            if object_id == callback_id:
                return
            if on_event:
                on_event(object_id, opcode, body)


def click(path, x, y, width, height):
    c = _Connection(path)
    manager = []

    def global_event(object_id, opcode, body):
        if object_id == 2 and opcode == 0:  # wl_registry.global
            name, length = struct.unpack("=II", body[:8])
            if body[8:8 + length - 1] == b"zwlr_virtual_pointer_manager_v1":
                manager.append(name)

    c.send(1, 1, struct.pack("=I", 2))  # wl_display.get_registry -> 2
    c.roundtrip(3, global_event)
    if not manager:
        raise RuntimeError("the compositor has no virtual pointer")
    # wl_registry.bind(name, interface, version, id 4); then create_virtual_pointer(no seat: the default one) -> 5
    c.send(2, 0, struct.pack("=I", manager[0]) + _string("zwlr_virtual_pointer_manager_v1") + struct.pack("=II", 1, 4))
    c.send(4, 0, struct.pack("=II", 0, 5))
    c.roundtrip(6)
    # The seat gains its pointer and the client its wl_pointer before the first motion counts.
    time.sleep(0.3)
    stamp = int(time.monotonic() * 1000) & 0xFFFFFFFF
    c.send(5, 1, struct.pack("=IIIII", stamp, x, y, width, height))  # motion_absolute
    c.send(5, 4, struct.pack("=I", stamp))  # frame
    c.roundtrip(7)
    time.sleep(0.1)
    for callback, state in ((8, 1), (9, 0)):
        c.send(5, 2, struct.pack("=III", stamp + callback, BTN_LEFT, state))  # button
        c.send(5, 4, struct.pack("=I", stamp + callback))
        c.roundtrip(callback)
        time.sleep(0.05)
    c.send(5, 8)  # destroy
    c.roundtrip(10)
    c.sock.close()
