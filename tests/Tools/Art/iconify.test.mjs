// The picture tool: how icons and aliases of an Iconify set become SVG documents, how a
// picture list is checked, and what the command writes.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { iconToSvg, isPictureName, planPictures, resolveIcon } from "../../../tools/art/iconify.mjs";

const tool = join(dirname(fileURLToPath(import.meta.url)), "../../../tools/art/extract-pictures.mjs");

const set = {
    prefix: "test",
    width: 32,
    height: 32,
    icons: {
        dot: { body: '<circle cx="16" cy="16" r="8"/>' },
        wide: { body: '<rect width="32" height="16"/>', height: 16 },
        shifted: { body: "<path/>", left: 4, top: -2, width: 24 },
        "hand-left": { body: '<path d="M0 0h8v8z"/>' },
    },
    aliases: {
        "hand-right": { parent: "hand-left", hFlip: true },
        "hand-back-left": { parent: "hand-right", hFlip: true },
        "wide-turned": { parent: "wide", rotate: 1 },
        "wide-turned-back": { parent: "wide-turned", rotate: 3 },
        "wide-narrowed": { parent: "wide", width: 20 },
        "loop-a": { parent: "loop-b" },
        "loop-b": { parent: "loop-a" },
    },
};

function viewBox(svg) { return svg.match(/viewBox="([^"]+)"/)[1].split(" ").map(Number); }
function sizeOf(svg) { return [Number(svg.match(/ width="([^"]+)"/)[1]), Number(svg.match(/ height="([^"]+)"/)[1])]; }

test("an icon takes the set's box where it gives none of its own", () => {
    assert.deepEqual(resolveIcon(set, "dot"),
                     { body: set.icons.dot.body, left: 0, top: 0, width: 32, height: 32, rotate: 0, hFlip: false, vFlip: false });
    const shifted = resolveIcon(set, "shifted");
    assert.deepEqual([shifted.left, shifted.top, shifted.width, shifted.height], [4, -2, 24, 32]);
    assert.deepEqual(viewBox(iconToSvg(shifted, 64)), [4, -2, 24, 32]);
});

test("aliases fold their mirroring and turns into the parent's, the nearest box value winning", () => {
    assert.equal(resolveIcon(set, "hand-right").hFlip, true);
    assert.equal(resolveIcon(set, "hand-back-left").hFlip, false, "two mirrorings cancel");
    assert.equal(resolveIcon(set, "wide-turned").rotate, 1);
    assert.equal(resolveIcon(set, "wide-turned-back").rotate, 0, "four quarter turns are none");
    assert.equal(resolveIcon(set, "wide-narrowed").width, 20);
    assert.equal(resolveIcon(set, "wide-narrowed").height, 16, "the parent's own height stays");
    assert.equal(resolveIcon(set, "wide-narrowed").body, set.icons.wide.body);
});

test("an unknown name resolves to nothing and an alias loop is an error", () => {
    assert.equal(resolveIcon(set, "missing"), null);
    assert.equal(resolveIcon({ icons: {} }, "dot"), null);
    assert.throws(() => resolveIcon(set, "loop-a"), /loop/);
});

