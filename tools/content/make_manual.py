#!/usr/bin/python3
"""Writes the game's manual, "VLT Manual.pdf" in the install folder (the repository root),
which the main menu's Manual button opens.

    /usr/bin/python3 tools/content/make_manual.py

The words are ours, written from the game's own rules and screens; every table (scenarios,
anomalies, supply limits, races, hulls, modules, standing orders, options, tips) is read from
the install data, so the numbers a player reads are the numbers the game plays with. Run it
again after changing that data (after make_data.py). Text is set in the standard PDF fonts and
wrapped with DejaVu Sans's measures, which are a little wider than Helvetica's, so no line runs
past the margin. Deterministic: the same data gives the same bytes.
"""
import csv
import glob
import os
import re
import sys

from PIL import ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pdf_pages  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "data")
OUTPUT = os.path.join(ROOT, "VLT Manual.pdf")
FONT_FILES = {
    "F1": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "F2": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "F3": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",  # the oblique has the same widths
}
FONTS = ("Helvetica", "Helvetica-Bold", "Helvetica-Oblique")
VERSION_HEADER = os.path.join(ROOT, "src", "engine", "GameVersion.h")

PAGE_W, PAGE_H = 612, 792
LEFT, RIGHT = 64, 548
TOP, BOTTOM = 724, 72
BODY, LEADING = 10.5, 14.0


# ---- the install data -------------------------------------------------------------------

def read_config(path):
    """The sections of a config text as {section: [(key, value) or (line, None)]}."""
    sections = {}
    current = None
    with open(path, encoding="latin-1") as f:
        for raw in f:
            line = raw.rstrip("\r\n")
            if line.startswith("["):
                current = line.strip()[1:-1]
                sections.setdefault(current, [])
                continue
            if current is None or not line.strip() or line.lstrip().startswith("//"):
                continue
            if "=" in line:
                key, value = line.split("=", 1)
                sections[current].append((key.strip(), value.strip()))
            else:
                sections[current].append((line.strip(), None))
    return sections


def config(path):
    return dict(read_config(path).get("config", []))


def strings():
    table = {}
    for key, value in read_config(os.path.join(DATA, "strings.ini")).get("strings", []):
        if value is not None:
            table[key] = value
    return table


STRINGS = strings()


def text_of(key):
    return STRINGS.get(key, key)


def number(value):
    value = float(value)
    return "%d" % value if value == int(value) else ("%.2f" % value).rstrip("0")


def thousands(value):
    return "{:,}".format(int(float(value)))


def races():
    out = []
    for path in sorted(glob.glob(os.path.join(DATA, "races", "*.txt"))):
        c = config(path)
        out.append(c)
    return out


def hulls():
    out = []
    for path in sorted(glob.glob(os.path.join(DATA, "hulls", "*", "*.txt"))):
        sections = read_config(path)
        c = dict(sections.get("config", []))
        slots = [value for _, value in sections.get("slots", []) if value]
        c["standard"] = sum(1 for v in slots if ",STANDARD," in v + ",")
        c["turret"] = sum(1 for v in slots if ",TURRET," in v + ",")
        c["bonuses"] = [value for _, value in sections.get("bonuses", []) if value]
        out.append(c)
    order = {"cruiser": 0, "frigate": 1, "fighter": 2}
    out.sort(key=lambda h: (h["racename"], order.get(h["classname"], 3), -float(h["cost"])))
    return out


def modules():
    out = []
    for path in sorted(glob.glob(os.path.join(DATA, "modules", "*.txt"))):
        c = config(path)
        if c.get("hidden", "0") == "1":
            continue
        out.append(c)
    out.sort(key=lambda m: (int(m.get("uisortpos", "0") or 0), m["guiname"]))
    return out


def scenarios():
    out = []
    for path in sorted(glob.glob(os.path.join(DATA, "scenarios", "*.txt"))):
        sections = read_config(path)
        c = dict(sections.get("config", []))
        c["variables"] = [key for key, _ in sections.get("variables", [])]
        c["waves"] = [key for key, _ in sections.get("waves", [])]
        out.append(c)
    order = {"TUTORIAL": 0, "SKIRMISH": 1, "SURVIVAL": 2}
    out.sort(key=lambda s: (order.get(s["type"], 3), int(s["fleetcostlimit"]), s["name"]))
    return out


def behaviours():
    rows = []
    with open(os.path.join(DATA, "behaviors.csv"), encoding="latin-1") as f:
        for row in csv.reader(f):
            if row and row[0] == "#":
                rows.append(row)
    return rows


def tips():
    section = read_config(os.path.join(DATA, "tips.ini")).get("tips", [])
    return [value for key, value in sorted(section, key=lambda kv: int(re.sub(r"\D", "", kv[0]) or 0))]


def version_text():
    with open(VERSION_HEADER) as f:
        return re.search(r'kGameVersionText = "([^"]*)"', f.read()).group(1)


RACES = {r["name"]: r for r in races()}
HULLS = hulls()
MODULES = modules()
MODULES_BY_NAME = {m["name"]: m for m in MODULES}
SCENARIOS = scenarios()
SCENARIOS_BY_NAME = {s["name"]: s for s in SCENARIOS}


def enemy_ships(scenario, level):
    """The ships and squadrons of a scenario's enemy fleet at a level, as text."""
    path = os.path.join(DATA, "deployments", scenario, "aifleet_%s.txt" % level)
    if not os.path.exists(path):
        return "-"
    return "%d" % sum(1 for name in read_config(path) if name.startswith("ship"))


def race_name(name):
    return RACES[name]["guiname"] if name in RACES else name


def scenario_name(name):
    return SCENARIOS_BY_NAME[name]["guiname"] if name in SCENARIOS_BY_NAME else name


def module_label(name):
    m = MODULES_BY_NAME.get(name)
    if m is None:
        return name
    return "%s (%s)" % (m["guiname"], m["size"].lower())


