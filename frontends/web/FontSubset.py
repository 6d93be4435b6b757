#!/usr/bin/python3
"""The page's fonts cut down to the characters the game can show, with fontTools.

    FontSubset.py --root SOURCE_TREE --out DIR FONT...

writes DIR/<name of each FONT>, keeping:
  - what a player may type or a locale may format: printable ASCII, Latin-1, the Cyrillic of
    Russian, the common punctuation (dashes, quotes, the bullet, the ellipsis), the minus sign;
  - every character of every text in both language files and in config.json;
  - every character of every string literal in the game's sources (src/, frontends/sdl/): the
    number suffixes, the number formats' words, the reminders' texts, the password dots.
Then it opens what it wrote and checks that each character of the texts and literals has a glyph
there; one that has none (the source font lacks it) fails the run, naming it and where it comes
from. With --check-only it reads DIR/<name> instead of writing it, and --text FILE adds a file of
plain text to what must be covered (tests use it).

Exit status: 0 every character covered, 1 some lacking, 2 bad arguments or unreadable input,
77 no fontTools on this machine (Debian's python3-fonttools).
"""
import argparse
import json
import logging
import os
import re
import sys

try:
    from fontTools import subset
    from fontTools.ttLib import TTFont
except ImportError:
    print("FontSubset: no fontTools (apt-get install python3-fonttools)", file=sys.stderr)
    sys.exit(77)

RANGES = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x00FF),  # Latin-1: the no-break space, the guillemets, the accented letters
    (0x0400, 0x045F),  # Cyrillic: Russian and its neighbours' letters
    (0x2010, 0x2027),  # dashes, quotes, the bullet, the ellipsis
    (0x2030, 0x203A),  # per mille, primes, single guillemets
    (0x2116, 0x2116),  # the numero sign
    (0x2212, 0x2212),  # the minus sign
]

SOURCE_DIRS = ["src", "frontends/sdl"]
SOURCE_EXTENSIONS = (".cpp", ".h")

# Comments, string literals and character literals of C++, in the order they begin; the raw
# strings the sources use are the plain R"(...)" kind.
TOKENS = re.compile(
    r'//[^\n]*|/\*.*?\*/|(?:u8|u|U|L)?R"\((?P<raw>.*?)\)"|(?:u8|u|U|L)?"(?P<str>(?:\\.|[^"\\\n])*)"|\'(?:\\.|[^\'\\\n])*\'',
    re.S,
)
ESCAPES = re.compile(r"\\(?:u([0-9A-Fa-f]{4})|U([0-9A-Fa-f]{8})|x([0-9A-Fa-f]+)|([0-7]{1,3})|(.))", re.S)
SIMPLE = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def literal_text(body):
    """The characters a C++ string literal's body stands for (hex and octal escapes are bytes of
    the UTF-8 text)."""
    out = bytearray()
    at = 0
    for m in ESCAPES.finditer(body):
        out += body[at : m.start()].encode("utf-8")
        at = m.end()
        u4, u8, hexa, octal, other = m.groups()
        if u4 or u8:
            out += chr(int(u4 or u8, 16)).encode("utf-8")
        elif hexa:
            out.append(int(hexa, 16) & 0xFF)
        elif octal:
            out.append(int(octal, 8) & 0xFF)
        else:
            out += SIMPLE.get(other, other).encode("utf-8")
    out += body[at:].encode("utf-8")
    return out.decode("utf-8", errors="replace")


def drawable(text):
    return {c for c in text if ord(c) >= 0x20 and c not in "\x7f\ufffd"}


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def required(root, extra_texts):
    """Every character the game may draw from its texts, each with the first file it came from."""
    need = {}

    def add(chars, origin):
        for c in chars:
            need.setdefault(c, origin)

    languages = os.path.join(root, "assets", "Languages")
    names = sorted(n for n in os.listdir(languages) if n.endswith(".json"))
    if not names:
        raise OSError(f"no language files in {languages}")
    for name in names + ["../config.json"]:
        path = os.path.normpath(os.path.join(languages, name))
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        add(drawable("".join(json_strings(data))), os.path.relpath(path, root))
    for folder in SOURCE_DIRS:
        for top, _, files in sorted(os.walk(os.path.join(root, folder))):
            for name in sorted(files):
                if not name.endswith(SOURCE_EXTENSIONS):
                    continue
                path = os.path.join(top, name)
                with open(path, encoding="utf-8") as f:
                    code = f.read()
                for m in TOKENS.finditer(code):
                    body = m.group("raw") if m.group("raw") is not None else m.group("str")
                    if body is not None:
                        add(drawable(literal_text(body) if m.group("str") is not None else body), os.path.relpath(path, root))
    for path in extra_texts:
        with open(path, encoding="utf-8") as f:
            add(drawable(f.read()), path)
    return need


def main():
    parser = argparse.ArgumentParser(description="The page's fonts cut down to the game's characters.")
    parser.add_argument("--root", required=True, help="the source tree (assets/, src/, frontends/sdl/)")
    parser.add_argument("--out", required=True, help="the folder the cut fonts go to")
    parser.add_argument("--check-only", action="store_true", help="check the fonts already in --out")
    parser.add_argument("--text", action="append", default=[], help="a plain text file that must be covered too")
    parser.add_argument("fonts", nargs="+")
    args = parser.parse_args()
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops are no news

    try:
        need = required(args.root, args.text)
    except (OSError, ValueError) as e:
        print(f"FontSubset: {e}", file=sys.stderr)
        return 2
    keep = {c for lo, hi in RANGES for c in map(chr, range(lo, hi + 1))} | set(need)
    unicodes = sorted(ord(c) for c in keep)

    os.makedirs(args.out, exist_ok=True)
    lacking = 0
    for font in args.fonts:
        out = os.path.join(args.out, os.path.basename(font))
        if not args.check_only:
            options = subset.Options()
            options.layout_features = ["*"]
            options.legacy_kern = True  # SDL_ttf kerns from the kern table, as on the desktop
            options.notdef_outline = True  # a character outside the set shows as a box, not nothing
            options.name_IDs = ["*"]
            try:
                source = subset.load_font(font, options)
            except Exception as e:  # fontTools raises whatever its readers meet
                print(f"FontSubset: {font} could not be read: {e}", file=sys.stderr)
                return 2
            cutter = subset.Subsetter(options)
            cutter.populate(unicodes=unicodes)
            cutter.subset(source)
            subset.save_font(source, out + ".tmp", options)
            os.replace(out + ".tmp", out)
        try:
            cmap = TTFont(out, lazy=True).getBestCmap()
        except Exception as e:
            print(f"FontSubset: {out} could not be read: {e}", file=sys.stderr)
            return 2
        missing = sorted(c for c in need if ord(c) not in cmap)
        for c in missing:
            print(f"FontSubset: {os.path.basename(out)} lacks U+{ord(c):04X} {c!r} (from {need[c]})", file=sys.stderr)
        lacking += len(missing)
        if not missing:
            print(f"{os.path.basename(out)}: {len(cmap)} characters, {os.path.getsize(out)} bytes; "
                  f"all {len(need)} of the game's texts covered")
    return 1 if lacking else 0


if __name__ == "__main__":
    sys.exit(main())
