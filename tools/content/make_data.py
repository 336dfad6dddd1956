#!/usr/bin/python3
"""Writes the starter data set's text files under data/.

Deterministic: the same script always writes the same bytes. Run from the
repository root:  /usr/bin/python3 tools/content/make_data.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hull_layout import RACES, KINDS, SLOTS, TURRET_KEYS, TRACTORS, layout  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "data")

written = []


def write(rel, text):
    path = os.path.join(DATA, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)
    written.append(rel)


def fmt(v):
    if isinstance(v, float):
        s = ("%.4f" % v).rstrip("0").rstrip(".")
        return s if s else "0"
    return str(v)


def section(name, pairs):
    out = ["[%s]" % name]
    for k, v in pairs:
        out.append("%s = %s" % (k, fmt(v)))
    return "\n".join(out) + "\n\n"


def rows(name, values):
    out = ["[%s]" % name]
    for i, v in enumerate(values):
        out.append("%d = %s" % (i, v))
    return "\n".join(out) + "\n\n"


# ---------------------------------------------------------------- races

RACE_TEXT = {
    "federation": dict(
        description="The worlds of the inner system, bound by old treaties. Federation hulls are "
                    "rounded and well shielded, built to bring their crews home.",
        crew=["Lt. Mara Okafor", "Ens. Tomas Reyes", "Cmdr. Ilse Brandt", "Lt. Dev Sharma",
              "Chief Ana Kowal", "Ens. Jun Takeda", "Lt. Pia Lindqvist", "Cmdr. Ray Mbeki"],
        victory=["The Federation holds the line. Well fought, Admiral.",
                 "Enemy fleet broken. All ships, stand down and begin rescue sweeps.",
                 "Another system kept safe. The Council will hear of this."],
        defeat=["We could not hold. Fall back to the relay and regroup.",
                "The fleet is lost. Send word to the Council.",
                "Too many ships gone. We will be back, stronger."],
        names=["Resolute", "Meridian", "Halcyon", "Constant", "Aurora Vale", "Steadfast", "Lodestar",
               "Clear Harbour", "Wayfarer", "Beacon", "Temperance", "Concord", "Northlight",
               "Providence", "Evening Star", "Covenant", "Serene", "Horizon", "Vigilant", "Tranquil",
               "First Light", "Harmony", "Bastion", "Faithful", "Sentinel", "Amity"]),
    "korrath": dict(
        description="A martial clan state of the outer belts. Korrath ships are slabs of armour "
                    "around heavy guns, cheap to build and hard to kill.",
        crew=["Hetman Vorga", "Gunner Rask", "Warden Tulk", "Pilot Skarra", "Engineer Brann",
              "Spotter Ilka", "Hetman Drez", "Gunner Maku"],
        victory=["The clans feast tonight. Their hulls are ours.",
                 "Broken and scattered. Mark this day on the anvil.",
                 "Iron stands. The weak have been culled."],
        defeat=["The anvil cracks. We withdraw to the belts.",
                "Shame on the clans. Our guns fell silent.",
                "Retreat and reforge. The next fleet will be heavier."],
        names=["Anvil", "Grinder", "Iron Oath", "Hammerfall", "Skull Reef", "Breaker", "Rust Maw",
               "Old Tusk", "Shieldwall", "Bloodforge", "Gravel", "Sledge", "Warbrand", "Cinder",
               "Tollgate", "Rampart", "Quarry", "Hardtack", "Clan Pride", "Stone Fist", "Bulwark",
               "Chainhook", "Furnace", "Pike"]),
    "vhael": dict(
        description="A brood of spined hulls grown rather than built. Vhael ships are fast and "
                    "fragile and strike with arcs of lightning.",
        crew=["Sister Ysh", "Brood-Warden Kael", "Pilot Zhiri", "Sister Vaan", "Spinner Oth",
              "Brood-Warden Iss", "Pilot Thren", "Spinner Ael"],
        victory=["The brood grows fat on their wreckage.",
                 "Their light goes out. Ours spreads.",
                 "Silence in the void. The brood is pleased."],
        defeat=["The brood withdraws to the deep nests.",
                "Too many spines broken. We return to grow more.",
                "The void takes us back. Remember this place."],
        names=["Thorn of Ysh", "Quiet Hunger", "Red Lantern", "Barbed Veil", "Hollow Song",
               "Nest Warden", "Coil", "Bright Spine", "Ashen Bloom", "Needle", "Drift Eater",
               "Sting", "Deep Choir", "Scald", "Vein", "Shard Mother", "Whisper", "Marrow",
               "Cinder Web", "Hook", "Gloam", "Ember Brood"]),
}


def make_races():
    for i, r in enumerate(RACES):
        t = RACE_TEXT[r["name"]]
        p = r["prefix"]
        cfg = [("name", r["name"]), ("guiname", r["guiname"]), ("description", t["description"]),
               ("music", "%s_theme.ogg" % r["name"]), ("logo", "%s_logo.dds" % p),
               ("defaultnames", "%s_names" % r["name"]), ("shield", "%s_shield.dds" % p),
               ("debrisstartuv", 8 * i), ("debrisenduv", 8 * i + 7), ("escapepodid", i),
               ("repairbotid", i), ("contrailid", [0, 2, 3][i]), ("shieldcollapseuv", i),
               ("guiid", r["guiid"]), ("lockable", r["lockable"]), ("unlockcost", r["unlockcost"])]
        if r["lockable"]:
            cfg.append(("unlock_texture", "%s_logo.dds" % p))
        text = "// %s: written by tools/content/make_data.py\n" % r["guiname"]
        text += section("config", cfg)
        text += section("turrets", [(k, "%s_turret_%s.dds,%s_turrets.dds,%d" % (p, k, p, n))
                                    for n, k in enumerate(TURRET_KEYS)])
        text += rows("crew", t["crew"])
        text += rows("victory_messages", t["victory"])
        text += rows("defeat_messages", t["defeat"])
        write("races/%s.txt" % r["name"], text)
        write("shipnames/%s_names.txt" % r["name"], "[names]\n" + "\n".join(t["names"]) + "\n")


# ---------------------------------------------------------------- hulls

HULL_FIGURES = {
    # kind: cost, power, hull names per race, lockable, unlock cost
    "fighter": dict(cost=120.0, power=4.0, lockable=0, unlockcost=0),
    "frigate": dict(cost=900.0, power=8.0, lockable=0, unlockcost=0),
    "cruiser": dict(cost=2600.0, power=12.0, lockable=0, unlockcost=0),
    "dreadnought": dict(cost=4200.0, power=16.0, lockable=1, unlockcost=1500),
}

HULL_NAMES = {
    "federation": {"fighter": "Kestrel Fighter", "frigate": "Heron Frigate",
                   "cruiser": "Albatross Cruiser", "dreadnought": "Condor Battleship"},
    "korrath": {"fighter": "Spike Fighter", "frigate": "Ram Frigate",
                "cruiser": "Bastion Cruiser", "dreadnought": "Mountain Dreadnought"},
    "vhael": {"fighter": "Mote Fighter", "frigate": "Lancet Frigate",
              "cruiser": "Thornback Cruiser", "dreadnought": "Brood Mother"},
}

RACE_BONUSES = {
    "federation": [("SHIELDBOOST", 0.15)],
    "korrath": [("ARMOURBOOST", 0.25), ("SPEEDBOOST", -0.10), ("COSTBOOST", -0.05)],
    "vhael": [("SPEEDBOOST", 0.15), ("INTEGRITYBOOST", -0.03)],
}

# Each race's hulls against the common figures above: (cost, power). Federation hulls are
# a little under the standard, with power to spare for shields; korrath slabs are cheap and
# underpowered but thickly plated and slow; vhael hulls cost more and fly fastest on fragile
# frames. Balance round: vhael at 1.1 (and 20 % faster) could not buy the smallest fleet's
# bombers and lost it within a minute, yet outfought the federation at every other budget.
RACE_HULL_SCALE = {"federation": (0.95, 1.15), "korrath": (0.85, 0.9), "vhael": (1.05, 1.0)}

KIND_BONUSES = {"fighter": [], "frigate": [("POWERBOOST", 0.05)], "cruiser": [],
                "dreadnought": [("INTEGRITYBOOST", 0.10)]}


def race_hull_figures(race_name, kind):
    fig = dict(HULL_FIGURES[kind])
    cost_scale, power_scale = RACE_HULL_SCALE[race_name]
    fig["cost"] = float(round(fig["cost"] * cost_scale / 10.0) * 10)
    fig["power"] = round(fig["power"] * power_scale, 1)
    return fig


def hull_name(race, kind):
    return "%s_%s" % (race["prefix"], kind)


def hull_files(race, kind):
    p = "%s_%s" % (race["prefix"], kind)
    return dict(sprite=p + ".dds", damage=p + "_damage.dds", hulk=p + "_hulk.dds",
                fighter_sheet=p + "_sprite.dds", fighter_hulks="%s_fighter_hulks.dds" % race["prefix"])


def make_hulls():
    for ri, race in enumerate(RACES):
        for kind, k in KINDS.items():
            fig = race_hull_figures(race["name"], kind)
            files = hull_files(race, kind)
            rows_of = layout(race, kind)
            size = k["size"]
            fighter = k["classname"] == "fighter"
            cfg = [("name", hull_name(race, kind)), ("guiname", HULL_NAMES[race["name"]][kind]),
                   ("sprite", files["sprite"]),
                   ("damagetexture", files["fighter_sheet"] if fighter else files["damage"]),
                   ("hulktexture", files["fighter_hulks"] if fighter else files["hulk"]),
                   ("hulkUVstart", 0), ("hulkUVend", 3 if fighter else 0),
                   ("height", size), ("width", size), ("cost", fig["cost"]),
                   ("powerproduced", fig["power"]), ("classname", k["classname"]),
                   ("racename", race["name"]), ("lockable", fig["lockable"]),
                   ("unlockcost", fig["unlockcost"])]
            text = "// %s: written by tools/content/make_data.py\n" % HULL_NAMES[race["name"]][kind]
            text += section("config", cfg)

            glow = "%s_engine_glow.dds" % race["prefix"]
            gsize = {"fighter": 10, "frigate": 22, "cruiser": 30, "dreadnought": 34}[kind]
            text += rows("engineglows", ["%d,%d,%d,%d,%s,engine_exhaust,%d,0" %
                                         (x, y, gsize, gsize * 2, glow, 1 if fighter else 0)
                                         for x, y in rows_of["engines"]])
            # Contrails from the outer nozzles: long and wide behind the big hulls, short
            # and thin behind fighters. Points, lifetime ms, width, minimum segment.
            trail = {"fighter": (16, 500, 1, 4), "frigate": (32, 900, 1.5, 6),
                     "cruiser": (48, 1200, 2, 8), "dreadnought": (48, 1400, 2.5, 8)}[kind]
            x1, y1 = rows_of["engines"][0]
            x2, y2 = rows_of["engines"][-1]
            ends = [(x1, y1)] if (x1, y1) == (x2, y2) else [(x1, y1), (x2, y2)]
            text += rows("contrails", ["%d,%d,%d,%d,%g,%d" % ((x, y + 8) + trail)
                                       for x, y in ends])
            # A reactor glow pulsing on the spine of the larger hulls: x, y, size, period ms,
            # texture, lowest and highest alpha.
            if kind in ("cruiser", "dreadnought"):
                text += rows("pulseglows", ["128,150,%d,1600,%s,0.25,0.9" %
                                            (48 if kind == "cruiser" else 56, glow)])
            # Structural tractor beams binding the dreadnoughts' outer parts, under the hull:
            # x1, y1, x2, y2 and width on a 512 grid, angle offset in degrees.
            if kind == "dreadnought":
                text += rows("tractorbeams", ["%d,%d,%d,%d,%d,0" % beam
                                              for beam in TRACTORS[race["prefix"]]])
            # Running lights: x, y, blink period ms, size, cell.
            if rows_of["lights"]:
                text += rows("runninglights", ["%d,%d,%d,%d,%d" % (x, y, ms, size, cell)
                                               for x, y, size, ms, cell in rows_of["lights"]])

            targets = []
            for x, y, emit, half in rows_of["targets"]:
                rect = "%d,%d,%d,%d" % (x - half, y - half, x + half, y + half)
                sparks = "(damage_sprite_sparks-%d-%d)" % (x, y) if not fighter else ""
                smoke = "(damage_sprite_smoke-%d-%d)" % (x + 4, y + 4) if kind != "fighter" else ""
                line = "%d,%d,1,1,%s,%s," % (x, y, rect, emit)
                extra = ",".join(e for e in (sparks, smoke) if e)
                targets.append(line + (extra + "," if extra else ""))
            text += rows("targets", targets)

            slots = []
            for x, y, t, points in rows_of["slots"]:
                s = "%d,%d,%s," % (x, y, t)
                s += "".join("(%d-%d)," % pt for pt in points)
                slots.append(s)
            text += rows("slots", slots)

            # Destruction sequence: small blasts walking across the hull, then the break.
            if fighter:
                steps = ["0,128,128,EXP_SMALL"]
            elif kind == "frigate":
                steps = ["0,112,110,EXP_SMALL", "250,146,150,EXP_SMALL2", "500,124,190,EXP_SMALL",
                         "750,128,128,EXP_BLASTGLARE", "800,128,128,EXP_STARTBREAKUP",
                         "820,128,128,EXP_FRIGATE", "900,128,140,EXP_PLUMES"]
            else:
                steps = ["0,110,90,EXP_SMALL", "200,150,120,EXP_SMALL2", "450,104,170,EXP_SMALL",
                         "650,150,196,EXP_MEDIUM2", "900,128,60,EXP_SMALL2",
                         "1150,128,128,EXP_BLASTGLARE", "1200,128,128,EXP_STARTBREAKUP",
                         "1220,128,128,EXP_CRUISER_PLUMECENTER", "1240,128,128,EXP_CRUISERDEBRIS",
                         "1300,128,128,EXP_PLUMES"]
            text += rows("explosions", steps)

            if not fighter:
                # Two burnt halves split across the middle (512 grid).
                text += rows("hulks", ["0,0,512,272,(emit-256-250-hulk_smoke),",
                                       "0,272,512,512,(emit-256-290-hulk_smoke),(emit-200-400-hulk_smoke),"])

            bon = RACE_BONUSES[race["name"]] + KIND_BONUSES[kind]
            if bon:
                text += rows("bonuses", ["%s,%s" % (b, fmt(v)) for b, v in bon])
            write("hulls/%s/%s.txt" % (race["name"], hull_name(race, kind)), text)


# ---------------------------------------------------------------- modules

SND = "data/sounds/"

# Common shown stats per class of module (dataitems rows).
BASE_ITEMS = [("cost", "INTEGER"), ("weight", "DECIMAL"), ("hitpoints", "INTEGER"),
              ("powerconsumed", "DECIMAL"), ("crew_required", "INTEGER")]
WEAPON_ITEMS = [("damage", "DECIMAL"), ("shield_penetration", "DECIMAL"),
                ("armour_penetration", "DECIMAL"), ("max_range", "INTEGER"),
                ("tracking_speed", "DECIMAL"), ("fire_interval", "DECIMAL_MULT", 0.001),
                ("optimum_range", "INTEGER"), ("min_range", "INTEGER")]

MODULES = []


def module(name, guiname, classname, size, slot, category, description, cost, weight, hp,
           power, crew, icon, stats, items, lockable=0, unlockcost=0, restricted="", hidden=0,
           stack=None, sort=None, turret=None):
    if name != "tactical" and size != "FIGHTER":
        hp = round(hp * MODULE_TOUGHNESS)
    if category == "WEAPONS" and size != "FIGHTER":
        hp = round(hp * WEAPON_TOUGHNESS)
    MODULES.append(dict(name=name, guiname=guiname, classname=classname, size=size, slot=slot,
                        category=category, description=description, cost=cost, weight=weight,
                        hitpoints=hp, powerconsumed=power, crew_required=crew, icon=icon,
                        stats=stats, items=items, lockable=lockable, unlockcost=unlockcost,
                        restricted=restricted, hidden=hidden, stack=stack, sort=sort,
                        turret=turret))


def weapon_stats(rng, opt, interval, track, dmg, spen, apen, size, sound, vol=0.8, minr=0):
    return [("max_range", rng), ("optimum_range", opt), ("min_range", minr),
            ("fire_interval", interval), ("tracking_speed", track), ("damage", dmg),
            ("shield_penetration", spen), ("armour_penetration", apen), ("turretsize", size),
            ("sound", SND + sound), ("soundvolume", vol)]


# The figures below are tuned against the headless tournament (tools/content/tournament.cpp).
# A shot is stopped whole by a raised shield whose resistance is above its shield penetration,
# and deflected (but for a 3 % chance) by armour whose plates left per module of the ship
# are above its armour penetration. So each gun reaches through the shields and the usual
# armour of ships of its own size; lighter guns bounce off heavier ships until their plates
# are worn, and reactive armour turns standard guns away.
ARMOUR_PLATE = 240  # a cruiser plate; frigate and fighter plates scale down
# Autocannon (damage, shield penetration, armour penetration) by size.
CANNON = {"cruiser": (10, 6, 40), "frigate": (7, 5, 24), "fighter": (6, 4, 14)}
# Reach (max_range, optimum_range) by weapon and size. A ship of the default orders stops
# anywhere between half and all of its attack range from its target (cruisers take on
# cruisers at 800, frigates take on everything at 500, fighters close to 200), so every
# main gun reaches past the attack range of the ships that carry it: otherwise a fleet
# halts just out of its own reach and leaves the fight to the fighters.
RANGE = {"laser": {"cruiser": (950, 650), "frigate": (600, 400), "fighter": (280, 180)},
         "cannon": {"cruiser": (880, 500), "frigate": (560, 330), "fighter": (240, 140)},
         "missile": {"cruiser": (1300, 900), "frigate": (700, 500), "fighter": (550, 400)}}
# ---- balance round: battle length, carriers, the convoy (tournament_tables.txt) ----
# One pace for every gun's fire interval: with the fleets flown together by the ship AI, it
# sets how long a battle of equal fleets lasts.
FIRE_PACE = 1.2
# Frigate and cruiser modules' hit points against the guns: at 1.0 the smallest fleets broke
# each other inside the first minute. Toughness rather than a slower pace, which let shields
# outlast the guns; fighters stay as frail as they were, or the last of them drag a battle
# out to the 60-second rule.
MODULE_TOUGHNESS = 1.2
# Frigate and cruiser guns' hit points on top of that. A ship is lost only once every module
# is burnt out, and it leaves the fight as soon as its last gun is gone: with guns as frail as
# the rest, crippled frigates and cruisers sat out the battle at their own edge while the
# victors chased fighters no gun could catch, and battles dragged past six minutes or ended by
# the 60-second rule. Fighters keep their frail guns (a disarmed fighter docks or flees).
WEAPON_TOUGHNESS = 2.0
# The hangar bay: its worth is the wing it keeps flying, so it mends quickly and long.
HANGAR = dict(cost=450, repair_rate=0.12, supplies=900)
# Shield recharge (points a ms, cruiser size): at 0.005 two escorts' autocannons could not
# outpace each other's deflectors and the battle never ended.
SHIELD_RECHARGE = 0.004
# ---- end of balance round ----
# Missile speed (units per ms of battle time): ships make up to about 0.75 units a ms, so
# a missile outruns the ships its launcher is meant for; the fuel outlasts its reach.
MISSILE_SPEED = {"cruiser": 0.55, "frigate": 0.7, "fighter": 0.9}
# The bridge every ship carries: small, so a fighter's strength is its own modules.
TACTICAL_HITPOINTS = 15


def define_modules():
    # Size scaling of the figures: cruiser, frigate, fighter.
    for size, pre, sc in (("CRUISER", "cruiser", 1.0), ("FRIGATE", "frigate", 0.5),
                          ("FIGHTER", "fighter", 0.15)):
        big = size != "FIGHTER"
        title = pre.capitalize()
        crew_need = (lambda n: n) if big else (lambda n: 0)
        # Defences and systems
        module("%s_armour" % pre, "%s Armour Plating" % title, "SIM_ArmourModule", size,
               "STANDARD", "DEFENSES", "Layered alloy plates that soak up hits before the hull does.",
               round(220 * sc), 40 * sc, round(150 * sc), 0.0, crew_need(0), "icon_armour.dds",
               [("maxdamageabsorbable", round(ARMOUR_PLATE * sc))],
               [("maxdamageabsorbable", "INTEGER")], stack=0.9, sort=10)
        module("%s_engine" % pre, "%s Ion Drive" % title, "SIM_EngineModule", size, "STANDARD",
               "ENGINES", "A steady ion drive. More drives push harder, with diminishing returns.",
               round(300 * sc), 20 * sc, round(80 * sc), 1.0 * sc if big else 0.5, crew_need(2),
               "icon_engine.dds", [("thrust", {"CRUISER": 130.0, "FRIGATE": 100.0, "FIGHTER": 36.0}[size])], [("thrust", "DECIMAL")],
               stack=0.85, sort=20)
        if big:
            module("%s_reactor" % pre, "%s Fusion Reactor" % title, "SIM_PowerModule", size,
                   "STANDARD", "ENGINEERING", "Extra power for energy-hungry weapons and shields.",
                   round(400 * sc), 30 * sc, round(90 * sc), 0.0, crew_need(2), "icon_reactor.dds",
                   [("powerproduced", 10.0 * sc)], [("powerproduced", "DECIMAL")], sort=30)
            module("%s crew" % pre, "%s Crew Quarters" % title, "SIM_CrewModule", size,
                   "STANDARD", "ENGINEERING", "Bunks, galleys and life support for the crew who "
                   "run the other modules.", round(150 * sc), 15 * sc, round(60 * sc), 0.5 * sc,
                   0, "icon_crew.dds", [("crewsupply", round(24 * sc))],
                   [("crewsupply", "INTEGER")], sort=5)
            module("%s_shield" % pre, "%s Deflector" % title, "SIM_ShieldModule", size,
                   "STANDARD", "DEFENSES", "Projects a shield bubble that stops weak shots and "
                   "recharges between hits.", round(450 * sc), 25 * sc, round(70 * sc), 3.0 * sc,
                   crew_need(2), "icon_shield.dds",
                   [("shieldpoints", round(260 * sc)), ("resistance", round(4 * sc + 1)),
                    ("recharge_rate", SHIELD_RECHARGE * sc)],
                   [("shieldpoints", "INTEGER"), ("resistance", "DECIMAL"),
                    ("recharge_rate", "DECIMAL_MULT", 1000.0)], stack=0.8, sort=12)
            module("%s_repair" % pre, "%s Repair Bay" % title, "SIM_RepairModule", size,
                   "STANDARD", "DEFENSES", "Drones that patch damaged modules once the shooting "
                   "stops.", round(500 * sc), 20 * sc, round(60 * sc), 1.0 * sc, crew_need(3),
                   "icon_repair.dds",
                   [("repair_rate", 0.02 * sc), ("maxrepairsupplies", round(400 * sc)),
                    ("peace_interval", 3000), ("repair_type", "ANY")],
                   [("repair_rate", "DECIMAL_MULT", 1000.0), ("maxrepairsupplies", "INTEGER")],
                   sort=40)
        # Weapons
        module("%s_laser" % pre, "%s Laser" % title, "SIM_BeamWeaponModule", size, "TURRET",
               "WEAPONS", "A focused beam that lands its damage a moment after it fires.",
               round(350 * sc), 10 * sc, round(60 * sc), 2.0 * sc if big else 1.0, crew_need(2),
               "turret",
               weapon_stats(RANGE["laser"][pre][0], RANGE["laser"][pre][1], round(2200 * FIRE_PACE),
                            4.0 if big else 12.0, round(40 * max(sc, 0.3)), 8,
                            round(30 * max(sc, 0.4)),
                            round(18 * max(sc, 0.3)), "weapon_laser.ogg") +
               [("texture", "beam_laser.dds"), ("blasttexture", "beam_laser.dds"),
                ("grain", "beam_laser.dds"), ("has_grain", 1), ("grainspeed", 1.5),
                ("beam_duration", 600), ("beamwidth", round(6 * max(sc, 0.4), 1)),
                ("firedelay", 150), ("convergence", 1 if pre == "cruiser" else 0)],
               WEAPON_ITEMS, sort=100, turret="beam")
        module("%s_cannon" % pre, "%s Autocannon" % title, "SIM_BulletWeaponModule", size,
               "TURRET", "WEAPONS", "Rapid kinetic rounds. Cheap, reliable and poor against "
               "heavy armour.", round(250 * sc), 14 * sc, round(70 * sc), 0.5 * sc if big else 0.3,
               crew_need(2), "turret",
               weapon_stats(RANGE["cannon"][pre][0], RANGE["cannon"][pre][1], round(1000 * FIRE_PACE),
                            5.0 if big else 13.0, CANNON[pre][0], CANNON[pre][1], CANNON[pre][2],
                            round(16 * max(sc, 0.3)), "weapon_cannon.ogg", 0.6) +
               [("color", 2), ("speed", 9.0), ("width", 3), ("height", 10),
                ("blasttexture", "muzzle_flash.dds")],
               WEAPON_ITEMS, sort=110, turret="cannon" if big else "flak")
        module("%s_missile" % pre, "%s Missile Rack" % title, "SIM_MissileModule", size,
               "TURRET", "WEAPONS", "Guided missiles that chase their target. Point defence "
               "can shoot them down.", round(420 * sc), 18 * sc, round(60 * sc),
               1.0 * sc if big else 0.5, crew_need(2), "turret",
               weapon_stats(RANGE["missile"][pre][0], RANGE["missile"][pre][1],
                            round({"cruiser": 5000, "frigate": 4000, "fighter": 2500}[pre] * FIRE_PACE), 6.0,
                            round(90 * max(sc, 0.3)), 10, round(50 * max(sc, 0.3)),
                            round(16 * max(sc, 0.3)),
                            "weapon_missile.ogg", 0.7, minr=100) +
               [("missilespeed", MISSILE_SPEED[pre]), ("missilewidth", 4), ("missilelength", 12),
                ("fuel", round(1.5 * RANGE["missile"][pre][0])), ("turnspeed", 3.5),
                ("decoy_release_range", 0), ("has_decoys", 0), ("submunitionslive", 0),
                ("has_flare", 1), ("flareuvid", 0), ("flaresize", 16), ("trail_fade_time", 900),
                ("has_splines", 1 if big else 0), ("warhead", "EXPLOSIVE")],
               WEAPON_ITEMS + [("missilespeed", "DECIMAL"), ("fuel", "INTEGER")],
               sort=120, turret="missile")
        if big:
            module("%s_pd" % pre, "%s Point Defence" % title, "SIM_PointDefenseModule", size,
                   "TURRET", "DEFENSES", "A fast beam that burns incoming missiles out of the "
                   "sky.", round(300 * sc), 8 * sc, round(50 * sc), 1.0 * sc, crew_need(1),
                   "turret",
                   [("max_range", round(260 * max(sc, 0.7))), ("fire_interval", 900),
                    ("tracking_speed", 10.0), ("turretsize", round(12 * sc + 4)),
                    ("beam_duration", 200), ("beam_texture", "beam_pd.dds"), ("beam_width", 3),
                    ("sound", SND + "weapon_pd.ogg"), ("soundvolume", 0.5)],
                   [("max_range", "INTEGER"), ("fire_interval", "DECIMAL_MULT", 0.001)],
                   sort=200, turret="pd")

    # Cruiser-only specialists
    C = "CRUISER"
    # The swarm rack: the cruiser rack whose missiles scatter harmless decoys as they near
    # their target, to draw point defence; a missile tracker tells them apart. Only the
    # player's sample designs carry it, so the AI fleets fight as before.
    rack = module_by_name("cruiser_missile")
    swarm = dict(rack, name="cruiser_swarm_missile", guiname="Swarm Missile Rack",
                 description="Guided missiles that scatter decoys near their target to draw "
                 "point defence away.", cost=rack["cost"] + 60, sort=121)
    swarm["stats"] = [(k, {"decoy_release_range": 350, "has_decoys": 1}.get(k, v))
                      for k, v in rack["stats"]] + [("num_submunitions", 3)]
    MODULES.append(swarm)
    module("cruiser_heavy_armour", "Reactive Armour", "SIM_ArmourModule", C, "STANDARD",
           "DEFENSES", "Heavy reactive plates. Twice the protection at twice the weight.", 520,
           80.0, 220, 0.0, 0, "icon_heavy_armour.dds", [("maxdamageabsorbable", 2 * ARMOUR_PLATE)],
           [("maxdamageabsorbable", "INTEGER")], lockable=1, unlockcost=600, stack=0.9, sort=11)
    module("cruiser_plasma", "Plasma Projector", "SIM_PlasmaLauncherModule", C, "TURRET",
           "WEAPONS", "Hurls slow, homing plasma that melts through shields.", 700, 22.0, 80,
           4.0, 4, "turret",
           weapon_stats(900, 600, 4500, 3.0, 140, 30, 40, 20, "weapon_plasma.ogg") +
           [("maxsimultaneous", 2), ("speed", 3.0), ("spritesize", 14), ("fuel", 1400),
            ("turnspeed", 1.2), ("style", "CUSTOM"), ("plasma_texture", "plasma_bolt.dds")],
           WEAPON_ITEMS, lockable=1, unlockcost=900, sort=130, turret="plasma")
    module("cruiser_railgun", "Mass Driver", "SIM_KineticWeapon", C, "TURRET", "WEAPONS",
           "A magnetic gun whose slugs strike almost at once and punch through armour.", 650,
           30.0, 90, 3.0, 3,
           "turret",
           weapon_stats(1200, 900, round(3500 * FIRE_PACE), 2.5, 70, 12, 80, 20, "weapon_railgun.ogg") +
           [("speed", 40.0), ("blasttexture", "railgun_blast.dds")],
           WEAPON_ITEMS, lockable=1, unlockcost=800, sort=140, turret="railgun")
    module("cruiser_lightning", "Arc Caster", "SIM_LightningGunModule", C, "TURRET", "WEAPONS",
           "Vhael arc caster. Lightning strikes the instant it fires.", 520, 16.0, 60, 3.0, 3,
           "turret",
           weapon_stats(880, 500, round(1600 * FIRE_PACE), 6.0, 45, 14, 24, 18, "weapon_lightning.ogg") +
           [("texture", "lightning_arc.dds"), ("beam_duration", 300), ("beamwidth", 10)],
           WEAPON_ITEMS, restricted="vhael", sort=150, turret="lightning")
    module("cruiser_tractor", "Tractor Projector", "SIM_TractorModule", C, "TURRET", "DEFENSES",
           "Grabs enemy ships and drags their speed down while its power lasts.", 480, 20.0, 60,
           2.0, 2, "turret",
           [("range", 500), ("projectors", 2), ("beamweight", 0.5), ("beampower", 3000),
            ("powerusage", 1.0), ("powerrecharge", 0.5), ("turretsize", 16),
            ("tracking_speed", 6.0), ("fire_interval", 1000), ("max_range", 500)],
           [("range", "INTEGER"), ("projectors", "INTEGER"), ("beampower", "INTEGER")],
           sort=210, turret="tractor")
    module("cruiser_shield_support", "Shield Relay", "SIM_ShieldSupportBeam", C, "TURRET",
           "DEFENSES", "Pours stored energy into the shield of a damaged friendly ship.", 520,
           16.0, 50, 2.0, 2, "turret",
           [("max_range", 600), ("fire_interval", 1500), ("tracking_speed", 6.0),
            ("turretsize", 14), ("texture", "beam_support.dds"), ("beamwidth", 8),
            ("pulseduration", 400), ("ssb_beamrate", 60), ("ssb_rechargerate", 12),
            ("capacitorsize", 300), ("mincaptodischarge", 100)],
           [("max_range", "INTEGER"), ("capacitorsize", "INTEGER")], sort=220, turret="support")
    module("cruiser_ecm_beam", "Jammer Beam", "SIM_ECMBeamModule", C, "TURRET", "DEFENSES",
           "Scrambles the guidance of an incoming missile.", 380, 10.0, 50, 1.5, 2, "turret",
           [("max_range", 400), ("fire_interval", 1200), ("tracking_speed", 8.0),
            ("turretsize", 12), ("beam_width", 4), ("beam_duration", 700),
            ("beam_texture", "beam_ecm.dds"), ("ecmpayload", "RETURNTOSENDER"),
            ("sound", SND + "weapon_ecm.ogg"), ("soundvolume", 0.5)],
           [("max_range", "INTEGER")], sort=230, turret="ecm")
    module("cruiser_ecm_shock", "Shock Emitter", "SIM_ECMShockModule", C, "TURRET", "WEAPONS",
           "An electronic lance that can leave the target's systems stunned for seconds.", 560,
           14.0, 50, 2.5, 3, "turret",
           weapon_stats(880, 500, 6000, 4.0, 0, 0, 0, 14, "weapon_ecm.ogg") +
           [("beam_duration", 500), ("beam_texture", "beam_ecm.dds"), ("beamwidth", 6),
            ("ecm_strength", 3.0), ("shock_duration", 4000)],
           [("ecm_strength", "DECIMAL"), ("shock_duration", "DECIMAL_MULT", 0.001),
            ("max_range", "INTEGER"), ("fire_interval", "DECIMAL_MULT", 0.001)],
           lockable=1, unlockcost=700, sort=240, turret="ecm")
    module("cruiser_painter", "Target Painter", "SIM_TargetPainterModule", C, "TURRET", "WEAPONS",
           "Marks a target so that every missile fired at it finds its mark.", 300, 6.0, 40, 1.0,
           1, "turret",
           [("max_range", 900), ("optimum_range", 900), ("fire_interval", 4000),
            ("tracking_speed", 6.0), ("turretsize", 10), ("texture", "beam_painter.dds"),
            ("beam_duration", 3000)],
           [("max_range", "INTEGER"), ("fire_interval", "DECIMAL_MULT", 0.001)], sort=250,
           turret="painter")
    module("cruiser_limpet", "Limpet Launcher", "SIM_LimpetLauncher", C, "TURRET", "WEAPONS",
           "Launches magnetic limpets that cling to enemy hulls and weigh them down.", 420, 18.0,
           50, 1.0, 2, "turret",
           [("max_range", 700), ("fire_interval", 2500), ("tracking_speed", 5.0),
            ("turretsize", 14), ("launch_duration", 400), ("start_launch_speed", 4.0),
            ("end_launch_speed", 1.0), ("limpet_weight", 20), ("seek_acceleration", 0.05),
            ("max_seek_speed", 3.0), ("limpetsize", 8), ("drift_decelleration", 0.02),
            ("seek_range", 400), ("turnspeed", 4.0)],
           [("max_range", "INTEGER"), ("limpet_weight", "INTEGER")], sort=260, turret="limpet")
    module("cruiser_smart_bomb", "Smart Bomb", "SIM_SmartBombModule", C, "STANDARD", "DEFENSES",
           "A pulse that wipes out missile swarms around the ship.", 450, 20.0, 60, 1.0, 2,
           "icon_smartbomb.dds",
           [("max_range", 300), ("fire_interval", 8000), ("sb_trigger_percentage", 0.7),
            ("sound", SND + "weapon_smartbomb.ogg"), ("soundvolume", 0.8)],
           [("max_range", "INTEGER"), ("sb_trigger_percentage", "DECIMAL")], sort=270)
    module("cruiser_ecm_shield", "ECM Hardening", "SIM_ECMShieldModule", C, "STANDARD",
           "DEFENSES", "Shielded circuits that shrug off electronic attacks.", 260, 10.0, 50,
           0.5, 1, "icon_ecm_shield.dds", [("ecm_strength", 4.0)], [("ecm_strength", "DECIMAL")],
           sort=280)
    module("cruiser_target_booster", "Fire Control", "SIM_TargetBoosterModule", C, "STANDARD",
           "ENGINEERING", "Better targeting computers for every gun on the ship.", 380, 8.0, 40,
           1.0, 2, "icon_booster.dds", [("targetboost", 0.15)], [("targetboost", "DECIMAL")],
           stack=0.7, sort=290)
    module("cruiser_pd_scanner", "Missile Tracker", "SIM_PDScannerModule", C, "STANDARD",
           "DEFENSES", "Radar that lets point defence see missiles sooner.", 240, 6.0, 40, 0.5, 1,
           "icon_scanner.dds", [("scanner_accuracy", 0.5)], [("scanner_accuracy", "DECIMAL")],
           sort=300)
    module("cruiser_cloak", "Cloaking Field", "SIM_CamoflageShieldModule", C, "STANDARD",
           "DEFENSES", "Bends light around the ship until its weapons give it away.", 900, 25.0,
           60, 3.0, 3, "icon_cloak.dds",
           [("max_cloak_power", 6000), ("cloak_rechargerate", 0.4),
            ("cloak_consumptionrate", 1.0)],
           [("max_cloak_power", "INTEGER")], lockable=1, unlockcost=1200, sort=310)
    module("cruiser_carrier", "Hangar Bay", "SIM_CarrierModule", C, "STANDARD", "ENGINEERING",
           "Docks damaged fighters and repairs them for another sortie.", HANGAR["cost"], 30.0,
           80, 1.0, 3, "icon_carrier.dds",
           [("repair_rate", HANGAR["repair_rate"]), ("maxrepairsupplies", HANGAR["supplies"])],
           [("repair_rate", "DECIMAL_MULT", 1000.0), ("maxrepairsupplies", "INTEGER")], sort=320)
    # The carriers' own repair bay. Its type name is the one the default orders look for: a
    # cruiser or frigate design carrying it is CAUTIOUS (0.5) unless the player saved other
    # defaults, as the AI's carriers are.
    module("SIM_RepairModule", "Carrier Repair Bay", "SIM_RepairModule", C, "STANDARD",
           "DEFENSES", "Drones that keep a carrier patched up once the shooting stops.", 500,
           20.0, 60, 1.0, 3, "icon_repair.dds",
           [("repair_rate", 0.02), ("maxrepairsupplies", 400), ("peace_interval", 3000),
            ("repair_type", "ANY")],
           [("repair_rate", "DECIMAL_MULT", 1000.0), ("maxrepairsupplies", "INTEGER")], sort=41)
    module("cruiser_decoy", "Decoy Projector", "SIM_DecoyProjector", C, "STANDARD", "DEFENSES",
           "Projects a false image of the ship to draw enemy fire.", 520, 12.0, 50, 1.5, 2,
           "icon_decoy.dds", [("recharge_rate", 0.05), ("consumption_rate", 0.1)],
           [("recharge_rate", "DECIMAL_MULT", 1000.0)], sort=330)
    module("tactical", "Bridge", "SIM_TacticalModule", C, "STANDARD", "ENGINEERING",
           "The ship's command centre. Every ship has one.", 0, 0.0, TACTICAL_HITPOINTS, 0.0, 0,
           "icon_tactical.dds", [], [], hidden=1, sort=0)
    # Plasma looks and launchers beyond the cruiser's projector: a FRAGMENTED cruiser gun that
    # keeps three torpedoes in flight, and a STANDARD frigate launcher (animated sheet).
    module("cruiser_plasma_storm", "Plasma Storm Caster", "SIM_PlasmaLauncherModule", C,
           "TURRET", "WEAPONS", "Throws three crackling plasma clouds at once; slower to "
           "reload than the projector.", 820, 26.0, 90, 4.5, 4, "turret",
           weapon_stats(850, 550, 6500, 3.0, 90, 24, 30, 20, "weapon_plasma.ogg") +
           [("maxsimultaneous", 3), ("speed", 2.6), ("spritesize", 12), ("fuel", 1300),
            ("turnspeed", 1.0), ("style", "FRAGMENTED")],
           WEAPON_ITEMS, lockable=1, unlockcost=1100, sort=131, turret="plasma")
    module("frigate_plasma", "Frigate Plasma Launcher", "SIM_PlasmaLauncherModule", "FRIGATE",
           "TURRET", "WEAPONS", "A compact plasma launcher whose torpedoes home on their "
           "target.", 380, 12.0, 45, 2.0, 2, "turret",
           weapon_stats(650, 400, 4000, 4.0, 60, 16, 20, 12, "weapon_plasma.ogg") +
           [("maxsimultaneous", 1), ("speed", 3.2), ("spritesize", 10), ("fuel", 1000),
            ("turnspeed", 1.5), ("style", "STANDARD"), ("animationgap", 40), ("frames", 4)],
           WEAPON_ITEMS, lockable=1, unlockcost=500, sort=132, turret="plasma")
    # A frigate flak gun for the mixed-fleet scenarios.
    module("frigate_flak", "Flak Battery", "SIM_BulletWeaponModule", "FRIGATE", "TURRET",
           "WEAPONS", "Bursting shells that tear through fighter swarms.", 240, 10.0, 40, 0.5, 2,
           "turret",
           weapon_stats(560, 320, round(900 * FIRE_PACE), 9.0, 6, 3, 12, 10, "weapon_cannon.ogg", 0.5) +
           [("color", 5), ("speed", 8.0), ("width", 4), ("height", 8),
            ("blasttexture", "muzzle_flash.dds"), ("payload", "FLAK"), ("aoe_radius", 40),
            ("aoe_scalar", 0.5)],
           WEAPON_ITEMS, lockable=1, unlockcost=400, sort=115, turret="flak")


def make_modules():
    define_modules()
    for m in MODULES:
        cfg = [("name", m["name"]), ("guiname", m["guiname"]), ("classname", m["classname"]),
               ("cost", float(m["cost"])), ("icon", m["icon"]), ("weight", float(m["weight"])),
               ("hitpoints", float(m["hitpoints"])), ("crew_required", m["crew_required"]),
               ("powerconsumed", float(m["powerconsumed"])), ("description", m["description"])]
        if m["restricted"]:
            cfg.append(("restricted", m["restricted"]))
        if m["stack"] is not None:
            cfg.append(("stack_effectiveness", m["stack"]))
        cfg += [("hidden", m["hidden"]), ("lockable", m["lockable"]),
                ("unlockcost", m["unlockcost"]), ("category", m["category"]),
                ("slot_type", m["slot"]), ("size", m["size"])]
        if m["sort"] is not None:
            cfg.append(("uisortpos", m["sort"]))
        if m["turret"]:
            cfg.append(("turret_sprite", m["turret"]))
        cfg += [(k, v) for k, v in m["stats"]]
        items = BASE_ITEMS + list(m["items"])
        seen, drows = set(), []
        for it in items:
            if it[0] in seen:
                continue
            if it[0] not in dict(cfg):
                continue
            seen.add(it[0])
            drows.append(",".join(fmt(x) for x in it))
        text = "// %s: written by tools/content/make_data.py\n" % m["guiname"]
        text += section("config", cfg)
        text += rows("dataitems", drows)
        fname = m["name"].replace(" ", "_")
        write("modules/%s.txt" % fname, text)


def module_by_name(name):
    for m in MODULES:
        if m["name"] == name:
            return m
    raise KeyError(name)


# ---------------------------------------------------------------- designs

# Designs: (suffix, guiname, hull kind, modules by slot index). Slots follow SLOTS order.
DESIGN_TEMPLATES = {
    "fighter": [("interceptor", "Interceptor", ["fighter_armour", "fighter_engine", "fighter_laser"]),
                ("striker", "Striker", ["fighter_engine", "fighter_engine", "fighter_missile"])],
    "frigate": [("escort", "Escort", ["frigate crew", "frigate_engine", "frigate_shield",
                                      "frigate_armour", "frigate_pd", "frigate_cannon"]),
                ("raider", "Raider", ["frigate crew", "frigate_engine", "frigate_engine",
                                      "frigate_armour", "frigate_laser", "frigate_missile"])],
    "cruiser": [("line", "Line Cruiser", ["cruiser crew", "cruiser_reactor", "cruiser_engine",
                                          "cruiser_shield", "cruiser_armour", "cruiser_engine",
                                          "cruiser_laser", "cruiser_cannon", "cruiser_cannon",
                                          "cruiser_missile", "cruiser_pd"]),
                # Balance round: the carrier fights beside its wing (a gun and two racks
                # where it carried a shield relay and a jammer; the support cruiser keeps those).
                ("carrier", "Carrier", ["cruiser crew", "cruiser_carrier", "cruiser_engine",
                                        "cruiser_shield", "cruiser_reactor", "SIM_RepairModule",
                                        "cruiser_missile", "cruiser_laser", "cruiser_tractor",
                                        "cruiser_missile", "cruiser_pd"])],
    "dreadnought": [("flagship", "Flagship", ["cruiser crew", "cruiser crew", "cruiser_reactor",
                                              "cruiser_shield", "cruiser_armour", "cruiser_armour",
                                              "cruiser_engine", "cruiser_engine", "cruiser_laser",
                                              "cruiser_missile", "cruiser_missile", "cruiser_cannon",
                                              "cruiser_cannon", "cruiser_pd"])],
}

# The player's starting points: other roles than the AI's designs, between them carrying
# every module type the starter set has, so each one can be seen at work.
SAMPLE_TEMPLATES = {
    "fighter": [("guardian", "Guardian", ["fighter_engine", "fighter_engine", "fighter_cannon"]),
                ("bomber", "Bomber", ["fighter_armour", "fighter_engine", "fighter_missile"])],
    "frigate": [("picket", "Picket", ["frigate crew", "frigate_engine", "frigate_shield",
                                      "frigate_repair", "frigate_flak", "frigate_laser"]),
                ("gunboat", "Gunboat", ["frigate crew", "frigate_engine", "frigate_reactor",
                                        "frigate_armour", "frigate_plasma", "frigate_missile"])],
    "cruiser": [("gunline", "Gun Cruiser", ["cruiser crew", "cruiser_reactor", "cruiser_engine",
                                            "cruiser_heavy_armour", "cruiser_target_booster",
                                            "cruiser_engine", "cruiser_railgun", "cruiser_cannon",
                                            "cruiser_cannon", "cruiser_painter",
                                            "cruiser_missile"]),
                # No weapons: it keeps the others alive and spoils the enemy's missiles.
                ("support", "Support Cruiser", ["cruiser crew", "cruiser_reactor",
                                                "cruiser_engine", "cruiser_shield",
                                                "cruiser_ecm_shield", "cruiser_pd_scanner",
                                                "cruiser_pd", "cruiser_tractor",
                                                "cruiser_shield_support", "cruiser_pd",
                                                "cruiser_ecm_beam"]),
                ("stalker", "Stalker", ["cruiser crew", "cruiser_reactor", "cruiser_engine",
                                        "cruiser_cloak", "cruiser_decoy", "cruiser_repair",
                                        "cruiser_plasma", "cruiser_ecm_shock", "cruiser_limpet",
                                        "cruiser_missile", "cruiser_pd"])],
    "dreadnought": [("bastion", "Bastion", ["cruiser crew", "cruiser crew", "cruiser_reactor",
                                            "cruiser_reactor", "cruiser_shield",
                                            "cruiser_heavy_armour", "cruiser_engine",
                                            "cruiser_smart_bomb", "cruiser_railgun",
                                            "cruiser_laser", "cruiser_plasma_storm",
                                            "cruiser_swarm_missile",
                                            "cruiser_missile", "cruiser_pd"])],
}

RACE_WEAPON_SWAP = {
    # Each race leans on its own weapons.
    "federation": {},
    "korrath": {"cruiser_laser": "cruiser_cannon", "frigate_laser": "frigate_cannon",
                "fighter_laser": "fighter_cannon"},
    "vhael": {"cruiser_laser": "cruiser_lightning", "fighter_missile": "fighter_laser"},
}


def design_stats(race, kind, mods):
    """Mirror of the design totals, to keep every starter design valid."""
    hull = race_hull_figures(race["name"], kind)
    bonus = {}
    for b, v in RACE_BONUSES[race["name"]] + KIND_BONUSES[kind]:
        bonus[b] = bonus.get(b, 0.0) + v
    power = hull["power"]
    consumed = 0.0
    crew_req = crew_sup = 0
    for name in mods:
        if not name:
            continue
        m = module_by_name(name)
        assert m["size"] == KINDS[kind]["classname"].upper(), (name, kind)
        if m["classname"] == "SIM_PowerModule":
            p = dict(m["stats"])["powerproduced"]
            power += p + bonus.get("POWERBOOST", 0.0) * p
        if m["classname"] == "SIM_CrewModule":
            crew_sup += dict(m["stats"])["crewsupply"]
        consumed += m["powerconsumed"]
        crew_req += m["crew_required"]
    return crew_req, crew_sup, consumed, power


def design_text(name, guiname, hull, mods):
    text = "[config]\nname = %s \nguiname = %s \nhull = %s \n\n[modules]\n" % (name, guiname, hull)
    for i, m in enumerate(mods):
        text += "%d = %s,\n" % (i, m) if m else "%d = \n" % i
    return text


DESIGNS = []  # (race, kind, name, guiname, sample?)


def checked_modules(race, kind, suffix, mods, swap=True):
    """The race's take on a template, checked to make a valid design."""
    if swap:
        mods = [RACE_WEAPON_SWAP[race["name"]].get(m, m) for m in mods]
    slot_types = [s[2] for s in SLOTS[kind]]
    # Every module goes into a slot of its type.
    for i, mname in enumerate(mods):
        m = module_by_name(mname)
        assert m["slot"] == slot_types[i], (race["name"], kind, suffix, i, mname)
        assert not m["restricted"] or m["restricted"] == race["name"], mname
    crew_req, crew_sup, used, power = design_stats(race, kind, mods)
    assert crew_req <= crew_sup, (race["name"], kind, suffix, crew_req, crew_sup)
    assert int(used * 100) <= int(power * 100), (race["name"], kind, suffix, used, power)
    return mods


