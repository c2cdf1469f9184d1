#!/usr/bin/env python3
"""Writes the characters' skeleton files (Content/Skeletons/) from the koala's parts
(Content/Art/koala/parts.json) and the friends of the map's sections (Content/Map/).
Run it again after changing the parts or the animations below; the files it writes are
the content the game reads (docs/skeleton-format.md)."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "Content"
EASE = [0.25, 0, 0.75, 1]

def key(time, **values):
    return {"time": round(time, 3), **values}

def koala():
    parts = {p["name"]: p for p in json.loads((CONTENT / "Art/koala/parts.json").read_text())["parts"]}
    bone_parts = ["body", "leg_left", "leg_right", "arm_left", "arm_right", "head", "ear_left", "ear_right"]

    def local(part):
        parent = parts[part["parent"]]
        return part["at"][0] - parent["pivot"][0], -(part["at"][1] - parent["pivot"][1])

    def centre(part):
        return part["size"][0] / 2 - part["pivot"][0], -(part["size"][1] / 2 - part["pivot"][1])

    # The root stands on the ground under the feet: the legs reach below the body.
    leg = parts["leg_left"]
    feet = leg["at"][1] - leg["pivot"][1] + leg["size"][1]
    body_height = feet - parts["body"]["pivot"][1]
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": body_height}]
    for name in bone_parts[1:]:
        x, y = local(parts[name])
        bones.append({"name": name, "parent": parts[name]["parent"], "x": x, "y": y})

    def region(part, bone_offset=(0, 0), path=None):
        cx, cy = centre(part)
        return {"path": path or part["picture"][:-4], "x": cx + bone_offset[0], "y": cy + bone_offset[1],
                "width": part["size"][0], "height": part["size"][1]}

    head = parts["head"]
    def on_head(part):
        return part["at"][0] - head["pivot"][0], -(part["at"][1] - head["pivot"][1])

    default = {name: {name: region(parts[name])} for name in bone_parts}
    default["eyes"] = {n: region(parts[n], on_head(parts[n])) for n in ("eyes_open", "eyes_closed")}
    default["mouth"] = {f"mouth_{m}": region(parts[f"mouth_{m}"], on_head(parts[f"mouth_{m}"])) for m in "ABCDEFGHX"}

    slots = []
    def slot(name, bone, attachment=None):
        entry = {"name": name, "bone": bone}
        if attachment: entry["attachment"] = attachment
        slots.append(entry)
    slot("leg_left", "leg_left", "leg_left"); slot("leg_right", "leg_right", "leg_right")
    slot("body", "body", "body"); slot("shirt", "body", "shirt")
    slot("arm_left", "arm_left", "arm_left"); slot("hammer", "arm_right", "hammer"); slot("arm_right", "arm_right", "arm_right")
    slot("ear_left", "ear_left", "ear_left"); slot("ear_right", "ear_right", "ear_right"); slot("head", "head", "head")
    slot("eyes", "head", "eyes_open"); slot("mouth", "head", "mouth_X")
    slot("glasses", "head", "glasses"); slot("hat", "head", "hat")

    eyes_at = on_head(parts["eyes_open"])
    head_top = head["pivot"][1]
    arm = parts["arm_right"]
    paw = -(arm["size"][1] - 24 - arm["pivot"][1])
    skins = [{"name": "default", "attachments": default}]
    def item(category, name, slot_name, attachment):
        skins.append({"name": f"{category}/{name}", "attachments": {slot_name: {slot_name: attachment}}})
    for category, slot_name in (("hat", "hat"), ("glasses", "glasses"), ("body", "shirt"), ("hammer", "hammer")):
        skins.append({"name": f"{category}/none", "attachments": {}})
    # How high each hat's picture sits: its drawing fills more or less of its square.
    for hat, lift in (("top_hat", 40), ("sun_hat", 10), ("cap", 0), ("graduation_cap", 10), ("helmet", 10)):
        item("hat", hat, "hat", {"path": f"set:hats/{hat}", "x": 0, "y": head_top + lift, "width": 230, "height": 230})
    item("hat", "crown", "hat", {"path": "set:crowns/crown", "x": 0, "y": head_top + 20, "width": 200, "height": 200})
    for glasses in ("glasses", "sunglasses", "goggles"):
        item("glasses", glasses, "glasses",
             {"path": f"set:glasses/{glasses}", "x": eyes_at[0], "y": eyes_at[1], "width": 270, "height": 270})
    for shirt in ("vest", "jumper"):
        b = parts["body"]
        item("body", shirt, "shirt", region(b, path=shirt))
    for hammer in ("hammer", "magic_wand"):
        item("hammer", hammer, "hammer",
             {"path": f"set:hammers/{hammer}", "x": 70, "y": paw + 50, "rotation": -90, "width": 180, "height": 180})

    def rotate(*frames, curve=EASE):
        out = []
        for t, a in frames:
            k = key(t, angle=a)
            if curve is not None: k["curve"] = curve
            out.append(k)
        return out

    def translate(*frames, curve=EASE):
        out = []
        for t, x, y in frames:
            k = key(t, x=x, y=y)
            if curve is not None: k["curve"] = curve
            out.append(k)
        return out

    def attachments(*frames):
        return [key(t, name=n) for t, n in frames]

    face = lambda eyes="eyes_open", mouth="mouth_X": {"eyes": {"attachment": attachments((0, eyes))},
                                                      "mouth": {"attachment": attachments((0, mouth))}}
    animations = {}
    # A blink now and then, as a held pose: an idling koala changes its picture twice a
    # turn, so a screen it stands on is drawn again only then. The first blink comes soon
    # after the koala appears, the next ones every six seconds: each costs the still
    # screen two wake-ups and two presents, which stay under one a second.
    animations["idle"] = {"duration": 6.0,
        "slots": {"eyes": {"attachment": attachments((0, "eyes_open"), (3.6, "eyes_closed"), (3.75, "eyes_open"))},
                  "mouth": {"attachment": attachments((0, "mouth_X"))}}}
    animations["walk"] = {"bones": {
        "leg_left": {"rotate": rotate((0, 18), (0.4, -18), (0.8, 18))},
        "leg_right": {"rotate": rotate((0, -18), (0.4, 18), (0.8, -18))},
        "arm_left": {"rotate": rotate((0, -12), (0.4, 12), (0.8, -12))},
        "arm_right": {"rotate": rotate((0, 12), (0.4, -12), (0.8, 12))},
        "body": {"translate": translate((0, 0, 0), (0.2, 0, 12), (0.4, 0, 0), (0.6, 0, 12), (0.8, 0, 0))},
        "head": {"rotate": rotate((0, 2), (0.4, -2), (0.8, 2))}},
        "slots": face(), "events": [key(0, name="step"), key(0.4, name="step")]}
    animations["talk"] = {"bones": {"head": {"rotate": rotate((0, 0), (0.6, 3), (1.2, 0))}},
                          "slots": {"mouth": {"attachment": attachments(
                              (0, "mouth_B"), (0.15, "mouth_C"), (0.3, "mouth_E"), (0.45, "mouth_A"), (0.6, "mouth_D"),
                              (0.75, "mouth_B"), (0.9, "mouth_F"), (1.05, "mouth_X"))}, "eyes": {"attachment": attachments((0, "eyes_open"))}},
                          "duration": 1.2}
    animations["happy"] = {"bones": {
        "arm_left": {"rotate": rotate((0, -140), (0.5, -155), (1.0, -140))},
        "arm_right": {"rotate": rotate((0, 140), (0.5, 155), (1.0, 140))},
        "root": {"translate": translate((0, 0, 0), (0.25, 0, 50), (0.5, 0, 0), (1.0, 0, 0))},
        "ear_left": {"rotate": rotate((0, 0), (0.25, 8), (0.5, 0))},
        "ear_right": {"rotate": rotate((0, 0), (0.25, -8), (0.5, 0))}},
        "slots": face(mouth="mouth_D"), "events": [key(0.5, name="land")]}
    animations["sad"] = {"bones": {
        "head": {"rotate": rotate((0, 0), (0.5, -7))},
        "ear_left": {"rotate": rotate((0, 0), (0.5, -18))},
        "ear_right": {"rotate": rotate((0, 0), (0.5, 18))},
        "arm_left": {"rotate": rotate((0, 0), (0.5, 8))},
        "arm_right": {"rotate": rotate((0, 0), (0.5, -8))}},
        "slots": {"mouth": {"attachment": attachments((0, "mouth_F"))},
                  "eyes": {"attachment": attachments((0, "eyes_open"), (0.9, "eyes_closed"), (1.1, "eyes_open"))},
                  "body": {"color": [key(0, color="ffffffff", curve=EASE), key(0.5, color="dfe6f2ff")]}},
        "duration": 1.5}
    animations["jump"] = {"bones": {
        "root": {"translate": translate((0, 0, 0), (0.15, 0, -14), (0.45, 0, 160), (0.75, 0, 0), (0.9, 0, 0))},
        "leg_left": {"rotate": rotate((0, 0), (0.45, 22), (0.75, 0))},
        "leg_right": {"rotate": rotate((0, 0), (0.45, -22), (0.75, 0))},
        "arm_left": {"rotate": rotate((0, 0), (0.45, -70), (0.75, 0))},
        "arm_right": {"rotate": rotate((0, 0), (0.45, 70), (0.75, 0))}},
        "slots": face(mouth="mouth_C"), "events": [key(0.75, name="land")]}
    animations["wave"] = {"bones": {
        "arm_right": {"rotate": rotate((0, 150), (0.3, 120), (0.6, 150), (0.9, 120), (1.2, 150))},
        "head": {"rotate": rotate((0, 0), (0.6, 4), (1.2, 0))}},
        "slots": {"mouth": {"attachment": attachments((0, "mouth_C"), (0.6, "mouth_D"))},
                  "eyes": {"attachment": attachments((0, "eyes_open"))}}}
    animations["look-around"] = {"bones": {"head": {"rotate": [
        key(0, angle=0, curve=EASE), key(0.6, angle=10, curve="stepped"), key(1.4, angle=10, curve=EASE),
        key(2.0, angle=-10, curve="stepped"), key(2.6, angle=-10, curve=EASE), key(3.0, angle=0)]}},
        "slots": face()}
    for m in "ABCDEFGHX":
        animations[f"mouth_{m}"] = {"slots": {"mouth": {"attachment": attachments((0, f"mouth_{m}"))}}}
    # The poses a spoken line's animation is made of, one per mouth shape (lip sync).
    for m in "ABCDEFGHX":
        animations[f"pose_lip_sync_{m}"] = {"slots": {"mouth": {"attachment": attachments((0, f"mouth_{m}"))}}}

    return {
        "about": "The koala, made by tools/skeletons/make_skeletons.py from Content/Art/koala/parts.json; the format is docs/skeleton-format.md.",
        "skeleton": {"images": "../Art/koala/", "defaultMix": 0.2},
        "bones": bones, "slots": slots, "skins": skins,
        "events": {"step": {}, "land": {}},
        "animations": animations,
        "mixes": [{"from": "walk", "to": "idle", "duration": 0.15}, {"from": "idle", "to": "walk", "duration": 0.15}],
    }

# A friend has no mouth of its own: it speaks with its whole body, a little squashed for
# a closed mouth and stretched for an open one, as its talk animation does.
FRIEND_MOUTHS = {"A": (1.0, 0.985), "B": (1.005, 1.0), "C": (1.01, 1.025), "D": (1.02, 1.05), "E": (0.99, 1.04),
                 "F": (0.98, 1.03), "G": (1.005, 0.995), "H": (1.01, 1.015), "X": (1.0, 1.0)}

def friend(picture):
    size = 256
    def k(t, **v):
        return key(t, **v)
    poses = {f"pose_lip_sync_{m}": {"bones": {"body": {"scale": [k(0, x=x, y=y)]}}} for m, (x, y) in FRIEND_MOUTHS.items()}
    return {
        "about": "A friend of the koala, made by tools/skeletons/make_skeletons.py from its picture; the format is docs/skeleton-format.md.",
        "skeleton": {"defaultMix": 0.2},
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
        "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
        "skins": [{"name": "default", "attachments": {"body": {"body": {
            "path": f"set:{picture}", "x": 0, "y": size / 2, "width": size, "height": size}}}}],
        "events": {"step": {}},
        "animations": {
            # A slow breath of held poses, in and out once in six seconds (as one breathes
            # at rest): a still screen with a friend on it wakes twice a turn for it.
            "idle": {"duration": 6.0, "bones": {"body": {"scale": [
                k(0, x=1, y=1, curve="stepped"), k(3.0, x=1.01, y=0.985, curve="stepped")]}}},
            "walk": {"bones": {"body": {
                "translate": [k(0, x=0, y=0, curve=EASE), k(0.3, x=0, y=22, curve=EASE), k(0.6, x=0, y=0)],
                "rotate": [k(0, angle=-5, curve=EASE), k(0.3, angle=5, curve=EASE), k(0.6, angle=-5)]}},
                "events": [k(0, name="step")]},
            "talk": {"bones": {"body": {"scale": [k(0, x=1, y=1, curve=EASE), k(0.2, x=1.02, y=1.05, curve=EASE), k(0.4, x=1, y=1)]}}},
            "wave": {"bones": {"body": {"rotate": [k(0, angle=0, curve=EASE), k(0.25, angle=9, curve=EASE),
                                                    k(0.5, angle=0, curve=EASE), k(0.75, angle=-9, curve=EASE), k(1.0, angle=0)]}}},
            "happy": {"bones": {"root": {"translate": [k(0, x=0, y=0, curve=EASE), k(0.3, x=0, y=70, curve=EASE), k(0.6, x=0, y=0), k(0.8, x=0, y=0)]}}},
            "sad": {"duration": 1.0, "bones": {"body": {"rotate": [k(0, angle=0, curve=EASE), k(0.5, angle=-6)],
                                                         "scale": [k(0, x=1, y=1, curve=EASE), k(0.5, x=1.02, y=0.95)]}}},
            "jump": {"bones": {"root": {"translate": [k(0, x=0, y=0, curve=EASE), k(0.4, x=0, y=120, curve=EASE), k(0.8, x=0, y=0)]}}},
            "look-around": {"bones": {"body": {"rotate": [k(0, angle=0, curve=EASE), k(0.7, angle=4, curve="stepped"),
                                                           k(1.5, angle=4, curve=EASE), k(2.2, angle=-4, curve="stepped"),
                                                           k(2.8, angle=-4, curve=EASE), k(3.2, angle=0)]}}},
            **poses,
        },
    }

def write(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, indent=1, ensure_ascii=False) + "\n")

write(CONTENT / "Skeletons/koala.json", koala())
for section in sorted((CONTENT / "Map").glob("section*.json")):
    picture = json.loads(section.read_text())["friend"]["picture"]
    write(CONTENT / "Skeletons/friends" / (pathlib.Path(picture).name + ".json"), friend(picture))
