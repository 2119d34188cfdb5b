#!/usr/bin/env python3
"""Writes the small PNG files the rendering tests read. Run from anywhere; the files land in Textures/.

Checker.png is 2 x 2, stored top row first as PNG files are: red, green over blue, white.
"""
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent / "Textures"


def chunk(kind: bytes, body: bytes) -> bytes:
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width: int, rows: list) -> bytes:
    header = struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


HERE.mkdir(exist_ok=True)
(HERE / "Checker.png").write_bytes(
    png(2, [[(255, 0, 0, 255), (0, 255, 0, 255)], [(0, 0, 255, 255), (255, 255, 255, 255)]]))