test("the picture is scaled to the requested size on its longer side", () => {
    const svg = iconToSvg(resolveIcon(set, "wide"), 256);
    assert.deepEqual(sizeOf(svg), [256, 128]);
    assert.deepEqual(viewBox(svg), [0, 0, 32, 16]);
    assert.match(svg, /^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg"/);
    assert.ok(svg.includes(set.icons.wide.body));
    assert.doesNotMatch(svg, /transform/, "an unturned, unmirrored icon needs no transform");
});

// Where an SVG rotate(angle cx cy) sends a point (y grows downwards).
function turn([x, y], quarterTurns, cx, cy) {
    let [dx, dy] = [x - cx, y - cy];
    for (let i = 0; i < quarterTurns; ++i) [dx, dy] = [-dy, dx];
    return [cx + dx, cy + dy];
}

test("a quarter turn keeps the box's centre and shows the whole turned picture", () => {
    const svg = iconToSvg(resolveIcon(set, "wide-turned"), 256);
    assert.deepEqual(sizeOf(svg), [128, 256]);
    const [left, top, width, height] = viewBox(svg);
    const rotation = svg.match(/rotate\((\S+) (\S+) (\S+)\)/).slice(1).map(Number);
    assert.equal(rotation[0], 90);
    const corners = [[0, 0], [32, 0], [32, 16], [0, 16]].map((corner) => turn(corner, 1, rotation[1], rotation[2]));
    assert.equal(Math.min(...corners.map((c) => c[0])), left);
    assert.equal(Math.max(...corners.map((c) => c[0])), left + width);
    assert.equal(Math.min(...corners.map((c) => c[1])), top);
    assert.equal(Math.max(...corners.map((c) => c[1])), top + height);
});

test("a mirrored icon is flipped about its box's centre", () => {
    const svg = iconToSvg(resolveIcon(set, "hand-right"), 32);
    assert.match(svg, /<g transform="translate\(16 16\) scale\(-1 1\) translate\(-16 -16\)">/);
    assert.deepEqual(viewBox(svg), [0, 0, 32, 32]);
});

test("picture names stay inside the output folder", () => {
    for (const good of ["coin", "friends/river", "trees/leafy_green", "a/b/c/d"]) assert.ok(isPictureName(good), good);
    for (const bad of ["", "../coin", "/coin", "friends/../../x", "Coin", "coin.svg", "friends//river", "a b", "a/b/c/d/e",
                       "_coin", "coin_"]) {
        assert.ok(!isPictureName(bad), bad);
    }
});

test("a list is checked as a whole: every missing icon and bad name is named", () => {
    const { pictures, problems } =
        planPictures(set, { pictures: { "good/dot": "dot", "bad/hand": "hand-up", "Bad": "dot", "empty/icon": "" } });
    assert.deepEqual(pictures, [], "nothing is made from a list with problems");
    assert.equal(problems.length, 3);
    assert.match(problems[0], /'bad\/hand' wants 'hand-up'.*does not have \(similar: hand-left, hand-right/);
    assert.match(problems[1], /'Bad' is not a picture name/);
    assert.match(problems[2], /'empty\/icon' names no icon/);
    assert.match(planPictures(set, { pictures: {} }).problems[0], /names no pictures/);
    assert.match(planPictures(set, { size: 0, pictures: { dot: "dot" } }).problems[0], /size/);
});

function makeSetPackage(folder) {
    mkdirSync(folder, { recursive: true });
    writeFileSync(join(folder, "icons.json"), JSON.stringify(set));
    writeFileSync(join(folder, "info.json"),
                  JSON.stringify({ name: "Test Set", author: { name: "Someone", url: "https://example.org/set" },
                                   license: { title: "MIT", spdx: "MIT", url: "https://example.org/licence" } }));
    writeFileSync(join(folder, "package.json"), JSON.stringify({ name: "@test/set", version: "1.0.0" }));
}

function run(args) { return spawnSync(process.execPath, [tool, ...args], { encoding: "utf8" }); }

test("the command writes the listed pictures, removes stale ones and records the set", (t) => {
    const work = mkdtempSync(join(tmpdir(), "extract-pictures-"));
    t.after(() => rmSync(work, { recursive: true, force: true }));
    makeSetPackage(join(work, "set"));
    const out = join(work, "out");
    mkdirSync(join(out, "old"), { recursive: true });
    writeFileSync(join(out, "old", "gone.svg"), "<svg/>");
    writeFileSync(join(out, "notes.txt"), "kept");
    const list = join(work, "pictures.json");
    writeFileSync(list, JSON.stringify({ size: 64, pictures: { "sky/dot": "dot", "hands/right": "hand-right" } }));

    const result = run(["--set", join(work, "set"), "--list", list, "--out", out]);
    assert.equal(result.status, 0, result.stderr);
    assert.match(result.stdout, /2 pictures from Test Set 1\.0\.0/);
    assert.equal(readFileSync(join(out, "sky", "dot.svg"), "utf8"), iconToSvg(resolveIcon(set, "dot"), 64));
    assert.match(readFileSync(join(out, "hands", "right.svg"), "utf8"), /scale\(-1 1\)/);
    assert.ok(!existsSync(join(out, "old", "gone.svg")), "a picture no longer listed is removed");
    assert.ok(existsSync(join(out, "notes.txt")), "only SVG files are cleaned up");
    const source = JSON.parse(readFileSync(join(out, "set.json"), "utf8"));
    assert.deepEqual(source, { name: "Test Set", package: "@test/set", version: "1.0.0", author: "Someone",
                               link: "https://example.org/set", license: "MIT",
                               licenseLink: "https://example.org/licence", pictures: 2 });
});

test("the command fails, naming the picture, when the set lacks an icon, and writes nothing", (t) => {
    const work = mkdtempSync(join(tmpdir(), "extract-pictures-"));
    t.after(() => rmSync(work, { recursive: true, force: true }));
    makeSetPackage(join(work, "set"));
    const list = join(work, "pictures.json");
    writeFileSync(list, JSON.stringify({ pictures: { "sky/dot": "dot", "friends/koala": "koala" } }));
    const out = join(work, "out");

    const result = run(["--set", join(work, "set"), "--list", list, "--out", out]);
    assert.equal(result.status, 1);
    assert.match(result.stderr, /1 picture\(s\) cannot be made from @test\/set@1\.0\.0/);
    assert.match(result.stderr, /'friends\/koala' wants 'koala', which the installed set does not have/);
    assert.ok(!existsSync(out));

    const unreadable = run(["--set", join(work, "nowhere"), "--list", list, "--out", out]);
    assert.equal(unreadable.status, 1);
    assert.match(unreadable.stderr, /cannot read the icon set/);
    assert.match(run(["--list", list]).stderr, /usage|missing/);
});