def anomaly_line(entry):
    parts = entry.split(",")
    key = parts[0]
    if key.startswith("_sl_"):
        return None
    title = text_of("UI_" + key)
    desc = text_of("ANOMALYDESC_" + key)
    if len(parts) > 1:
        amount = round((1.0 - float(parts[1])) * 100)
        desc = desc.replace("<AMOUNT>", "%d" % amount)
    return "%s: %s" % (title, desc)


def supply_limits(entries):
    out = []
    for entry in entries:
        parts = entry.split(",")
        if parts[0].startswith("_sl_") and len(parts) > 1:
            out.append("at most %s %s" % (parts[1], module_label(parts[0][4:])))
    return out


def bonus_text(bonuses):
    words = []
    for entry in bonuses:
        key, _, value = entry.partition(",")
        # The hull files spell it ARMOURBOOST, the string table ARMORBOOST, as the game reads them.
        label = text_of("BONUS_DESC_" + key.replace("ARMOUR", "ARMOR"))
        if value:
            words.append("%s %+d%%" % (label, round(float(value) * 100)))
        else:
            words.append(label)
    return ", ".join(words) if words else "-"


# ---- page layout ------------------------------------------------------------------------

class Measure:
    def __init__(self):
        self.fonts = {key: ImageFont.truetype(path, 1000) for key, path in FONT_FILES.items()}

    # Helvetica runs about a tenth narrower than DejaVu Sans; measured at 0.92 of DejaVu's
    # width a line still never reaches past the margin.
    HELVETICA_SHARE = 0.92

    def width(self, text, font, size):
        return self.fonts[font].getlength(text) * size / 1000.0 * self.HELVETICA_SHARE

    def wrap(self, text, font, size, width):
        lines = []
        for paragraph in text.split("\n"):
            words = paragraph.split(" ")
            line = ""
            for word in words:
                candidate = word if not line else line + " " + word
                if self.width(candidate, font, size) <= width or not line:
                    line = candidate
                else:
                    lines.append(line)
                    line = word
            lines.append(line)
        return lines


class Document:
    def __init__(self):
        self.measure = Measure()
        self.pages = []  # each a list of drawing operations
        self.page_titles = []
        self.y = TOP
        self.chapter = ""
        self.contents = []  # (level, title, page number)

    # -- pages
    def new_page(self, chapter=None):
        if chapter is not None:
            self.chapter = chapter
        self.pages.append([])
        self.page_titles.append(self.chapter)
        self.y = TOP

    def ops(self):
        return self.pages[-1]

    def need(self, height):
        if self.y - height < BOTTOM:
            self.new_page()

    def text(self, x, y, text, font="F1", size=BODY, grey=None):
        colour = "%.2f g " % grey if grey is not None else "0 g "
        self.ops().append("BT %s/%s %s Tf 1 0 0 1 %.2f %.2f Tm (%s) Tj ET"
                          % (colour, font, number(size), x, y, pdf_pages.escape(text)))

    def centred(self, y, text, font, size, grey=None):
        self.text((PAGE_W - self.measure.width(text, font, size)) / 2, y, text, font, size, grey)

    def rule(self, x1, y1, x2, y2, grey=0.6, width=0.5):
        self.ops().append("%.2f G %s w %.2f %.2f m %.2f %.2f l S" % (grey, number(width), x1, y1, x2, y2))

    def box(self, x, y, w, h, grey):
        self.ops().append("%.2f g %.2f %.2f %.2f %.2f re f 0 g" % (grey, x, y, w, h))

    # -- blocks
    def chapter_start(self, title):
        self.new_page(title)
        self.contents.append((1, title, len(self.pages)))
        self.text(LEFT, self.y - 20, title, "F2", 20)
        self.rule(LEFT, self.y - 28, RIGHT, self.y - 28, 0.3, 1.2)
        self.y -= 48

    def section(self, title, keep=3 * LEADING):
        """A heading kept on one page with at least keep points of what follows it."""
        self.need(20 + keep)
        self.y -= 6
        self.contents.append((2, title, len(self.pages)))
        self.text(LEFT, self.y - 12, title, "F2", 13)
        self.y -= 22

    def paragraph(self, text, indent=0, font="F1", size=BODY, after=6):
        lines = self.measure.wrap(text, font, size, RIGHT - LEFT - indent)
        for line in lines:
            self.need(LEADING)
            self.text(LEFT + indent, self.y - size, line, font, size)
            self.y -= LEADING
        self.y -= after

    def bullets(self, items, indent=14):
        for item in items:
            lines = self.measure.wrap(item, "F1", BODY, RIGHT - LEFT - indent)
            self.need(LEADING * min(len(lines), 2))
            for i, line in enumerate(lines):
                self.need(LEADING)
                if i == 0:
                    self.text(LEFT + 4, self.y - BODY, "-", "F2", BODY)
                self.text(LEFT + indent, self.y - BODY, line, "F1", BODY)
                self.y -= LEADING
            self.y -= 2
        self.y -= 4

    def terms(self, pairs, term_width=130):
        """Term in bold at the left, its explanation wrapped beside it."""
        for term, explanation in pairs:
            lines = self.measure.wrap(explanation, "F1", BODY, RIGHT - LEFT - term_width)
            term_lines = self.measure.wrap(term, "F2", BODY, term_width - 8)
            rows = max(len(lines), len(term_lines))
            self.need(LEADING * min(rows, 3))
            for i in range(rows):
                self.need(LEADING)
                if i < len(term_lines):
                    self.text(LEFT, self.y - BODY, term_lines[i], "F2", BODY)
                if i < len(lines):
                    self.text(LEFT + term_width, self.y - BODY, lines[i], "F1", BODY)
                self.y -= LEADING
            self.y -= 3
        self.y -= 4

    def table(self, headers, rows, widths, aligns=None, size=9.0):
        """A table across the text width; widths are shares of it. Cells wrap."""
        total = float(sum(widths))
        cols = [(RIGHT - LEFT) * w / total for w in widths]
        aligns = aligns or ["l"] * len(headers)
        lead = size + 3.5

        def draw_row(cells, font, shade):
            wrapped = [self.measure.wrap(str(cell), font, size, cols[i] - 8) for i, cell in enumerate(cells)]
            height = max(len(w) for w in wrapped) * lead + 5
            if self.y - height < BOTTOM:
                self.new_page()
                draw_header()
            if shade is not None:
                self.box(LEFT, self.y - height, RIGHT - LEFT, height, shade)
            x = LEFT
            for i, lines in enumerate(wrapped):
                for j, line in enumerate(lines):
                    tx = x + 4
                    if aligns[i] == "r":
                        tx = x + cols[i] - 4 - self.measure.width(line, font, size)
                    self.text(tx, self.y - 3 - size - j * lead, line, font, size)
                x += cols[i]
            self.y -= height

        def draw_header():
            draw_row(headers, "F2", 0.82)

        # A table that fits a page is kept whole; a longer one repeats its header on each.
        whole = (len(rows) + 1) * (lead + 5)
        self.need(whole if whole < TOP - BOTTOM else 3 * (lead + 5))
        draw_header()
        for index, row in enumerate(rows):
            draw_row(row, "F1", 0.94 if index % 2 else None)
        self.rule(LEFT, self.y, RIGHT, self.y, 0.6, 0.5)
        self.y -= 12

    # -- the finished file
    def finish(self, contents_pages):
        streams = []
        total = len(self.pages)
        for number_, (ops, chapter) in enumerate(zip(self.pages, self.page_titles), start=1):
            page = list(ops)
            if number_ > 1 + contents_pages:
                page.append("BT 0.45 g /F3 8.5 Tf 1 0 0 1 %.2f %.2f Tm (%s) Tj ET"
                            % (LEFT, 752, pdf_pages.escape("Veltrane - Player's Manual")))
                w = self.measure.width(chapter, "F1", 8.5)
                page.append("BT 0.45 g /F1 8.5 Tf 1 0 0 1 %.2f %.2f Tm (%s) Tj ET"
                            % (RIGHT - w, 752, pdf_pages.escape(chapter)))
                page.append("0.7 G 0.5 w %d 746 m %d 746 l S" % (LEFT, RIGHT))
            if number_ > 1:
                label = "%d" % number_
                w = self.measure.width(label, "F1", 9)
                page.append("BT 0.45 g /F1 9 Tf 1 0 0 1 %.2f %.2f Tm (%s) Tj ET"
                            % ((PAGE_W - w) / 2, 40, label))
            streams.append("\n".join(page).encode("latin-1"))
        pdf_pages.write_pdf(OUTPUT, streams, FONTS,
                            info=[("Title", "Veltrane - Player's Manual"),
                                  ("Subject", "How to play Veltrane %s" % version_text())])
        return total


