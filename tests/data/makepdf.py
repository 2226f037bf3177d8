#!/usr/bin/env python3
"""Writes the one-page PDF dialogue lists of the tests, in Helvetica.

Run from tests/data: writes pdf/dialogue.pdf (the PDF import tests) and
cli/two_cues.pdf (the dialogue list of cli/two_cues.txt, for the converter).
"""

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


for name, rows in PAGES.items():
    with open(name, "wb") as f:
        f.write(pdf(rows))
