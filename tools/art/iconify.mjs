// Reading pictures out of an icon set in Iconify's JSON form: an icon is an SVG body
// drawn in a box (left, top, width, height; the set's defaults where the icon gives
// none), optionally mirrored and turned in quarter turns; an alias names a parent icon
// and may add its own mirroring and turning on top of the parent's.

const defaultBox = 16;
// Aliases of aliases are allowed, but a chain this long can only be a loop.
const longestAliasChain = 32;

// The icon `name` with its parents' properties folded in, or null when the set has
// no icon or alias of that name.
export function resolveIcon(set, name) {
    let turns = 0;
    let hFlip = false;
    let vFlip = false;
    const own = {};
    let current = name;
    for (let depth = 0; depth <= longestAliasChain; ++depth) {
        const icon = set.icons?.[current];
        const alias = icon ? null : set.aliases?.[current];
        const entry = icon ?? alias;
        if (!entry) return null;
        turns += entry.rotate ?? 0;
        if (entry.hFlip) hFlip = !hFlip;
        if (entry.vFlip) vFlip = !vFlip;
        // The nearest definition of a box value wins.
        for (const key of ["left", "top", "width", "height"]) {
            if (own[key] === undefined && entry[key] !== undefined) own[key] = entry[key];
        }
        if (icon) {
            return {
                body: icon.body,
                left: own.left ?? set.left ?? 0,
                top: own.top ?? set.top ?? 0,
                width: own.width ?? set.width ?? defaultBox,
                height: own.height ?? set.height ?? defaultBox,
                rotate: ((turns % 4) + 4) % 4,
                hFlip,
                vFlip,
            };
        }
        current = alias.parent;
    }
    throw new Error(`the alias chain of '${name}' does not end (a loop?)`);
}

function number(value) {
    // Short, exact enough for a view box, and never in exponent form.
    return String(Math.round(value * 1e4) / 1e4);
}

// A standalone SVG document of the resolved icon, `size` pixels on its longer side.
export function iconToSvg(icon, size) {
    const cx = icon.left + icon.width / 2;
    const cy = icon.top + icon.height / 2;
    const sideways = icon.rotate % 2 === 1;
    const boxWidth = sideways ? icon.height : icon.width;
    const boxHeight = sideways ? icon.width : icon.height;
    const scale = size / Math.max(boxWidth, boxHeight);

    // Mirroring happens first, about the box's centre, then the quarter turns about the
    // same centre; a sideways box keeps its centre and swaps its sides.
    const steps = [];
    if (icon.rotate) steps.push(`rotate(${icon.rotate * 90} ${number(cx)} ${number(cy)})`);
    if (icon.hFlip || icon.vFlip) {
        steps.push(`translate(${number(cx)} ${number(cy)})`, `scale(${icon.hFlip ? -1 : 1} ${icon.vFlip ? -1 : 1})`,
                   `translate(${number(-cx)} ${number(-cy)})`);
    }
    const body = steps.length ? `<g transform="${steps.join(" ")}">${icon.body}</g>` : icon.body;
    const xlink = body.includes("xlink:") ? ' xmlns:xlink="http://www.w3.org/1999/xlink"' : "";
    const viewBox = [cx - boxWidth / 2, cy - boxHeight / 2, boxWidth, boxHeight].map(number).join(" ");
    return `<svg xmlns="http://www.w3.org/2000/svg"${xlink} width="${number(boxWidth * scale)}" ` +
           `height="${number(boxHeight * scale)}" viewBox="${viewBox}">${body}</svg>\n`;
}

// Our picture names become file paths under the output folder: lower-case words with
// underscores, in at most a few folders; nothing that could climb out of the folder.
const pictureName = /^[a-z0-9]+(_[a-z0-9]+)*(\/[a-z0-9]+(_[a-z0-9]+)*){0,3}$/;

export function isPictureName(name) { return pictureName.test(name); }

// The set's names closest to `wanted` (shared words first), for the error message.
export function similarNames(set, wanted, count = 3) {
    const words = new Set(wanted.split("-"));
    const names = [...Object.keys(set.icons ?? {}), ...Object.keys(set.aliases ?? {})];
    return names
        .map((name) => ({ name, shared: name.split("-").filter((word) => words.has(word)).length }))
        .filter((candidate) => candidate.shared > 0)
        .sort((a, b) => b.shared - a.shared || a.name.length - b.name.length || a.name.localeCompare(b.name))
        .slice(0, count)
        .map((candidate) => candidate.name);
}

// Checks a picture list ({ size, pictures: { ourName: iconName } }) against the set.
// Returns { pictures: [{ name, icon, svg }], problems: [text] }.
export function planPictures(set, list) {
    const problems = [];
    const pictures = [];
    const size = list.size ?? 256;
    if (!Number.isInteger(size) || size < 1 || size > 4096) problems.push(`size must be a whole number of pixels, not ${size}`);
    const entries = Object.entries(list.pictures ?? {});
    if (entries.length === 0) problems.push("the list names no pictures");
    for (const [name, iconName] of entries) {
        if (!isPictureName(name)) {
            problems.push(`'${name}' is not a picture name (lower-case words with '_', folders with '/')`);
            continue;
        }
        if (typeof iconName !== "string" || iconName.length === 0) {
            problems.push(`'${name}' names no icon`);
            continue;
        }
        const icon = resolveIcon(set, iconName);
        if (!icon) {
            const near = similarNames(set, iconName);
            problems.push(`'${name}' wants '${iconName}', which the installed set does not have` +
                          (near.length ? ` (similar: ${near.join(", ")})` : ""));
            continue;
        }
        pictures.push({ name, icon: iconName, svg: iconToSvg(icon, size) });
    }
    return { pictures: problems.length ? [] : pictures, problems };
}
