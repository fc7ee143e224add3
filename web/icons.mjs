// Draws the pages' icon in the title screen's colours, a red cross edged in
// white on PC blue, as SVG and as PNG in the sizes the manifest lists, or
// as the desktop's icon NAME in a hicolor theme folder.
//   node icons.mjs FOLDER
//   node icons.mjs --hicolor FOLDER NAME
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { deflateSync } from "node:zlib";

// On a 32 by 32 grid: the cross's stem and bar, each edged by one unit of
// white. The cross stays inside the middle four fifths, so a mask that
// rounds the corners leaves it whole.
const grid = 32;
const blue = [0x00, 0x00, 0xaa];
const red = [0xaa, 0x00, 0x00];
const white = [0xff, 0xff, 0xff];
const cross = [
  { x: 14, y: 5, width: 4, height: 22 },   // stem
  { x: 8, y: 10, width: 16, height: 4 },   // bar
];
const edged = cross.map(({ x, y, width, height }) => ({ x: x - 1, y: y - 1, width: width + 2, height: height + 2 }));

const hex = (rgb) => "#" + rgb.map((n) => n.toString(16).padStart(2, "0")).join("").toUpperCase();
const rect = ({ x, y, width, height }, colour) =>
  `<rect x="${x}" y="${y}" width="${width}" height="${height}" fill="${hex(colour)}"/>`;

function svg() {
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${grid} ${grid}">` +
    rect({ x: 0, y: 0, width: grid, height: grid }, blue) +
    edged.map((r) => rect(r, white)).join("") + cross.map((r) => rect(r, red)).join("") +
    "</svg>\n";
}

const inside = (list, x, y) => list.some((r) => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height);

function colour_at(x, y) {
  if (inside(cross, x, y)) return red;
  if (inside(edged, x, y)) return white;
  return blue;
}

const crc_table = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crc_table[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, "latin1");
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// A truecolour PNG of `size` pixels square.
function png(size) {
  const scanline = 1 + size * 3;
  const pixels = Buffer.alloc(size * scanline);
  for (let py = 0; py < size; ++py)
    for (let px = 0; px < size; ++px) {
      const rgb = colour_at(Math.floor((px * grid) / size), Math.floor((py * grid) / size));
      pixels.set(rgb, py * scanline + 1 + px * 3);
    }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);   // 8 bits, RGB, deflate, no filter, no interlace
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(pixels, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

// Writes `image` as FOLDER/PATH, making the folders on the way.
function write(folder, path, image) {
  const file = join(folder, path);
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, image);
}

const hicolor = process.argv[2] === "--hicolor";
const [folder, name] = process.argv.slice(hicolor ? 3 : 2);
if (!folder || (hicolor && !name)) {
  console.error("usage: node icons.mjs FOLDER | node icons.mjs --hicolor FOLDER NAME");
  process.exit(2);
}
if (hicolor) {
  write(folder, `scalable/apps/${name}.svg`, svg());
  // Whole multiples of the grid, so every edge falls on a pixel's edge.
  for (const size of [32, 64, 128, 256]) write(folder, `${size}x${size}/apps/${name}.png`, png(size));
} else {
  write(folder, "icon.svg", svg());
  for (const size of [192, 512]) write(folder, `icon-${size}.png`, png(size));
}