# ---- the manual -------------------------------------------------------------------------

def title_page(doc):
    doc.new_page("")
    ops = doc.ops()
    # A night sky of small stars, placed by a fixed rule so every run draws the same sky.
    seed = 7
    for _ in range(140):
        seed = (seed * 1103515245 + 12345) % 2147483648
        x = 40 + seed % 532
        seed = (seed * 1103515245 + 12345) % 2147483648
        y = 330 + seed % 420
        seed = (seed * 1103515245 + 12345) % 2147483648
        r = 0.4 + (seed % 10) / 10.0
        ops.append("0.55 g %.1f %.1f %.1f %.1f re f" % (x, y, r, r))
    ops.append("0 g")
    doc.rule(LEFT, 520, RIGHT, 520, 0.2, 1.5)
    doc.centred(548, "VELTRANE", "F2", 46)
    doc.centred(494, "Player's Manual", "F1", 20)
    doc.rule(LEFT, 480, RIGHT, 480, 0.2, 1.5)
    doc.centred(440, "Fleets of spaceships, designed by you, fighting by their orders.", "F3", 12)
    doc.centred(180, "Version %s" % version_text(), "F1", 10, 0.3)
    doc.centred(164, "The tables in this manual are read from the game's own data files.", "F1", 9, 0.3)


def contents_page(doc, entries):
    """Inserts the contents after the title page, on as many pages as it takes; returns how
    many. The page numbers it gives count those pages too."""
    y = TOP - 52
    pages = [[]]
    for entry in entries:
        step = (14 + 5) if entry[0] == 1 else 12.5
        if y - step < BOTTOM:
            pages.append([])
            y = TOP - 20
        pages[-1].append(entry)
        y -= step
    count = len(pages)
    for index, chunk in enumerate(pages):
        ops = []
        y = TOP - 20
        if index == 0:
            ops.append("BT /F2 20 Tf 1 0 0 1 %d %d Tm (Contents) Tj ET" % (LEFT, TOP - 20))
            ops.append("0.3 G 1.2 w %d %d m %d %d l S" % (LEFT, TOP - 28, RIGHT, TOP - 28))
            y = TOP - 52
        for level, title, page in chunk:
            page += count
            font, size, indent = ("F2", 11, 0) if level == 1 else ("F1", 9.5, 16)
            if level == 1:
                y -= 5
            label = "%d" % page
            w = doc.measure.width(label, font, size)
            ops.append("BT /%s %s Tf 1 0 0 1 %.2f %.2f Tm (%s) Tj ET"
                       % (font, number(size), LEFT + indent, y, pdf_pages.escape(title)))
            ops.append("BT /%s %s Tf 1 0 0 1 %.2f %.2f Tm (%s) Tj ET"
                       % (font, number(size), RIGHT - w, y, label))
            tw = doc.measure.width(title, font, size)
            ops.append("0.75 G 0.4 w [1 2] 0 d %.2f %.2f m %.2f %.2f l S [] 0 d"
                       % (LEFT + indent + tw + 4, y + 1, RIGHT - w - 4, y + 1))
            y -= 14 if level == 1 else 12.5
        doc.pages.insert(1 + index, ops)
        doc.page_titles.insert(1 + index, "Contents")
    return count