def make_designs():
    used = set()
    for race in RACES:
        for kind, templates in DESIGN_TEMPLATES.items():
            for suffix, gui, mods in templates:
                mods = checked_modules(race, kind, suffix, mods)
                ai_name = "ai_%s_%s" % (race["prefix"], suffix)
                full_gui = "%s %s" % (HULL_NAMES[race["name"]][kind].split()[0], gui)
                write("ships/%s.txt" % ai_name,
                      design_text(ai_name, full_gui, hull_name(race, kind), mods))
                DESIGNS.append(dict(race=race["name"], kind=kind, ai=ai_name, suffix=suffix,
                                    modules=mods))
                used.update(mods)
        ai_loadouts = [d["modules"] for d in DESIGNS if d["race"] == race["name"]]
        for kind, templates in SAMPLE_TEMPLATES.items():
            for suffix, gui, mods in templates:
                mods = checked_modules(race, kind, suffix, mods, swap=False)
                assert mods not in ai_loadouts, (race["name"], suffix)
                # Samples are named apart from the AI's designs so each is found by its own.
                full_gui = "%s %s" % (HULL_NAMES[race["name"]][kind].split()[0], gui)
                write("sampleships/%s_%s.txt" % (race["prefix"], suffix),
                      design_text("%s %s" % (race["prefix"], suffix), full_gui,
                                  hull_name(race, kind), mods))
                used.update(mods)
    unused = [m["name"] for m in MODULES if not m["hidden"] and m["name"] not in used]
    assert not unused, unused


