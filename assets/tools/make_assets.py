#!/usr/bin/env python3
"""Draws the table's pictures and records its sounds into assets/.

Run from anywhere: python3 assets/tools/make_assets.py. Needs ImageMagick's
convert, espeak-ng and sox (see README.md); the build only uses the output.
"""
import os
import shutil
import subprocess
import sys
import tempfile

ASSETS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SYMBOL_FONT = "DejaVu-Sans"
TEXT_FONT = "DejaVu-Sans-Bold"

CARD_W, CARD_H = 240, 352  # twice the card's canvas size, so a selected card stays sharp
CARD_RADIUS = 18

# Suit art: the symbol and its colour, after the French deck the players know.
SUITS = {
    "bastoni": ("\u2663", "#1a1a1a"),
    "coppe": ("\u2665", "#c8102e"),
    "spade": ("\u2660", "#1a1a1a"),
    "denari": ("\u2666", "#c8102e"),
}
RANKS = [("ace", "A"), ("king", "K"), ("queen", "Q"), ("jack", "J"),
         ("10", "10"), ("9", "9"), ("8", "8"), ("7", "7")]
FACE_RANKS = {"king", "queen", "jack"}

BACKS = [  # colour, pattern
    ("#8b1e2d", "pattern:crosshatch45"), ("#1f3f8b", "pattern:hexagons"),
    ("#1e6b3a", "pattern:checkerboard"), ("#5b2a86", "pattern:circles"),
    ("#8a5a00", "pattern:hs_diagcross"), ("#0f5c66", "pattern:leftshingle"),
    ("#3a3a3a", "pattern:bricks")]
TABLES = [("#2e8b57", "#0b3d20"), ("#2b5fa8", "#0c2348"), ("#a83a2b", "#3d0f0b"),
          ("#6d4c9f", "#24123f"), ("#8b6b2e", "#3a2a0b"), ("#2b8a8a", "#0b3434"),
          ("#555555", "#1b1b1b")]
TABLE_W, TABLE_H = 960, 540

# Spoken calls in Arabic, one per voice value of the table's sounds.
VOICE = {
    "Hokom": "حكم", "San": "صن", "Ashkal": "أشكل", "Bas": "بس", "HokomThani": "حكم ثاني",
    "Wala": "ولا", "Bastoni": "بستوني", "Coppe": "كوبة", "Spade": "سباتي", "Denari": "ديناري",
    "Warag": "ورق", "Awal": "أول", "Thani": "ثاني", "Sheria": "شيريا", "Akah": "أكه",
    "Sawa": "سوا", "DoubleOpen": "دبل مفتوح", "DoubleLocked": "دبل مقفول",
}
# Effects as sox synthesis arguments.
EFFECTS = {
    "DrawCards": ["synth", "0.05", "brownnoise", "fade", "0", "0.05", "0.04", "repeat", "5",
                  "vol", "0.6"],
    "PlayCard": ["synth", "0.08", "pinknoise", "fade", "q", "0.002", "0.08", "0.07",
                 "highpass", "800", "vol", "0.8"],
    "BaitTake": ["synth", "0.35", "pinknoise", "band", "1200", "900", "fade", "h", "0.15",
                 "0.35", "0.2", "vol", "0.7"],
    "ScoreMenuOpen": ["synth", "0.6", "sine", "660", "sine", "880", "remix", "-", "fade", "0",
                      "0.6", "0.5", "vol", "0.5"],
}
SAMPLE_RATE = "22050"


def run(args):
    subprocess.run(args, check=True)


def out(rel):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def rounded_card(fill, stroke):
    return ["-size", f"{CARD_W}x{CARD_H}", "xc:none", "-fill", fill, "-stroke", stroke,
            "-strokewidth", "4", "-draw",
            f"roundrectangle 3,3 {CARD_W - 4},{CARD_H - 4} {CARD_RADIUS},{CARD_RADIUS}"]