def welcome(doc):
    doc.chapter_start("1. Welcome")
    doc.paragraph(
        "Veltrane is a game of fleet battles in space, seen from above. You do not steer your "
        "ships once the shooting starts: you design them, from a hull and the modules you fit "
        "into its slots, you place them on the battlefield, and you give each ship standing "
        "orders - what to attack, whom to guard, how far to stay away, when to pull out. Then the "
        "battle runs by itself, and every ship does what its modules and orders make it do. You "
        "watch, change the speed, pause, inspect ships, and learn what to build next time.")
    doc.paragraph("Around the battle sit several ways to play:")
    doc.bullets([
        "Skirmishes: battles against a fleet of the game's own, at three levels of difficulty. "
        "Victories earn honour points.",
        "The unlock shop, where honour points buy a race, hulls and modules.",
        "Survival: the enemy comes in wave after wave; your score goes to an online table.",
        "The campaign: a war across a star map, one turn at a time, with cash, crew, shipyards "
        "and repairs. It has a guide of its own (see chapter 13).",
        "Online challenges: post your fleet for other captains to fight, fight theirs, rate "
        "them, answer them with a retaliation, and send each other messages.",
        "Editors: a scenario editor for battles of your own, and a hull editor for the ship "
        "hulls themselves.",
    ])
    doc.section("How this manual is arranged")
    doc.paragraph(
        "Chapters 2 to 7 take you from the first start to your first victory: the main menu, "
        "the scenarios, the deployment screen, standing orders, the battle and what follows it. "
        "Chapters 8 to 11 are about building a better fleet: the ship designer, the races and "
        "their hulls, the modules and the unlock shop. The rest covers survival, the campaign, "
        "playing online, the options, the editors and where the game keeps your files. The last "
        "chapter lists every key and a handful of hints.")


def starting(doc):
    doc.chapter_start("2. Starting the game")
    doc.paragraph(
        "From the game's folder, run bash scripts/play.sh. The first time, it installs what is "
        "missing and builds the game, which takes a few minutes; later starts are quick. It also "
        "starts the game's own server beside the game on this computer, so the online screens "
        "work at once (chapter 14).")
    doc.paragraph(
        "The game opens full screen at the size of your desktop. The file prefs.ini in your "
        "user folder (chapter 17) holds width, height and windowed; the Options screen "
        "changes them for you. A desktop less than 768 pixels high counts as 768 high.")
    doc.section("The main menu")
    doc.paragraph("The buttons along the bottom of the screen, from left to right:")
    doc.terms([
        ("Skirmish", "The scenario chooser: pick a battle and fight it (chapter 3)."),
        ("Campaign", "The campaign's loader: continue a campaign or start one. It opens once "
                     "you have won any skirmish; until then it says so."),
        ("Designer", "The ship designer (chapter 8)."),
        ("Online", "Choose your online name; from there, your messages (chapter 14)."),
        ("Options", "Detail, sound and screen settings (chapter 15)."),
        ("Challenge", "The table of online challenges. It needs an online name and stays "
                      "greyed out until you have one."),
        ("Unlocks", "The unlock shop (chapter 11)."),
        ("Manual", "Opens this manual with your desktop's PDF reader and closes the game, so "
                   "the reader is not hidden behind a full-screen window. If the manual is "
                   "missing from the game's folder, a message says so and the game stays."),
        ("Quit", "Asks whether to leave the game."),
        ("Editor", "Only when the game was started with -editor: the hull editor (chapter 16)."),
    ])
    doc.paragraph(
        "Escape closes an open dialog; with none open it asks whether to quit. Content packs "
        "listed in data/dlc.txt show as icons above the buttons, framed bright when installed; "
        "a click on one that is not installed opens its web page. When new online messages have "
        "arrived, an envelope slides up at the bottom right: click it to read them.")
    doc.section("Starting straight into a battle")
    doc.terms([
        ("-skirmish=NAME", "Opens that skirmish's deployment screen with a sample fleet, for "
                           "example -skirmish=skirmish_convoy."),
        ("-directcontrol", "Together with -skirmish (-skirmish=NAME,-directcontrol): direct "
                           "control in that battle (chapter 6)."),
        ("-battlestats=NAME", "Fights that skirmish unseen and opens its statistics."),
        ("-editor", "Adds the hull editor's button to the main menu."),
        ("-scenarioeditor", "Opens the scenario editor."),
    ], term_width=140)


def scenario_chapter(doc):
    doc.chapter_start("3. Scenarios and difficulty")
    doc.paragraph(
        "Skirmish on the main menu opens the scenario chooser. It lists the tutorials, the "
        "skirmishes and the survival scenarios. Click one to read its details: the fleet cost "
        "limit and the pilot limit, the enemy's race, the size of the map, a picture of the "
        "battlefield, a badge for each difficulty you have won it at, and buttons for its "
        "spatial anomalies and supply limits. Pick Race opens the race screen, where you "
        "choose the race whose hulls and modules you build with. FIGHT opens the deployment "
        "screen for the scenario.")
    doc.paragraph(
        "A scenario that follows another stays dim and locked until that one has been won at "
        "any difficulty.")
    rows = []
    for s in SCENARIOS:
        after = scenario_name(s.get("unlocked_after", "")) if s.get("unlocked_after") else "-"
        rows.append([s["guiname"], s["type"].capitalize(), thousands(s["fleetcostlimit"]),
                     s["pilotlimit"], race_name(s["enemyrace"]), s["size"], after])
    doc.table(["Scenario", "Kind", "Cost limit (CR)", "Pilots", "Enemy", "Size", "Opens after"],
              rows, [20, 10, 13, 8, 15, 9, 16], ["l", "l", "r", "r", "l", "l", "l"])
    doc.section("Fleet cost and pilots")
    doc.paragraph(
        "Every ship costs credits (CR): its hull and every module in it. Your whole fleet must "
        "stay within the scenario's cost limit. Every ship also needs a pilot, and a fighter "
        "squadron one pilot for each of its fighters; the fleet must stay within the pilot "
        "limit. The deployment screen refuses a ship that would break either limit and says "
        "why, and FIGHT stays shut while the fleet is over a limit.")
    doc.section("Difficulty")
    doc.paragraph(
        "Every skirmish can be fought on Easy, Medium or Hard, chosen with the three buttons of "
        "the deployment screen. Each level has an enemy fleet of its own, larger as the level "
        "rises. On Easy and Medium the enemy's ships slide into place on the right of the map "
        "while you deploy; on Hard they stay hidden until the fight begins. A victory on a "
        "level earns that level's badge in the scenario details. The enemy's ships and "
        "squadrons at each level:")
    rows = []
    for s in SCENARIOS:
        if s["type"] != "SKIRMISH":
            continue
        counts = [enemy_ships(s["name"], level) for level in ("easy", "medium", "hard")]
        rows.append([s["guiname"], race_name(s["enemyrace"])] + counts)
    doc.table(["Scenario", "Enemy", "Easy", "Medium", "Hard"], rows, [30, 25, 15, 15, 15],
              ["l", "l", "r", "r", "r"])
    doc.section("Honour points")
    doc.paragraph(
        "A skirmish victory earns honour points: the scenario's cost limit less what your fleet "
        "cost. Winning cheaply pays. Each scenario and level remembers your best such figure, "
        "and a later victory pays only what it improves on it, so the same battle cannot be "
        "farmed. A defeat or a retreat earns nothing. Honour points are spent in the unlock shop "
        "(chapter 11).")
    doc.section("Spatial anomalies")
    doc.paragraph("Some battlefields change the rules. The anomalies of the shipped scenarios:")
    pairs = []
    for s in SCENARIOS:
        lines = [line for line in (anomaly_line(v) for v in s["variables"]) if line]
        if lines:
            pairs.append((s["guiname"], " ".join(lines)))
    doc.terms(pairs, term_width=120)
    doc.section("Supply limits")
    doc.paragraph(
        "A scenario may have some modules in short supply: the whole fleet may carry only so "
        "many of them. The Supplies button of the deployment screen shows what is left.")
    pairs = []
    for s in SCENARIOS:
        limits = supply_limits(s["variables"])
        if limits:
            pairs.append((s["guiname"], "; ".join(limits) + "."))
    doc.terms(pairs, term_width=120)