# ---------------------------------------------------------------- behaviours and comms

BEHAVIOURS = [
    # name, display, description, f1, f2, target, label1, label2, unit1, unit2, min1, max1, min2, max2, def1, def2
    ("ATTACK_CRUISERS", "Attack Cruisers", "Engage enemy cruisers with this priority and range.",
     1, 1, 0, "Priority", "Range", "PERCENTAGE", "FLOAT", 0, 1, 100, 1500, 0.8, 800),
    ("ATTACK_FRIGATES", "Attack Frigates", "Engage enemy frigates with this priority and range.",
     1, 1, 0, "Priority", "Range", "PERCENTAGE", "FLOAT", 0, 1, 100, 1500, 0.6, 500),
    ("ATTACK_FIGHTERS", "Attack Fighters", "Engage enemy fighters with this priority and range.",
     1, 1, 0, "Priority", "Range", "PERCENTAGE", "FLOAT", 0, 1, 100, 1500, 0.4, 300),
    ("CAUTIOUS", "Cautious", "Pull out of the fight once this much of the hull is gone.",
     1, 0, 0, "Damage", "", "PERCENTAGE", "FLOAT", 0.05, 0.95, 0, 0, 0.5, 0),
    ("LASTSTAND", "Last Stand", "Never leave the fight, whatever the damage.",
     0, 0, 0, "", "", "FLOAT", "FLOAT", 0, 0, 0, 0, 0, 0),
    ("KEEPMOVING", "Keep Moving", "Circle the target instead of holding still.",
     0, 0, 0, "", "", "FLOAT", "FLOAT", 0, 0, 0, 0, 0, 0),
    ("VULTURE", "Vulture", "Prefer targets that are already badly damaged.",
     0, 0, 0, "", "", "FLOAT", "FLOAT", 0, 0, 0, 0, 0, 0),
    ("STICKTOGETHER", "Stick Together", "Fighters fly as a tight wedge with this spacing.",
     1, 0, 0, "Spacing", "", "FLOAT", "FLOAT", 10, 200, 0, 0, 40, 0),
    ("FORMATION", "Formation", "Hold position relative to the chosen ship.",
     1, 1, 1, "Offset X", "Offset Y", "FLOAT", "FLOAT", -2000, 2000, -2000, 2000, 0, 0),
    ("ESCORT", "Escort", "Stay close to the chosen ship and guard it.",
     1, 0, 1, "Distance", "", "FLOAT", "FLOAT", 20, 1000, 0, 0, 100, 0),
    ("PROTECTIVE", "Protective", "Fire on whatever attacks the chosen ship.",
     0, 0, 1, "", "", "FLOAT", "FLOAT", 0, 0, 0, 0, 0, 0),
    ("RETALIATE", "Retaliate", "Return fire on ships that attack this one.",
     0, 0, 0, "", "", "FLOAT", "FLOAT", 0, 0, 0, 0, 0, 0),
    ("RESCUER", "Rescuer", "Fire on ships that attack friendly ships.",
     0, 0, 0, "", "", "FLOAT", "FLOAT", 0, 0, 0, 0, 0, 0),
    ("CO_OPERATIVE", "Co-operative", "Share targets with the rest of the fleet.",
     0, 0, 0, "", "", "FLOAT", "FLOAT", 0, 0, 0, 0, 0, 0),
]

