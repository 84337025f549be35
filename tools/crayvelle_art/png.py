"""PNG files: an encoder and the folder every picture is written into."""
import os
import struct
import zlib

# The assets folder; the generator points it elsewhere to check that the committed files are current.
root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))


def png_bytes(width, height, rgba):
    """8-bit RGBA PNG; every row uses the Up filter, which suits gradients and line art."""
    stride = width * 4
    raw = bytearray()
    previous = bytes(stride)
    for y in range(height):
        row = rgba[y * stride:(y + 1) * stride]
        raw.append(2)
        raw += bytes((a - b) & 255 for a, b in zip(row, previous))
        previous = row

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write_png(relative_path, width, height, rgba):
    path = os.path.join(root, relative_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(png_bytes(width, height, rgba))


def read_png(path):
    """Width, height and RGBA bytes of a PNG this module wrote (8-bit RGBA, Up filter)."""
    with open(path, "rb") as source:
        data = source.read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * 4
    rgba, previous = bytearray(), bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        if raw[start] != 2:
            raise ValueError(f"{path}: row {y} does not use the Up filter")
        row = bytes((a + b) & 255 for a, b in zip(raw[start + 1:start + 1 + stride], previous))
        rgba += row
        previous = row
    return width, height, rgba