def deployment_chapter(doc):
    doc.chapter_start("4. Deploying your fleet")
    doc.paragraph(
        "The deployment screen shows the battlefield with your deployment zone shaded on the "
        "left, your designs in a column beside the map, and the selected ship's standing orders "
        "in the left column. The panels give your fleet's cost and pilots against the "
        "scenario's limits.")
    doc.section("Placing ships")
    doc.bullets([
        "Drag a design from the column into the shaded zone. Ships snap to a grid of 96 "
        "units. A design that cannot be afforded, or that breaks a limit, is refused with the "
        "reason.",
        "Click a ship to select it; drag a box, or hold Ctrl and click, to select several. "
        "Drag a selection to move it.",
        "A double click selects every ship of that design.",
        "Delete removes the selected ships.",
        "Right-click a ship for its menu: rename it, delete it, save its orders as its "
        "design's default orders, or set the size of a fighter squadron.",
        "Save and Load keep named deployments for each scenario. Leaving with unsaved changes "
        "asks first.",
        "The two tutorials open with a small sample fleet already in place.",
    ])
    doc.section("Orders on the deployment screen")
    doc.paragraph(
        "The left column lists the selected ship's standing orders (chapter 5). Click an order "
        "to edit its values with the sliders; Add Order adds one. Three keys give an order that "
        "needs a second ship, which you then pick with a click on it: Shift+E for Escort, "
        "Shift+F for Formation and Shift+C for Co-operative.")
    doc.section("Direct control")
    doc.paragraph(
        "The Direct control box lets you give your ships move and attack orders yourself during "
        "the battle (chapter 6). A challenge won under direct control does not count as beaten, "
        "and a survival score from it cannot be posted.")
    doc.section("Fighting")
    doc.paragraph(
        "FIGHT saves the deployment and builds the battle on the loading screen, which shows a "
        "progress bar, a picture and a hint. When it reads Press any key to continue, a key or "
        "a click starts the battle. Post, on the deployment screen, sends your deployed fleet "
        "as an online challenge instead (chapter 14).")


def orders_chapter(doc):
    doc.chapter_start("5. Standing orders")
    doc.paragraph(
        "A ship's standing orders decide what it does once the battle starts. A ship may carry "
        "several; each has its own values, set with sliders. Orders that name another ship "
        "(Formation, Escort, Protective) take the ship you pick with a click. Every design "
        "carries default orders, which you can replace from a ship's right-click menu on the "
        "deployment screen. The orders, as the game defines them:")
    rows = []
    for row in behaviours():
        values = [v for v in (row[7], row[8]) if v]
        rows.append([row[2], row[3], ", ".join(values) if values else "-",
                     "yes" if row[6] == "1" else "-"])
    doc.table(["Order", "What the ship does", "Values", "Picks a ship"], rows, [16, 52, 18, 12],
              size=9.0)
    doc.paragraph(
        "A slider shown as a percentage (a priority, how much damage is too much) runs from "
        "0 to 100; the others are distances in world units. The priority of an attack order "
        "says how much that class of target matters to the ship against the others.")


def battle_chapter(doc):
    doc.chapter_start("6. The battle")
    doc.paragraph(
        "Ships warp in, turn their turrets to their targets and act on their orders. Shields "
        "flash and collapse, armour and hull take the rest, and a ship whose hull is gone "
        "breaks apart. The battle ends when one side has no ships left, or when you retreat or "
        "admit defeat.")
    doc.section("Watching")
    doc.terms([
        ("Wheel, PgUp, PgDn", "Zoom in and out."),
        ("Arrows, W A S D", "Scroll; so do the screen's edges, a drag, and a click on the "
                            "minimap."),
        ("- and =", "Slower and faster: from a fifth of normal speed to four times as fast. "
                    "The minimap's buttons do the same."),
        ("P", "Pause. Orders can still be checked while the battle is paused."),
        ("O", "Colour the ships by fleet."),
        ("U", "Hide the interface, for a clean view."),
        ("Escape", "Asks whether to leave the battle."),
        ("Print Screen", "Saves a screenshot in your user folder."),
    ], term_width=120)
    doc.section("What the screen shows")
    doc.bullets([
        "Click a ship to inspect it: its status, its modules, a weapon's range rings, and Edit "
        "Orders. Hovering over a ship shows its name; the selected ship has a gold outline.",
        "The score bars at the top show each fleet's remaining strength.",
        "The fleet overlay at the top left lists your ships; click one to find it.",
        "The comms panel carries your crews' reports.",
        "A survival battle keeps its score at the top right.",
        "Admit Defeat ends the battle at once; in a battle that allows it, Retreat sends your "
        "ships to the edge of the map. Ships that reach it are saved, but the battle counts "
        "as lost.",
    ])
    doc.section("Direct control")
    doc.paragraph(
        "With direct control chosen at deployment, click one of your ships (Shift-drag for "
        "several) and right-click an enemy: every weapon that takes orders turns on it (red "
        "arrows). Right-click open space to fly there (a green arrow). F and M, or Cancel Fire "
        "and Cancel Move in the inspector, call the orders off. Click a weapon's icon in the "
        "inspector to pick that weapon alone for the next attack; Ctrl adds more.")