COMMS = {
    "COM_TARGETSELECTED": ["<CREWNAME>: Target locked.", "<CREWNAME>: New target acquired.",
                           "<CREWNAME>: Moving to engage."],
    "COM_TARGETDESTROYED": ["<CREWNAME>: Target destroyed!", "<CREWNAME>: Got one!",
                            "<CREWNAME>: Scratch that one."],
    "COM_TAKINGHULLDAMAGE_NONFIGHTER": ["<CREWNAME>: Hull breach on deck three!",
                                        "<CREWNAME>: We're taking hull damage!",
                                        "<CREWNAME>: Damage control teams, move!"],
    "COM_TAKINGHULLDAMAGE_FIGHTER": ["<CREWNAME>: I'm hit!", "<CREWNAME>: Taking fire!",
                                     "<CREWNAME>: Shake them off me!"],
    "COM_ECMSHOCKED": ["<CREWNAME>: Systems scrambled!", "<CREWNAME>: We've lost control!"],
    "COM_CAUGHTINTRACTOR": ["<CREWNAME>: Tractor beam! We're caught!",
                            "<CREWNAME>: Something's got hold of us!"],
    "COM_REPAIRSUPPLIESOUT": ["<CREWNAME>: Repair supplies exhausted.",
                              "<CREWNAME>: Nothing left to patch with."],
    "COM_HITBYSHIPDETONATION": ["<CREWNAME>: Caught in the blast!",
                                "<CREWNAME>: That explosion rocked us!"],
    "COM_RETREATWEAPONSDESTROYED": ["<CREWNAME>: All weapons down. Pulling out.",
                                    "<CREWNAME>: We've got nothing left to shoot with!"],
    "COM_SHIELDSTABILITYLOST": ["<CREWNAME>: Shields unstable!",
                                "<CREWNAME>: Shield harmonics failing!"],
    "COM_SHIELDSDOWN": ["<CREWNAME>: Shields are down!", "<CREWNAME>: We've lost the shields!"],
    "COM_STARTCAMOFLAGE": ["<CREWNAME>: Cloak engaged."],
    "COM_ARMORTOOSTRONG": ["<CREWNAME>: Their armour's too thick!",
                           "<CREWNAME>: Shots are bouncing off!"],
    "COM_OURMISSILESCRAMBLED": ["<CREWNAME>: Our missile's been jammed!",
                                "<CREWNAME>: Lost guidance on that missile."],
    "COM_SHIELDSBELOW25PC": ["<CREWNAME>: Shields at a quarter!",
                             "<CREWNAME>: Shields nearly gone!"],
    "COM_SHIELDSBELOW50PC": ["<CREWNAME>: Shields at half.", "<CREWNAME>: Shields weakening."],
    "COM_ABOUTTOEXPLODE": ["<CREWNAME>: Core breach! Abandon ship!",
                           "<CREWNAME>: She's going to blow!"],
    "COM_TRACTORATTACHED": ["<CREWNAME>: Tractor lock established.",
                            "<CREWNAME>: We have them in the beam."],
    "COM_REPAIRINITIATED": ["<CREWNAME>: Repairs under way.", "<CREWNAME>: Drones deployed."],
    "COM_WINGMANKILLED": ["<CREWNAME>: We lost a wingman!", "<CREWNAME>: They got our wingman!"],
    "COM_SHOCKEDBYFORCE": ["<CREWNAME>: Shockwave!", "<CREWNAME>: Brace, brace!"],
    "COM_DOCKINGFORREPAIRS": ["<CREWNAME>: Docking for repairs.",
                              "<CREWNAME>: Coming aboard to patch up."],
    "COM_HEADINGFORCARRIER": ["<CREWNAME>: Heading back to the carrier.",
                              "<CREWNAME>: Returning to the hangar."],
    "COM_LIMPETATTACHED": ["<CREWNAME>: Limpet on the hull!",
                           "<CREWNAME>: Something's clinging to us!"],
    "COM_RETREATING": ["<CREWNAME>: Retreating!", "<CREWNAME>: Falling back!"],
    "COM_NEW_FIRE_ORDER": ["<CREWNAME>: Firing on your target."],
    "COM_NEW_MOVE_ORDER": ["<CREWNAME>: On our way.", "<CREWNAME>: Course laid in."],
    "COM_ORDER_CANCELLED": ["<CREWNAME>: Order cancelled.", "<CREWNAME>: Standing down."],
    "COM_NEWORDERS": ["<CREWNAME>: Orders received.", "<CREWNAME>: Understood."],
}


