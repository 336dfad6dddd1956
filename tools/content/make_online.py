#!/usr/bin/python3
"""The pictures and strings of the online screens: the rating stars (empty, full and red),
the message envelope of the inbox popup, the logo the update download is drawn under, and
the online screens' strings (our own block of data/strings.ini).

Run from the repository root with Debian's Python: /usr/bin/python3 tools/content/make_online.py
Deterministic: fixed drawing and a fixed seed give the same bytes on every run.
"""
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_interface import (ACCENT, ACCENT_BRIGHT, BORDER, SS, canvas,  # noqa: E402
                            finish, save_dds, write_strings_block)

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

STRINGS = [
    ("GUI_PLEASEWAIT", "Please Wait"),
    ("RATING_DIFFICULTY", "Difficulty"),
    ("RATING_ENJOYMENT", "Enjoyment"),
    ("ONLINE_MESSAGES", "Messages"),
    ("ONLINE_MESSAGES_TOOLTIP", "Read the messages other captains have sent you."),
    ("ONLINE_CHALLENGES", "Challenges"),
    ("ONLINE_CHALLENGES_TOOLTIP", "Fight the fleets other captains have posted. Open once your name is registered."),
    ("INTERNET_USERNAME", "Online Name"),
    ("INTERNET_SUBMIT_NAME", "Submit"),
    ("TOOLTIP_SUBMIT_USERNAME", "Ask the server for this name. Other captains see it on your challenges and messages."),
    ("INTERNET_USERNAME_ACCEPTED", "Your name is registered. Challenges are open to you."),
    ("INTERNET_USERNAME_NOTSET", "Choose a name of up to 128 characters, then Submit."),
    ("INTERNET_USERNAME_NOSERVER", "The server could not be reached. Try again later."),
    ("INBOX_TITLE", "Inbox"),
    ("MESSAGES_COLUMN_DATE", "Date"),
    ("MESSAGES_COLUMN_FROM", "From"),
    ("MESSAGES_COLUMN_MESSAGE", "Message"),
    ("ONLINEMESSAGE_DELETE", "Delete"),
    ("ONLINEMESSAGE_BLOCKSENDER", "Block"),
    ("INBOX_EMPTY", "No messages yet. What other captains send you will appear here."),
    ("INBOX_DELETED", "Deleted the message from <NAME>."),
    ("INBOX_BLOCKED", "Blocked <NAME>: their messages are gone, and no more will reach you."),
    ("INBOX_NOSERVER", "Gone from this inbox, but the server could not be reached: it may send them again."),
    ("MESSAGES_POPUP_TOOLTIP", "New messages. Click to open your inbox."),
    ("UPDATE_READY_TITLE", "Update Downloaded"),
    ("UPDATE_READY_TEXT", "A new version of Veltrane was downloaded and its signature checked. It is kept at <PATH>. Install it the way you installed the game."),
]


def star_points(cx, cy, outer, inner, points=5):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(fill, rim, rim_width):
    """A 32 x 32 star (drawn at 12 px, so kept small), lit from the upper left."""
    size = 32
    img = canvas(size, size)
    d = ImageDraw.Draw(img)
    pts = [(x * SS, y * SS) for x, y in star_points(16, 17, 15, 6.5)]
    if fill is not None:
        top, bottom = fill
        grad = Image.new("RGBA", img.size)
        g = ImageDraw.Draw(grad)
        for y in range(img.size[1]):
            t = y / (img.size[1] - 1)
            c = tuple(int(top[k] * (1 - t) + bottom[k] * t) for k in range(3)) + (255,)
            g.line([(0, y), (img.size[0], y)], fill=c)
        mask = Image.new("L", img.size, 0)
        ImageDraw.Draw(mask).polygon(pts, fill=255)
        img.paste(grad, (0, 0), mask)
    d.line(pts + [pts[0]], fill=rim, width=rim_width * SS, joint="curve")
    return finish(img)