def after_chapter(doc):
    doc.chapter_start("7. After the battle")
    doc.paragraph(
        "The post-mortem says Victory or Defeat, with a word from your crews, and after a "
        "skirmish victory the honour points it earned. Continue after a victory goes to the "
        "unlock shop; after a defeat, Redeploy takes you back to the deployment screen to try "
        "again.")
    doc.paragraph(
        "View Statistics opens the battle's statistics: a summary, graphs of damage shares, "
        "damage over time, fleet strength and shares by weapon, with ship and weapon filters, "
        "and, behind Switch View, each ship's ratios, fate, modules and targets.")
    doc.paragraph(
        "After an online challenge the post-mortem also offers a line to the challenge's "
        "author, a rating of the challenge (stars for how hard it was and how much fun), and, "
        "after a victory, a retaliation: your fleet posted back to the author (chapter 14). A "
        "rating the server took turns the Rate button into Rated; one it did not take says why, "
        "and can be sent again.")


def designer_chapter(doc):
    doc.chapter_start("8. The ship designer")
    doc.paragraph(
        "Designer on the main menu opens the ship designer. A design is a hull with one module "
        "in each slot you choose to fill.")
    doc.bullets([
        "Pick a hull. Hulls you have not unlocked carry a padlock and cannot be chosen.",
        "Drag modules from the palette's tabs (Arms, Shields, Engines, Other) into the "
        "blueprint's slots. Square slots take "
        "standard modules; hexagonal turret slots take turret modules and standard ones alike. "
        "A module that does not fit is refused. Modules come in three sizes, for cruisers, "
        "frigates and fighters, and fit hulls of their size only.",
        "Read the totals: cost, weight, power made and used, crew on board and needed, and top "
        "speed; Statistics adds armour, shields, their resistance and hit points. A module's own "
        "figures show when you point at it; click a figure to compare it across every module "
        "of that size.",
        "The mode button fades from the blueprint to the ship itself, turrets and all.",
        "Save the design under a name of your own: letters, digits, blanks, - and . only.",
        "The loader opens saved designs. It deletes only your own designs, and never one that "
        "a saved campaign still uses.",
    ])
    doc.section("Power and crew")
    doc.paragraph(
        "The hull's reactor gives power, and reactor modules add more; every other module "
        "draws some. A ship that uses more than it makes loses its weapons and shields first, "
        "so check the balance before you deploy. Modules also need crew: Crew says how many the "
        "ship has aboard, Crew Use how many its modules need.")
    doc.section("Designs from the deployment screen")
    doc.paragraph(
        "The deployment screen's design menu can open a design in the designer; Back returns "
        "to the deployment, fleet and all.")


def races_chapter(doc):
    doc.chapter_start("9. Races and hulls")
    doc.paragraph(
        "Each race builds its own hulls and draws them its own way; the modules are shared. "
        "You choose your race on the race screen (Pick Race in the scenario chooser). A "
        "locked race is bought in the unlock shop.")
    for r in sorted(RACES.values(), key=lambda r: r["guiname"]):
        locked = (" Unlocks for %s honour points." % thousands(r["unlockcost"])
                  if r.get("lockable") == "1" else "")
        doc.section(r["guiname"], keep=150)
        doc.paragraph(r["description"] + locked)
        rows = []
        for h in HULLS:
            if h["racename"] != r["name"]:
                continue
            unlock = thousands(h["unlockcost"]) if h.get("lockable") == "1" else "-"
            rows.append([h["guiname"], h["classname"].capitalize(), thousands(h["cost"]),
                         number(h["powerproduced"]), h["standard"], h["turret"],
                         bonus_text(h["bonuses"]), unlock])
        doc.table(["Hull", "Class", "Cost", "Power", "Slots", "Turrets", "Bonus", "Unlock"],
                  rows, [22, 10, 9, 9, 8, 9, 20, 10], ["l", "l", "r", "r", "r", "r", "l", "r"])
    doc.paragraph(
        "Cost is the bare hull's in credits; Power what its reactor makes; Slots and Turrets "
        "the number of square and hexagonal slots; Unlock the honour points it costs in the "
        "unlock shop (- for a hull that is open from the start).", size=9.5)


def modules_chapter(doc):
    doc.chapter_start("10. Modules")
    doc.paragraph(
        "Modules give a ship everything it does: weapons, shields and armour, engines, power, "
        "crew, repairs, fighters, cloaks and more. The tables list every module the game has, "
        "by size. Slot tells whether it needs a turret slot; Power use and Crew use are what it "
        "draws and needs; Unlock the "
        "honour points it costs in the unlock shop (- when it is open from the start).")
    kinds = {"WEAPONS": "Weapon", "DEFENSES": "Defence", "ENGINEERING": "Systems",
             "ENGINES": "Engine"}
    for size in ("CRUISER", "FRIGATE", "FIGHTER"):
        chosen = [m for m in MODULES if m.get("size") == size]
        if not chosen:
            continue
        doc.section("%s modules" % size.capitalize())
        rows = []
        for m in chosen:
            unlock = thousands(m["unlockcost"]) if m.get("lockable") == "1" else "-"
            rows.append([m["guiname"], kinds.get(m.get("category"), m.get("category", "")),
                         "turret" if m.get("slot_type") == "TURRET" else "any",
                         thousands(m["cost"]), number(m.get("powerconsumed", "0")),
                         m.get("crew_required", "0"), unlock])
        doc.table(["Module", "Kind", "Slot", "Cost", "Power use", "Crew use", "Unlock"], rows,
                  [30, 12, 10, 10, 10, 9, 11], ["l", "l", "l", "r", "r", "r", "r"])
    doc.section("What the modules do")
    # Modules that do the same at each size share one line.
    by_description = {}
    for m in MODULES:
        if m.get("description"):
            by_description.setdefault(m["description"], []).append(m["guiname"])
    doc.terms([(", ".join(names), description) for description, names in by_description.items()],
              term_width=170)


