// The browser's copy of the music loops: 22.05 kHz mono instead of 44.1 kHz stereo, a quarter of
// the download (the loops are most of the page's data) for a phone's speaker:
//   node shrink_music.js SOUNDS_DIR NAME.wav...
// Each file is rewritten in place: the two channels averaged, then a low-pass (windowed sinc at
// 10 kHz) and every second sample kept. The loop keeps its length to the sample pair.
'use strict';
const fs = require('fs');
const path = require('path');

function readWav(file) {
  const b = fs.readFileSync(file);
  if (b.toString('ascii', 0, 4) !== 'RIFF' || b.toString('ascii', 8, 12) !== 'WAVE') throw new Error(file + ': not a WAV file');
  let at = 12, fmt = null, data = null;
  while (at + 8 <= b.length) {
    const id = b.toString('ascii', at, at + 4), size = b.readUInt32LE(at + 4);
    if (id === 'fmt ') fmt = { format: b.readUInt16LE(at + 8), channels: b.readUInt16LE(at + 10), rate: b.readUInt32LE(at + 12), bits: b.readUInt16LE(at + 22) };
    if (id === 'data') data = b.subarray(at + 8, at + 8 + size);
    at += 8 + size + (size & 1);
  }
  if (!fmt || !data || fmt.format !== 1 || fmt.bits !== 16) throw new Error(file + ': not 16-bit PCM');
  return { fmt, data };
}

function writeWav(file, rate, samples) {
  const data = Buffer.alloc(samples.length * 2);
  samples.forEach((v, i) => data.writeInt16LE(Math.max(-32768, Math.min(32767, Math.round(v))), i * 2));
  const head = Buffer.alloc(44);
  head.write('RIFF', 0, 'ascii');
  head.writeUInt32LE(36 + data.length, 4);
  head.write('WAVEfmt ', 8, 'ascii');
  head.writeUInt32LE(16, 16);
  head.writeUInt16LE(1, 20);
  head.writeUInt16LE(1, 22);
  head.writeUInt32LE(rate, 24);
  head.writeUInt32LE(rate * 2, 28);
  head.writeUInt16LE(2, 32);
  head.writeUInt16LE(16, 34);
  head.write('data', 36, 'ascii');
  head.writeUInt32LE(data.length, 40);
  fs.writeFileSync(file, Buffer.concat([head, data]));
}

const taps = (() => {
  const n = 63, cutoff = 10000 / 44100, h = [];
  for (let i = 0; i < n; i++) {
    const x = i - (n - 1) / 2;
    const sinc = x === 0 ? 2 * cutoff : Math.sin(2 * Math.PI * cutoff * x) / (Math.PI * x);
    h.push(sinc * (0.54 - 0.46 * Math.cos((2 * Math.PI * i) / (n - 1))));
  }
  const sum = h.reduce((a, b) => a + b, 0);
  return h.map((v) => v / sum);
})();

const [dir, ...names] = process.argv.slice(2);
for (const name of names) {
  const file = path.join(dir, name);
  const { fmt, data } = readWav(file);
  if (fmt.rate !== 44100) continue;  // already shrunk, or not what this expects
  const frames = data.length / (2 * fmt.channels);
  const mono = new Float64Array(frames);
  for (let f = 0; f < frames; f++) {
    let s = 0;
    for (let c = 0; c < fmt.channels; c++) s += data.readInt16LE((f * fmt.channels + c) * 2);
    mono[f] = s / fmt.channels;
  }
  // The loop wraps round, so the filter reads across its end.
  const out = new Float64Array(Math.floor(frames / 2));
  const half = (taps.length - 1) / 2;
  for (let o = 0; o < out.length; o++) {
    let acc = 0;
    for (let k = 0; k < taps.length; k++) acc += taps[k] * mono[(((2 * o + k - half) % frames) + frames) % frames];
    out[o] = acc;
  }
  writeWav(file, 22050, out);
}
