// Draws the page's home-screen icons as PNG (the same picture as page/icon.svg, which browsers
// show elsewhere): node make_icons.js OUT_DIR SIZE...
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

// The picture in the SVG's 512-unit square: each shape says whether a point is inside.
const shapes = [
  { color: [255, 211, 77], inside: (x, y) => y >= 300 && y <= 400 && x >= 144 - (y - 300) * 0.48 && x <= 368 + (y - 300) * 0.48 },
  { color: [255, 138, 61], inside: (x, y) => y >= 240 && y < 300 && x >= 172 - (y - 240) * (28 / 60) && x <= 340 + (y - 240) * (28 / 60) },
  { color: [255, 75, 92], inside: (x, y) => roundRect(x, y, 196, 330, 120, 22, 11) },
  { color: [255, 255, 255], inside: (x, y) => (x - 256) ** 2 + (y - 150) ** 2 <= 46 ** 2 },
  { color: [255, 255, 255], inside: (x, y) => roundRect(x, y, 222, 188, 68, 80, 30) },
  { color: [27, 42, 74], inside: (x, y) => (x - 240) ** 2 + (y - 146) ** 2 <= 64 || (x - 272) ** 2 + (y - 146) ** 2 <= 64 },
];

function roundRect(x, y, left, top, w, h, r) {
  if (x < left || x > left + w || y < top || y > top + h) return false;
  const cx = Math.min(Math.max(x, left + r), left + w - r);
  const cy = Math.min(Math.max(y, top + r), top + h - r);
  return (x - cx) ** 2 + (y - cy) ** 2 <= r * r;
}

function sample(x, y) {
  if (!roundRect(x, y, 0, 0, 512, 512, 96)) return [0, 0, 0, 0];
  let c = [95 + (27 - 95) * (y / 512), 168 + (42 - 168) * (y / 512), 255 + (74 - 255) * (y / 512)];
  for (const s of shapes) if (s.inside(x, y)) c = s.color;
  return [c[0], c[1], c[2], 255];
}

function crc32(buf) {
  let c = ~0;
  for (const b of buf) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

function png(size) {
  const n = 4;  // samples per pixel side
  const rows = [];
  for (let py = 0; py < size; py++) {
    const row = Buffer.alloc(1 + size * 4);
    for (let px = 0; px < size; px++) {
      const acc = [0, 0, 0, 0];
      for (let sy = 0; sy < n; sy++)
        for (let sx = 0; sx < n; sx++) {
          const s = sample(((px + (sx + 0.5) / n) * 512) / size, ((py + (sy + 0.5) / n) * 512) / size);
          for (let i = 0; i < 3; i++) acc[i] += s[i] * s[3];
          acc[3] += s[3];
        }
      const a = acc[3] / (n * n);
      for (let i = 0; i < 3; i++) row[1 + px * 4 + i] = acc[3] ? Math.round(acc[i] / acc[3]) : 0;
      row[1 + px * 4 + 3] = Math.round(a);
    }
    rows.push(row);
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8;  // bits per sample
  ihdr[9] = 6;  // RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(rows), { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const [out, ...sizes] = process.argv.slice(2);
for (const s of sizes) fs.writeFileSync(path.join(out, `icon-${s}.png`), png(Number(s)));