def card_face(suit, rank_file, rank_text):
    symbol, colour = SUITS[suit]
    args = ["convert"] + rounded_card("#fdfbf5", "#9a9a9a")
    # Corner index top left; the card turns half round and gets it again.
    corner = ["-stroke", "none", "-fill", colour, "-gravity", "NorthWest",
              "-font", TEXT_FONT, "-pointsize", "46", "-annotate", "+16+10", rank_text,
              "-font", SYMBOL_FONT, "-pointsize", "40", "-annotate", "+18+62", symbol]
    args += corner + ["-rotate", "180"] + corner + ["-rotate", "180", "-font", TEXT_FONT]
    if rank_file in FACE_RANKS:
        args += ["-fill", "none", "-stroke", colour, "-strokewidth", "3", "-draw",
                 f"roundrectangle 58,70 {CARD_W - 58},{CARD_H - 70} 10,10",
                 "-stroke", "none", "-fill", colour, "-gravity", "Center", "-pointsize", "110",
                 "-annotate", "+0-30", rank_text, "-font", SYMBOL_FONT, "-pointsize", "70",
                 "-annotate", "+0+60", symbol]
    else:
        size = "150" if rank_file == "ace" else "110"
        args += ["-font", SYMBOL_FONT, "-gravity", "Center", "-pointsize", size,
                 "-annotate", "+0+0", symbol]
    args += ["-strip", "PNG32:" + out(f"cards/faces/{suit}_{rank_file}.png")]
    run(args)


def card_back(index, colour, pattern):
    path = out(f"cards/backs/back_{index}.png")
    with tempfile.TemporaryDirectory() as tmp:
        tile = os.path.join(tmp, "tile.png")
        run(["convert", "-size", f"{CARD_W - 36}x{CARD_H - 36}", "tile:" + pattern,
             "-fill", "#f2e6c8", "-opaque", "black", "-fill", colour, "-opaque", "white", tile])
        run(["convert"] + rounded_card(colour, "#f2e6c8") +
            [tile, "-gravity", "Center", "-composite",
             "-fill", "none", "-stroke", "#f2e6c8", "-strokewidth", "5", "-draw",
             f"roundrectangle 16,16 {CARD_W - 17},{CARD_H - 17} 10,10",
             "-strip", "PNG32:" + path])
        # Keep the rounded corners clear of the pattern.
        run(["convert", path, "(", "-size", f"{CARD_W}x{CARD_H}", "xc:none", "-fill", "white",
             "-draw", f"roundrectangle 3,3 {CARD_W - 4},{CARD_H - 4} {CARD_RADIUS},{CARD_RADIUS}",
             ")", "-compose", "DstIn", "-composite", "-strip", "PNG32:" + path])


def table(index, centre, edge):
    run(["convert", "-seed", "1", "-size", f"{TABLE_W}x{TABLE_H}", f"radial-gradient:{centre}-{edge}",
         "-attenuate", "0.15", "+noise", "Uniform", "-colors", "96", "-strip",
         "PNG8:" + out(f"tables/table_{index}.png")])


