#!/usr/bin/env python3
"""Writes the one-page PDF dialogue lists of the tests, in Helvetica.

Run from tests/data: writes pdf/dialogue.pdf (the PDF import tests),
cli/two_cues.pdf (the dialogue list of cli/two_cues.txt, for the converter)
and pdf/locked.pdf (the first, encrypted with the user password "secret": the
standard security handler, revision 2, 40-bit RC4).
"""
import hashlib

PAGES = {
    "pdf/dialogue.pdf": [
        (72, 760, "Page 1"),
        (72, 730, "101"), (120, 730, "JOHN"), (300, 730, "10:00:00:00"), (400, 730, "10:00:05:00"),
        (120, 712, "Hello there"),
        (72, 690, "102"), (120, 690, "MARY"), (300, 690, "10:00:06:00"), (400, 690, "10:00:09:00"),
        (120, 672, "Good morning"),
    ],
    "cli/two_cues.pdf": [
        (72, 730, "101"), (120, 730, "JOHN"), (300, 730, "01:00:10:00"), (400, 730, "01:00:11:00"),
        (120, 712, "Hello there"),
        (72, 690, "102"), (120, 690, "MARY"), (300, 690, "01:00:12:05"), (400, 690, "01:00:14:00"),
        (120, 672, "How are you"),
    ],
}


def pdf(rows):
    content = "BT /F1 11 Tf\n" + "".join(
        f"1 0 0 1 {x} {y} Tm ({text}) Tj\n" for x, y, text in rows) + "ET\n"
    objects = [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
        "/Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        f"<< /Length {len(content)} >>\nstream\n{content}endstream",
    ]
    out = b"%PDF-1.4\n"
    offsets = []
    for n, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += f"{n} 0 obj\n{body}\nendobj\n".encode("latin-1")
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode()
    out += "".join(f"{o:010d} 00000 n \n" for o in offsets).encode()
    out += f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()
    return out


# The padding of the standard security handler.
PAD = bytes.fromhex("28BF4E5E4E758A4164004E56FFFA01082E2E00B6D0683E802F0CA9FE6453697A")
FILE_ID = bytes.fromhex("0123456789ABCDEF0123456789ABCDEF")
PERMISSIONS = -44


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    out = bytearray()
    i = j = 0
    for byte in data:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) % 256])
    return bytes(out)


def padded(password):
    return (password + PAD)[:32]


def locked(rows, user, owner):
    """The PDF of `rows` with its content stream encrypted (revision 2)."""
    o_key = hashlib.md5(padded(owner)).digest()[:5]
    o_entry = rc4(o_key, padded(user))
    key = hashlib.md5(padded(user) + o_entry + PERMISSIONS.to_bytes(4, "little", signed=True) +
                      FILE_ID).digest()[:5]
    u_entry = rc4(key, PAD)
    content = ("BT /F1 11 Tf\n" + "".join(
        f"1 0 0 1 {x} {y} Tm ({text}) Tj\n" for x, y, text in rows) + "ET\n").encode("latin-1")
    object_key = hashlib.md5(key + (5).to_bytes(3, "little") + (0).to_bytes(2, "little")).digest()
    stream = rc4(object_key[:10], content)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
        b"/Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream",
        b"<< /Filter /Standard /V 1 /R 2 /O <" + o_entry.hex().encode() + b"> /U <" +
        u_entry.hex().encode() + b"> /P %d >>" % PERMISSIONS,
    ]
    out = b"%PDF-1.4\n"
    offsets = []
    for n, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % n + body + b"\nendobj\n"
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode()
    out += "".join(f"{o:010d} 00000 n \n" for o in offsets).encode()
    out += (f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R /Encrypt 6 0 R "
            f"/ID [<{FILE_ID.hex()}> <{FILE_ID.hex()}>] >>\nstartxref\n{xref}\n%%EOF\n").encode()
    return out


for name, rows in PAGES.items():
    with open(name, "wb") as f:
        f.write(pdf(rows))
with open("pdf/locked.pdf", "wb") as f:
    f.write(locked(PAGES["pdf/dialogue.pdf"], b"secret", b"owner"))