def make_behaviours_and_comms():
    lines = []
    for b in BEHAVIOURS:
        # Spreadsheet rows start with the "#" marker field; the 16 columns follow it.
        cells = [fmt(float(x)) if isinstance(x, float) else str(x) for x in b]
        cells = ['"%s"' % c if "," in c else c for c in cells]
        lines.append("#," + ",".join(cells))
    write("behaviors.csv", "\n".join(lines) + "\n")
    text = "// Crew lines: written by tools/content/make_data.py\n"
    for key, lines in COMMS.items():
        text += "[%s]\n" % key + "\n".join(lines) + "\n\n"
    write("comms.ini", text)


# ---------------------------------------------------------------- scenarios and fleets

SCENARIOS = [
    dict(name="skirmish_outpost", guiname="Border Outpost", gui_id=10, enemy="korrath",
         size="Small", cost=14000, pilots=12, mapx=3000.0, mapy=2200.0, backdrop="backdrop_blue.jpg",
         icon="scenario_outpost.jpg", variables=[], fleet=["frigate:escort", "frigate:raider",
                                                           "fighter:interceptor"]),
    dict(name="skirmish_nebula", guiname="Veil Nebula", gui_id=20, enemy="vhael", size="Medium",
         cost=22000, pilots=20, mapx=4000.0, mapy=3000.0, backdrop="backdrop_violet.jpg",
         icon="scenario_nebula.jpg", variables=["SHIELD_STRENGTH_MULTIPLIER,0.60"],
         lightning=(0.6, 9000.0), fleet=["cruiser:line", "frigate:raider", "fighter:interceptor"],
         # On easy the line cruiser stays away: the sample fleet lost all of 12 battles
         # against it and its raider, and wins all of 12 against the raider and its wing.
         easy_fleet=["frigate:raider", "fighter:interceptor"],
         # Scenery: the nebula's own colour grade and gas drifting over the battle.
         shader="nebula_grade.fx",
         terrain=["1300,900,1.35,terrain_gas.dds,20,0,0,1,1,900,900,0,0",
                  "2900,2100,1.5,terrain_gas.dds,200,0,0,1,1,1100,1100,0,0"]),
    dict(name="skirmish_convoy", guiname="Convoy Ambush", gui_id=30, enemy="federation",
         size="Medium", cost=26000, pilots=24, mapx=4000.0, mapy=3000.0, backdrop="backdrop_teal.jpg",
         icon="scenario_convoy.jpg", variables=["_sl_cruiser_missile,2", "_sl_frigate_missile,3"],
         terrain=["900,280,0.5,terrain_planet.dds,0,0,0,1,1,256,256,0,1",
                  "2100,1500,0.8,terrain_station.dds,35,0,0,1,1,420,420,0,0",
                  "1700,2300,1.25,terrain_shards.dds,0,0,0,1,1,300,300,0,0"],
         asteroids=(90, 0.35, 0.6),
         fleet=["cruiser:carrier", "frigate:escort", "frigate:escort", "fighter:striker"],
         # On easy the carrier is caught without its escorts and wing: the sample fleet a
         # new player starts with takes it in nearly every battle, where it lost every one
         # against the carrier with its two escorts.
         easy_fleet=["cruiser:carrier"]),
    dict(name="skirmish_gauntlet", guiname="The Gauntlet", gui_id=40, enemy="vhael", size="Large",
         cost=34000, pilots=28, mapx=5000.0, mapy=3200.0, backdrop="backdrop_violet.jpg",
         icon="scenario_gauntlet.jpg", unlocked_after="skirmish_outpost",
         variables=["FIGHTERS_INOPERABLE", "WEAPON_RANGE_MULTIPLIER,0.80"],
         fleet=["cruiser:line", "cruiser:line", "frigate:raider"],
         # No fighters fly here, so the sample fleet is its two frigates: on easy they meet
         # one raider (against two line cruisers they lost all of 12, against two raiders
         # half of them).
         easy_fleet=["frigate:raider"]),
    dict(name="skirmish_deepfield", guiname="Deep Field", gui_id=50, enemy="korrath", size="Large",
         cost=40000, pilots=32, mapx=5000.0, mapy=3600.0, backdrop="backdrop_blue.jpg",
         icon="scenario_deepfield.jpg", unlocked_after="skirmish_nebula",
         variables=["ENGINES_REQUIRED", "ENGINE_SPEED_MULTIPLIER,0.75", "CLOAK_INOPERABLE",
                    "_sl_cruiser_shield,4"],
         asteroids=(150, 0.7, 0.3),
         fleet=["dreadnought:flagship", "cruiser:line", "frigate:escort", "fighter:interceptor"],
         # On easy the flagship and its line cruiser stay home: with them the sample fleet
         # lost all of 12 battles, with one more frigate beside the escort 7 of 12.
         easy_fleet=["frigate:escort", "fighter:interceptor"]),
    dict(name="survival_siege", guiname="Siege of Kessel Gate", gui_id=60, enemy="vhael",
         size="Large", cost=30000, pilots=30, mapx=4400.0, mapy=3200.0, type="SURVIVAL",
         backdrop="backdrop_teal.jpg", icon="scenario_siege.jpg", variables=[],
         waves=[("wave_1.txt", ["frigate:raider", "fighter:interceptor"]),
                ("wave_2.txt", ["cruiser:line", "frigate:raider"]),
                ("wave_3.txt", ["cruiser:line", "cruiser:carrier", "fighter:striker"]),
                ("wave_4.txt", ["dreadnought:flagship", "cruiser:line", "frigate:raider",
                                "frigate:escort", "fighter:interceptor"])]),
    # The tutorials are named after the deployment folders that start-up fills with the
    # sample fleet, so a new player finds that fleet on their deployment screens.
    dict(name="tutorial1", guiname="Tutorial: First Battle", gui_id=1, enemy="korrath",
         size="Small", cost=8000, pilots=8, mapx=2400.0, mapy=1800.0, type="TUTORIAL",
         backdrop="backdrop_blue.jpg", icon="scenario_outpost.jpg", variables=[],
         fleet=["frigate:escort"]),
    dict(name="tutorial2", guiname="Tutorial: Orders", gui_id=2, enemy="korrath",
         size="Small", cost=12000, pilots=10, mapx=2800.0, mapy=2000.0, type="TUTORIAL",
         backdrop="backdrop_teal.jpg", icon="scenario_convoy.jpg", variables=[],
         fleet=["frigate:raider", "fighter:interceptor"]),
]


