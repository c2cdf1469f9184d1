#!/usr/bin/env node
// Writes the pictures a list names, taken from the installed icon set, as SVG files:
//   extract-pictures.mjs --set PACKAGE_DIR --list pictures.json --out FOLDER
// PACKAGE_DIR is the unpacked npm package of the set (icons.json, info.json,
// package.json). Each entry "ourName": "iconName" of the list becomes FOLDER/ourName.svg;
// SVG files left in FOLDER from an older list are removed. FOLDER/set.json records
// which set and version the pictures come from, and its licence.
// Exits with status 1, naming every picture that cannot be made, when the set lacks any.
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { dirname, join, relative, sep } from "node:path";
import { planPictures } from "./iconify.mjs";

function fail(message) {
    process.stderr.write(`extract-pictures: ${message}\n`);
    process.exit(1);
}

function parseArguments(argv) {
    const options = {};
    for (let i = 0; i < argv.length; i += 2) {
        const key = argv[i];
        if (!["--set", "--list", "--out"].includes(key) || i + 1 >= argv.length) {
            fail(`usage: extract-pictures.mjs --set PACKAGE_DIR --list pictures.json --out FOLDER (at '${key}')`);
        }
        options[key.slice(2)] = argv[i + 1];
    }
    for (const key of ["set", "list", "out"]) if (!options[key]) fail(`--${key} is missing`);
    return options;
}

function readJson(path, what) {
    let text;
    try {
        text = readFileSync(path, "utf8");
    } catch (error) {
        fail(`cannot read ${what} ${path}: ${error.message}`);
    }
    try {
        return JSON.parse(text);
    } catch (error) {
        fail(`${what} ${path} is not valid JSON: ${error.message}`);
    }
}

function svgFilesUnder(folder) {
    if (!existsSync(folder)) return [];
    const found = [];
    for (const entry of readdirSync(folder, { withFileTypes: true })) {
        const path = join(folder, entry.name);
        if (entry.isDirectory()) found.push(...svgFilesUnder(path));
        else if (entry.isFile() && entry.name.endsWith(".svg")) found.push(path);
    }
    return found;
}

// Writes only what changed, so that the build sees unchanged pictures as unchanged.
function writeIfChanged(path, text) {
    if (existsSync(path) && readFileSync(path, "utf8") === text) return false;
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, text);
    return true;
}

const options = parseArguments(process.argv.slice(2));
const set = readJson(join(options.set, "icons.json"), "the icon set");
const info = readJson(join(options.set, "info.json"), "the icon set's description");
const packageJson = readJson(join(options.set, "package.json"), "the icon set's package");
const list = readJson(options.list, "the picture list");

const { pictures, problems } = planPictures(set, list);
if (problems.length) {
    fail(`${options.list}: ${problems.length} picture(s) cannot be made from ${packageJson.name}@${packageJson.version}:\n  ` +
         problems.join("\n  "));
}

mkdirSync(options.out, { recursive: true });
const wanted = new Set();
let written = 0;
for (const picture of pictures) {
    const path = join(options.out, `${picture.name}.svg`);
    wanted.add(path);
    if (writeIfChanged(path, picture.svg)) ++written;
}
let removed = 0;
for (const path of svgFilesUnder(options.out)) {
    if (!wanted.has(path)) {
        rmSync(path);
        ++removed;
    }
}
const source = {
    name: info.name,
    package: packageJson.name,
    version: packageJson.version,
    author: info.author?.name,
    link: info.author?.url,
    license: info.license?.spdx ?? info.license?.title,
    licenseLink: info.license?.url,
    pictures: pictures.length,
};
writeIfChanged(join(options.out, "set.json"), JSON.stringify(source, null, 2) + "\n");
const where = relative(process.cwd(), options.out).split(sep).join("/") || ".";
process.stdout.write(`extract-pictures: ${pictures.length} pictures from ${source.name} ${source.version} in ${where}` +
                     ` (${written} written, ${removed} removed)\n`);
