"""A small PDF writer shared by the manuals: pages of text drawn with the standard PDF fonts
(no font files, no images), written by hand so the output is the same bytes on every run.

    write_pdf(path, pages, fonts)

pages are the content streams (bytes) of the pages in order; fonts are the base font names
the streams call /F1, /F2, ... in that order. Text is Latin-1, escaped with escape().
"""


def escape(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def write_pdf(path, pages, fonts=("Helvetica", "Helvetica-Bold"), info=None):
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>"]
    first_page = 3 + len(fonts)
    page_ids = [first_page + 2 * i for i in range(len(pages))]
    objects.append(("<< /Type /Pages /Kids [%s] /Count %d >>"
                    % (" ".join("%d 0 R" % p for p in page_ids), len(pages))).encode())
    for name in fonts:
        objects.append(("<< /Type /Font /Subtype /Type1 /BaseFont /%s >>" % name).encode())
    font_refs = " ".join("/F%d %d 0 R" % (i + 1, 3 + i) for i in range(len(fonts)))
    for i, content in enumerate(pages):
        objects.append(("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources "
                        "<< /Font << %s >> >> /Contents %d 0 R >>" % (font_refs, page_ids[i] + 1)).encode())
        objects.append(b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream")
    info_id = None
    if info:
        objects.append(("<< %s >>" % " ".join("/%s (%s)" % (key, escape(value)) for key, value in info)).encode("latin-1"))
        info_id = len(objects)
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    trailer = b"<< /Size %d /Root 1 0 R" % (len(objects) + 1)
    if info_id is not None:
        trailer += b" /Info %d 0 R" % info_id
    out += b"trailer\n" + trailer + b" >>\nstartxref\n%d\n%%%%EOF\n" % xref
    with open(path, "wb") as f:
        f.write(bytes(out))