def suit_disc(symbol, colour, size, path):
    half = size // 2
    run(["convert", "-size", f"{size}x{size}", "xc:none", "-fill", "#fdfbf5", "-stroke",
         "#c9b98f", "-strokewidth", str(max(2, size // 40)), "-draw",
         f"circle {half},{half} {half},{size // 32 + 1}", "-stroke", "none", "-font",
         SYMBOL_FONT, "-fill", colour, "-gravity", "Center", "-pointsize", str(size * 3 // 4),
         "-annotate", "+0+0", symbol, "-strip", "PNG32:" + out(path)])


def round_icon(draw, path):
    run(["convert", "-size", "128x128", "xc:none", "-fill", "#f2e6c8", "-draw",
         "circle 64,64 64,4", "-fill", "#2b2b2b", "-stroke", "#2b2b2b"] + draw +
        ["-strip", "PNG32:" + out(path)])


def table_marks():
    """The marks of the table's state: whose turn it is, the led card, the shade under a dialog."""
    run(["convert", "-size", "160x160", "xc:none", "-fill", "none", "-stroke", "#ffd54a",
         "-strokewidth", "12", "-draw", "circle 80,80 80,10", "-blur", "0x2", "-strip",
         "PNG32:" + out("ui/table/turn_ring.png")])
    run(["convert", "-size", "280x392", "xc:none", "-fill", "#ffd54a", "-draw",
         "roundrectangle 12,12 267,379 30,30", "-blur", "0x5", "-strip",
         "PNG32:" + out("ui/table/led_glow.png")])
    run(["convert", "-size", "16x16", "xc:#000000a6", "-strip", "PNG32:" + out("ui/table/shade.png")])


def ui_pictures():
    for suit, (symbol, colour) in SUITS.items():
        suit_disc(symbol, colour, 96, f"ui/suits/{suit}.png")
        suit_disc(symbol, colour, 256, f"ui/logos/{suit}.png")
    # Lock: a shackle over a body.
    run(["convert", "-size", "96x96", "xc:none", "-fill", "none", "-stroke", "#e8c547",
         "-strokewidth", "10", "-draw", "arc 26,10 70,60 180,360", "-stroke", "none",
         "-fill", "#e8c547", "-draw", "roundrectangle 16,40 80,90 8,8", "-fill", "#5a4a12",
         "-draw", "circle 48,62 48,56", "-draw", "rectangle 45,62 51,78", "-strip",
         "PNG32:" + out("ui/table/lock.png")])
    run(["convert", "-size", "96x96", "xc:none", "-fill", "#e8c547", "-stroke", "#5a4a12",
         "-strokewidth", "4", "-draw", "circle 48,48 48,4", "-stroke", "none", "-fill", "#5a4a12",
         "-font", TEXT_FONT, "-gravity", "Center", "-pointsize", "56", "-annotate", "+0+0", "D",
         "-strip", "PNG32:" + out("ui/table/dealer.png")])
    # Panels, buttons and the bubble carry their own colours: the scene draws white text on them.
    run(["convert", "-size", "256x24", "xc:none", "-fill", "#4cd964", "-draw",
         "roundrectangle 0,0 255,23 11,11", "-strip", "PNG32:" + out("ui/table/timer_bar.png")])
    # Opaque: nothing of the table shows through a panel.
    run(["convert", "-size", "256x160", "xc:none", "-fill", "#0d2a1e", "-stroke", "#d4af37",
         "-strokewidth", "4", "-draw", "roundrectangle 3,3 252,156 26,26", "-strip",
         "PNG32:" + out("ui/table/panel.png")])
    table_marks()
    run(["convert", "-size", "256x96", "gradient:#a3412f-#5c1a10", "-alpha", "set", "(", "-size", "256x96",
         "xc:none", "-fill", "white", "-draw", "roundrectangle 1,1 254,94 34,34", ")",
         "-compose", "DstIn", "-composite", "-compose", "Over", "-fill", "none", "-stroke",
         "#d4af37", "-strokewidth", "4", "-draw", "roundrectangle 3,3 252,92 32,32", "-strip",
         "PNG32:" + out("ui/table/button.png")])
    run(["convert", "-size", "256x128", "xc:none", "-fill", "#1b1b1bdd", "-stroke", "#f2e6c8",
         "-strokewidth", "3", "-draw", "roundrectangle 3,3 252,100 28,28", "-stroke", "none",
         "-draw", "polygon 40,98 80,98 30,126", "-strip", "PNG32:" + out("ui/table/bubble.png")])
    run(["convert", "-size", "128x128", "xc:none", "-fill", "#d9d9d9", "-draw",
         "circle 64,64 64,2", "-fill", "#8c8c8c", "-draw", "circle 64,48 64,24", "-draw",
         "ellipse 64,118 40,34 180,360", "-strip", "PNG32:" + out("ui/table/default_photo.png")])
    round_icon(["-draw", "roundrectangle 28,34 100,82 12,12", "-draw",
                "polygon 44,80 60,80 40,100"], "ui/table/chat.png")
    round_icon(["-fill", "none", "-strokewidth", "6", "-draw", "circle 64,64 64,28",
                "-fill", "#2b2b2b", "-draw", "circle 52,56 52,51", "-draw", "circle 76,56 76,51",
                "-fill", "none", "-draw", "arc 46,60 82,86 20,160"], "ui/table/emoji.png")
    round_icon(["-strokewidth", "0", "-draw", "rectangle 34,40 94,50", "-draw",
                "rectangle 34,60 94,70", "-draw", "rectangle 34,80 94,90"],
               "ui/table/settings.png")


def voice_calls():
    with tempfile.TemporaryDirectory() as tmp:
        for name, words in VOICE.items():
            raw = os.path.join(tmp, name + ".wav")
            run(["espeak-ng", "-v", "ar", "-s", "150", "-w", raw, words])
            run(["sox", "-R", raw, "-r", SAMPLE_RATE, "-c", "1", "-b", "16",
                 out(f"sounds/voice/{name}.wav"), "norm", "-1"])


def effects():
    for name, synth in EFFECTS.items():
        run(["sox", "-R", "-n", "-r", SAMPLE_RATE, "-c", "1", "-b", "16",
             out(f"sounds/effects/{name}.wav")] + synth)


# Economy: product icons, the lucky wheel, the scratch-card boxes and the house advertisement.
WHEEL_SIZE = 640
WHEEL_COLOURS = ["#c0392b", "#f2e6c8", "#1e8449", "#f2e6c8", "#2471a3", "#f2e6c8", "#7d3c98", "#f2e6c8"]


def gem(path, size):
    s = size
    run(["convert", "-size", f"{s}x{s}", "xc:none", "-fill", "#3fc1e8", "-stroke", "#0b5e7a",
         "-strokewidth", str(max(2, s // 32)), "-draw",
         f"polygon {s*0.2},{s*0.38} {s*0.35},{s*0.18} {s*0.65},{s*0.18} {s*0.8},{s*0.38} {s*0.5},{s*0.86}",
         "-fill", "#bdefff", "-stroke", "none", "-draw",
         f"polygon {s*0.35},{s*0.2} {s*0.5},{s*0.38} {s*0.3},{s*0.38}",
         "-strip", "PNG32:" + out(path)])


def coins(path, size):
    s = size
    draw = []
    for i, (x, y) in enumerate([(0.38, 0.62), (0.62, 0.62), (0.5, 0.4)]):
        draw += ["-fill", "#e8c547", "-stroke", "#8a6d0b", "-strokewidth", str(max(2, s // 40)),
                 "-draw", f"circle {s*x},{s*y} {s*x},{s*(y-0.2)}",
                 "-fill", "none", "-draw", f"circle {s*x},{s*y} {s*x},{s*(y-0.13)}"]
    run(["convert", "-size", f"{s}x{s}", "xc:none"] + draw + ["-strip", "PNG32:" + out(path)])


def crown(path, size):
    s = size
    run(["convert", "-size", f"{s}x{s}", "xc:none", "-fill", "#e8c547", "-stroke", "#8a6d0b",
         "-strokewidth", str(max(2, s // 40)), "-draw",
         f"polygon {s*0.15},{s*0.75} {s*0.15},{s*0.3} {s*0.35},{s*0.5} {s*0.5},{s*0.22} "
         f"{s*0.65},{s*0.5} {s*0.85},{s*0.3} {s*0.85},{s*0.75}",
         "-fill", "#c0392b", "-draw", f"circle {s*0.5},{s*0.62} {s*0.5},{s*0.56}",
         "-strip", "PNG32:" + out(path)])


def gift_box(path, size, colour):
    s = size
    run(["convert", "-size", f"{s}x{s}", "xc:none", "-fill", colour, "-stroke", "#3b2a10",
         "-strokewidth", str(max(2, s // 40)), "-draw",
         f"roundrectangle {s*0.14},{s*0.36} {s*0.86},{s*0.9} {s//20},{s//20}",
         "-draw", f"roundrectangle {s*0.08},{s*0.24} {s*0.92},{s*0.4} {s//24},{s//24}",
         "-fill", "#e8c547", "-stroke", "none",
         "-draw", f"rectangle {s*0.45},{s*0.24} {s*0.55},{s*0.9}",
         "-fill", "none", "-stroke", "#e8c547", "-strokewidth", str(max(3, s // 16)),
         "-draw", f"ellipse {s*0.38},{s*0.18} {s*0.12},{s*0.07} 0,360",
         "-draw", f"ellipse {s*0.62},{s*0.18} {s*0.12},{s*0.07} 0,360",
         "-strip", "PNG32:" + out(path)])


def wheel(path):
    import math
    s = WHEEL_SIZE
    c, r = s / 2, s / 2 - 8
    draw = []
    # Division k is centred k eighths of a turn counter-clockwise from the top, where the
    # pointer stands: turning the wheel clockwise by k eighths brings it under the pointer.
    for k, colour in enumerate(WHEEL_COLOURS):
        a0, a1 = math.radians(45 * k - 22.5), math.radians(45 * k + 22.5)
        p0 = (c - r * math.sin(a0), c - r * math.cos(a0))
        p1 = (c - r * math.sin(a1), c - r * math.cos(a1))
        draw += ["-fill", colour, "-draw",
                 f"path 'M {c},{c} L {p0[0]:.1f},{p0[1]:.1f} A {r},{r} 0 0,0 {p1[0]:.1f},{p1[1]:.1f} Z'"]
    run(["convert", "-size", f"{s}x{s}", "xc:none", "-stroke", "#d4af37", "-strokewidth", "4"] + draw +
        ["-fill", "none", "-strokewidth", "12", "-draw", f"circle {c},{c} {c},{8}",
         "-fill", "#d4af37", "-strokewidth", "2", "-draw", f"circle {c},{c} {c},{c - 40}",
         "-strip", "PNG32:" + out(path)])
    run(["convert", "-size", "96x120", "xc:none", "-fill", "#f2e6c8", "-stroke", "#5c1a10",
         "-strokewidth", "5", "-draw", "polygon 8,8 88,8 48,112", "-strip",
         "PNG32:" + out("ui/economy/wheel_pointer.png")])


def house_ad(path):
    w, h = 1000, 560
    with tempfile.TemporaryDirectory() as tmp:
        icon = os.path.join(tmp, "wheel.png")
        run(["convert", out("ui/economy/wheel.png"), "-resize", "380x380", icon])
        run(["convert", "-size", f"{w}x{h}", "radial-gradient:#2e7d4f-#0d2a1e", "-fill", "none",
             "-stroke", "#d4af37", "-strokewidth", "8", "-draw",
             f"roundrectangle 6,6 {w - 7},{h - 7} 40,40", icon, "-gravity", "West",
             "-geometry", "+70+0", "-composite",
             out("ui/economy/money.png"), "-gravity", "East", "-geometry", "+250-60", "-composite",
             out("ui/economy/jewelry.png"), "-gravity", "East", "-geometry", "+90+70", "-composite",
             "-strip", "PNG32:" + out(path)])


def economy_pictures():
    # Tabs and gift buttons that are not selected: the button, darker.
    run(["convert", out("ui/table/button.png"), "-modulate", "55,40,100", "-strip",
         "PNG32:" + out("ui/economy/tab_off.png")])
    coins("ui/economy/money.png", 192)
    gem("ui/economy/jewelry.png", 192)
    crown("ui/economy/vip.png", 192)
    gift_box("ui/economy/gift.png", 192, "#c0392b")
    gift_box("ui/economy/box_small.png", 192, "#2471a3")
    gift_box("ui/economy/box_normal.png", 192, "#1e8449")
    gift_box("ui/economy/box_big.png", 192, "#7d3c98")
    run(["convert", "-size", "192x192", "xc:none", "-fill", "#9a8a6a", "-stroke", "#3b2a10",
         "-strokewidth", "5", "-draw", "roundrectangle 10,10 182,182 18,18", "-fill", "#3b2a10",
         "-stroke", "none", "-font", TEXT_FONT, "-pointsize", "110", "-gravity", "Center",
         "-annotate", "+0+0", "?", "-strip", "PNG32:" + out("ui/economy/box_covered.png")])
    wheel("ui/economy/wheel.png")
    house_ad("ui/ads/house_ad.png")


# The map scene's region, as its view projects it: longitudes west to east, latitudes
# south to north, on a picture of MAP_W x MAP_H.
MAP_WEST, MAP_EAST, MAP_SOUTH, MAP_NORTH = 28, 64, 10, 32
MAP_W, MAP_H = 1400, 920
# Coasts as (longitude, latitude), roughly: Arabia with the Levant, Iraq and Iran round
# the Gulf, and Africa west of the Red Sea.
MAP_LAND = [
    [(34.8, 32), (64, 32), (64, 25.2), (61.5, 25.1), (59.0, 25.4), (57.5, 25.7), (56.3, 27.1),
     (54.5, 26.5), (53.0, 26.8), (51.0, 28.0), (50.5, 29.0), (48.8, 30.0), (48.0, 29.3),
     (49.0, 27.5), (50.0, 26.5), (50.2, 25.7), (51.0, 24.6), (51.3, 26.1), (51.6, 25.3),
     (51.6, 24.6), (52.5, 24.2), (54.4, 24.4), (55.3, 25.3), (56.1, 26.1), (56.4, 26.3),
     (56.3, 24.8), (57.5, 23.8), (58.6, 23.6), (59.8, 22.5), (58.5, 20.5), (57.8, 19.0),
     (56.8, 18.7), (55.5, 17.8), (54.0, 17.0), (52.2, 15.6), (50.0, 15.0), (48.0, 14.0),
     (45.0, 12.8), (43.5, 12.7), (43.0, 14.0), (42.6, 15.5), (42.5, 16.5), (41.2, 18.5),
     (40.5, 19.5), (39.1, 21.5), (38.5, 23.0), (37.2, 25.0), (36.5, 26.0), (35.2, 28.0),
     (34.9, 29.5), (34.6, 28.5), (34.3, 27.8), (33.5, 28.5), (32.6, 29.9), (32.3, 31.2),
     (33.5, 31.1), (34.5, 31.5)],
    [(28, 31.0), (30, 31.3), (32.3, 31.2), (32.6, 29.9), (33.5, 27.0), (35.5, 24.0),
     (37.2, 21.0), (38.5, 18.0), (39.5, 15.5), (41.5, 13.5), (43.3, 11.6), (44.5, 10.4),
     (51.2, 11.8), (51.2, 10), (28, 10)],
]


def map_point(lon, lat):
    x = (lon - MAP_WEST) / (MAP_EAST - MAP_WEST) * MAP_W
    y = (MAP_NORTH - lat) / (MAP_NORTH - MAP_SOUTH) * MAP_H
    return f"{x:.0f},{y:.0f}"


def front_pictures():
    args = ["convert", "-size", f"{MAP_W}x{MAP_H}", "gradient:#2f6f9f-#1b4a73",
            "-fill", "none", "-stroke", "#ffffff30", "-strokewidth", "2"]
    for lon in range(30, MAP_EAST + 1, 5):
        args += ["-draw", f"line {map_point(lon, MAP_NORTH)} {map_point(lon, MAP_SOUTH)}"]
    for lat in range(10, MAP_NORTH + 1, 5):
        args += ["-draw", f"line {map_point(MAP_WEST, lat)} {map_point(MAP_EAST, lat)}"]
    args += ["-fill", "#d8bd7f", "-stroke", "#8a6a2e", "-strokewidth", "3"]
    for coast in MAP_LAND:
        args += ["-draw", "polygon " + " ".join(map_point(lon, lat) for lon, lat in coast)]
    args += ["-fill", "none", "-stroke", "#d4af37", "-strokewidth", "6", "-draw",
             f"rectangle 3,3 {MAP_W - 4},{MAP_H - 4}", "-colors", "64", "-strip",
             "PNG8:" + out("ui/front/map.png")]
    run(args)
    # A pin whose point is the bottom middle of the picture.
    run(["convert", "-size", "64x96", "xc:none", "-fill", "#c0392b", "-stroke", "#5c1a10",
         "-strokewidth", "3", "-draw", "path 'M 32,94 L 10,44 A 24,24 0 1,1 54,44 Z'",
         "-fill", "#fdfbf5", "-stroke", "none", "-draw", "circle 32,32 32,22", "-strip",
         "PNG32:" + out("ui/front/marker.png")])
    # The on/off switch: a track with the knob at the right (on) or the left (off).
    for state, track, knob in (("on", "#2e9e55", "148"), ("off", "#6b6b6b", "52")):
        run(["convert", "-size", "200x100", "xc:none", "-fill", track, "-stroke", "#d4af37",
             "-strokewidth", "4", "-draw", "roundrectangle 3,3 196,96 46,46", "-fill",
             "#fdfbf5", "-stroke", "none", "-draw", f"circle {knob},50 {knob},14", "-strip",
             "PNG32:" + out(f"ui/front/switch_{state}.png")])


def main():
    # "economy" and "front" draw only those pictures (convert is all they need).
    if sys.argv[1:] in (["economy"], ["front"]):
        if not shutil.which("convert"):
            sys.exit("make_assets: convert is missing (see assets/tools/README.md)")
        economy_pictures() if sys.argv[1] == "economy" else front_pictures()
        return
    for tool in ("convert", "espeak-ng", "sox"):
        if not shutil.which(tool):
            sys.exit(f"make_assets: {tool} is missing (see assets/tools/README.md)")
    for suit in SUITS:
        for rank_file, rank_text in RANKS:
            card_face(suit, rank_file, rank_text)
    for i, (colour, pattern) in enumerate(BACKS):
        card_back(i, colour, pattern)
    for i, (centre, edge) in enumerate(TABLES):
        table(i, centre, edge)
    ui_pictures()
    economy_pictures()
    front_pictures()
    voice_calls()
    effects()


if __name__ == "__main__":
    main()