def design_for(race, entry):
    kind, suffix = entry.split(":")
    for d in DESIGNS:
        if d["race"] == race and d["kind"] == kind and d["suffix"] == suffix:
            return d
    raise KeyError((race, entry))


SHIP_STRENGTH = {}


WAVE_CALL_FRACTION = 0.3
FIGHTER_SQUADRON = 6


def fleet_strength(race, entries):
    total = 0
    for entry in entries:
        d = design_for(race, entry)
        mods = [m for m in d["modules"] if m]
        hp = TACTICAL_HITPOINTS + sum(module_by_name(m)["hitpoints"] for m in mods)
        total += hp * (FIGHTER_SQUADRON if d["kind"] == "fighter" else 1)
    return total


def fleet_text(sc, entries, scale, start_id=1):
    """An AI fleet placed in the scenario's AI zone, facing the player."""
    race = sc["enemy"]
    names = list(RACE_TEXT[race]["names"])
    left, top, right, bottom = sc["ai_zone"]
    ships = []
    for entry in entries:
        for _ in range(scale):
            ships.append(entry)
    text = "[config]\nfleetname = %s\n\n" % sc["guiname"]
    n = len(ships)
    for i, entry in enumerate(ships):
        d = design_for(race, entry)
        fighter = d["kind"] == "fighter"
        x = left + (right - left) * (0.3 + 0.4 * ((i * 37) % 5) / 4.0)
        y = top + (bottom - top) * (i + 1) / (n + 1)
        orders = ["ATTACK_CRUISERS,-1,0.80,800.00", "ATTACK_FRIGATES,-1,0.50,500.00",
                  "ATTACK_FIGHTERS,-1,0.20,300.00"]
        if fighter:
            orders = ["ATTACK_FIGHTERS,-1,0.80,200.00", "ATTACK_FRIGATES,-1,0.40,200.00",
                      "ATTACK_CRUISERS,-1,0.20,200.00", "STICKTOGETHER,-1,40.00,0.00"]
        elif d["suffix"] == "carrier":
            orders.append("CAUTIOUS,-1,0.50,0.00")
        text += "[ship%d]\nshipid = %d\nname = %s\ndesign = %s\npos = %d,%d\nquantity = %d\nangle = 270\n" % (
            i, start_id + i, names[i % len(names)], d["ai"], int(x), int(y), FIGHTER_SQUADRON if fighter else 1)
        for j, o in enumerate(orders):
            text += "behaviour_%d = %s\n" % (j, o)
        text += "\n"
    return text