def unlocks_chapter(doc):
    doc.chapter_start("11. The unlock shop")
    doc.paragraph(
        "Unlocks on the main menu, and Continue after a skirmish victory, open the unlock shop. "
        "Its three tabs hold the modules, hulls and races you have not bought yet; the points "
        "you have are shown beside them. Select an item to read its details and cost, and buy "
        "it. A purchase is written at once, and the item is open everywhere from then on: in "
        "the race screen, the designer and the deployment screen. Items already bought carry "
        "no padlock.")
    doc.paragraph(
        "The chapters on races, hulls and modules list what each item costs. Honour points come "
        "from skirmish victories (chapter 3).")


def survival_chapter(doc):
    doc.chapter_start("12. Survival")
    rows = []
    for s in SCENARIOS:
        if s["type"] != "SURVIVAL":
            continue
        rows.append([s["guiname"], thousands(s["fleetcostlimit"]), s["pilotlimit"],
                     race_name(s["enemyrace"]), "%d" % len(s["waves"])])
    doc.paragraph(
        "In a survival scenario the enemy attacks in waves. Each enemy ship you destroy adds "
        "its strength to your score. When the last wave of a cycle has come, the cycle starts "
        "over, and each new wave is called in sooner. The battle lasts as long as your fleet "
        "does.")
    doc.table(["Scenario", "Cost limit (CR)", "Pilots", "Enemy", "Waves a cycle"], rows,
              [30, 18, 12, 20, 20], ["l", "r", "r", "l", "r"])
    doc.paragraph(
        "When the battle is over, Post Score Online sends your score to the online table "
        "(not after a battle under direct control) and shows it; the scenario details' High "
        "Scores button shows the same table. Your own line is tinted blue.")


def campaign_chapter(doc):
    doc.chapter_start("13. The campaign")
    doc.paragraph(
        "The campaign is a war across a star map, fought one turn at a time. It opens once you "
        "have won any skirmish. Its own guide, Campaign Manual.pdf in the folder campaign/data, "
        "explains it in full; the campaign loader's Manual button opens it (and closes the game, "
        "as the main menu's Manual does). In short:")
    doc.bullets([
        "The loader lists your campaigns newest first, with when each was last saved. Load "
        "enters one; Delete removes it after a question; Create New asks for a race, a "
        "difficulty, a map and a name (1 to 32 characters, no / \\ or :, not starting with a "
        "full stop).",
        "The star map's worlds are joined by wormholes. Click a world for its details: its "
        "loyalty, its facilities and who guards it. Shipyards build ships, repair yards mend "
        "them, factories pay credits and academies train crew and pilots.",
        "Drag a fleet onto a linked world to move or attack, once a turn. NEXT TURN flies to "
        "each battle of the turn: deploy your fleet (or let it deploy itself) against an enemy "
        "fleet fetched from the server, and fight.",
        "Damage stays with a ship until a repair yard mends it. The end-of-turn dialog sums up "
        "income, battles and loyalty. Hold every world to win.",
        "Campaigns are kept in campaignprogress/<name>/ of your user folder and saved every "
        "turn.",
    ])


def online_chapter(doc):
    doc.chapter_start("14. Playing online")
    doc.paragraph(
        "The online services - names, challenges, messages, survival scores and campaign "
        "opponents - talk to the game's own server, veltrane-server. bash scripts/play.sh starts "
        "one on this computer beside the game and stops it when the game ends. To play against "
        "other people, point the game at their server with the environment variable "
        "VELTRANE_SERVER, for example VELTRANE_SERVER=http://their.host:8080 (https works too, "
        "with its certificate checked).")
    doc.section("Your online name")
    doc.paragraph(
        "Online on the main menu opens the login screen. Type a name (up to 128 characters) and "
        "Submit. The server refuses a name another captain holds and says so in red; an "
        "accepted name shows in green. Once a name is stored, Challenge and the survival high "
        "scores open. Messages, on the same screen, opens your inbox.")
    doc.section("Challenges")
    doc.bullets([
        "The challenge table lists what other captains posted: sender and recipient, message, "
        "map, race, date, victories, attempts and star ratings. A column's header sorts by it; "
        "again sorts the other way round.",
        "Four check boxes, kept in your options, show what is open to all, what was sent to "
        "you, what you posted, and what you have already downloaded.",
        "Refresh fetches what is new from the server; the newest come first.",
        "A row's Details shows the challenge's picture of the battlefield, its history of "
        "fights and the retaliations it drew. Download and Fight fetches the fleet and opens "
        "the deployment screen with the enemy on the right. A challenge that needs a content "
        "pack you do not have offers the pack's page instead. Your own challenges can be "
        "deleted there.",
        "History lists everyone who fought a challenge, with the date as the server wrote it "
        "and the outcome.",
        "Post, on the deployment screen, sends your deployed fleet as a challenge to everybody "
        "or to one captain, with a message and a picture of the battlefield.",
        "After a challenge battle the post-mortem takes a line to the author and a rating, and "
        "after a victory offers a retaliation: your fleet posted back to the author.",
        "Custom opens the scenario editor, Messages your inbox. Leaving the table closes any "
        "details or history window it opened.",
    ])
    doc.section("Messages")
    doc.paragraph(
        "The inbox lists your messages with their date and sender. Delete removes one; Block "
        "removes all of that captain's messages and stops any more from reaching you. A line "
        "at the foot of the inbox says what was done, and an empty inbox says that it is "
        "empty. If the server cannot be reached, the message still goes from your inbox, but "
        "the server may send it again.")
    doc.section("Updates")
    doc.paragraph(
        "Once a day, with a name stored, the game asks its server whether a newer version "
        "exists. A downloaded update is kept only when its signature checks out; on Linux it is "
        "never run, and the main menu tells you where the file is.")