def make_stars():
    save_dds(star(None, BORDER + (150,), 2), "star_empty.dds")
    save_dds(star(((255, 236, 150), (222, 160, 40)), (255, 246, 200, 255), 1), "star_full.dds")
    save_dds(star(((255, 140, 120), (196, 40, 40)), (255, 210, 200, 255), 1), "star_red.dds")


def make_envelope():
    """64 x 32: a pale envelope on the left half, the right half left free for the count."""
    w, h = 64, 32
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = 3, 5, 33, 27
    d.rounded_rectangle((x0 * SS, y0 * SS, x1 * SS, y1 * SS), radius=2 * SS,
                        fill=(226, 232, 240, 255), outline=(90, 110, 130, 255), width=SS)
    mid = ((x0 + x1) / 2 * SS, (y0 + 13) * SS)
    d.line([(x0 * SS, y0 * SS), mid, (x1 * SS, y0 * SS)], fill=(90, 110, 130, 255), width=SS)
    d.line([(x0 * SS, y1 * SS), ((x0 + 11) * SS, (y0 + 10) * SS)], fill=(150, 165, 180, 255), width=SS)
    d.line([(x1 * SS, y1 * SS), ((x1 - 11) * SS, (y0 + 10) * SS)], fill=(150, 165, 180, 255), width=SS)
    # A round badge behind the count.
    d.ellipse((38 * SS, 4 * SS, 62 * SS, 28 * SS), fill=ACCENT + (235,),
              outline=ACCENT_BRIGHT + (255,), width=SS)
    save_dds(finish(img), "messages.dds")


def make_logo():
    """1024 x 512: the game's name over a soft nebula glow, for the update download."""
    w, h = 1024, 512
    rng = np.random.default_rng(36)
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    glow = np.exp(-(((x - w / 2) / 380.0) ** 2 + ((y - h / 2) / 150.0) ** 2))
    noise = rng.random((h // 16, w // 16)).astype(np.float32)
    noise = np.asarray(Image.fromarray((noise * 255).astype(np.uint8)).resize((w, h), Image.BICUBIC),
                       dtype=np.float32) / 255.0
    cloud = glow * (0.55 + 0.45 * noise)
    rgb = np.zeros((h, w, 3), np.float32)
    rgb[..., 0] = 20 + 40 * cloud
    rgb[..., 1] = 40 + 90 * cloud
    rgb[..., 2] = 70 + 150 * cloud
    alpha = np.clip(cloud * 1.4, 0, 1) * 255
    base = Image.fromarray(np.dstack([rgb, alpha]).clip(0, 255).astype(np.uint8), "RGBA")
    stars = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    sd = ImageDraw.Draw(stars)
    for _ in range(140):
        sx, sy = rng.integers(0, w), rng.integers(0, h)
        b = int(rng.integers(120, 255))
        a = int(glow[sy, sx] * 255)
        sd.point((int(sx), int(sy)), fill=(b, b, 255, a))
    base = Image.alpha_composite(base, stars)
    text = Image.new("L", (w, h), 0)
    td = ImageDraw.Draw(text)
    font = ImageFont.truetype(FONT, 132)
    box = td.textbbox((0, 0), "VELTRANE", font=font)
    pos = ((w - (box[2] - box[0])) // 2 - box[0], (h - (box[3] - box[1])) // 2 - box[1] - 10)
    td.text(pos, "VELTRANE", font=font, fill=255)
    halo = text.filter(ImageFilter.GaussianBlur(10))
    halo_layer = Image.new("RGBA", (w, h), ACCENT + (0,))
    halo_layer.putalpha(halo.point(lambda v: int(v * 0.8)))
    base = Image.alpha_composite(base, halo_layer)
    letters = Image.new("RGBA", (w, h), (228, 240, 250, 0))
    letters.putalpha(text)
    base = Image.alpha_composite(base, letters)
    save_dds(base, "vlt_logo.dds")


def make_strings():
    """Our own block of data/strings.ini."""
    write_strings_block("// ---- online: login, messages, wait box, ratings, update ----", "// ---- end of online ----", STRINGS)


def main():
    make_stars()
    make_envelope()
    make_logo()
    make_strings()


if __name__ == "__main__":
    main()