def make_scenarios():
    for sc in SCENARIOS:
        mx, my = sc["mapx"], sc["mapy"]
        sc["player_zone"] = (int(mx * 0.05), int(my * 0.2), int(mx * 0.25), int(my * 0.8))
        sc["ai_zone"] = (int(mx * 0.75), int(my * 0.2), int(mx * 0.95), int(my * 0.8))
        stype = sc.get("type", "SKIRMISH")
        cfg = [("gui_id", sc["gui_id"]), ("backdrop", sc["backdrop"]), ("icon", sc["icon"]),
               ("name", sc["name"]), ("guiname", sc["guiname"]), ("mapsizex", "%.4f" % mx),
               ("mapsizey", "%.4f" % my), ("starfield", 1), ("fleetcostlimit", sc["cost"]),
               ("pilotlimit", sc["pilots"]), ("enemyrace", sc["enemy"]), ("shader", sc.get("shader", "")),
               ("size", sc["size"]), ("unlocked_after", sc.get("unlocked_after", "")),
               ("type", stype)]
        if "asteroids" in sc:
            cfg += [("asteroidcount", sc["asteroids"][0]), ("asteroidtopx", sc["asteroids"][1]),
                    ("asteroidbottomx", sc["asteroids"][2])]
        if "lightning" in sc:
            cfg += [("lightningintensity", sc["lightning"][0]),
                    ("lightninginterval", sc["lightning"][1])]
        cfg += [("player_deployment", "%d,%d,%d,%d" % sc["player_zone"]),
                ("ai_deployment", "%d,%d,%d,%d" % sc["ai_zone"])]
        text = "// %s: written by tools/content/make_data.py\n" % sc["guiname"]
        text += section("config", cfg)
        text += "[variables]\n" + "".join(v + "\n" for v in sc["variables"]) + "\n"
        if sc.get("terrain"):
            text += rows("terrain", sc["terrain"])
        if stype == "SURVIVAL":
            # The next wave comes in once the enemies left hold less than a third of the
            # current wave's strength (the sum of their modules' hit points).
            strength = [int(WAVE_CALL_FRACTION * fleet_strength(sc["enemy"], w[1])) for w in sc["waves"]]
            # Each wave outweighs the one before it.
            assert all(a < b for a, b in zip(strength, strength[1:])), (sc["name"], strength)
            text += "[waves]\n" + "".join("%s,%d\n" % (w[0], s) for w, s in
                                          zip(sc["waves"], strength)) + "\n"
            for wname, entries in sc["waves"]:
                write("deployments/%s/%s" % (sc["name"], wname), fleet_text(sc, entries, 1))
        else:
            for diff, scale in (("easy", 1), ("medium", 2), ("hard", 3)):
                entries = sc["fleet"]
                # Easy leaves out the last entry of the fleet, unless the scenario names its own.
                if diff == "easy":
                    entries = sc.get("easy_fleet", sc["fleet"][:max(1, len(sc["fleet"]) - 1)])
                write("deployments/%s/aifleet_%s.txt" % (sc["name"], diff),
                      fleet_text(sc, entries, scale))
        write("scenarios/%s.txt" % sc["name"], text)


