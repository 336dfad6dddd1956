#!/usr/bin/python3
"""Draws the interface textures: dialog frames, client panels, title bar, buttons, tabs,
check boxes, tooltips, bars, the scan-line strip, the transition mask and small icons.

One look throughout: dark translucent blue-grey panels, thin light borders and one teal
accent for highlights, with hover pictures clearly brighter than the normal ones.
Deterministic: a fixed seed and fixed drawing give the same bytes on every run.
Writes into data/bitmaps (DDS through ImageMagick's convert, JPEG through Pillow).
"""
import os
import subprocess
import tempfile

import numpy as np
from PIL import Image, ImageDraw

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "data", "bitmaps")

PANEL = (18, 24, 34)
PANEL_DARK = (9, 13, 19)
BORDER = (168, 186, 204)
ACCENT = (64, 184, 214)
ACCENT_DARK = (22, 78, 98)
ACCENT_BRIGHT = (150, 228, 250)
SS = 4  # supersampling for smooth edges


def canvas(width, height):
    return Image.new("RGBA", (width * SS, height * SS), (0, 0, 0, 0))


def finish(image):
    width, height = image.size
    return image.resize((width // SS, height // SS), Image.LANCZOS)


def rounded(draw, box, radius, fill=None, outline=None, width=1):
    x0, y0, x1, y1 = box
    draw.rounded_rectangle((x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1), radius=radius * SS,
                           fill=fill, outline=outline, width=width * SS)


def save_dds(image, name, compression="dxt5"):
    with tempfile.TemporaryDirectory() as scratch:
        png = os.path.join(scratch, "in.png")
        image.save(png)
        subprocess.run(["convert", png, "-define", "dds:compression=" + compression,
                        "-define", "dds:mipmaps=0", os.path.join(OUT, name)], check=True)


def write_strings_block(begin, end, strings):
    """Replace one helper's block of data/strings.ini (between its begin and end lines),
    keeping every other helper's lines; the block goes to the end of the file."""
    path = os.path.join(ROOT, "data", "strings.ini")
    with open(path) as f:
        text = f.read()
    if begin in text and end in text:
        a = text.index(begin)
        b = text.index(end) + len(end)
        if b < len(text) and text[b] == "\n":
            b += 1
        text = text[:a] + text[b:]
    if not text.endswith("\n"):
        text += "\n"
    block = begin + "\n" + "".join("%s=%s\n" % kv for kv in strings) + end + "\n"
    with open(path, "w", newline="\n") as f:
        f.write(text + block)


def vertical_gradient(width, height, top, bottom):
    t = np.linspace(0.0, 1.0, height, dtype=np.float32)[:, None, None]
    top = np.array(top, dtype=np.float32)[None, None, :]
    bottom = np.array(bottom, dtype=np.float32)[None, None, :]
    rows = top * (1.0 - t) + bottom * t
    return np.repeat(rows, width, axis=1)


def with_mask(rgba_array, mask):
    out = rgba_array.copy()
    out[..., 3] = out[..., 3] * mask
    return Image.fromarray(np.clip(out, 0, 255).astype(np.uint8), "RGBA")


def shape_mask(width, height, draw_shape):
    image = Image.new("L", (width * SS, height * SS), 0)
    draw_shape(ImageDraw.Draw(image))
    return np.asarray(image.resize((width, height), Image.LANCZOS), dtype=np.float32) / 255.0


def periodic_noise(rng, size, blur_cells):
    # Smooth noise that tiles: random cells upsampled with wrap-around interpolation.
    small = rng.random((blur_cells, blur_cells)).astype(np.float32)
    coords = np.arange(size, dtype=np.float32) * blur_cells / size
    i0 = np.floor(coords).astype(int) % blur_cells
    i1 = (i0 + 1) % blur_cells
    f = coords - np.floor(coords)
    f = f * f * (3 - 2 * f)
    rows = small[i0][:, i0] * (1 - f)[None, :] + small[i0][:, i1] * f[None, :]
    rows1 = small[i1][:, i0] * (1 - f)[None, :] + small[i1][:, i1] * f[None, :]
    return rows * (1 - f)[:, None] + rows1 * f[:, None]


def box_background(rng):
    size = 1024
    cloud = 0.6 * periodic_noise(rng, size, 8) + 0.3 * periodic_noise(rng, size, 32) \
        + 0.1 * periodic_noise(rng, size, 128)
    grain = rng.random((size, size)).astype(np.float32)
    # Fine horizontal brushing that also wraps.
    brush = np.roll(grain, 1, axis=1) + grain + np.roll(grain, -1, axis=1)
    value = cloud * 0.75 + brush / 3.0 * 0.25
    base = np.array((14, 19, 27), dtype=np.float32)
    tint = np.array((10, 14, 20), dtype=np.float32)
    rgb = base[None, None, :] + (value[..., None] - 0.5) * tint[None, None, :]
    Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB").save(
        os.path.join(OUT, "box_background.jpg"), quality=82, optimize=True)


def border_depth():
    # Outer frame: a light rim, an inner shadow for depth and a faint tinted centre.
    size, radius = 128, 7
    image = canvas(size, size)
    draw = ImageDraw.Draw(image)
    rounded(draw, (0, 0, size, size), radius, fill=PANEL_DARK + (60,))
    for step in range(10):
        alpha = int(120 * (1 - step / 10) ** 2)
        rounded(draw, (1 + step, 1 + step, size - 1 - step, size - 1 - step), max(radius - step, 2),
                outline=(0, 0, 0, alpha))
    rounded(draw, (0, 0, size, size), radius, outline=BORDER + (235,), width=1)
    rounded(draw, (3, 3, size - 3, size - 3), radius - 2, outline=ACCENT_DARK + (150,), width=1)
    save_dds(finish(image), "border_depth.dds")


def dialog_client():
    size, radius = 128, 5
    image = canvas(size, size)
    draw = ImageDraw.Draw(image)
    rounded(draw, (0, 0, size, size), radius, fill=PANEL_DARK + (205,))
    rounded(draw, (0, 0, size, size), radius, outline=(96, 126, 152, 220), width=1)
    rounded(draw, (1, 1, size - 1, size - 1), radius - 1, outline=(0, 0, 0, 120), width=1)
    save_dds(finish(image), "dialog_client.dds")


def highlight_boxes():
    size, radius = 64, 5
    image = canvas(size, size)
    draw = ImageDraw.Draw(image)
    rounded(draw, (0, 0, size, size), radius, fill=ACCENT + (150,))
    rounded(draw, (0, 0, size, size), radius, outline=ACCENT_BRIGHT + (255,), width=1)
    save_dds(finish(image), "19px_highlight.dds")
    image = canvas(size, size)
    draw = ImageDraw.Draw(image)
    rounded(draw, (0, 0, size, size), radius, fill=(4, 6, 10, 190))
    rounded(draw, (0, 0, size, size), radius, outline=(70, 90, 110, 200), width=1)
    save_dds(finish(image), "19px_highlight_black.dds")


def client_interlace():
    # Three rows of the strip are drawn (v 0 to 0.75): a dim line between two fainter ones.
    # It is added to the screen, so it is dark on purpose.
    width, height = 256, 4
    x = np.linspace(-1.0, 1.0, width, dtype=np.float32)
    ends = np.clip((1.0 - np.abs(x)) * 12.0, 0.0, 1.0)
    rows = np.array([0.35, 1.0, 0.35, 0.0], dtype=np.float32)
    colour = np.array((24, 40, 50), dtype=np.float32)
    rgb = rows[:, None, None] * ends[None, :, None] * colour[None, None, :]
    alpha = np.full((height, width), 255, dtype=np.float32)
    rgba = np.dstack([rgb, alpha])
    save_dds(Image.fromarray(np.clip(rgba, 0, 255).astype(np.uint8), "RGBA"),
             "client_interlace.dds", "none")


def dialog_titlebar():
    # Left cap, middle and right cap side by side (u 0-0.25, 0.25-0.75, 0.75-1); the caps
    # are drawn 20 pixels wide, so they hold a slanted end each.
    width, height = 256, 64
    top, bottom = 7, 57

    def band(draw):
        draw.polygon([(40 * SS, top * SS), (216 * SS, top * SS), (248 * SS, bottom * SS),
                      (8 * SS, bottom * SS)], fill=255)

    mask = shape_mask(width, height, band)
    mask[:, :64] = shape_mask(64, height, lambda d: d.polygon(
        [(60 * SS, top * SS), (64 * SS, top * SS), (64 * SS, bottom * SS), (4 * SS, bottom * SS)],
        fill=255))
    mask[:, 192:] = shape_mask(64, height, lambda d: d.polygon(
        [(0, top * SS), (4 * SS, top * SS), (60 * SS, bottom * SS), (0, bottom * SS)], fill=255))
    rgba = np.dstack([vertical_gradient(width, height, (34, 112, 138), (12, 44, 60)),
                      np.full((height, width), 242, dtype=np.float32)])
    rgba[top:top + 2, :, :3] = np.array(ACCENT_BRIGHT, dtype=np.float32)
    save_dds(with_mask(rgba, mask), "dialog_titlebar.dds")


def frame_button(name, fill_top, fill_bottom, rim, glow=None, tab=False):
    # Caps at u 0-0.25 and 0.75-1, the stretched middle at u 0.5-0.75.
    width, height, radius = 128, 32, 6

    def shape(draw):
        if tab:
            draw.rounded_rectangle((1 * SS, 1 * SS, width * SS - 1 - SS, (height + 8) * SS),
                                   radius=radius * SS, fill=255)
        else:
            draw.rounded_rectangle((1 * SS, 1 * SS, width * SS - 1 - SS, height * SS - 1 - SS),
                                   radius=radius * SS, fill=255)

    mask = shape_mask(width, height, shape)
    rgba = np.dstack([vertical_gradient(width, height, fill_top, fill_bottom),
                      np.full((height, width), 236, dtype=np.float32)])
    image = with_mask(rgba, mask)
    outline = canvas(width, height)
    draw = ImageDraw.Draw(outline)
    if tab:
        draw.rounded_rectangle((1 * SS, 1 * SS, width * SS - 1 - SS, (height + 8) * SS),
                               radius=radius * SS, outline=rim + (255,), width=SS)
    else:
        rounded(draw, (1, 1, width - 1, height - 1), radius, outline=rim + (255,))
    if glow:
        draw.line((8 * SS, 3 * SS, (width - 8) * SS, 3 * SS), fill=glow + (200,), width=SS)
    image = Image.alpha_composite(image, finish(outline))
    save_dds(image, name)


def icon_canvas(size=32):
    return canvas(size, size)


def close_buttons():
    for name, fill, cross in (("button_close.dds", PANEL + (225,), (190, 204, 218)),
                              ("button_close_h.dds", ACCENT + (245,), (255, 255, 255))):
        image = icon_canvas()
        draw = ImageDraw.Draw(image)
        rounded(draw, (1, 1, 31, 31), 6, fill=fill, outline=BORDER + (255,))
        draw.line((10 * SS, 10 * SS, 22 * SS, 22 * SS), fill=cross + (255,), width=3 * SS)
        draw.line((22 * SS, 10 * SS, 10 * SS, 22 * SS), fill=cross + (255,), width=3 * SS)
        save_dds(finish(image), name)


def check_boxes():
    image = icon_canvas()
    draw = ImageDraw.Draw(image)
    rounded(draw, (4, 4, 28, 28), 4, fill=PANEL_DARK + (230,), outline=BORDER + (255,))
    save_dds(finish(image), "checkbox.dds")
    image = icon_canvas()
    draw = ImageDraw.Draw(image)
    draw.line([(9 * SS, 16 * SS), (14 * SS, 22 * SS), (24 * SS, 9 * SS)],
              fill=ACCENT_BRIGHT + (255,), width=4 * SS, joint="curve")
    save_dds(finish(image), "checkbox_checked.dds")


def tooltip():
    size = 64
    image = canvas(size, size)
    draw = ImageDraw.Draw(image)
    rounded(draw, (0, 0, size, size), 6, fill=(10, 16, 24, 238), outline=ACCENT + (255,))
    save_dds(finish(image), "tooltip.dds")


def fillbar():
    size = 32
    image = canvas(size, size)
    draw = ImageDraw.Draw(image)
    rounded(draw, (0, 0, size, size), 3, fill=PANEL_DARK + (220,), outline=BORDER + (230,))
    save_dds(finish(image), "fillbar.dds")


def strips():
    for name, top, bottom in (("strip_fill.jpg", ACCENT_BRIGHT, ACCENT_DARK),
                              ("strip_fill_red.jpg", (250, 120, 100), (120, 20, 16))):
        rgb = vertical_gradient(64, 16, top, bottom)
        Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB").save(
            os.path.join(OUT, name), quality=90)