def options_chapter(doc):
    doc.chapter_start("15. Options")
    doc.paragraph(
        "Options on the main menu opens eighteen check boxes, four volume sliders, the list of "
        "screen sizes and a full-screen box. Turn detail off on a slow computer. The check "
        "boxes:")
    keys = [k[:-len("_TOOLTIP")] for k in STRINGS if k.startswith("OPTIONS_") and k.endswith("_TOOLTIP")]
    pairs = [(text_of(k), text_of(k + "_TOOLTIP")) for k in keys]
    doc.terms(pairs, term_width=130)
    doc.paragraph(
        "The sliders set the master, music, effects and interface volumes. A new screen size or "
        "the full-screen box takes effect through Apply And Restart, which starts the game "
        "again. Escape, or Back, returns to the main menu.")


def editors_chapter(doc):
    doc.chapter_start("16. The editors")
    doc.section("The scenario editor")
    doc.paragraph(
        "Custom on the challenge table opens the scenario editor (so does the -scenarioeditor "
        "switch). Choose a backdrop, the map's size, the fleet cost and pilot limits, the "
        "starfield, supply limits and spatial anomalies, then save the scenario under a name "
        "(custom_scenarios/<name>.txt in your user folder), load it back, or take it to the "
        "deployment screen. A custom scenario has no enemy fleet of its own: it is made to be "
        "posted as a challenge, so FIGHT on it says so instead of starting an empty battle.")
    doc.section("The hull editor")
    doc.paragraph(
        "Started with -editor, the main menu offers Editor: the hull editor. It shows a hull "
        "enlarged on an 812-pixel square (smaller on a small screen), with its sprite, its "
        "damage texture or its hulk texture, and edits six sections of the hull's file:")
    doc.terms([
        ("Hulks", "The pieces a wreck breaks into and the embers, smoke and sparks they give "
                  "off."),
        ("Slots", "The module slots and the hardpoints of turret slots. The read-out gives "
                  "the selected slot's place on the edit area and its mirror image across the "
                  "middle, where a twin slot would stand."),
        ("Damage", "The damage points, their rectangles of the damage texture, and the sparks "
                   "and smoke they emit."),
        ("Lights", "The blinking running lights: place, size, blink interval and which of four "
                   "lights each shows."),
        ("Engines", "The engine glows behind the hull."),
        ("Explosions", "The explosions that tear the ship apart when it dies."),
    ], term_width=90)
    doc.paragraph(
        "Save Hull writes the hull's file in one step. Sections the editors do not own are "
        "copied as they were, and so is every value you did not change; the game reads the "
        "new file at its next start.")


def files_chapter(doc):
    doc.chapter_start("17. Your files")
    doc.paragraph(
        "Everything the game writes for you goes to the folder My Games/Veltrane in your "
        "documents folder (XDG_DOCUMENTS_DIR, else ~/Documents):")
    doc.terms([
        ("config.txt", "Your options and your chosen race."),
        ("prefs.ini", "The window: width, height, windowed."),
        ("sc.dat, unl.dat", "Your records, honour points and unlocks."),
        ("ships/", "Your designs."),
        ("deployments/", "Your saved deployments."),
        ("custom_scenarios/", "Scenarios of the scenario editor."),
        ("campaignprogress/", "Your campaigns."),
        ("web/", "Your online name, downloaded challenges, lists and messages."),
        ("debug/", "The game's logs: debug.txt and errors.txt."),
        ("screenshot_*.bmp", "Your screenshots."),
    ], term_width=120)
    doc.paragraph(
        "These files are yours and never trusted: a damaged one is named in debug/debug.txt and "
        "skipped or reset, and the game goes on. A damaged sc.dat or unl.dat is kept beside "
        "itself as sc.dat.damaged before a fresh one is written from what could be read.")


def keys_chapter(doc):
    doc.chapter_start("18. Keys and hints")
    doc.section("Keys")
    doc.table(["Where", "Key", "What it does"], [
        ["Everywhere", "Escape", "Closes the front dialog; else goes back, or asks to quit"],
        ["Everywhere", "Print Screen", "Saves a screenshot"],
        ["Deployment", "Delete", "Removes the selected ships"],
        ["Deployment", "Ctrl + click", "Adds a ship to the selection"],
        ["Deployment", "Shift+E, Shift+F, Shift+C", "Escort, Formation, Co-operative order"],
        ["Battle", "Wheel, PgUp, PgDn", "Zoom"],
        ["Battle", "Arrows, W A S D", "Scroll"],
        ["Battle", "- and =", "Slower, faster"],
        ["Battle", "P", "Pause"],
        ["Battle", "O", "Fleet colours"],
        ["Battle", "U", "Hide the interface"],
        ["Battle", "F, M", "Cancel fire, cancel move (direct control)"],
        ["Hull editor", "Arrow keys", "Nudge the selected item by a pixel"],
        ["Hull editor", "U", "Damage points shown or hidden"],
    ], [18, 28, 54])
    doc.section("Hints")
    doc.bullets(tips())


def main():
    doc = Document()
    title_page(doc)
    for chapter in (welcome, starting, scenario_chapter, deployment_chapter, orders_chapter,
                    battle_chapter, after_chapter, designer_chapter, races_chapter,
                    modules_chapter, unlocks_chapter, survival_chapter, campaign_chapter,
                    online_chapter, options_chapter, editors_chapter, files_chapter,
                    keys_chapter):
        chapter(doc)
    contents = contents_page(doc, doc.contents)
    pages = doc.finish(contents)
    print("%s: %d pages" % (os.path.relpath(OUTPUT, ROOT), pages))


if __name__ == "__main__":
    main()