def make_sample_deployment():
    """The starting fleet that start-up copies into both tutorial deployment folders: a
    small federation force in the player's zone of the first tutorial, facing the enemy."""
    sc = next(s for s in SCENARIOS if s["name"] == "tutorial1")
    left, top, right, bottom = sc["player_zone"]
    entries = ["frigate:escort", "frigate:raider", "fighter:interceptor"]
    names = list(RACE_TEXT["federation"]["names"])
    text = "[config]\nfleetname = First Fleet\n\n"
    for i, entry in enumerate(entries):
        d = design_for("federation", entry)
        fighter = d["kind"] == "fighter"
        x = (left + right) // 2
        y = top + (bottom - top) * (i + 1) // (len(entries) + 1)
        orders = ["ATTACK_FRIGATES,-1,0.80,500.00", "ATTACK_FIGHTERS,-1,0.50,300.00"]
        if fighter:
            # Balance round: the wing also goes for ships; with fighters alone to hunt it
            # idled while the frigates fought the convoy's escorts and carrier.
            orders = ["ATTACK_FIGHTERS,-1,0.80,200.00", "ATTACK_FRIGATES,-1,0.40,200.00",
                      "ATTACK_CRUISERS,-1,0.20,200.00", "STICKTOGETHER,-1,40.00,0.00"]
        text += "[ship%d]\nshipid = %d\nname = %s\ndesign = %s\npos = %d,%d\nquantity = %d\nangle = 90\n" % (
            i, i + 1, names[i % len(names)], d["ai"], x, y, FIGHTER_SQUADRON if fighter else 1)
        for j, o in enumerate(orders):
            text += "behaviour_%d = %s\n" % (j, o)
        text += "\n"
    write("sample deployment/deployed.txt", text)


# ---------------------------------------------------------------- strings

ANOMALY_TEXTS = [
    ("SHIELD_STRENGTH_MULTIPLIER", "Weak Shields",
     "Charged dust saps shield generators: shields lose <AMOUNT> percent of their strength."),
    ("ENGINE_SPEED_MULTIPLIER", "Drive Interference",
     "Gravity eddies drag on every drive: engines lose <AMOUNT> percent of their thrust."),
    ("WEAPON_RANGE_MULTIPLIER", "Sensor Haze",
     "Ion haze blinds targeting: weapon ranges shrink by <AMOUNT> percent."),
    ("ENGINES_REQUIRED", "Engines Required", "Only ships with at least one engine may deploy."),
    ("SHIELDS_INOPERABLE", "Shield Blackout", "Shield generators do not work here."),
    ("FIGHTERS_INOPERABLE", "No Fighters", "The storm is too rough for fighters to launch."),
    ("CRUISERS_INOPERABLE", "No Cruisers", "The lanes are too narrow for cruisers."),
    ("CLOAK_INOPERABLE", "Cloak Disruption", "Cloaking fields collapse in this radiation."),
    ("TRACTOR_INOPERABLE", "Tractor Damping", "Tractor beams cannot hold in this field."),
    ("REPAIR_INOPERABLE", "Repair Drones Grounded", "Repair drones cannot work in this field."),
]

BONUS_TEXTS = [("BONUS_DESC_ARMORBOOST", "Armour"), ("BONUS_DESC_SHIELDBOOST", "Shields"),
               ("BONUS_DESC_SPEEDBOOST", "Speed"), ("BONUS_DESC_INTEGRITYBOOST", "Hull integrity"),
               ("BONUS_DESC_POWERBOOST", "Power output"), ("BONUS_DESC_COSTBOOST", "Module cost")]


def strings_block():
    out = ["// ---- starter content: anomalies and hull bonuses (tools/content/make_data.py) ----"]
    for kind, name, desc in ANOMALY_TEXTS:
        out.append("UI_%s=%s" % (kind, name))
        out.append("ANOMALYDESC_%s=%s" % (kind, desc))
    for key, text in BONUS_TEXTS:
        out.append("%s=%s" % (key, text))
    out.append("// ---- end of starter content ----")
    return "\n".join(out) + "\n"


def make_strings():
    """Replace our block in data/strings.ini, keeping every other helper's lines."""
    path = os.path.join(DATA, "strings.ini")
    begin = "// ---- starter content:"
    end = "// ---- end of starter content ----"
    if os.path.exists(path):
        with open(path) as f:
            text = f.read()
    else:
        text = "[strings]\n"
    if "[strings]" not in text:
        text = "[strings]\n" + text
    if begin in text and end in text:
        a = text.index(begin)
        b = text.index(end) + len(end)
        if b < len(text) and text[b] == "\n":
            b += 1
        text = text[:a] + text[b:]
    # Our block sits right after the section header so other sections never swallow it.
    head = text.index("[strings]") + len("[strings]\n")
    text = text[:head] + strings_block() + text[head:]
    with open(path, "w", newline="\n") as f:
        f.write(text)


# ---------------------------------------------------------------- effects

PARTICLES = {
    # name: (type, frame, first/last, sizes, alpha falloff, rate, initial, lifetime, velocity)
    "engine_exhaust": ("BURN", 0, 1, 1.5, 3.0, 0.04, 30, 0, 0, 0.3),
    "damage_sprite_sparks": ("BURN", 2, 3, 0.6, 1.2, 0.05, 12, 0, 0, 1.2),
    "damage_sprite_smoke": ("STANDARD", 8, 11, 2.0, 4.0, 0.012, 6, 0, 0, 0.2),
    "hulk_smoke": ("STANDARD", 8, 11, 3.0, 6.0, 0.008, 4, 0, -1, 0.15),
    "ship_emmiter_smoke_frigate": ("STANDARD", 8, 11, 2.5, 5.0, 0.01, 8, 0, 0, 0.25),
    "ship_emmiter_flames_frigate": ("BURN", 4, 7, 1.5, 3.0, 0.04, 14, 0, 0, 0.4),
    "ship_emmiter_flames_highlod": ("BURN", 4, 7, 0.8, 1.6, 0.05, 20, 0, 0, 0.4),
    "ship_emmiter_smoke_frigate_highlod": ("STANDARD", 8, 11, 1.2, 2.4, 0.015, 10, 0, 0, 0.2),
    "ship_emmiter_flames_frigate_highlod": ("BURN", 4, 7, 0.8, 1.4, 0.05, 16, 0, 0, 0.35),
    "ship_emmiter_smoke_fighter": ("STANDARD", 8, 11, 0.8, 1.6, 0.02, 8, 0, 0, 0.2),
    "ship_emmiter_flames_fighter": ("BURN", 4, 7, 0.5, 1.0, 0.06, 12, 0, 0, 0.3),
    "debris_destroyed": ("BURN", 2, 3, 0.5, 1.0, 0.06, 0, 10, 200, 1.5),
    "fragmented_plasma_torpedo": ("BURN", 12, 13, 1.0, 2.0, 0.05, 25, 0, 0, 0.5),
    "exp_flash": ("BURN", 16, 16, 8.0, 14.0, 0.08, 0, 2, 100, 0.0),
    "exp_fireball": ("BURN", 4, 7, 3.0, 7.0, 0.03, 0, 14, 150, 1.0),
    "exp_sparks": ("BURN", 2, 3, 0.5, 1.2, 0.03, 0, 24, 120, 3.0),
    "exp_smoke": ("STANDARD", 8, 11, 3.0, 8.0, 0.006, 0, 10, 200, 0.4),
    "exp_big_fireball": ("BURN", 4, 7, 8.0, 16.0, 0.02, 0, 20, 200, 1.5),
    # The burning plumes of a dying ship: dark smoke and its fire, trailing the plume head.
    "plume": ("STANDARD", 8, 11, 5.0, 10.0, 0.012, 45, 0, 2500, 0.05),
    "plumeburn": ("BURN", 4, 7, 3.0, 6.0, 0.035, 60, 0, 2500, 0.05),
    # The small blast where a missile's flight ends.
    "smallexp2_flames": ("BURN", 4, 7, 1.5, 3.5, 0.04, 0, 8, 100, 0.6),
    "smallexp2_sparks": ("BURN", 2, 3, 0.4, 0.9, 0.04, 0, 10, 100, 2.0),
    "smallexp2_smoke": ("STANDARD", 8, 11, 1.5, 4.0, 0.01, 0, 5, 150, 0.25),
}

EXPLOSIONS = {
    "exp_frigate": ["exp_flash", "exp_big_fireball", "exp_sparks", "exp_smoke"],
    "exp_frigatebreakup": ["exp_big_fireball", "exp_sparks", "exp_smoke"],
    "exp_fighter": ["exp_flash", "exp_fireball", "exp_sparks"],
    "exp_fighter_lod": ["exp_fireball"],
    "exp_small": ["exp_flash", "exp_fireball", "exp_sparks"],
    "exp_small2": ["exp_fireball", "exp_sparks", "exp_smoke"],
    "exp_small2lod": ["exp_fireball"],
    "exp_small2blacksmoke": ["exp_smoke"],
    "exp_medium2": ["exp_flash", "exp_big_fireball", "exp_sparks", "exp_smoke"],
    "exp_medium2_lod": ["exp_big_fireball"],
    "exp_angleddebris": ["exp_sparks", "exp_smoke"],
    "exp_smallangleddebris": ["exp_sparks"],
    "exp_shieldimpact_lod": ["exp_flash"],
    "exp_sparkburst": ["exp_sparks"],
    "exp_cruiser_plumecenter": ["exp_flash", "exp_big_fireball", "exp_smoke"],
}


def make_effects():
    for name, (typ, f0, f1, smin, smax, fall, rate, initial, life, vel) in PARTICLES.items():
        cfg = [("Name", name), ("MinXVelocity", -vel), ("MaxXVelocity", vel),
               ("MinYVelocity", -vel), ("MaxYVelocity", vel), ("MinSize", smin),
               ("MaxSize", smax), ("AlphaFalloff", fall), ("SizeFalloff", 0.01),
               ("SpeedFalloff", 0.02), ("XScatter", smin), ("YScatter", smin),
               ("ParticlesPerSecond", rate), ("InitialParticles", initial), ("Lifetime", life),
               ("Type", typ), ("UVFrame", f0), ("UVFrameLast", f1), ("MinSpinSpeed", -2),
               ("MaxSpinSpeed", 2), ("BiasScalar", 1.0), ("IsAngled", 1 if initial else 0)]
        write("particleconfigs/%s.txt" % name, section("config", cfg))
    for name, emitters in EXPLOSIONS.items():
        text = section("config", [("MinZoomLOD", 0), ("MaxZoomLOD", -1),
                                  ("VisibleCheckRadius", 300), ("ConfigName", name)])
        text += "[emmiters]\n" + "".join(e + "\n" for e in emitters) + "\n"
        write("explosions/%s.txt" % name, text)


def main():
    make_races()
    make_hulls()
    make_modules()
    make_designs()
    make_behaviours_and_comms()
    make_scenarios()
    make_sample_deployment()
    make_effects()
    make_strings()
    print("wrote %d files" % len(written))


if __name__ == "__main__":
    main()
