#!/usr/bin/python3
"""Lists the resources the client asks for and checks that assets/ has them.

Sources of names:
  - game/ C++: string literals (or constants holding one, or sums of these)
    passed to the resource loaders: Inventory.LoadSprite, LoadSpriteRong,
    LoadObjectResource, LoadAnimator, GetObj, GetEffect, GetObjRong, the menu
    openers (GameData/Menu/...), Resources::Load, Sprites::Load, the audio calls
    PlaySound / SetSoundBg, and any complete "GameData/..." literal;
  - assets/**/*.json (scenes, templates, packages): sprite, clip, controller
    and template fields, i.e. every string value naming "GameData/..." or
    "Assets/...".
A name built at run time ("Dao" + level, a name sent by the server) is not a
literal and is not listed; the art generator's families cover those.

  scripts/resources.py list [--json]   every name, one "kind name" a line
  scripts/resources.py check           the names assets/ lacks; exit 1 if any
                                       is neither run-time nor pending

Kinds: sprite (GameData/... .png), dragon (a texture of the dragon package,
found by its bare name), template (.json), animator (.json), audio
(.wav/.ogg).
"""

import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
GAME = os.path.join(ROOT, "game")

# Names that arrive from the server at run time (pushes, answers, packages it
# serves) and so are not expected in assets/.
RUNTIME_NAMES = {
}

# Templates and animators that need hand-authored game data and are being
# written on another branch; the check accepts them until they land.
PENDING_GAME_DATA = {
    ("template", "GameData/Skill/SkillLoiDinh"),
    ("animator", "GameData/Animator/VuonTao"),
    ("animator", "GameData/Animator/KhoLua"),
    ("animator", "GameData/Animator/ThuyenRong"),
}

# Loader call -> (kind, prefix added to the literal).
CALLS = {
    "LoadSprite": ("sprite", "GameData/Sprite/"),
    "LoadSpriteRong": ("dragon", ""),
    "LoadObjectResource": ("template", ""),
    "LoadAnimator": ("animator", "GameData/Animator/"),
    "GetObj": ("template", "GameData/Object/"),
    "GetEffect": ("template", "GameData/Effect/"),
    "GetObjRong": ("template", "GameData/DragonChuaBuild/"),
    "OpenMenu": ("template", "GameData/Menu/"),
    "GetCreateMenu": ("template", "GameData/Menu/"),
    "CreateMenu": ("template", "GameData/Menu/"),
    "PlaySound": ("audio", "GameData/Sound/"),
    "SetSoundBg": ("audio", "GameData/Sound/"),
    "Sprites::Load": ("sprite", ""),
    "Resources::Load<engine::Template>": ("template", ""),
    "Resources::Load<engine::Sprite>": ("sprite", ""),
}

CALL_RE = re.compile(r"(?<!\w)(" + "|".join(re.escape(c) for c in sorted(CALLS, key=len, reverse=True)) + r")\(")
CONST_RE = re.compile(
    r"constexpr\s+(?:const\s+)?(?:std::string_view|char\s*\*|char)\s*(k\w+)(?:\[\])?\s*(?:=\s*|\{)\s*\"([^\"]*)\""
)
LITERAL_RE = re.compile(r'"((?:[^"\\]|\\.)*)"')
GAMEDATA_LITERAL_RE = re.compile(r'"(GameData/[^"\\]*)"(?!\s*\+)')
GAMEDATA_FOLDERS = {
    "Menu": "template", "Object": "template", "Effect": "template", "Skill": "template",
    "SkillDra": "template", "Dao": "template", "Item": "template", "DragonChuaBuild": "template",
    "QuaiVienChinh": "template", "LanSu": "template", "Rong": "template",
    "Animator": "animator", "Sprite": "sprite", "Sound": "audio",
}


def first_argument(text, start):
    """The first argument of the call whose "(" ends at `start`."""
    depth, i, quote = 0, start, False
    while i < len(text):
        c = text[i]
        if quote:
            if c == "\\":
                i += 1
            elif c == '"':
                quote = False
        elif c == '"':
            quote = True
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif c == "," and depth == 0:
            break
        i += 1
    return text[start:i].strip()


def resolve_arg(arg, consts):
    """The string value of a call's first argument, or None when built at run time."""
    parts = [p.strip() for p in arg.split("+")]
    out = ""
    for p in parts:
        m = re.fullmatch(r'"((?:[^"\\]|\\.)*)"', p)
        if m:
            out += m.group(1)
            continue
        m = re.fullmatch(r"(?:std::string(?:_view)?\()?(k\w+)\)?", p)
        if m and m.group(1) in consts:
            out += consts[m.group(1)]
            continue
        return None
    return out or None