def circular_wipe():
    # Opaque outside a circle that touches the square's sides, clear inside, soft rim.
    size = 256
    y, x = np.mgrid[0:size, 0:size].astype(np.float32)
    r = np.hypot(x - (size - 1) / 2, y - (size - 1) / 2) / (size / 2)
    alpha = np.clip((r - 0.94) / 0.06, 0.0, 1.0) * 255
    rgba = np.dstack([np.full((size, size, 3), 255, dtype=np.float32), alpha])
    save_dds(Image.fromarray(rgba.astype(np.uint8), "RGBA"), "circular_wipe.dds")


def small_icons():
    for hover in (False, True):
        suffix = "_h" if hover else ""
        fill = (ACCENT + (245,)) if hover else (PANEL + (225,))
        glyph = (255, 255, 255, 255) if hover else (190, 204, 218, 255)
        for name, points in (("gui_scrollup", [(16, 9), (24, 21), (8, 21)]),
                             ("gui_scrolldown", [(8, 11), (24, 11), (16, 23)])):
            image = icon_canvas()
            draw = ImageDraw.Draw(image)
            rounded(draw, (1, 1, 31, 31), 5, fill=fill, outline=BORDER + (255,))
            draw.polygon([(x * SS, y * SS) for x, y in points], fill=glyph)
            save_dds(finish(image), name + suffix + ".dds")
        image = icon_canvas()
        draw = ImageDraw.Draw(image)
        rounded(draw, (1, 1, 31, 31), 5, fill=fill, outline=BORDER + (255,))
        draw.rectangle((11 * SS, 11 * SS, 21 * SS, 25 * SS), outline=glyph, width=2 * SS)
        draw.line((9 * SS, 10 * SS, 23 * SS, 10 * SS), fill=glyph, width=2 * SS)
        draw.line((14 * SS, 7 * SS, 18 * SS, 7 * SS), fill=glyph, width=2 * SS)
        draw.line((16 * SS, 13 * SS, 16 * SS, 23 * SS), fill=glyph, width=SS * 3 // 2)
        save_dds(finish(image), "gui_file_delete" + suffix + ".dds")


def main():
    os.makedirs(OUT, exist_ok=True)
    rng = np.random.default_rng(20261214)
    box_background(rng)
    border_depth()
    dialog_client()
    highlight_boxes()
    client_interlace()
    dialog_titlebar()
    frame_button("textbutton.dds", (30, 42, 56), (16, 23, 32), (128, 150, 170))
    frame_button("textbutton_h.dds", (56, 160, 192), (24, 88, 112), ACCENT_BRIGHT,
                 glow=(220, 248, 255))
    frame_button("tab.dds", (26, 36, 48), (14, 20, 28), (110, 130, 150), tab=True)
    frame_button("tab_h.dds", (46, 130, 158), (20, 70, 90), ACCENT_BRIGHT, tab=True)
    frame_button("tab_selected.dds", (70, 186, 216), (30, 100, 126), (230, 250, 255),
                 glow=(240, 252, 255), tab=True)
    close_buttons()
    check_boxes()
    tooltip()
    fillbar()
    strips()
    circular_wipe()
    small_icons()


if __name__ == "__main__":
    main()
