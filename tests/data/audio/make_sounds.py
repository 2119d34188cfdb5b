#!/usr/bin/env python3
"""Writes the small WAV files the audio tests read. Run from anywhere; the files land in Sounds/.

Each file's length is chosen so it can be checked by hand: frames / sample rate.
"""
import math
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent / "Sounds"


def chunk(chunk_id: bytes, body: bytes) -> bytes:
    pad = b"\0" if len(body) % 2 else b""
    return chunk_id + struct.pack("<I", len(body)) + body + pad


def fmt_chunk(channels: int, rate: int, bits: int) -> bytes:
    align = channels * bits // 8
    return chunk(b"fmt ", struct.pack("<HHIIHH", 1, channels, rate, rate * align, align, bits))


def tone(frames: int, channels: int, rate: int, bits: int, hz: float) -> bytes:
    out = bytearray()
    for f in range(frames):
        v = 0.5 * math.sin(2 * math.pi * hz * f / rate)
        for _ in range(channels):
            out += bytes([int(128 + 127 * v)]) if bits == 8 else struct.pack("<h", int(32767 * v))
    return bytes(out)


def riff(*chunks: bytes) -> bytes:
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main() -> None:
    HERE.mkdir(exist_ok=True)
    # 4000 frames at 8000 Hz: 0.5 s, mono, 16-bit.
    (HERE / "Click.wav").write_bytes(riff(fmt_chunk(1, 8000, 16), chunk(b"data", tone(4000, 1, 8000, 16, 440))))
    # 2205 frames at 11025 Hz: 0.2 s, stereo, 8-bit.
    (HERE / "Blip.wav").write_bytes(riff(fmt_chunk(2, 11025, 8), chunk(b"data", tone(2205, 2, 11025, 8, 880))))
    # 4410 frames at 44100 Hz: 0.1 s, stereo, 16-bit; the data comes first, after an odd-sized
    # unknown chunk (with its pad byte), and the format last.
    (HERE / "Chime.wav").write_bytes(
        riff(chunk(b"LIST", b"INFO!"), chunk(b"data", tone(4410, 2, 44100, 16, 660)), fmt_chunk(2, 44100, 16)))
    # A file cut off inside its data: the data chunk claims 1000 bytes, 10 are present.
    full = riff(fmt_chunk(1, 8000, 16), chunk(b"data", tone(500, 1, 8000, 16, 440)))
    (HERE / "Broken.wav").write_bytes(full[:12 + 24 + 8 + 10])


if __name__ == "__main__":
    main()