def names_in_text(text, events=False):
    """(kind, name) of every resource a C++ source asks for by a fixed name.

    events: an event screen's source, where GetCreateMenu of the screen itself
    (not of the shell's AllMenu) names a template of the event's own folder,
    "GameData/" + nameEvent + "/", which is known only at run time."""
    found = set()
    # Comments hold usage examples, not requests.
    text = re.sub(r"//[^\n]*", "", text)
    consts = dict(CONST_RE.findall(text))
    for m in CALL_RE.finditer(text):
        call, arg = m.group(1), first_argument(text, m.end())
        value = resolve_arg(arg, consts)
        if value is None:
            continue
        kind, prefix = CALLS[call]
        if events and call == "GetCreateMenu" and "AllMenu" not in text[max(0, m.start() - 24):m.start()]:
            continue
        if call == "LoadObjectResource" and not value.startswith("GameData/"):
            continue
        found.add((kind, value if value.startswith(prefix) else prefix + value))
    for lit in GAMEDATA_LITERAL_RE.findall(text):
        folder = lit.split("/")[1] if lit.count("/") >= 2 else ""
        if lit.endswith("/") or folder not in GAMEDATA_FOLDERS:
            continue
        found.add((GAMEDATA_FOLDERS[folder], lit))
    return found


def names_in_code():
    found = set()
    for base, _, files in os.walk(GAME):
        for f in sorted(files):
            if f.endswith((".cpp", ".h")):
                with open(os.path.join(base, f), encoding="utf-8") as src:
                    events = os.path.relpath(base, GAME).split(os.sep)[0] == "events"
                    found |= names_in_text(src.read(), events)
    return found


def asset_files():
    out = []
    for base, _, files in os.walk(ASSETS):
        for f in files:
            if f.endswith(".json"):
                out.append(os.path.join(base, f))
    return sorted(out)


def names_in_assets():
    found = set()

    def walk(o, key):
        if isinstance(o, dict):
            for k, v in o.items():
                walk(v, k)
        elif isinstance(o, list):
            for v in o:
                walk(v, key)
        elif isinstance(o, str) and (o.startswith("GameData/") or o.startswith("Assets/")):
            if key == "controller" or o.startswith("GameData/Animator/"):
                found.add(("animator", o))
            elif key == "template":
                found.add(("template", o))
            elif key in ("clip", "audio", "sound"):
                found.add(("audio", o))
            elif key in ("shader", "materials", "material"):
                pass
            else:
                found.add(("sprite", o))

    for path in asset_files():
        rel = os.path.relpath(path, ASSETS)
        if rel.endswith(".sprite.json") or rel.startswith("GameData/EngineDemo") or rel.startswith("Scenes/EngineDemo"):
            continue
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except ValueError as e:
            sys.exit(f"resources: {rel}: {e}")
        walk(data, None)
    return found


def all_names():
    return sorted(names_in_code() | names_in_assets())


def package_entries():
    """Bare name -> entry path of every file in the asset packages."""
    out = {}
    root = os.path.join(ASSETS, "AssetBundles")
    for base, _, files in os.walk(root):
        for f in files:
            rel = os.path.relpath(os.path.join(base, f), root)
            pkg, _, entry = rel.partition(os.sep)
            out.setdefault(os.path.splitext(f)[0], []).append(entry.replace(os.sep, "/"))
            out.setdefault(entry.replace(os.sep, "/"), []).append(entry.replace(os.sep, "/"))
    return out


def dragon_texture_names(s):
    """The names Inventory.LoadSpriteRong tries for s, in order."""
    names = [s]
    if "GiapThin" in s:
        names.append(s.replace("GiapThin", ""))
    elif "Valentine" in s:
        names.append(s.replace("Valentine", ""))
    names.append(s + "1")
    return names


def exists(kind, name, packages):
    def file(rel):
        return os.path.isfile(os.path.join(ASSETS, rel))

    if kind == "dragon":
        return any(n + ".png" in packages or any(e.endswith(".png") for e in packages.get(n, []))
                   for n in dragon_texture_names(name))
    if name.startswith("Assets/"):
        ext = ".png" if kind == "sprite" else ".json"
        return name + ext in packages
    if kind == "sprite":
        return file(name + ".png")
    if kind in ("template", "animator"):
        return file(name + ".json")
    if kind == "audio":
        return file(name + ".wav") or file(name + ".ogg")
    return False


def missing():
    packages = package_entries()
    return [(k, n) for k, n in all_names() if not exists(k, n, packages)]


def main(argv):
    cmd = argv[1] if len(argv) > 1 else "check"
    if cmd == "list":
        names = all_names()
        if "--json" in argv:
            print(json.dumps([{"kind": k, "name": n} for k, n in names], indent=1))
        else:
            for k, n in names:
                print(k, n)
        return 0
    if cmd == "check":
        bad = []
        for kind, name in missing():
            if name in RUNTIME_NAMES:
                print(f"run-time  {kind} {name}")
            elif (kind, name) in PENDING_GAME_DATA:
                print(f"pending   {kind} {name}")
            else:
                bad.append((kind, name))
        for kind, name in bad:
            print(f"MISSING   {kind} {name}")
        if bad:
            print(f"resources: {len(bad)} resource(s) asked for and not in assets/", file=sys.stderr)
            return 1
        print("resources: every resource asked for is in assets/")
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
